#pragma once

#include <QHash>
#include <QStackedWidget>

#include <functional>

// Marks a page that has been taken off the screen (it is deleted soon after).
void markRemoved(QWidget *page);
// True while the page (and every widget that holds it) has not been taken off the screen: the test an
// action makes after a wait before it touches its page.
bool stillShown(const QWidget *page);

// The page stack of one window: push, pop, replace and reset to a named route. Pages are widgets that
// the navigator owns; a page taken off the stack is deleted.
class Navigator : public QStackedWidget
{
    Q_OBJECT
public:
    using RouteBuilder = std::function<QWidget *()>;

    explicit Navigator(QWidget *parent = nullptr);

    // The navigator that shows the given widget (or the window of a dialog opened over one of its pages).
    static Navigator *of(const QWidget *widget);

    void setRoutes(QHash<QString, RouteBuilder> routes);
    // Pushes a page; onPopped runs once the page has left the stack.
    void push(QWidget *page, std::function<void()> onPopped = {});
    void pushNamed(const QString &route);
    // Takes the top page off; the first page is never taken off.
    void pop();
    // Puts a page in place of the top one.
    void replace(QWidget *page);
    // Replaces the whole stack with the page of a route ("/" is the start view).
    void resetTo(const QString &route);

    QWidget *top() const { return currentWidget(); }
    int depth() const { return count(); }
    // True while the page is on this stack (the "still shown" test after a wait).
    bool contains(const QWidget *page) const;

signals:
    void topChanged(QWidget *page);

private:
    void removePage(QWidget *page);

    QHash<QString, RouteBuilder> m_routes;
    QHash<QWidget *, std::function<void()>> m_onPopped;
};
