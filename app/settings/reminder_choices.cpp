/*
 * Holds the fixed list of reminder choices. From an appointment's stored key it derives the
 * reminder time and the title of the in-app row. The two free functions use these to schedule and
 * withdraw a reminder, and both compute the time the same way, so withdrawing targets the values
 * that scheduling used.
 */
#include "reminder_choices.h"

#include "clock.h"
#include "notifications_state.h"

const QList<ReminderChoice> &ReminderChoices::all()
{
    // Built once, on the first call. This order is the order of the dialog's options, and the
    // first entry supplies the fallback label.
    static const QList<ReminderChoice> choices = {
        {QStringLiteral("none"), QStringLiteral("Nessuno"), std::nullopt},
        {QStringLiteral("15_min"), QStringLiteral("15 minuti prima"), 15 * 60},
        {QStringLiteral("1_hour"), QStringLiteral("1 ora prima"), 60 * 60},
        {QStringLiteral("1_day"), QStringLiteral("1 giorno prima"), 24 * 60 * 60},
    };
    return choices;
}

QString ReminderChoices::labelFor(const QString &key)
{
    for (const ReminderChoice &choice : all())
        if (choice.key == key)
            return choice.label;
    // An unknown key falls back to the first entry's label, "Nessuno".
    return all().first().label;
}

std::optional<QDateTime> ReminderChoices::reminderTime(const Appointment &appointment)
{
    for (const ReminderChoice &choice : all())
        if (choice.key == appointment.timeRemainder && choice.secondsBefore)
            return appointment.dateTime.addSecs(-*choice.secondsBefore);
    return std::nullopt;
}

QString ReminderChoices::reminderTitle(const Appointment &appointment)
{
    // Only the hour and minute appear, not the date; the list item treats the row as an
    // appointment because of the word "Appuntamento" in this title.
    return QStringLiteral("Appuntamento alle: ") + appointment.dateTime.toString(QStringLiteral("HH:mm"));
}

void scheduleAppointmentReminder(const Appointment &appointment, NotificationsState *notifications)
{
    const std::optional<QDateTime> at = ReminderChoices::reminderTime(appointment);
    // A reminder time that has passed or equals now schedules nothing: neither a desktop
    // notification nor an in-app row.
    if (!at || !notifications || *at <= Clock::now())
        return;
    const QString title = ReminderChoices::reminderTitle(appointment);
    notifications->scheduleLocalNotification(*at, title, appointment.text);
    // The row is stored even when no desktop notifier is registered, since
    // scheduleLocalNotification then does nothing.
    notifications->addNotification(title, appointment.text, *at);
}

void withdrawAppointmentReminder(const Appointment &appointment, NotificationsState *notifications)
{
    const std::optional<QDateTime> at = ReminderChoices::reminderTime(appointment);
    // Same check as when scheduling, so a reminder that is already due keeps its row, which the
    // list then shows.
    if (!at || !notifications || *at <= Clock::now())
        return;
    notifications->withdrawReminder(ReminderChoices::reminderTitle(appointment), appointment.text, *at);
}
