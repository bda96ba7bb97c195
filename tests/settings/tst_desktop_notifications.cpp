/*
 * Tests FreedesktopNotifier against a fake org.freedesktop.Notifications service exported on a
 * private dbus-daemon that the test starts, so the machine's own session bus is left alone. The
 * service and the notifier connect to that bus under different connection names, as two separate
 * peers. One case checks the errors when the service or the bus is missing; the other schedules,
 * replaces and cancels reminders by key and checks that one already due reaches the service at
 * once.
 */
#include "desktop_notifications_plugin.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QtTest>

namespace {

// A desktop notification service on a private bus: it keeps what it is asked to show.
class FakeNotificationService : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Shown
    {
        QString appName;
        QString summary;
        QString body;
    };
    QList<Shown> shown;

public slots:
    // The slot's arguments follow the Notify method of the Desktop Notifications specification;
    // only the application name, summary and body are kept.
    uint Notify(const QString &appName, uint, const QString &, const QString &summary, const QString &body,
        const QStringList &, const QVariantMap &, int)
    {
        shown.append({appName, summary, body});
        // The returned id is the count after appending, so the first notification gets 1, never 0.
        return uint(shown.size());
    }
};

} // namespace

class TestDesktopNotifications : public QObject
{
    Q_OBJECT

private:
    QProcess m_daemon;
    QString m_address;

    // Each name gives a separate connection to the test's bus.
    QDBusConnection privateBus(const QString &name) { return QDBusConnection::connectToBus(m_address, name); }

private slots:
    void initTestCase()
    {
        // The notifier sends the application name as appName, which is checked later.
        QCoreApplication::setApplicationName(QStringLiteral("Ribolta"));
        // A bus of the test's own, whatever the machine has.
        m_daemon.start(QStringLiteral("dbus-daemon"),
            {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        // --print-address=1 writes the new bus's address to standard output; its first line is
        // read below.
        QVERIFY2(m_daemon.waitForStarted(), "dbus-daemon is needed for this test");
        QTRY_VERIFY(m_daemon.canReadLine());
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        QVERIFY(!m_address.isEmpty());
    }
    void cleanupTestCase()
    {
        m_daemon.kill();
        m_daemon.waitForFinished();
    }

    void withoutTheServiceInitialisationFails()
    {
        FreedesktopNotifier notifier(privateBus("alone"));
        QString error;
        // The bus exists but nobody owns the notifications name, so initialisation fails with its
        // message.
        QVERIFY(!notifier.initialize(&error));
        QCOMPARE(error, QStringLiteral("servizio org.freedesktop.Notifications assente"));

        // A socket path that does not exist gives a connection that never works.
        FreedesktopNotifier noBus(QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent"), "none"));
        QVERIFY(!noBus.initialize(&error));
        QVERIFY(error.startsWith("nessun bus di sessione D-Bus"));
    }

    void dueReminderIsShownAndAWaitingOneCanBeWithdrawn()
    {
        QDBusConnection serviceBus = privateBus("service");
        FakeNotificationService service;
        QVERIFY(serviceBus.registerObject(
            QStringLiteral("/org/freedesktop/Notifications"), &service, QDBusConnection::ExportAllSlots));
        QVERIFY(serviceBus.registerService(QStringLiteral("org.freedesktop.Notifications")));

        FreedesktopNotifier notifier(privateBus("client"));
        QString error;
        QVERIFY2(notifier.initialize(&error), qPrintable(error));

        const QDateTime now = QDateTime::currentDateTime();
        notifier.schedule("domani", now.addDays(1), "Appuntamento alle: 10:00", "Domani");
        notifier.schedule("spostato", now.addSecs(3600), "Appuntamento alle: 11:00", "Vecchia ora");
        // Scheduling an existing key again replaces it, so two keys stay pending.
        notifier.schedule("spostato", now.addSecs(7200), "Appuntamento alle: 12:00", "Nuova ora");
        QCOMPARE(notifier.pendingKeys().size(), 2);
        notifier.cancel("domani");
        QCOMPARE(notifier.pendingKeys(), QStringList {"spostato"});

        // A reminder whose time has come is shown at once.
        notifier.schedule("adesso", now.addSecs(-1), "Appuntamento alle: 09:15", "Tagliando Panda");
        // A reminder whose time has passed is delivered at once and never joins the pending keys.
        QTRY_COMPARE(service.shown.size(), 1);
        QCOMPARE(service.shown.first().appName, QStringLiteral("Ribolta"));
        QCOMPARE(service.shown.first().summary, QStringLiteral("Appuntamento alle: 09:15"));
        QCOMPARE(service.shown.first().body, QStringLiteral("Tagliando Panda"));
        QCOMPARE(notifier.pendingKeys(), QStringList {"spostato"});
        // Releases the name so that the bus ends as it began.
        serviceBus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
    }
};

QTEST_GUILESS_MAIN(TestDesktopNotifications)
#include "tst_desktop_notifications.moc"
