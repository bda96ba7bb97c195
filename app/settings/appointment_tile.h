#pragma once

#include "app_card.h"
#include "records.h"

class QToolButton;

// One appointment of the day: its time in a circle, its text, the reminder chosen, and buttons to edit it
// (blue pencil) and delete it (red bin).
class AppointmentTile : public AppCard
{
    Q_OBJECT
public:
    explicit AppointmentTile(const Appointment &appointment, QWidget *parent = nullptr);

    const Appointment &appointment() const { return m_appointment; }
    QToolButton *editButton() const { return m_edit; }
    QToolButton *deleteButton() const { return m_delete; }

signals:
    void editRequested(const Appointment &appointment);
    void deleteRequested(const Appointment &appointment);

private:
    Appointment m_appointment;
    QToolButton *m_edit = nullptr;
    QToolButton *m_delete = nullptr;
};
