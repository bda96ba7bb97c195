/*
 * Shows the agenda: a month calendar whose day markers and selection feed a list of that day's
 * appointments from the shared AppointmentsState, plus a field that adds appointments. Calendar
 * taps and page turns update the selected and focused days and fetch the month. Every changed
 * signal of the state goes through refresh, which swaps the list for a spinner while loading.
 * Adding and editing run modal pickers, then write through the state and schedule or withdraw
 * notification reminders, checking after each modal step that the panel still exists and is shown.
 * The layout is rebuilt whenever the window's orientation flips.
 */
#include "agenda_panel.h"

#include "circular_progress_indicator.h"

#include "app_colors.h"
#include "app_text_field.h"
#include "appointment_day_list.h"
#include "appointments_state.h"
#include "clock.h"
#include "edit_appointment_dialog.h"
#include "holder_registry.h"
#include "icons.h"
#include "message_bars.h"
#include "month_calendar.h"
#include "navigator.h"
#include "notifications_state.h"
#include "reminder_choice_dialog.h"
#include "reminder_choices.h"
#include "time_picker_dialog.h"

#include <QBoxLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>

// The range of days the calendar lets the user reach, passed to MonthCalendar below.
const QDate AgendaPanel::kFirstDay(2020, 1, 1);
const QDate AgendaPanel::kLastDay(2030, 12, 31);

AgendaPanel::AgendaPanel(QWidget *parent)
    : QWidget(parent)
    , m_state(holder<AppointmentsState>())
    , m_focusedDay(Clock::now())
    , m_selectedDay(m_focusedDay)
{
    setObjectName(QStringLiteral("agendaPanel"));
    setAccessibleName(QStringLiteral("Agenda"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    m_layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);

    m_calendar = new MonthCalendar(kFirstDay, kLastDay, m_focusedDay.date());
    m_calendar->setSelectedDay(m_selectedDay.date());
    // The dots on a day count the appointments in the state's map. That map holds only the month
    // fetched last, so days of other months show none.
    m_calendar->setMarkerCount([this](const QDate &day) {
        return m_state ? int(m_state->eventsForDay(QDateTime(day, QTime(0, 0))).size()) : 0;
    });
    connect(m_calendar, &MonthCalendar::daySelected, this, [this](const QDate &selected, const QDate &focused) {
        onCalendarDaySelected(QDateTime(selected, QTime(0, 0)), QDateTime(focused, QTime(0, 0)));
    });
    connect(m_calendar, &MonthCalendar::pageChanged, this,
        [this](const QDate &focused) { onCalendarPageChanged(QDateTime(focused, QTime(0, 0))); });
    m_calendarArea = new QScrollArea(this);
    m_calendarArea->setWidgetResizable(true);
    m_calendarArea->setFrameShape(QFrame::NoFrame);
    m_calendarArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_calendarArea->setWidget(m_calendar);

    m_divider = new QFrame(this);
    m_divider->setStyleSheet(QStringLiteral("background: %1;").arg(QColor(AppColors::grey300).name()));

    m_dayPart = new QWidget(this);
    auto *day = new QVBoxLayout(m_dayPart);
    day->setContentsMargins(16, 16, 16, 8);
    day->setSpacing(12);
    auto *addRow = new QHBoxLayout;
    addRow->setSpacing(8);
    m_field = new AppTextField(m_dayPart);
    m_field->setHint(QStringLiteral("Aggiungi appuntamento"));
    m_field->setAccessibleName(QStringLiteral("Aggiungi appuntamento"));
    // Enter only leaves the field; the plus button adds.
    connect(m_field, &QLineEdit::returnPressed, m_field, [this] { m_field->clearFocus(); });
    m_add = Icons::toolButton(QStringLiteral("add"), QColor(AppColors::blueGrey900), 28,
        QStringLiteral("Aggiungi appuntamento"), 48, m_dayPart);
    connect(m_add, &QToolButton::clicked, this, &AgendaPanel::addAppointmentFromField);
    addRow->addWidget(m_field, 1);
    addRow->addWidget(m_add);
    day->addLayout(addRow);

    m_progress = new CircularProgressIndicator(QStringLiteral("Caricamento"), m_dayPart);
    day->addWidget(m_progress, 0, Qt::AlignCenter);
    m_dayList = new AppointmentDayList(m_dayPart);
    connect(m_dayList, &AppointmentDayList::editRequested, this, &AgendaPanel::openEditDialog);
    connect(m_dayList, &AppointmentDayList::deleteRequested, this, &AgendaPanel::deleteAppointment);
    day->addWidget(m_dayList, 1);

    if (m_state)
        connect(m_state, &AppointmentsState::changed, this, &AgendaPanel::refresh);
    applyOrientation();
    refresh();
}

void AgendaPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    applyOrientation();
    // The month is fetched only on the first show; later shows only fit the layout to the window.
    if (!m_firstShow)
        return;
    m_firstShow = false;
    // The month of the focused day is loaded once the panel has been drawn.
    QTimer::singleShot(0, this, [this] {
        if (m_state)
            m_state->fetchAppointmentsForMonth(m_focusedDay.date().year(), m_focusedDay.date().month());
    });
}

void AgendaPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyOrientation();
}

void AgendaPanel::applyOrientation()
{
    // The orientation of the whole window, not of the drawer.
    const QWidget *w = window();
    const bool wide = w->width() > w->height();
    // The layout count is zero only on the first call, from the constructor, so the layout is
    // built then even though m_wide already starts true.
    if (wide == m_wide && m_layout->count() > 0)
        return;
    m_wide = wide;
    // takeAt gives back only the layout items. Deleting them leaves the three widgets alive to be
    // added again in the new order.
    while (m_layout->count() > 0)
        delete m_layout->takeAt(0);
    m_layout->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_calendar->setRowHeight(wide ? 40 : 52);
    if (wide) {
        // The divider becomes a one-pixel vertical line whose height can stretch, and the calendar
        // area drops the fixed height the tall layout gave it.
        m_divider->setFixedSize(1, QWIDGETSIZE_MAX);
        m_divider->setMinimumHeight(0);
        m_calendarArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_calendarArea->setMinimumHeight(0);
        m_calendarArea->setMaximumHeight(QWIDGETSIZE_MAX);
        // Stretches 4 and 6 split the width, e.g. about 400 and 600 of a 1000-pixel row, less the
        // divider.
        m_layout->addWidget(m_calendarArea, 4);
        m_layout->addWidget(m_divider);
        m_layout->addWidget(m_dayPart, 6);
    } else {
        m_divider->setFixedSize(QWIDGETSIZE_MAX, 1);
        m_divider->setMinimumWidth(0);
        m_calendarArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // With the calendar on top, its area is fixed to the calendar's full height, so it never
        // scrolls and the day part below takes all the rest (stretch 1).
        m_calendarArea->setFixedHeight(m_calendar->sizeHint().height());
        m_layout->addWidget(m_calendarArea, 0);
        m_layout->addWidget(m_divider);
        m_layout->addWidget(m_dayPart, 1);
    }
}

void AgendaPanel::refresh()
{
    m_calendar->refresh();
    // With no state the panel is never loading, and the list is shown empty.
    const bool loading = m_state && m_state->isLoading();
    m_progress->setVisible(loading);
    m_dayList->setVisible(!loading);
    if (!loading)
        m_dayList->setAppointments(m_state ? m_state->eventsForDay(m_selectedDay) : QList<Appointment>());
    // After the calendar refreshes its wanted height can differ, so in the tall layout the area is
    // fitted to it again.
    if (!m_wide)
        m_calendarArea->setFixedHeight(m_calendar->sizeHint().height());
}

bool AgendaPanel::stillShown() const
{
    return ::stillShown(this) && isVisible();
}

void AgendaPanel::onCalendarDaySelected(const QDateTime &selectedDay, const QDateTime &focusedDay)
{
    if (selectedDay.date() == m_selectedDay.date())
        return;
    m_selectedDay = selectedDay;
    m_focusedDay = focusedDay;
    m_calendar->setSelectedDay(selectedDay.date());
    m_calendar->setFocusedDay(focusedDay.date());
    refresh();
}

void AgendaPanel::onCalendarPageChanged(const QDateTime &focusedDay)
{
    // Only the focused day moves and the selection stays. The list follows once the state's
    // changed signal reaches refresh.
    m_focusedDay = focusedDay;
    if (m_state)
        m_state->fetchAppointmentsForMonth(focusedDay.date().year(), focusedDay.date().month());
}

std::optional<QTime> AgendaPanel::pickAppointmentTime(const QTime &initial)
{
    return TimePickerDialog::pick(initial, this);
}

void AgendaPanel::addAppointmentFromField()
{
    m_field->clearFocus();
    const QString text = m_field->text().trimmed();
    if (text.isEmpty()) {
        showWarningSnack(this, QStringLiteral("Inserisci la descrizione dell'appuntamento"));
        return;
    }
    // The time picker and the reminder dialog each wait for the user. The guard and stillShown are
    // checked after each, since the panel may have been closed or destroyed meanwhile.
    const QPointer<AgendaPanel> guard(this);
    const std::optional<QTime> time = pickAppointmentTime(QTime(8, 0));
    if (!time || !guard || !stillShown())
        return;
    const std::optional<QString> reminder = ReminderChoiceDialog::choose(this);
    if (!reminder || !guard || !stillShown())
        return;
    // The appointment goes on the selected day, or on the focused day if the selected one is not
    // valid, at the picked hour and minute with seconds dropped. Its id stays empty until the
    // state returns the stored copy.
    const QDate day = (m_selectedDay.isValid() ? m_selectedDay : m_focusedDay).date();
    Appointment appointment {std::nullopt, QDateTime(day, QTime(time->hour(), time->minute())), text, *reminder};
    if (!m_state)
        return;
    try {
        appointment = m_state->addAppointment(appointment);
    } catch (const std::exception &) {
        return; // logged by the holder; nothing is shown
    }
    if (!guard || !stillShown())
        return;
    // The reminder is scheduled with the copy the state returned, which carries the new id. The
    // field is cleared only on success, so a failed save keeps the text.
    scheduleAppointmentReminder(appointment, holder<NotificationsState>());
    m_field->clear();
    showSuccessSnack(this, QStringLiteral("Appuntamento salvato con successo!"));
}

void AgendaPanel::openEditDialog(const Appointment &appointment)
{
    const QPointer<AgendaPanel> guard(this);
    auto *dialog = new EditAppointmentDialog(
        appointment,
        [guard](const QTime &initial) -> std::optional<QTime> {
            return guard ? guard->pickAppointmentTime(initial) : std::nullopt;
        },
        this);
    // The dialog deletes itself when closed, so saveEditedAppointment reaches it afterwards only
    // through a guard.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOnSave([guard, dialog] {
        if (guard)
            guard->saveEditedAppointment(dialog);
    });
    dialog->open();
}

void AgendaPanel::saveEditedAppointment(EditAppointmentDialog *dialog)
{
    const QString text = dialog->description().trimmed();
    // An empty description returns without a message and leaves the dialog open.
    if (text.isEmpty())
        return;
    const Appointment before = dialog->appointment();
    Appointment edited = before;
    // The appointment keeps its date; only its hour and minute come from the dialog.
    edited.dateTime = QDateTime(before.dateTime.date(), QTime(dialog->time().hour(), dialog->time().minute()));
    edited.text = text;
    edited.timeRemainder = dialog->reminderKey();
    if (!m_state)
        return;
    const QPointer<EditAppointmentDialog> dialogGuard(dialog);
    const QPointer<AgendaPanel> guard(this);
    try {
        m_state->updateAppointment(edited);
    } catch (const std::exception &) {
        return; // logged by the holder; the dialog stays open
    }
    // The reminder of the appointment as it was would announce it at the old time: it goes in any case.
    NotificationsState *notifications = holder<NotificationsState>();
    withdrawAppointmentReminder(before, notifications);
    if (!guard || !stillShown())
        return;
    scheduleAppointmentReminder(edited, notifications);
    if (!dialogGuard || !dialogGuard->isVisible())
        return;
    dialogGuard->accept();
    showSuccessSnack(this, QStringLiteral("Appuntamento aggiornato con successo!"));
}

void AgendaPanel::deleteAppointment(const Appointment &appointment)
{
    // An appointment without an id was never stored, so there is nothing to delete.
    if (!m_state || !appointment.id)
        return;
    try {
        // The selected day is passed so the state reloads its month. That is the month the tile
        // came from, because the list shows that day.
        m_state->deleteAppointment(*appointment.id, m_selectedDay);
    } catch (const std::exception &) {
        return; // logged by the holder
    }
    // A deleted appointment is not announced any more.
    withdrawAppointmentReminder(appointment, holder<NotificationsState>());
}
