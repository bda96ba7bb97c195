/*
 * Edits one appointment's description, time and reminder. The dialog keeps the original
 * appointment and a working time apart from its widgets. The time button calls the injected picker
 * and takes only a time that was actually chosen. "Salva" only calls the callback set with
 * setOnSave, which reads description(), time() and reminderKey() and decides whether to close.
 * "Annulla" rejects.
 */
#include "edit_appointment_dialog.h"

#include "app_colors.h"
#include "app_text.h"
#include "app_text_field.h"
#include "dialog_helpers.h"
#include "reminder_choices.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

EditAppointmentDialog::EditAppointmentDialog(const Appointment &appointment, TimePicker pickTime, QWidget *parent)
    : AppDialog(QStringLiteral("Modifica Appuntamento"), static_cast<QWidget *>(nullptr), parent)
    , m_appointment(appointment)
    , m_time(appointment.dateTime.time().hour(), appointment.dateTime.time().minute())
    , m_pickTime(std::move(pickTime))
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(16);
    m_description = new AppTextField(QStringLiteral("Descrizione"), content);
    m_description->setText(appointment.text);
    column->addWidget(m_description);

    auto *timeRow = new QHBoxLayout;
    AppText::Style labelStyle;
    labelStyle.fontSize = 16;
    labelStyle.color = QColor(AppColors::darkText);
    timeRow->addWidget(new AppText(QStringLiteral("Orario:"), labelStyle, content));
    m_timeButton = makeTextButton(timeText(m_time), QColor(AppColors::blue800), content);
    m_timeButton->setAccessibleName(QStringLiteral("Orario: ") + timeText(m_time));
    timeRow->addWidget(m_timeButton);
    timeRow->addStretch();
    column->addLayout(timeRow);

    column->addWidget(new AppText(QStringLiteral("Promemoria"), labelStyle, content));
    m_reminder = new QComboBox(content);
    m_reminder->setAccessibleName(QStringLiteral("Promemoria"));
    m_reminder->setMinimumHeight(44);
    for (const ReminderChoice &choice : ReminderChoices::all())
        m_reminder->addItem(choice.label, choice.key);
    // findData returns -1 for an unknown or empty reminder key, and qMax turns that into the first
    // choice.
    m_reminder->setCurrentIndex(qMax(0, m_reminder->findData(appointment.timeRemainder)));
    column->addWidget(m_reminder);
    setContent(content);

    m_cancel = makeTextButton(QStringLiteral("Annulla"), QColor(AppColors::grey700), this);
    m_save = makeTextButton(QStringLiteral("Salva"), QColor(AppColors::blue800), this);
    setActions({m_cancel, m_save});

    connect(m_timeButton, &QPushButton::clicked, this, [this] {
        // Without a picker the time button does nothing.
        if (!m_pickTime)
            return;
        // The picker can block while the dialog is deleted. The QPointer is null afterwards, so
        // nothing touches the freed members.
        const QPointer<EditAppointmentDialog> guard(this);
        const std::optional<QTime> picked = m_pickTime(m_time);
        // A picker that returns no time, for example when cancelled, leaves the current time and
        // label unchanged.
        if (!guard || !picked)
            return;
        m_time = *picked;
        m_timeButton->setText(timeText(m_time));
        m_timeButton->setAccessibleName(QStringLiteral("Orario: ") + timeText(m_time));
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Saving does not close the dialog here; closing is left to the callback.
    connect(m_save, &QPushButton::clicked, this, [this] {
        if (m_onSave)
            m_onSave();
    });
}

QString EditAppointmentDialog::description() const
{
    return m_description->text();
}

QString EditAppointmentDialog::reminderKey() const
{
    return m_reminder->currentData().toString();
}

QString EditAppointmentDialog::timeText(const QTime &time)
{
    // Any 'a' or 'A' (the AM/PM marker) in the system's short time format counts as a 12-hour
    // clock.
    const QString systemFormat = QLocale::system().timeFormat(QLocale::ShortFormat);
    const bool twentyFourHours = !systemFormat.contains(QLatin1Char('a'), Qt::CaseInsensitive);
    // The US English locale keeps the AM/PM text in English, e.g. 21:05 becomes "9:05 PM", or
    // "21:05" on a 24-hour system.
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(time, twentyFourHours ? QStringLiteral("HH:mm") : QStringLiteral("h:mm AP"));
}
