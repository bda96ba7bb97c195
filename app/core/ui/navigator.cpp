/*
 * Keeps the pages of one window on a QStackedWidget, builds pages from named routes, and runs a
 * page's onPopped callback once it leaves the stack. removePage is the single exit of every page.
 * It flags the page with a dynamic property, hides it and schedules its deletion. stillShown()
 * reads that flag, so code resuming after a wait can tell whether its page, or any widget holding
 * it, was taken off. Every change of the top page ends with topChanged.
 */
#include "navigator.h"

#include <QPointer>

namespace {
const char *const kRemovedProperty = "ribolta_removed";
}

void markRemoved(QWidget *page)
{
    if (page)
        page->setProperty(kRemovedProperty, true);
}

bool stillShown(const QWidget *page)
{
    if (!page)
        return false;
    // Walks up the parent chain, so a widget inside a removed page also counts as gone. The flag
    // stays readable until deleteLater actually destroys the page.
    for (const QWidget *w = page; w; w = w->parentWidget()) {
        if (w->property(kRemovedProperty).toBool())
            return false;
    }
    return true;
}

Navigator::Navigator(QWidget *parent)
    : QStackedWidget(parent)
{
    setObjectName(QStringLiteral("navigator"));
}

Navigator *Navigator::of(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *navigator = qobject_cast<Navigator *>(const_cast<QWidget *>(w)))
            return navigator;
        // A dialog or the window itself: look for the navigator inside the window.
        if (w->isWindow() && !w->parentWidget()) {
            if (auto *navigator = w->findChild<Navigator *>())
                return navigator;
        }
    }
    return nullptr;
}

void Navigator::setRoutes(QHash<QString, RouteBuilder> routes)
{
    m_routes = std::move(routes);
}

void Navigator::push(QWidget *page, std::function<void()> onPopped)
{
    // Keyed by page pointer, so a second push of the same page with a callback replaces the first
    // callback.
    if (onPopped)
        m_onPopped.insert(page, std::move(onPopped));
    addWidget(page);
    setCurrentWidget(page);
    page->setFocus();
    emit topChanged(page);
}

void Navigator::pushNamed(const QString &route)
{
    // An unknown route gives an empty function, and nothing is pushed.
    const RouteBuilder build = m_routes.value(route);
    if (build)
        push(build());
}

void Navigator::pop()
{
    // With one page or none the call does nothing, so the stack never empties through pop().
    if (count() <= 1)
        return;
    removePage(currentWidget());
    emit topChanged(currentWidget());
}

void Navigator::replace(QWidget *page)
{
    // The new page is made current before the old one is removed. Otherwise QStackedWidget would
    // briefly switch to another page when its current widget leaves.
    QWidget *old = currentWidget();
    addWidget(page);
    setCurrentWidget(page);
    if (old)
        removePage(old);
    emit topChanged(page);
}

void Navigator::resetTo(const QString &route)
{
    const RouteBuilder build = m_routes.value(route);
    if (!build)
        return;
    // The old pages are collected before the new one is added, so it is not among those removed.
    // Removal runs top-down: for [A, B, C] plus D, C then B then A leave and their callbacks run
    // in that order, leaving [D].
    QList<QWidget *> old;
    for (int i = 0; i < count(); ++i)
        old.append(widget(i));
    QWidget *page = build();
    addWidget(page);
    setCurrentWidget(page);
    for (auto it = old.rbegin(); it != old.rend(); ++it)
        removePage(*it);
    emit topChanged(page);
}

bool Navigator::contains(const QWidget *page) const
{
    return page && indexOf(const_cast<QWidget *>(page)) >= 0;
}

void Navigator::removePage(QWidget *page)
{
    // Flagged first, so stillShown() is already false inside the onPopped callback. take() removes
    // the callback, so it runs at most once.
    markRemoved(page);
    removeWidget(page);
    page->hide();
    page->deleteLater();
    if (auto onPopped = m_onPopped.take(page))
        onPopped();
}
