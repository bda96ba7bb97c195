/*
 * Keeps an in-memory copy of the due notification rows and an unread flag. Both are reloaded from
 * DatabaseHelper after each successful change and on a 60-second timer, and every reload emits
 * changed, which the bell and the panel follow. Each database call runs through runOrLogFailure,
 * and a reload follows only when that call returns true. Desktop notifications are scheduled and
 * cancelled under a key hashed from the due time, title and body, so the same three values find
 * the same notification again.
 */
#include "notifications_state.h"

#include "clock.h"
#include "database_helper.h"
#include "debug_log.h"
#include "desktop_notifier.h"
#include "platform_registry.h"

#include <QCryptographicHash>
#include <QTimer>

#include <algorithm>

namespace {
// Looks the desktop notifier up in the platform registry by its interface name; the result may be
// null, and every caller checks it.
DesktopNotifier *desktopNotifier()
{
    return PlatformRegistry::instance().lookup<DesktopNotifier>(QString::fromLatin1(DesktopNotifier::interfaceName));
}
} // namespace

NotificationsState::NotificationsState(QObject *parent)
    : QObject(parent)
{
    // The set-up and the first load start once the lookup that created the holder is over.
    QMetaObject::invokeMethod(this, &NotificationsState::initNotifications, Qt::QueuedConnection);
    // Queued after initNotifications, so the desktop service is set up before the first load, and
    // both run after the constructor has returned.
    QMetaObject::invokeMethod(this, &NotificationsState::loadNotifications, Qt::QueuedConnection);
    m_refreshTimer = new QTimer(this);
    m_refreshTimer->setInterval(kRefreshIntervalMs);
    connect(m_refreshTimer, &QTimer::timeout, this, &NotificationsState::loadNotifications);
    // The timer starts at once; its first tick comes 60 seconds after construction, apart from the
    // queued first load.
    m_refreshTimer->start();
}

void NotificationsState::initNotifications()
{
    DesktopNotifier *notifier = desktopNotifier();
    // This preset message is what gets logged when there is no notifier; initialize receives the
    // string's address and can put its own error there.
    QString error = QStringLiteral("servizio di notifica del desktop non disponibile");
    if (!notifier || !notifier->initialize(&error))
        debugLog(QStringLiteral("Errore in initNotifications: ") + error);
}

void NotificationsState::loadNotifications()
{
    runOrLogFailure(QStringLiteral("Errore in loadNotifications: "), [this] {
        m_notifications = DatabaseHelper::instance().queryDueNotifications();
        // The unread flag is true when any due row has is_read 0; a missing column also reads as 0
        // and so counts as unread.
        m_hasUnread = std::any_of(m_notifications.cbegin(), m_notifications.cend(),
            [](const ColumnMap &row) { return row.value(QStringLiteral("is_read")).toInt() == 0; });
        // Emitted inside the same call, after both fields have been updated.
        emit changed();
    });
}

void NotificationsState::addNotification(const QString &title, const QString &message, const QDateTime &dueTime)
{
    // The row's due time is stored as toIsoText text, and the reload follows only when the insert
    // succeeded.
    if (runOrLogFailure(QStringLiteral("Errore in addNotification: "),
            [&] { DatabaseHelper::instance().insertNotificationRow(title, message, toIsoText(dueTime)); }))
        loadNotifications();
}

void NotificationsState::markAllNotificationsAsRead()
{
    // Skipped when the last load found nothing unread, which avoids a write and a reload on every
    // press of the bell.
    if (!m_hasUnread)
        return;
    if (runOrLogFailure(QStringLiteral("Errore in markAllNotificationsAsRead: "),
            [] { DatabaseHelper::instance().markAllNotificationsRead(); }))
        loadNotifications();
}

void NotificationsState::deleteNotification(qint64 id)
{
    if (runOrLogFailure(QStringLiteral("Errore in deleteNotification: "),
            [id] { DatabaseHelper::instance().deleteNotificationRow(id); }))
        loadNotifications();
}

void NotificationsState::scheduleLocalNotification(const QDateTime &dueTime, const QString &title, const QString &body)
{
    if (DesktopNotifier *notifier = desktopNotifier())
        notifier->schedule(desktopKey(dueTime, title, body), dueTime, title, body);
}

void NotificationsState::withdrawReminder(const QString &title, const QString &message, const QDateTime &dueTime)
{
    // Cancelling uses the same key as scheduling, so the due time, title and message must equal
    // those that were scheduled.
    if (DesktopNotifier *notifier = desktopNotifier())
        notifier->cancel(desktopKey(dueTime, title, message));
    // Rows not yet due are not in the list: nothing to reload.
    runOrLogFailure(QStringLiteral("Errore in withdrawReminder: "),
        [&] { DatabaseHelper::instance().deletePendingNotificationRows(title, message, toIsoText(dueTime)); });
}

QString NotificationsState::desktopKey(const QDateTime &dueTime, const QString &title, const QString &body)
{
    // The three parts are joined with newlines before hashing, and the SHA-1 digest comes back as
    // 40 hex characters.
    const QByteArray text = (toIsoText(dueTime) + QLatin1Char('\n') + title + QLatin1Char('\n') + body).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex());
}
