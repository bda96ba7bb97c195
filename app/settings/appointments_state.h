#pragma once

#include "records.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>

// The agenda's appointments of one month at a time (the month fetched last), by day. Writes go to the
// database and then reload the month they touch; a failed write is logged and reaches the caller.
class AppointmentsState : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    bool isLoading() const { return m_isLoading; }
    const QMap<QDateTime, QList<Appointment>> &appointmentsByDay() const { return m_appointmentsByDay; }

    // Reloads the map with the month's appointments; a failure is logged and the map keeps what it held.
    void fetchAppointmentsForMonth(int year, int month);
    // The appointment as stored, with its new id.
    Appointment addAppointment(const Appointment &appointment);
    void updateAppointment(const Appointment &appointment);
    void deleteAppointment(qint64 id, const QDateTime &day);

    // The appointments of the day in the map, in time order.
    QList<Appointment> eventsForDay(const QDateTime &day) const;
    // The day at local midnight: the key of the map.
    static QDateTime dayKey(const QDateTime &dateTime);

signals:
    void changed();

private:
    bool m_isLoading = false;
    QMap<QDateTime, QList<Appointment>> m_appointmentsByDay;
};
