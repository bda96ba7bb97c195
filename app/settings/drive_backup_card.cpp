/*
 * Builds the Google Drive card of the settings screen: a status row with a coloured dot and text
 * under the title, and a single button under it. Every setter stores its value and calls refresh,
 * which redraws the dot, text, colour, label and enabled state from m_connected and from which
 * action is set. A click on the button runs m_onManage while connected and m_onConnect otherwise.
 */
#include "drive_backup_card.h"

#include "app_button.h"
#include "app_colors.h"
#include "app_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

DriveBackupCard::DriveBackupCard(QWidget *parent)
    : BackupCard(QStringLiteral("cloud"), QColor(AppColors::blue), QStringLiteral("Backup Cloud (Google Drive)"),
        QStringLiteral("Metti al sicuro i tuoi dati sincronizzandoli automaticamente con il cloud di Google Drive."),
        parent)
{
    setObjectName(QStringLiteral("driveBackupCard"));
    auto *statusRow = new QWidget;
    auto *row = new QHBoxLayout(statusRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    m_dot = new QLabel(statusRow);
    m_dot->setFixedSize(10, 10);
    row->addWidget(m_dot);
    AppText::Style style;
    style.fontSize = 14;
    style.fontWeight = QFont::Bold;
    m_status = new AppText(QString(), style, statusRow);
    row->addWidget(m_status, 1);
    // The status row goes directly under the card's title, above the text given to BackupCard.
    insertUnderTitle(statusRow);

    m_button = new AppButton(QString(), QStringLiteral("add_to_drive"));
    m_button->setBackgroundColor(QColor(AppColors::blue));
    m_button->setMinimumHeight(48);
    connect(m_button, &QPushButton::clicked, this, [this] {
        // Chosen at click time from the current state, so the same button connects or manages.
        const std::function<void()> action = m_connected ? m_onManage : m_onConnect;
        if (action)
            action();
    });
    column()->addWidget(m_button);
    // Called here so the card starts out as not connected, with the button disabled until
    // setOnConnect gives it an action.
    refresh();
}

void DriveBackupCard::setDriveConnected(bool connected)
{
    m_connected = connected;
    refresh();
}

void DriveBackupCard::setOnConnect(std::function<void()> onConnect)
{
    m_onConnect = std::move(onConnect);
    refresh();
}

void DriveBackupCard::setOnManage(std::function<void()> onManage)
{
    m_onManage = std::move(onManage);
    refresh();
}

QString DriveBackupCard::statusText() const
{
    return m_status->text();
}

void DriveBackupCard::refresh()
{
    const QColor dot = m_connected ? QColor(AppColors::green) : QColor(AppColors::grey);
    // A 5px radius on the 10×10 label draws the dot as a circle.
    m_dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 5px;").arg(dot.name()));
    m_status->setText(m_connected ? QStringLiteral("Salvataggio automatico Drive: Attivo")
                                  : QStringLiteral("Salvataggio automatico Drive: Non attivo"));
    m_status->setColor(m_connected ? QColor(AppColors::green800) : QColor(AppColors::grey700));
    m_button->setLabel(m_connected ? QStringLiteral("GESTISCI GOOGLE DRIVE") : QStringLiteral("COLLEGA GOOGLE DRIVE"));
    m_button->setAccessibleName(m_button->label());
    // Enabled only when the action for the current state has been given.
    m_button->setEnabled(bool(m_connected ? m_onManage : m_onConnect));
}
