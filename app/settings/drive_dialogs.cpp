/*
 * Builds the Google Drive dialogs of the settings screen: a chooser of three drive operations, a
 * progress dialog and its two titled forms, and two warning confirmations. DriveManageDialog
 * accepts itself before it emits the chosen signal, so any listener starts its operation with the
 * dialog already closed. CloudProgressDialog lets reject and close events through only once
 * m_finishing is set, and only finish() sets it. Escape is swallowed, so the work or "ANNULLA" are
 * the only ways out.
 */
#include "drive_dialogs.h"

#include "app_button.h"
#include "app_colors.h"
#include "app_text.h"
#include "dialog_helpers.h"
#include "progress_indicator.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

DriveManageDialog::DriveManageDialog(QWidget *parent)
    : AppDialog(QStringLiteral("Gestisci Google Drive"), nullptr, parent)
{
    setObjectName(QStringLiteral("driveManageDialog"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    AppText::Style style;
    style.fontSize = 15;
    auto *text = new AppText(QStringLiteral("Seleziona un'operazione per il backup in cloud su Google Drive."), style);
    text->setWordWrap(true);
    column->addWidget(text);
    column->addSpacing(8);
    m_backupNow = new AppButton(QStringLiteral("ESEGUI BACKUP SUBITO"), QStringLiteral("cloud_upload"));
    m_backupNow->setBackgroundColor(QColor(AppColors::blue));
    m_backupNow->setMinimumHeight(48);
    column->addWidget(m_backupNow);
    m_restore = new AppButton(QStringLiteral("RIPRISTINA ULTIMO BACKUP"), QStringLiteral("cloud_download"));
    m_restore->setBackgroundColor(QColor(AppColors::orange));
    m_restore->setMinimumHeight(48);
    column->addWidget(m_restore);
    m_changeAccount = makeTextButton(QStringLiteral("CAMBIA ACCOUNT GOOGLE"), QColor(AppColors::red));
    column->addWidget(m_changeAccount, 0, Qt::AlignHCenter);
    setContent(content);
    // Each choice closes the dialog before its operation starts.
    const auto choose = [this](void (DriveManageDialog::*chosen)()) {
        return [this, chosen] {
            accept();
            // The signal is emitted through the member pointer, because the lambda only knows
            // which signal it was given at run time.
            emit(this->*chosen)();
        };
    };
    connect(m_backupNow, &QPushButton::clicked, this, choose(&DriveManageDialog::backupNowChosen));
    connect(m_restore, &QPushButton::clicked, this, choose(&DriveManageDialog::restoreChosen));
    connect(m_changeAccount, &QPushButton::clicked, this, choose(&DriveManageDialog::changeAccountChosen));
}

CloudProgressDialog::CloudProgressDialog(const QString &title, const QString &text, QWidget *parent)
    : AppDialog(title, nullptr, parent)
{
    auto *content = new QWidget;
    auto *row = new QVBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(makeProgressIndicator(content));
    AppText::Style style;
    style.fontSize = 15;
    style.textAlign = Qt::AlignCenter;
    row->addWidget(new AppText(text, style, content));
    setContent(content);
    m_cancel = makeTextButton(QStringLiteral("ANNULLA"), QColor(AppColors::grey700));
    // finish() comes first, so cancelling also closes the dialog as accepted. Callers can tell a
    // cancel apart only through cancelRequested, not through the dialog's result.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        finish();
        emit cancelRequested();
    });
    setActions({m_cancel});
}

void CloudProgressDialog::finish()
{
    // The flag is set before accept(), so that from then on reject() and closeEvent() no longer
    // hold the dialog open.
    m_finishing = true;
    accept();
}

void CloudProgressDialog::keyPressEvent(QKeyEvent *event)
{
    // Escape is consumed here instead of reaching the base handler. reject() would refuse it
    // anyway while the work runs.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    AppDialog::keyPressEvent(event);
}

void CloudProgressDialog::closeEvent(QCloseEvent *event)
{
    // The window's close button is ignored until finish() has run.
    if (!m_finishing)
        event->ignore();
}

void CloudProgressDialog::reject()
{
    // Before finish() this does nothing, so no path through reject() closes the dialog early.
    if (m_finishing)
        AppDialog::reject();
}

CloudBackupProgressDialog::CloudBackupProgressDialog(QWidget *parent)
    : CloudProgressDialog(QStringLiteral("Backup Cloud"), QStringLiteral("Caricamento backup su Drive..."), parent)
{
    setObjectName(QStringLiteral("cloudBackupProgressDialog"));
}

CloudRestoreProgressDialog::CloudRestoreProgressDialog(QWidget *parent)
    : CloudProgressDialog(QStringLiteral("Restore Cloud"), QStringLiteral("Scaricamento backup da Drive..."), parent)
{
    setObjectName(QStringLiteral("cloudRestoreProgressDialog"));
}

CloudRestoreConfirmDialog::CloudRestoreConfirmDialog(QWidget *parent)
    : WarningConfirmDialog(QStringLiteral("ATTENZIONE: Sovrascrittura Cloud"),
        QStringLiteral("Il ripristino scaricherà l'ultimo backup da Google Drive e sovrascrìverà TUTTI i dati "
                       "attuali.\n\n"
                       "L'applicazione verrà CHIUSA AUTOMATICAMENTE al termine.\n\n"
                       "Vuoi procedere?"),
        TextStyle::BoldRed, QStringLiteral("SÌ, SCARICA E RIPRISTINA"), parent)
{
    setObjectName(QStringLiteral("cloudRestoreConfirmDialog"));
}

DisconnectDriveDialog::DisconnectDriveDialog(QWidget *parent)
    : WarningConfirmDialog(QStringLiteral("⚠️ ATTENZIONE: Scollega Account"),
        QStringLiteral("Scollegando l'account i salvataggi automatici verranno interrotti. Procedere?"),
        TextStyle::Plain, QStringLiteral("SCOLLEGA"), parent)
{
    setObjectName(QStringLiteral("disconnectDriveDialog"));
}
