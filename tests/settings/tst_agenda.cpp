/*
 * Qt Test cases for the agenda: the appointments holder's one-month cache, the panel's calendar
 * and day list, adding, editing and deleting appointments with their reminders, the time picker's
 * dial and keys, and the dashboard's drawer. Modal dialogs are answered by handlers registered
 * with whenModalOpens before the click that opens them, so the answer helpers must be called
 * before the action they answer. Each test builds its own AgendaWindow, and cleanup clears
 * ScreenRegistry so that screens registered by one test are not seen by the next.
 */
#include "agenda_panel.h"
#include "agenda_test_support.h"
#include "app_text_field.h"
#include "appointment_day_list.h"
#include "appointment_tile.h"
#include "dashboard_screen.h"
#include "edit_appointment_dialog.h"
#include "month_calendar.h"
#include "navigator.h"
#include "notifications_bell.h"
#include "reminder_choice_dialog.h"
#include "screen_registry.h"
#include "time_picker_dialog.h"

#include <QComboBox>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

// The agenda panel shown in a drawer-like place of the window, after its first frame.
AgendaPanel *showPanel(AgendaWindow &w)
{
    // The panel takes the right three quarters of the window and its full height, the share the
    // dashboard's end drawer gives it; for a 1280-wide window it starts at x = 320 and is 960
    // wide.
    auto *panel = new AgendaPanel(&w.window);
    panel->setGeometry(w.window.width() / 4, 0, w.window.width() * 3 / 4, w.window.height());
    panel->show();
    // Lets the panel lay out and run its queued start-up work before the test reads it; tests that
    // count tiles still wait with QTRY because the day list can fill later.
    QCoreApplication::processEvents();
    return panel;
}

// Picks the time on the dial (hour, then minute) and presses OK.
void answerTimePicker(int hour, int minute)
{
    // The first click on the dial picks the hour and must move the picker to minute mode, which is
    // checked before the minute is clicked; a failing check only leaves the handler, not the test.
    whenModalOpens<TimePickerDialog>([hour, minute](TimePickerDialog *picker) {
        TimeDial *dial = picker->dial();
        QTest::mouseClick(dial, Qt::LeftButton, {}, dial->positionOf(hour).toPoint());
        QCOMPARE(picker->mode(), TimePickerDialog::Mode::Minute);
        QTest::mouseClick(dial, Qt::LeftButton, {}, dial->positionOf(minute).toPoint());
        QTest::mouseClick(picker->okButton(), Qt::LeftButton);
    });
}

void answerReminder(const QString &label)
{
    // The label is the visible text of the option; the stored value differs from it, e.g. "1 ora
    // prima" is stored as "1_hour".
    whenModalOpens<ReminderChoiceDialog>([label](ReminderChoiceDialog *dialog) {
        QVERIFY(dialog->option(label));
        QTest::mouseClick(dialog->option(label), Qt::LeftButton);
    });
}

// Writes straight to the database, past AppointmentsState, so the holder sees the row only after
// its next fetch; the empty id lets the database assign one.
qint64 insertAppointment(AgendaWindow &w, const QDateTime &at, const QString &text, const QString &reminder = "none")
{
    return w.db().insertAppointmentRow(Appointment {std::nullopt, at, text, reminder});
}

} // namespace

class TestAgenda : public QObject
{
    Q_OBJECT

private slots:
    // Prepares the shared test environment once, before any test case runs.
    void initTestCase() { initTestEnvironment(); }
    // Registrations made by a test (as the dashboard test does) would otherwise be seen by the
    // following tests.
    void cleanup() { ScreenRegistry::clear(); }

    void holderKeepsOneMonthByDay()
    {
        AgendaWindow w;
        insertAppointment(w, QDateTime(QDate(2026, 3, 12), QTime(15, 0)), "Seconda");
        insertAppointment(w, QDateTime(QDate(2026, 3, 12), QTime(8, 30)), "Prima");
        insertAppointment(w, QDateTime(QDate(2026, 4, 1), QTime(8, 30)), "Aprile");
        AppointmentsState *state = w.appointments();
        QSignalSpy changed(state, &AppointmentsState::changed);
        state->fetchAppointmentsForMonth(2026, 3);
        // The fetch emits changed twice: once when loading starts and once when the rows are in.
        QCOMPARE(changed.count(), 2); // loading, then loaded
        QVERIFY(!state->isLoading());
        // Only 12 March is a key: the April row is outside the fetched month.
        QCOMPARE(state->appointmentsByDay().size(), 1);
        const QList<Appointment> day = state->eventsForDay(QDateTime(QDate(2026, 3, 12), QTime(18, 45)));
        QCOMPARE(day.size(), 2);
        // "Prima" was inserted second but is first: the day's list is in order of time, 8:30
        // before 15:00.
        QCOMPARE(day.first().text, QStringLiteral("Prima"));
        QCOMPARE(AppointmentsState::dayKey(QDateTime(QDate(2026, 3, 12), QTime(18, 45))),
            QDateTime(QDate(2026, 3, 12), QTime(0, 0)));

        // Adding an April appointment moves the held month to April, so April 1 becomes visible
        // and March's day empties.
        const Appointment added = state->addAppointment(
            Appointment {std::nullopt, QDateTime(QDate(2026, 4, 2), QTime(9, 0)), "Nuovo", "none"});
        QVERIFY(added.id);
        // The month of the new appointment is the one held now.
        QCOMPARE(state->eventsForDay(QDateTime(QDate(2026, 4, 1), QTime())).size(), 1);
        QVERIFY(state->eventsForDay(QDateTime(QDate(2026, 3, 12), QTime())).isEmpty());
        // The date passed with the delete picks the month that is loaded afterwards; here March,
        // so its two rows are back.
        state->deleteAppointment(*added.id, QDateTime(QDate(2026, 3, 5), QTime()));
        QCOMPARE(state->eventsForDay(QDateTime(QDate(2026, 3, 12), QTime())).size(), 2);
    }

    void failedWritesAreLoggedAndPassedOn()
    {
        AgendaWindow w;
        AppointmentsState *state = w.appointments();
        state->fetchAppointmentsForMonth(2026, 3);
        // Dropping the table makes every later write and read fail.
        w.database.db().execute("DROP TABLE appointment");
        auto log = std::make_unique<DebugLogCapture>();
        // The failure of addAppointment is thrown on to the caller, while the failed fetch below
        // is only logged.
        QVERIFY_THROWS_EXCEPTION(
            std::exception, state->addAppointment(Appointment {std::nullopt, w.now, "Non salvato", "none"}));
        state->fetchAppointmentsForMonth(2026, 3);
        const QString logged = log->text();
        // Ends the capture as soon as its text is taken, before the checks run.
        log.reset();
        QVERIFY(logged.contains("Errore in addAppointment: "));
        QVERIFY(logged.contains("Errore in fetchAppointmentsForMonth: "));
        // A failed fetch must not leave the holder marked as loading.
        QVERIFY(!state->isLoading());
    }

    void panelOpensOnTodayAndLoadsItsMonth()
    {
        AgendaWindow w;
        insertAppointment(w, QDateTime(QDate(2026, 3, 10), QTime(11, 0)), "Cambio gomme", "15_min");
        AgendaPanel *panel = showPanel(w);
        // The panel opens on the window's current day, 10 March 2026, and loads that month.
        QCOMPARE(panel->selectedDay().date(), QDate(2026, 3, 10));
        QCOMPARE(panel->calendar()->title(), QStringLiteral("March 2026"));
        QTRY_COMPARE(panel->dayList()->tiles().size(), 1);
        AppointmentTile *tile = panel->dayList()->tiles().first();
        QCOMPARE(tile->accessibleName(), QStringLiteral("11:00 Cambio gomme"));
        // The stored reminder "15_min" is shown in words in the tile's description.
        QCOMPARE(tile->accessibleDescription(), QStringLiteral("Promemoria: 15 minuti prima"));
        // Weeks begin on Sunday: 1 March 2026 is a Sunday, the first cell of the page.
        QVERIFY(panel->calendar()->dayButton(QDate(2026, 3, 1)));
        // 1 March 2026 being a Sunday, the page has no leading cells, so no February day has a
        // button.
        QVERIFY(!panel->calendar()->dayButton(QDate(2026, 2, 28)));
        QCOMPARE(panel->calendar()->dayButton(QDate(2026, 3, 10))->accessibleName(),
            QStringLiteral("Tuesday, March 10, 2026, 1 event"));
    }

    void pagingLoadsTheOtherMonthAndKeepsTheSelectedDay()
    {
        AgendaWindow w;
        insertAppointment(w, QDateTime(QDate(2026, 3, 10), QTime(11, 0)), "Marzo");
        insertAppointment(w, QDateTime(QDate(2026, 4, 7), QTime(9, 0)), "Aprile");
        AgendaPanel *panel = showPanel(w);
        QTRY_COMPARE(panel->dayList()->tiles().size(), 1);
        // Paging to April moves the focused day to its first day and loads April in place of
        // March.
        QTest::mouseClick(panel->calendar()->nextButton(), Qt::LeftButton);
        QCOMPARE(panel->calendar()->title(), QStringLiteral("April 2026"));
        QCOMPARE(panel->focusedDay().date(), QDate(2026, 4, 1));
        QCOMPARE(w.appointments()->eventsForDay(QDateTime(QDate(2026, 4, 7), QTime())).size(), 1);
        QCOMPARE(panel->calendar()->dayButton(QDate(2026, 4, 7))->accessibleName(),
            QStringLiteral("Tuesday, April 7, 2026, 1 event"));
        // The selected day stays in March, whose appointments are no longer held.
        QCOMPARE(panel->selectedDay().date(), QDate(2026, 3, 10));
        // The list belongs to the selected day, and March is no longer held, so it shows its empty
        // text.
        QVERIFY(panel->dayList()->showsEmptyText());
    }

    void calendarStaysWithinItsYears()
    {
        // The window's now is January 2020, the first month the calendar allows.
        AgendaWindow w(QDateTime(QDate(2020, 1, 15), QTime(9, 0)));
        AgendaPanel *panel = showPanel(w);
        QVERIFY(!panel->calendar()->previousButton()->isEnabled());
        // 1 January 2020 is a Wednesday, so 31 December 2019 fills a leading cell, present but
        // disabled.
        QVERIFY(!panel->calendar()->dayButton(QDate(2019, 12, 31))->isEnabled());
        // December 2030 is the last month: the next button is disabled there.
        panel->calendar()->setFocusedDay(QDate(2030, 12, 1));
        QVERIFY(!panel->calendar()->nextButton()->isEnabled());
        QCOMPARE(panel->calendar()->title(), QStringLiteral("December 2030"));
    }

    void addUsesTheSelectedDay()
    {
        AgendaWindow w;
        AgendaPanel *panel = showPanel(w);
        // Selecting 20 March makes it the day the new appointment is stored on.
        QTest::mouseClick(panel->calendar()->dayButton(QDate(2026, 3, 20)), Qt::LeftButton);
        QCOMPARE(panel->selectedDay().date(), QDate(2026, 3, 20));
        // The spaces around the text are trimmed before it is stored.
        QTest::keyClicks(panel->field(), "  Tagliando Panda  ");
        answerTimePicker(14, 30);
        answerReminder("1 ora prima");
        // The add button opens the time picker, then the reminder choice; both answers are queued
        // above.
        QTest::mouseClick(panel->addButton(), Qt::LeftButton);

        const QList<Appointment> stored = w.db().queryAppointmentsOfMonth(2026, 3);
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().dateTime, QDateTime(QDate(2026, 3, 20), QTime(14, 30)));
        QCOMPARE(stored.first().text, QStringLiteral("Tagliando Panda"));
        QCOMPARE(stored.first().timeRemainder, QStringLiteral("1_hour"));
        QCOMPARE(panel->dayList()->tiles().size(), 1);
        QVERIFY(panel->field()->text().isEmpty());
        QCOMPARE(w.currentBar(), QStringLiteral("Appuntamento salvato con successo!"));
        // Its reminder waits in the table and on the desktop.
        QCOMPARE(w.rowCount("title = 'Appuntamento alle: 14:30' AND message = 'Tagliando Panda'"), 1);
        QCOMPARE(w.notifier->scheduled.size(), 1);
        // The reminder is scheduled one hour before 14:30, at 13:30, as "1 ora prima" asks.
        QCOMPARE(w.notifier->scheduled.first().at, QDateTime(QDate(2026, 3, 20), QTime(13, 30)));
    }

    void addNeedsADescriptionATimeAndAReminder()
    {
        AgendaWindow w;
        AgendaPanel *panel = showPanel(w);
        // A description of spaces counts as empty: the add stops with a message and opens no
        // dialog.
        QTest::keyClicks(panel->field(), "   ");
        QTest::mouseClick(panel->addButton(), Qt::LeftButton);
        QCOMPARE(w.currentBar(), QStringLiteral("Inserisci la descrizione dell'appuntamento"));

        panel->field()->setText("Revisione");
        // Cancelling the time picker stops the add; the returned handle confirms the dialog did
        // open.
        auto picker = whenModalOpens<TimePickerDialog>(
            [](TimePickerDialog *p) { QTest::mouseClick(p->cancelButton(), Qt::LeftButton); });
        QTest::mouseClick(panel->addButton(), Qt::LeftButton);
        QVERIFY(*picker);
        answerTimePicker(9, 0);
        // Rejecting the reminder choice stops the add as well, after a valid time was picked.
        auto reminder = whenModalOpens<ReminderChoiceDialog>([](ReminderChoiceDialog *d) { d->reject(); });
        QTest::mouseClick(panel->addButton(), Qt::LeftButton);
        QVERIFY(*reminder);
        QVERIFY(w.db().queryAppointmentsOfMonth(2026, 3).isEmpty());
        // A stopped add keeps the typed description for the next try.
        QCOMPARE(panel->field()->text(), QStringLiteral("Revisione"));
    }

    void editMovesTheReminder()
    {
        AgendaWindow w;
        AgendaPanel *panel = showPanel(w);
        // Added through the panel, with its reminder an hour before 16:00.
        panel->field()->setText("Tagliando");
        answerTimePicker(16, 0);
        answerReminder("1 ora prima");
        QTest::mouseClick(panel->addButton(), Qt::LeftButton);
        QCOMPARE(w.rowCount(), 1);
        // The key of the first scheduled reminder, which the edit must cancel.
        const QString oldKey = w.notifier->scheduled.first().key;

        QTest::mouseClick(panel->dayList()->tiles().first()->editButton(), Qt::LeftButton);
        // The dialog opens as a child of the panel with the appointment's current values.
        auto *dialog = panel->findChild<EditAppointmentDialog *>();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->description(), QStringLiteral("Tagliando"));
        QCOMPARE(dialog->time(), QTime(16, 0));
        QCOMPARE(dialog->reminderBox()->currentText(), QStringLiteral("1 ora prima"));
        answerTimePicker(17, 15);
        // The picker is answered by the handler queued just above, which must be queued before
        // this click.
        QTest::mouseClick(dialog->timeButton(), Qt::LeftButton);
        QCOMPARE(dialog->time(), QTime(17, 15));
        dialog->descriptionField()->setText("Tagliando e freni ");
        dialog->reminderBox()->setCurrentIndex(1); // "15 minuti prima"
        // The guard turns null if the dialog deletes itself on saving, which the wait below
        // allows.
        QPointer<EditAppointmentDialog> guard(dialog);
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(guard.isNull() || !guard->isVisible());

        const Appointment stored = w.db().queryAppointmentsOfMonth(2026, 3).first();
        QCOMPARE(stored.dateTime, QDateTime(QDate(2026, 3, 10), QTime(17, 15)));
        // The trailing space of the new description is trimmed.
        QCOMPARE(stored.text, QStringLiteral("Tagliando e freni"));
        QCOMPARE(stored.timeRemainder, QStringLiteral("15_min"));
        // The old pending reminder is gone, the new one waits.
        QCOMPARE(w.rowCount(), 1);
        QCOMPARE(w.rowCount("title = 'Appuntamento alle: 17:15' AND message = 'Tagliando e freni'"), 1);
        QCOMPARE(w.notifier->cancelled, QStringList {oldKey});
        // The new reminder comes 15 minutes before 17:15, at 17:00.
        QCOMPARE(w.notifier->scheduled.last().at, QDateTime(QDate(2026, 3, 10), QTime(17, 0)));
        QCOMPARE(
            w.bars(), QStringList({"Appuntamento salvato con successo!", "Appuntamento aggiornato con successo!"}));
    }

    void editWithAnEmptyDescriptionDoesNothing()
    {
        AgendaWindow w;
        insertAppointment(w, QDateTime(QDate(2026, 3, 10), QTime(11, 0)), "Cambio olio");
        AgendaPanel *panel = showPanel(w);
        QTRY_COMPARE(panel->dayList()->tiles().size(), 1);
        QTest::mouseClick(panel->dayList()->tiles().first()->editButton(), Qt::LeftButton);
        auto *dialog = panel->findChild<EditAppointmentDialog *>();
        QVERIFY(dialog);
        dialog->descriptionField()->setText("  ");
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        // An empty description keeps the dialog open, shows no message and changes nothing stored.
        QVERIFY(dialog->isVisible());
        QVERIFY(w.bars().isEmpty());
        QCOMPARE(w.db().queryAppointmentsOfMonth(2026, 3).first().text, QStringLiteral("Cambio olio"));
        // Closes the dialog that the refused save left open.
        dialog->reject();
    }

    void deleteTakesTheReminderAway()
    {
        AgendaWindow w;
        AgendaPanel *panel = showPanel(w);
        panel->field()->setText("Da annullare");
        answerTimePicker(18, 0);
        answerReminder("15 minuti prima");
        QTest::mouseClick(panel->addButton(), Qt::LeftButton);
        QCOMPARE(w.rowCount(), 1);
        QTest::mouseClick(panel->dayList()->tiles().first()->deleteButton(), Qt::LeftButton);
        QVERIFY(w.db().queryAppointmentsOfMonth(2026, 3).isEmpty());
        QVERIFY(panel->dayList()->showsEmptyText());
        // Deleting the appointment removes its pending reminder row and cancels its desktop
        // notification.
        QCOMPARE(w.rowCount(), 0);
        QCOMPARE(w.notifier->cancelled.size(), 1);
        QCOMPARE(w.bars(), QStringList {"Appuntamento salvato con successo!"}); // the delete shows nothing
    }

    void layoutFollowsTheWindow_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<int>("rowHeight");
        QTest::newRow("wider than tall") << QSize(1280, 720) << true << 40;
        // A window wider than tall gets the wide layout with 40-pixel calendar rows; a taller one
        // gets 52-pixel rows.
        QTest::newRow("taller than wide") << QSize(700, 1000) << false << 52;
    }

    void layoutFollowsTheWindow()
    {
        QFETCH(QSize, size);
        AgendaWindow w(QDateTime(QDate(2026, 3, 10), QTime(9, 0)), size);
        AgendaPanel *panel = showPanel(w);
        QTEST(panel->isWideLayout(), "wide");
        QTEST(panel->calendar()->rowHeight(), "rowHeight");
        // In the wide layout the calendar sits left of the field; otherwise above it. The field's
        // position is mapped into the panel because it is nested in other widgets.
        if (panel->isWideLayout())
            QVERIFY(panel->calendar()->x() < panel->field()->mapTo(panel, QPoint()).x());
        else
            QVERIFY(panel->calendar()->mapTo(panel, QPoint()).y() < panel->field()->mapTo(panel, QPoint()).y());
    }

    void timePickerKeysAndDial()
    {
        QWidget window;
        window.resize(800, 600);
        window.show();
        // 23:58 lets the keys below wrap past both the last hour and the last minute.
        TimePickerDialog picker(QTime(23, 58), &window);
        picker.show();
        QCOMPARE(picker.mode(), TimePickerDialog::Mode::Hour);
        // The inner ring holds 12-23, the outer one 00-11.
        TimeDial *dial = picker.dial();
        QCOMPARE(dial->valueAt(dial->positionOf(0)), 0);
        QCOMPARE(dial->valueAt(dial->positionOf(13)), 13);
        // In hour mode Up wraps 23 to 0 and keeps the minutes: 23:58 becomes 0:58.
        QTest::keyClick(&picker, Qt::Key_Up);
        QCOMPARE(picker.time(), QTime(0, 58));
        picker.setMode(TimePickerDialog::Mode::Minute);
        QTest::keyClick(&picker, Qt::Key_Up);
        QTest::keyClick(&picker, Qt::Key_Up);
        // Two Ups go 58, 59, 0; the wrap of the minutes leaves the hour at 0, giving 0:00.
        QCOMPARE(picker.time(), QTime(0, 0));
        // Each value maps to a position on the dial and back, in minute mode as in hour mode.
        QCOMPARE(dial->valueAt(dial->positionOf(37)), 37);
    }

    void dashboardHasTheBellAndTheAgenda()
    {
        AgendaWindow w;
        // The dashboard builds its bell and its agenda through these registrations.
        ScreenRegistry::registerScreen(ScreenRegistry::notificationsBell, [] { return new NotificationsBell; });
        ScreenRegistry::registerScreen(ScreenRegistry::agendaPanel, [] { return new AgendaPanel; });
        // The dashboard is shown to a signed-in user.
        holder<SessionState>()->signInAsDefaultAdmin();
        auto *layout = new QVBoxLayout(&w.window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *navigator = new Navigator(&w.window);
        layout->addWidget(navigator);
        // Holders are made on their first lookup: the bell makes the notifications, the agenda the appointments.
        QVERIFY(!w.holders->isCreated<NotificationsState>());
        auto *dashboard = new DashboardScreen;
        navigator->push(dashboard);
        QCoreApplication::processEvents();
        QVERIFY(dashboard->findChild<NotificationsBell *>());
        // Building the bell is what creates the notifications holder; the appointments holder
        // waits for the agenda.
        QVERIFY(w.holders->isCreated<NotificationsState>());
        QVERIFY(!w.holders->isCreated<AppointmentsState>());
        QToolButton *agenda = nullptr;
        // The agenda's button is found by its tooltip; when several match, the last one is kept.
        for (QToolButton *b : dashboard->findChildren<QToolButton *>())
            if (b->toolTip() == "Apri Agenda")
                agenda = b;
        QVERIFY(agenda);
        QTest::mouseClick(agenda, Qt::LeftButton);
        QVERIFY(dashboard->isEndDrawerOpen());
        auto *panel = dashboard->findChild<AgendaPanel *>();
        QVERIFY(panel && panel->isVisible());
        // The drawer makes the panel three quarters of the dashboard's width, truncated to whole
        // pixels.
        QCOMPARE(panel->width(), int(dashboard->width() * 0.75));
        QVERIFY(w.holders->isCreated<AppointmentsState>());
        // Each opening makes a new panel.
        dashboard->closeDrawers();
        QPointer<AgendaPanel> first(panel);
        QTest::mouseClick(agenda, Qt::LeftButton);
        // Opening the drawer again deletes the earlier panel and builds a new one.
        QVERIFY(first.isNull());
        QVERIFY(dashboard->findChild<AgendaPanel *>()->isVisible());
    }
};

// The moc file is included because the test class is declared in this source file.
QTEST_MAIN(TestAgenda)
#include "tst_agenda.moc"
