/*
 * Builds the "Backup Locale" card. BackupCard gets the icon, colour, title and text, and this
 * constructor adds a row of two buttons to the card's column. Callers reach the buttons through
 * exportButton() and restoreButton() to connect them.
 */
#include "local_backup_card.h"

#include "app_button.h"
#include "app_colors.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

LocalBackupCard::LocalBackupCard(QWidget *parent)
    : BackupCard(QStringLiteral("devices"), QColor(AppColors::blueGrey), QStringLiteral("Backup Locale"),
        QStringLiteral("Esporta il database in locale, oppure ripristinalo per recuperare i tuoi dati."), parent)
{
    setObjectName(QStringLiteral("localBackupCard"));
    auto *buttons = new QWidget;
    buttons->setObjectName(QStringLiteral("LocalBackupButtons"));
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 4, 0, 0);
    row->setSpacing(12);
    m_export = new AppButton(QStringLiteral("ESPORTA IN LOCALE"), QStringLiteral("save"), buttons);
    m_export->setBackgroundColor(QColor(AppColors::blueGrey700));
    m_restore = new AppButton(QStringLiteral("RIPRISTINA DA LOCALE"), QStringLiteral("restore"), buttons);
    m_restore->setBackgroundColor(QColor(AppColors::orange800));
    // Equal stretch and the same minimum height keep the two buttons the same size whatever their
    // label lengths.
    for (AppButton *button : {m_export, m_restore}) {
        button->setMinimumHeight(48);
        row->addWidget(button, 1);
    }
    column()->addWidget(buttons);
}
