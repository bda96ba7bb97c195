/*
 * Holds a paged list screen's scroll-bar listener and its single-shot search timer. After
 * dispose(), attachScrollBar and restartSearchDebounce return without effect, while
 * cancelSearchDebounce still works.
 */
#include "list_screen_controllers.h"

#include <QScrollBar>
#include <QTimer>

ListScreenControllers::ListScreenControllers(QObject *parent)
    : QObject(parent)
{
    m_searchDebounce = new QTimer(this);
    m_searchDebounce->setSingleShot(true);
    // The timer runs whichever callback was stored last, so a restart replaces a pending search
    // instead of queueing another.
    connect(m_searchDebounce, &QTimer::timeout, this, [this] {
        if (m_onSearch)
            m_onSearch();
    });
}

void ListScreenControllers::attachScrollBar(QScrollBar *scrollBar, std::function<void()> onNearEnd, int threshold)
{
    // Dropping the old connection first means that attaching twice never fires onNearEnd twice;
    // m_scrollBar is updated even when the call then returns early.
    disconnect(m_scrollConnection);
    m_scrollBar = scrollBar;
    if (!scrollBar || m_disposed || !onNearEnd)
        return;
    m_scrollConnection = connect(scrollBar, &QScrollBar::valueChanged, this, [this, onNearEnd, threshold](int value) {
        // With a maximum of 1000 and a threshold of 200, the callback fires on every value change
        // from 800 upward, so it can run many times for one page.
        if (m_scrollBar && value >= m_scrollBar->maximum() - threshold)
            onNearEnd();
    });
}

bool ListScreenControllers::isScrollListenerAttached() const
{
    return bool(m_scrollConnection);
}

void ListScreenControllers::restartSearchDebounce(std::function<void()> onFire, int delayMs)
{
    if (m_disposed)
        return;
    m_searchDebounce->stop();
    m_onSearch = std::move(onFire);
    m_searchDebounce->start(delayMs);
}

void ListScreenControllers::cancelSearchDebounce()
{
    m_searchDebounce->stop();
    m_onSearch = nullptr;
}

bool ListScreenControllers::isSearchPending() const
{
    return m_searchDebounce->isActive();
}

void ListScreenControllers::dispose()
{
    disconnect(m_scrollConnection);
    m_scrollConnection = {};
    m_scrollBar = nullptr;
    cancelSearchDebounce();
    m_disposed = true;
}

void disposeListScreenControllers(ListScreenControllers &controllers)
{
    controllers.dispose();
}
