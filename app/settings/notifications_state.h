#pragma once

#include "column_map.h"

#include <QDateTime>
#include <QObject>

class QTimer;

// The in-app notifications: the reminder rows whose due time has come, newest first, and whether any of them
// is unread. Created on first lookup; from then on it reloads every 60 seconds. Each reminder is also handed
// to the desktop's notification service. A failure of the database is written to the debug log and leaves the
// list as it was.
class NotificationsState : public QObject
{
    Q_OBJECT
public:
    static constexpr int kRefreshIntervalMs = 60 * 1000;

    explicit NotificationsState(QObject *parent = nullptr);

    const Rows &notifications() const { return m_notifications; }
    bool hasUnread() const { return m_hasUnread; }
    QTimer *refreshTimer() const { return m_refreshTimer; }

    // Makes the desktop notification service ready; a failure is logged and changes nothing else.
    void initNotifications();
    void loadNotifications();
    void addNotification(const QString &title, const QString &message, const QDateTime &dueTime);
    // Marks read the unread rows that are due (those the list shows), when there is one.
    void markAllNotificationsAsRead();
    void deleteNotification(qint64 id);
    // Hands one reminder to the desktop notification service, to be shown at its due time.
    void scheduleLocalNotification(const QDateTime &dueTime, const QString &title, const QString &body);
    // Takes back a reminder that is not due yet: its unread rows and its desktop notification.
    void withdrawReminder(const QString &title, const QString &message, const QDateTime &dueTime);

    // The key under which a reminder's desktop notification waits.
    static QString desktopKey(const QDateTime &dueTime, const QString &title, const QString &body);

signals:
    void changed();

private:
    Rows m_notifications;
    bool m_hasUnread = false;
    QTimer *m_refreshTimer = nullptr;
};
