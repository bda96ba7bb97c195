#pragma once

#include <QPointer>
#include <QToolButton>

class NotificationsPanel;
class NotificationsState;

// The bell of the dashboard's app bar: blue with a small red dot while some due reminder is unread. A press
// marks the due reminders read and opens the list of notifications.
class NotificationsBell : public QToolButton
{
    Q_OBJECT
public:
    static constexpr int kSize = 40;
    static constexpr int kIconSize = 24;

    explicit NotificationsBell(QWidget *parent = nullptr);

    bool showsDot() const { return m_showsDot; }
    NotificationsPanel *panel() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();
    void openPanel();

    QPointer<NotificationsState> m_state;
    QPointer<NotificationsPanel> m_panel;
    bool m_showsDot = false;
};
