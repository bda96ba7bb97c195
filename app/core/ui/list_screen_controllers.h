#pragma once

#include <QObject>
#include <QPointer>
#include <QScrollBar>

#include <functional>

class QTimer;

// What a paged list screen holds besides its data: the listener on its list's scroll bar that asks for the next
// page near the end, and the pending search timer of its search field. dispose() (disposeListScreenControllers)
// is the release step run when the screen is removed: it detaches the listener and cancels a pending search.
class ListScreenControllers : public QObject
{
    Q_OBJECT
public:
    static constexpr int kPagingThreshold = 200; // pixels before the end of the scroll range
    static constexpr int kSearchDelayMs = 300;

    explicit ListScreenControllers(QObject *parent = nullptr);

    // Calls `onNearEnd` whenever the scroll position is at or beyond the end of the range less `threshold`.
    void attachScrollBar(QScrollBar *scrollBar, std::function<void()> onNearEnd, int threshold = kPagingThreshold);
    QScrollBar *scrollBar() const { return m_scrollBar; }
    bool isScrollListenerAttached() const;

    // Cancels a pending search and starts the delay anew; `onFire` runs when it ends.
    void restartSearchDebounce(std::function<void()> onFire, int delayMs = kSearchDelayMs);
    void cancelSearchDebounce();
    bool isSearchPending() const;

    void dispose();
    bool isDisposed() const { return m_disposed; }

private:
    QPointer<QScrollBar> m_scrollBar;
    QMetaObject::Connection m_scrollConnection;
    QTimer *m_searchDebounce = nullptr;
    std::function<void()> m_onSearch;
    bool m_disposed = false;
};

// The shared release step of the paged list screens.
void disposeListScreenControllers(ListScreenControllers &controllers);
