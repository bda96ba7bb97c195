/*
 * Builds one shown window with a page stack that the list benchmarks push their pages onto, and
 * takes each page off with its deletion done at once.
 */
#include "bench_pages.h"

#include "navigator.h"

#include <QCoreApplication>
#include <QEvent>
#include <QVBoxLayout>
#include <QWidget>

Navigator *benchShopWindow()
{
    // The static is built by the lambda on the first call only, so every later call returns the
    // same window.
    static QWidget *window = [] {
        auto *w = new QWidget;
        auto *layout = new QVBoxLayout(w);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *navigator = new Navigator(w);
        navigator->setObjectName(QStringLiteral("navigator"));
        layout->addWidget(navigator);
        navigator->push(new QWidget);
        w->resize(1280, 720);
        w->show();
        return w;
    }();
    return window->findChild<Navigator *>(QStringLiteral("navigator"));
}

void takePageOff(Navigator *navigator)
{
    navigator->pop();
    // Runs the deferred deletions posted so far right away, without waiting for the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
