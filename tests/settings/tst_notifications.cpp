/*
 * Qt Test suite for appointment reminders and the notification list, bell and panel. Each test
 * builds an AgendaWindow whose `now` clock the test sets by hand. Its notifier records
 * initializations, scheduled desktop notifications and cancelled keys, and its database can be
 * queried row by row. Time passes only when a test moves `w.now` and then fires the state's
 * refresh timer, so a row becomes due and listed only after both steps. Most tests call
 * processEvents or QTRY_* first, so the asynchronous set-up and first load finish before rows are
 * added.
 */
#include "agenda_test_support.h"
#include "app_text.h"
#include "notification_list_item.h"
#include "notifications_bell.h"
#include "notifications_panel.h"
#include "reminder_choices.h"

#include <QToolButton>
#include <QtTest>

namespace {

// Builds a test appointment with 1 in its first field for every call, so scheduling and
// withdrawing the same returned value refer to the same reminder.
Appointment appointmentAt(
    const QDateTime &at, const QString &reminder, const QString &text = QStringLiteral("Tagliando"))
{
    return Appointment {1, at, text, reminder};
}

} // namespace

// Each private slot is one test case; a slot paired with a `_data` slot runs once per row of that
// table.
class TestNotifications : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before every other slot, so the shared environment is ready for all tests.
    void initTestCase() { initTestEnvironment(); }

    void reminderTimes_data()
    {
        QTest::addColumn<QDateTime>("appointment");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QDateTime>("reminder");
        QTest::addColumn<QString>("label");
        // 00:10 is chosen so that the hour and the fifteen-minute offsets cross midnight: 00:10 −
        // 60 min = 23:10 and 00:10 − 15 min = 23:55, both on the 11th.
        const QDateTime at(QDate(2026, 3, 12), QTime(0, 10));
        QTest::newRow("00:10, a day before")
            << at << "1_day" << QDateTime(QDate(2026, 3, 11), QTime(0, 10)) << "1 giorno prima";
        QTest::newRow("an hour before") << at << "1_hour" << QDateTime(QDate(2026, 3, 11), QTime(23, 10))
                                        << "1 ora prima";
        QTest::newRow("15 minutes before")
            << at << "15_min" << QDateTime(QDate(2026, 3, 11), QTime(23, 55)) << "15 minuti prima";
        QTest::newRow("none") << at << "none" << QDateTime() << "Nessuno";
        // A key that is not one of the known choices behaves like "none": no time and the
        // "Nessuno" label.
        QTest::newRow("unknown key") << at << "2_days" << QDateTime() << "Nessuno";
    }

    void reminderTimes()
    {
        QFETCH(QDateTime, appointment);
        QFETCH(QString, key);
        QFETCH(QDateTime, reminder);
        const std::optional<QDateTime> time = ReminderChoices::reminderTime(appointmentAt(appointment, key));
        // An empty optional becomes an invalid QDateTime, which matches the default QDateTime
        // expected by the "none" and unknown rows.
        QCOMPARE(time.value_or(QDateTime()), reminder);
        QTEST(ReminderChoices::labelFor(key), "label");
    }

    void createdWithItsRefreshAndFirstLoad()
    {
        AgendaWindow w;
        // Timestamp one minute before now, so the row is already due at the first load.
        w.db().insertNotificationRow("Promemoria", "Già dovuto", toIsoText(w.now.addSecs(-60)));
        NotificationsState *state = w.notifications();
        QVERIFY(state->refreshTimer()->isActive());
        // Refresh period is 60 000 ms, one minute.
        QCOMPARE(state->refreshTimer()->interval(), 60 * 1000);
        // Set-up and first load run once the lookup is over.
        QVERIFY(state->notifications().isEmpty());
        // QTRY_COMPARE spins the event loop until the deferred first load has filled the list.
        QTRY_COMPARE(state->notifications().size(), 1);
        QVERIFY(state->hasUnread());
        QCOMPARE(w.notifier->initializations, 1);
    }

    void desktopServiceMissingIsOnlyLogged()
    {
        AgendaWindow w;
        w.notifier->available = false;
        // Captures debug output only while the pointer lives; it is reset after reading so later
        // output is not captured.
        auto log = std::make_unique<DebugLogCapture>();
        NotificationsState *state = w.notifications();
        QTRY_COMPARE(w.notifier->initializations, 1);
        const QString logged = log->text();
        log.reset();
        QVERIFY(logged.contains("Errore in initNotifications: nessun servizio"));
        // Adding still works without the desktop service: the failure only leads to the logged
        // message.
        state->addNotification("Promemoria", "Funziona", w.now);
        QCOMPARE(state->notifications().size(), 1);
    }

    void reminderListedFromTheFirstReloadAfterItsTime()
    {
        AgendaWindow w;
        NotificationsState *state = w.notifications();
        QCoreApplication::processEvents();
        const QDateTime due = w.now.addSecs(30 * 60);
        // Due 30 minutes ahead, so it is stored but kept out of the list until its time.
        state->addNotification("Appuntamento alle: 10:00", "Tagliando Panda", due);
        QVERIFY(state->notifications().isEmpty());
        QVERIFY(!state->hasUnread());
        // Pressing the bell before its time does not list it.
        state->markAllNotificationsAsRead();
        // One second past the due time; the list stays empty until the refresh timer fires.
        w.now = due.addSecs(1);
        QVERIFY(state->notifications().isEmpty());
        fireTimer(state->refreshTimer());
        QCOMPARE(state->notifications().size(), 1);
        QVERIFY(state->hasUnread());
    }

    void bellLeavesTomorrowsReminderUnread()
    {
        AgendaWindow w;
        NotificationsState *state = w.notifications();
        QCoreApplication::processEvents();
        state->addNotification("Promemoria", "Oggi", w.now);
        // Moves the clock a minute on so the second row's time is a day after this new now.
        w.now = w.now.addSecs(60);
        const QDateTime tomorrow = w.now.addDays(1);
        state->addNotification("Appuntamento alle: 09:00", "Domani", tomorrow);
        QVERIFY(state->hasUnread());
        state->markAllNotificationsAsRead();
        QVERIFY(!state->hasUnread());
        // Marking read touched only the due row; tomorrow's row keeps is_read = 0 in the database.
        QCOMPARE(w.rowCount("is_read = 0"), 1);
        // Tomorrow's reminder arrives with its red dot.
        w.now = tomorrow;
        fireTimer(state->refreshTimer());
        QCOMPARE(state->notifications().size(), 2);
        QVERIFY(state->hasUnread());
        // The list is newest first, so tomorrow's row, now due, is at the front.
        QCOMPARE(state->notifications().first().value("message").toString(), QStringLiteral("Domani"));
    }

    void eleventhRowRemovesTheOldestDueButNoPendingOne()
    {
        AgendaWindow w;
        NotificationsState *state = w.notifications();
        QCoreApplication::processEvents();
        // A pending row two weeks ahead, which the size limit must not remove.
        state->addNotification("Appuntamento alle: 09:00", "Fra due settimane", w.now.addDays(14));
        for (int i = 1; i <= 11; ++i) {
            w.now = w.now.addSecs(60);
            state->addNotification(QStringLiteral("Promemoria %1").arg(i), "Dovuto", w.now);
        }
        // Eleven due rows are added one minute apart but the list keeps 10; the oldest due row,
        // "Promemoria 1", is deleted from the table, and the last listed is "Promemoria 2".
        QCOMPARE(state->notifications().size(), 10);
        QCOMPARE(state->notifications().last().value("title").toString(), QStringLiteral("Promemoria 2"));
        QCOMPARE(w.rowCount("title = 'Promemoria 1'"), 0);
        QCOMPARE(w.rowCount("message = 'Fra due settimane'"), 1);
    }

    void reminderAlreadyPastAddsNothing()
    {
        AgendaWindow w;
        // An appointment in ten minutes with a reminder an hour before.
        scheduleAppointmentReminder(appointmentAt(w.now.addSecs(600), "1_hour"), w.notifications());
        // A "none" reminder adds nothing either, so after both calls the table stays empty.
        scheduleAppointmentReminder(appointmentAt(w.now.addSecs(600), "none"), w.notifications());
        QCOMPARE(w.rowCount(), 0);
        QVERIFY(w.notifier->scheduled.isEmpty());
    }

    void reminderGoesToTheListAndTheDesktop()
    {
        AgendaWindow w;
        // A one-day reminder for 00:10 on the 12th falls at 00:10 on the 11th; the title carries
        // the appointment's own time.
        const Appointment a = appointmentAt(QDateTime(QDate(2026, 3, 12), QTime(0, 10)), "1_day", "Revisione Punto");
        scheduleAppointmentReminder(a, w.notifications());
        const QDateTime at(QDate(2026, 3, 11), QTime(0, 10));
        QCOMPARE(w.database.db().scalar("SELECT title FROM notifications").toString(),
            QStringLiteral("Appuntamento alle: 00:10"));
        QCOMPARE(
            w.database.db().scalar("SELECT message FROM notifications").toString(), QStringLiteral("Revisione Punto"));
        // scheduled_at is stored as the same ISO text that toIsoText produces.
        QCOMPARE(w.database.db().scalar("SELECT scheduled_at FROM notifications").toString(), toIsoText(at));
        QCOMPARE(w.notifier->scheduled.size(), 1);
        QCOMPARE(w.notifier->scheduled.first().at, at);
        QCOMPARE(w.notifier->scheduled.first().title, QStringLiteral("Appuntamento alle: 00:10"));
        QCOMPARE(w.notifier->scheduled.first().body, QStringLiteral("Revisione Punto"));

        // Taken back before its time: the row and the desktop notification go.
        withdrawAppointmentReminder(a, w.notifications());
        QCOMPARE(w.rowCount(), 0);
        // Withdrawal cancels the desktop notification by the key it was scheduled with.
        QCOMPARE(w.notifier->cancelled, QStringList {w.notifier->scheduled.first().key});
    }

    void withdrawingLeavesDueAndReadRowsAlone()
    {
        AgendaWindow w;
        // Appointment in two hours with a one-hour reminder, so the reminder falls at now + 1 h.
        const Appointment a = appointmentAt(w.now.addSecs(2 * 3600), "1_hour");
        scheduleAppointmentReminder(a, w.notifications());
        // Its time has come: the row is in the list now and stays.
        w.now = w.now.addSecs(3600);
        withdrawAppointmentReminder(a, w.notifications());
        // After the clock reaches the reminder time the row is due and withdrawal keeps it.
        QCOMPARE(w.rowCount(), 1);
    }

    void panelListsDueRows()
    {
        AgendaWindow w;
        w.db().insertNotificationRow("Backup completato", "Backup su Drive", toIsoText(w.now));
        w.now = w.now.addSecs(1);
        w.db().insertNotificationRow("Appuntamento alle: 10:00", "Tagliando", toIsoText(w.now));
        w.now = w.now.addSecs(1);
        w.db().insertNotificationRow("Promemoria", "Con data", toIsoText(w.now));
        // Raw insert with a timestamp that is no date and is_read = 1, to test sorting and date
        // display for such rows.
        w.database.db().execute("INSERT INTO notifications (title, message, timestamp, scheduled_at, is_read) "
                                "VALUES ('Senza data', 'Vecchia', 'ieri', '2000-01-01', 1)");
        NotificationsState *state = w.notifications();
        state->loadNotifications();

        auto *panel = new NotificationsPanel(&w.window);
        panel->open();
        // Newest timestamp first (a text that is no date sorts as text); no backup row.
        QCOMPARE(panel->shownTitles(), QStringList({"Senza data", "Promemoria", "Appuntamento alle: 10:00"}));
        // Expected top-right x is 1280 − 20 − 1 = 1259, the −1 because QRect::topRight is left +
        // width − 1.
        QCOMPARE(panel->panel()->geometry().topRight(), QPoint(1280 - 20 - 1, 66));
        QCOMPARE(panel->panel()->width(), 480);
        // Height is capped at 500 rather than fixed.
        QVERIFY(panel->panel()->height() <= 500);
        const QList<NotificationListItem *> items = panel->findChildren<NotificationListItem *>();
        QCOMPARE(items.size(), 3);
        for (NotificationListItem *item : items) {
            const QString title = item->accessibleName();
            if (title == "Promemoria")
                QCOMPARE(item->dateText(), w.now.toString("dd/MM/yyyy - HH:mm"));
            else if (title == "Senza data")
                QCOMPARE(item->dateText(), QStringLiteral("Data sconosciuta"));
            else
                QCOMPARE(item->dateText(), QString()); // an appointment shows no date
        }

        // Deleting a row reloads the list.
        for (NotificationListItem *item : items) {
            if (item->accessibleName() == "Promemoria") {
                QTest::mouseClick(item->deleteButton(), Qt::LeftButton);
                break;
            }
        }
        QCOMPARE(panel->shownTitles(), QStringList({"Senza data", "Appuntamento alle: 10:00"}));
        // Four rows were inserted and one deleted, so three remain in the table.
        QCOMPARE(w.rowCount(), 3);

        // A tap outside the panel closes it.
        QPointer<NotificationsPanel> guard(panel);
        // The point lies in the panel's own coordinates, left of the 480-wide box, so the click
        // lands outside it.
        QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(100, 400));
        QVERIFY(!panel->isOpen());
        // The panel object is destroyed some time after closing, so the QPointer is polled until
        // it becomes null.
        QTRY_VERIFY(guard.isNull());
    }

    // With nothing to list, the panel is as tall as its title and its empty text: neither is squeezed.
    void emptyPanelShowsItsTitleWhole_data()
    {
        // Several common window sizes, so the layout is checked at each of them.
        QTest::addColumn<QSize>("window");
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
        QTest::newRow("2560x1440") << QSize(2560, 1440);
    }
    void emptyPanelShowsItsTitleWhole()
    {
        QFETCH(QSize, window);
        AgendaWindow w(QDateTime(QDate(2026, 3, 10), QTime(9, 0)), window);
        // Waits for the window to be shown so the texts have real geometry before sizes are
        // compared.
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        auto *panel = new NotificationsPanel(&w.window);
        panel->open();
        QCoreApplication::processEvents();
        QVERIFY(panel->shownTitles().isEmpty());
        AppText *title = nullptr;
        for (AppText *text : panel->findChildren<AppText *>())
            if (text->text() == QLatin1String("Notifiche di Sistema"))
                title = text;
        QVERIFY(title);
        auto *empty = panel->findChild<AppText *>("emptyNotifications");
        QVERIFY(empty && empty->isVisible());
        for (AppText *text : {title, empty}) {
            // A text shorter than its height for its width would be clipped; the message names the
            // failing text.
            QVERIFY2(text->height() >= text->heightForWidth(text->width()), qPrintable(text->text()));
            QVERIFY(!text->isTruncated());
            // Maps the text's origin into the inner panel so both rectangles share one coordinate
            // system.
            const QRect inPanel(text->mapTo(panel->panel(), QPoint(0, 0)), text->size());
            QVERIFY(panel->panel()->rect().contains(inPanel));
        }
        QCOMPARE(panel->panel()->width(), 480);
        panel->close();
    }

    void emptyListAndBackupRowsKeepTheDot()
    {
        AgendaWindow w;
        auto *bell = new NotificationsBell(&w.window);
        bell->show();
        QCoreApplication::processEvents();
        QVERIFY(!bell->showsDot());
        QCOMPARE(bell->toolTip(), QStringLiteral("Notifiche"));

        // A backup row is never listed in the panel, yet it still lights the dot.
        w.notifications()->addNotification("Backup completato", "Backup su Drive", w.now);
        QVERIFY(bell->showsDot());
        QTest::mouseClick(bell, Qt::LeftButton);
        NotificationsPanel *panel = bell->panel();
        QVERIFY(panel && panel->isOpen());
        QVERIFY(panel->shownTitles().isEmpty());
        // With the backup row excluded, the empty-list text shows instead of items.
        auto *empty = panel->findChild<QWidget *>("emptyNotifications");
        QVERIFY(empty && empty->isVisible());
        // The press marked the due row read.
        QVERIFY(!bell->showsDot());
        // Escape closes the panel as well as the outside tap does.
        QTest::keyClick(panel, Qt::Key_Escape);
        QVERIFY(!panel->isOpen());
    }
};

// QTEST_MAIN supplies main(); the moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestNotifications)
#include "tst_notifications.moc"
