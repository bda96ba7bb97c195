#pragma once

#include "app_dialog.h"
#include "records.h"

#include <QTime>

#include <functional>
#include <optional>

class AppTextField;
class QComboBox;
class QPushButton;

// "Modifica Appuntamento": the description, the time (a button that opens the time picker) and the reminder
// of one appointment. "Salva" hands the dialog to its save action, which closes it when the save succeeds.
class EditAppointmentDialog : public AppDialog
{
    Q_OBJECT
public:
    using TimePicker = std::function<std::optional<QTime>(const QTime &initial)>;

    EditAppointmentDialog(const Appointment &appointment, TimePicker pickTime, QWidget *parent = nullptr);

    const Appointment &appointment() const { return m_appointment; }
    QString description() const;
    QTime time() const { return m_time; }
    QString reminderKey() const;
    void setOnSave(std::function<void()> onSave) { m_onSave = std::move(onSave); }

    // The time as the user interface writes it: English, 24-hour only when the system asks for it.
    static QString timeText(const QTime &time);

    AppTextField *descriptionField() const { return m_description; }
    QPushButton *timeButton() const { return m_timeButton; }
    QComboBox *reminderBox() const { return m_reminder; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    Appointment m_appointment;
    QTime m_time;
    TimePicker m_pickTime;
    std::function<void()> m_onSave;
    AppTextField *m_description = nullptr;
    QPushButton *m_timeButton = nullptr;
    QComboBox *m_reminder = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
};
