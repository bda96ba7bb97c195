/*
 * Keeps a map of one month's appointments keyed by day, and sends every write to the database
 * before reloading the month it touched. Fetches go through runOrLogFailure, while writes go
 * through runLoggingFailure, which logs and rethrows so the caller learns of the failure.
 */
#include "appointments_state.h"

#include "database_helper.h"
#include "debug_log.h"

namespace {
// Runs a write; a failure is logged after `failureText` and passed on to the caller.
template<class Work> void runLoggingFailure(const QString &failureText, Work &&work)
{
    try {
        work();
    } catch (const std::exception &error) {
        debugLog(failureText + QString::fromUtf8(error.what()));
        throw;
    }
}
} // namespace

void AppointmentsState::fetchAppointmentsForMonth(int year, int month)
{
    // changed is emitted once with the flag set and again with it cleared, so listeners can show a
    // loading state between the two.
    m_isLoading = true;
    emit changed();
    runOrLogFailure(QStringLiteral("Errore in fetchAppointmentsForMonth: "), [&] {
        const QList<Appointment> appointments = DatabaseHelper::instance().queryAppointmentsOfMonth(year, month);
        // The map is cleared only after the query returns, so a failed query leaves the previous
        // month in place.
        m_appointmentsByDay.clear();
        for (const Appointment &appointment : appointments)
            m_appointmentsByDay[dayKey(appointment.dateTime)].append(appointment);
    });
    m_isLoading = false;
    emit changed();
}

Appointment AppointmentsState::addAppointment(const Appointment &appointment)
{
    Appointment added = appointment;
    runLoggingFailure(QStringLiteral("Errore in addAppointment: "), [&] {
        // The id comes from the insert. The month reloaded is the appointment's own, so the map
        // then holds that month even if another one was shown.
        added.id = DatabaseHelper::instance().insertAppointmentRow(appointment);
        fetchAppointmentsForMonth(added.dateTime.date().year(), added.dateTime.date().month());
    });
    return added;
}

void AppointmentsState::updateAppointment(const Appointment &appointment)
{
    runLoggingFailure(QStringLiteral("Errore in updateAppointment: "), [&] {
        DatabaseHelper::instance().updateAppointmentRow(appointment);
        fetchAppointmentsForMonth(appointment.dateTime.date().year(), appointment.dateTime.date().month());
    });
}

void AppointmentsState::deleteAppointment(qint64 id, const QDateTime &day)
{
    runLoggingFailure(QStringLiteral("Errore in deleteAppointment: "), [&] {
        DatabaseHelper::instance().deleteAppointmentRow(id);
        fetchAppointmentsForMonth(day.date().year(), day.date().month());
    });
}

QList<Appointment> AppointmentsState::eventsForDay(const QDateTime &day) const
{
    // A day missing from the map gives an empty list.
    return m_appointmentsByDay.value(dayKey(day));
}

QDateTime AppointmentsState::dayKey(const QDateTime &dateTime)
{
    // Any time of day maps to the same key, e.g. 14:30 and 09:00 on one date both give that date
    // at 00:00.
    return QDateTime(dateTime.date(), QTime(0, 0));
}
