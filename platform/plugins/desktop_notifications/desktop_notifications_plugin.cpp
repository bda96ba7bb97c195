/*
 * Keeps each pending reminder in a hash by key, with its own single-shot timer owned by the
 * notifier. schedule replaces any reminder under the same key and arms it at once. arm waits in
 * steps of at most an hour, re-reading the clock each time. Once the due time has passed, arm
 * removes the entry and show sends it as a Notify call over the bus. initialize only checks that
 * the bus is connected and that the service is running or can be started on demand.
 */
#include "desktop_notifications_plugin.h"

#include "platform_registry.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QTimer>

namespace {
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
} // namespace

FreedesktopNotifier::FreedesktopNotifier(const QDBusConnection &bus, QObject *parent)
    : m_bus(bus)
{
    setParent(parent);
}

bool FreedesktopNotifier::initialize(QString *error)
{
    auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (!m_bus.isConnected())
        return fail(QStringLiteral("nessun bus di sessione D-Bus: ") + m_bus.lastError().message());
    QDBusConnectionInterface *bus = m_bus.interface();
    const QString service = QString::fromLatin1(serviceName);
    // interface() may give no object; a service that is not running yet still counts when the bus
    // can start it.
    if (bus && bus->isServiceRegistered(service).value())
        return true;
    if (bus && bus->activatableServiceNames().value().contains(service))
        return true;
    return fail(QStringLiteral("servizio ") + service + QStringLiteral(" assente"));
}

void FreedesktopNotifier::schedule(const QString &key, const QDateTime &at, const QString &title, const QString &body)
{
    // Cancelling first means that a key scheduled twice keeps only the newest reminder and drops
    // the old timer.
    cancel(key);
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    m_pending.insert(key, Pending {at, title, body, timer});
    // The lambda holds the key, not an iterator: arm looks it up again, so a timer whose entry was
    // cancelled does nothing.
    connect(timer, &QTimer::timeout, this, [this, key] { arm(key); });
    arm(key);
}

void FreedesktopNotifier::cancel(const QString &key)
{
    const Pending pending = m_pending.take(key);
    if (pending.timer)
        pending.timer->deleteLater();
}

void FreedesktopNotifier::arm(const QString &key)
{
    auto it = m_pending.find(key);
    if (it == m_pending.end())
        return;
    // Example: a reminder three hours away starts the timer for 3600000 ms three times, and the
    // fourth arm finds wait at zero or below and shows it. A time already past shows it within
    // schedule.
    const qint64 wait = QDateTime::currentDateTime().msecsTo(it->at);
    if (wait > 0) {
        it->timer->start(int(qMin(wait, kMaxWaitMs)));
        return;
    }
    // The entry is removed before showing. deleteLater is used because arm may be running from
    // this very timer's timeout.
    const Pending due = m_pending.take(key);
    due.timer->deleteLater();
    show(due.title, due.body);
}

void FreedesktopNotifier::show(const QString &title, const QString &body)
{
    QDBusMessage call
        = QDBusMessage::createMethodCall(QString::fromLatin1(serviceName), kPath, kInterface, QStringLiteral("Notify"));
    // Notify's arguments: application name, replaces-id 0 for a new notice, icon name, summary,
    // body, no actions, no hints, and -1 so the server picks the timeout.
    call << QCoreApplication::applicationName() << uint(0) << QStringLiteral("appointment-soon") << title << body
         << QStringList() << QVariantMap() << int(-1);
    // Handed over without waiting: a desktop without the service changes nothing in the program.
    m_bus.asyncCall(call);
}

void registerDesktopNotificationsPlugin(PlatformRegistry &registry)
{
    registry.registerInterface(QString::fromLatin1(DesktopNotifier::interfaceName), new FreedesktopNotifier);
}
