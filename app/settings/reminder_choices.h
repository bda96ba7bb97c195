#pragma once

#include "records.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class NotificationsState;

// The reminder choices of an appointment, everywhere in this order.
struct ReminderChoice
{
    QString key; // the value stored in time_remainder
    QString label;
    std::optional<qint64> secondsBefore; // none: no reminder
};

namespace ReminderChoices {
const QList<ReminderChoice> &all();
// The label of a stored key; a key outside the choices reads "Nessuno".
QString labelFor(const QString &key);
// When the appointment's reminder is due; none for "none" and for a key outside the choices.
std::optional<QDateTime> reminderTime(const Appointment &appointment);
// The in-app row's title: "Appuntamento alle: " and the appointment's time.
QString reminderTitle(const Appointment &appointment);
} // namespace ReminderChoices

// Hands the appointment's reminder to the notifications, when it has one that is still ahead: the desktop
// notification at the reminder time and the in-app row due then.
void scheduleAppointmentReminder(const Appointment &appointment, NotificationsState *notifications);
// Takes back the reminder of an appointment as it was before an edit or a delete: its in-app row while it is
// unread and not yet due, and its desktop notification while it waits.
void withdrawAppointmentReminder(const Appointment &appointment, NotificationsState *notifications);
