#pragma once

#include "records.h"

#include <QList>
#include <QWidget>

class AppointmentTile;
class QVBoxLayout;

// The appointments of the selected day, one tile each in time order, or "Nessun appuntamento per questa data."
class AppointmentDayList : public QWidget
{
    Q_OBJECT
public:
    explicit AppointmentDayList(QWidget *parent = nullptr);

    void setAppointments(const QList<Appointment> &appointments);
    QList<AppointmentTile *> tiles() const { return m_tiles; }
    bool showsEmptyText() const { return m_tiles.isEmpty(); }

signals:
    void editRequested(const Appointment &appointment);
    void deleteRequested(const Appointment &appointment);

private:
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_content = nullptr;
    QList<AppointmentTile *> m_tiles;
};
