#pragma once

#include "desktop_notifier.h"

#include <QDBusConnection>
#include <QHash>

class PlatformRegistry;
class QTimer;

// The desktop notifications of a freedesktop desktop: each reminder waits on a timer while the program runs
// and is then handed to the notification service (org.freedesktop.Notifications) over the session bus.
class FreedesktopNotifier : public DesktopNotifier
{
    Q_OBJECT
public:
    static constexpr const char *serviceName = "org.freedesktop.Notifications";
    // The longest single wait: a far reminder re-reads the clock every hour, so that a suspended machine
    // does not shift it.
    static constexpr qint64 kMaxWaitMs = 60 * 60 * 1000;

    explicit FreedesktopNotifier(const QDBusConnection &bus = QDBusConnection::sessionBus(), QObject *parent = nullptr);

    bool initialize(QString *error) override;
    void schedule(const QString &key, const QDateTime &at, const QString &title, const QString &body) override;
    void cancel(const QString &key) override;

    QStringList pendingKeys() const { return m_pending.keys(); }

private:
    struct Pending
    {
        QDateTime at;
        QString title;
        QString body;
        QTimer *timer = nullptr;
    };
    void arm(const QString &key);
    void show(const QString &title, const QString &body);

    QDBusConnection m_bus;
    QHash<QString, Pending> m_pending;
};

// Registers the desktop notifications.
void registerDesktopNotificationsPlugin(PlatformRegistry &registry);
