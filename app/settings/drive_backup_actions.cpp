/*
 * Runs the settings screen's Google Drive card: connecting an account, and through the manage
 * dialog a backup now, a restore from the newest backup, or a disconnect. The drive work itself is
 * done by DriveBackupService, fetched through driveService, which throws when none is registered.
 * Backup and restore first ask the service for connectivity, then open a progress dialog bound to
 * a fresh DriveTransfer that the dialog's cancel button stops. The restore and the disconnect each
 * ask for confirmation first. The screen is held through QPointer, and message bars are shown only
 * after stillShown, since answers can arrive after the screen has closed.
 */
#include "drive_backup_actions.h"

#include "database_helper.h"
#include "database_restore.h"
#include "drive_backup_card.h"
#include "drive_backup_service.h"
#include "drive_dialogs.h"
#include "holder_registry.h"
#include "message_bars.h"
#include "navigator.h"
#include "settings_screen.h"

#include <QFile>
#include <QScopeGuard>

namespace {

DriveBackupService *driveService()
{
    // holder may give null; the throw turns that into an exception, which every caller in this
    // file catches and shows as an error message.
    DriveBackupService *service = holder<DriveBackupService>();
    if (!service)
        throw std::runtime_error("servizio di backup su Google Drive non disponibile");
    return service;
}

QString noConnection()
{
    return QString::fromUtf8(DriveBackupService::kNoConnection);
}

// The progress dialog over the page, while the page is shown; its "ANNULLA" cancels the transfer.
template<class Dialog>
QPointer<CloudProgressDialog> showProgress(
    const QPointer<SettingsScreen> &page, const std::shared_ptr<DriveTransfer> &transfer)
{
    // Returns null when the page is not shown; callers go on with a null dialog and test it before
    // finish.
    if (!stillShown(page))
        return nullptr;
    // Dialog is the concrete progress dialog type; WA_DeleteOnClose frees it when it closes.
    auto *progress = new Dialog(page);
    progress->setAttribute(Qt::WA_DeleteOnClose);
    // The connection belongs to the dialog, and the transfer is shared, so cancelling works for as
    // long as the dialog exists.
    QObject::connect(progress, &CloudProgressDialog::cancelRequested, progress, [transfer] { transfer->cancel(); });
    progress->open();
    return progress;
}

// A failure after the progress dialog opened: the dialog closes first, then the error, while the page is shown.
std::function<void(const QString &)> reportFailure(
    const QPointer<SettingsScreen> &page, const QPointer<CloudProgressDialog> &progress, const QString &prefix)
{
    // Takes everything by value, so it can be called after the calling function has returned.
    return [page, progress, prefix](const QString &error) {
        if (!stillShown(page))
            return;
        // progress may be null, either because it never opened or because it has already been
        // closed and deleted.
        if (progress)
            progress->finish();
        showErrorSnack(page, prefix + error);
    };
}

} // namespace

DriveBackupActions::DriveBackupActions(SettingsScreen *screen, DriveBackupCard *card)
    : QObject(screen)
    , m_screen(screen)
{
    // The card's single button calls one of these, chosen by whether the drive is connected.
    card->setOnConnect([this] { connectDrive(); });
    card->setOnManage([this] { openDriveManageDialog(); });
}

QString DriveBackupActions::cloudRestoreFile()
{
    return DriveBackupService::cloudRestoreFile();
}

void DriveBackupActions::connectDrive()
{
    const QPointer<SettingsScreen> page = m_screen;
    try {
        QPointer<DriveBackupService> service = driveService();
        // The browser opens on the consent page; the screen waits without a progress view.
        service->signInToDrive([page, service](bool connected) {
            if (!connected) {
                if (stillShown(page))
                    showErrorSnack(page, QStringLiteral("Impossibile collegare Google Drive."));
                return;
            }
            // Only the page's existence is checked, not whether it is shown, so the card's state
            // is set even while the screen is hidden.
            if (page)
                page->setDriveConnected(true);
            if (service)
                service->startBackupCycle();
            if (stillShown(page))
                showSuccessSnack(page, QStringLiteral("Google Drive collegato con successo!"));
        });
    } catch (const std::exception &error) {
        if (stillShown(page))
            showErrorSnack(page, QStringLiteral("Errore durante il collegamento: ") + QString::fromUtf8(error.what()));
    }
}

void DriveBackupActions::openDriveManageDialog()
{
    // No dialog opens unless the screen is shown.
    if (!stillShown(m_screen))
        return;
    auto *dialog = new DriveManageDialog(m_screen);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Each of the dialog's three choices is wired to a method on this object, so they stop when it
    // is destroyed.
    connect(dialog, &DriveManageDialog::backupNowChosen, this, &DriveBackupActions::backupToCloudNow);
    connect(dialog, &DriveManageDialog::restoreChosen, this, &DriveBackupActions::restoreFromCloud);
    connect(dialog, &DriveManageDialog::changeAccountChosen, this, &DriveBackupActions::confirmDisconnectDrive);
    dialog->open();
}

void DriveBackupActions::backupToCloudNow()
{
    const QPointer<SettingsScreen> page = m_screen;
    QPointer<DriveBackupService> service;
    try {
        service = driveService();
    } catch (const std::exception &error) {
        if (stillShown(page))
            showErrorSnack(page, QStringLiteral("Errore: ") + QString::fromUtf8(error.what()));
        return;
    }
    // The connectivity answer is asynchronous, so the QPointer service may be null by the time it
    // runs.
    service->hasInternetConnection([page, service](bool connected) {
        if (!connected) {
            if (stillShown(page))
                showErrorSnack(page, noConnection());
            return;
        }
        // A new transfer for each backup, shared by the progress dialog (for cancel) and the
        // upload.
        const auto transfer = std::make_shared<DriveTransfer>();
        const QPointer<CloudProgressDialog> progress = showProgress<CloudBackupProgressDialog>(page, transfer);
        const auto fail = reportFailure(page, progress, QStringLiteral("Errore: "));
        try {
            // Checked again inside the try, so a service that vanished while connectivity was
            // being checked is reported through fail.
            if (!service)
                throw std::runtime_error("servizio di backup su Google Drive non disponibile");
            // Runs before the upload starts; an exception from it is reported through fail like
            // any other.
            DatabaseHelper::instance().checkpointDatabase();
            service->uploadBackup(
                false,
                [page, progress, transfer](bool uploaded) {
                    // Cancelled by the user: the dialog is closed and there is nothing to tell.
                    if (!stillShown(page) || transfer->isCancelled())
                        return;
                    // Reached only when the page is shown and the transfer was not cancelled, so
                    // the dialog closes just before the outcome message.
                    if (progress)
                        progress->finish();
                    if (uploaded)
                        showSuccessSnack(page, QStringLiteral("Backup cloud eseguito con successo!"));
                    else
                        showErrorSnack(page, QStringLiteral("Errore durante l'esecuzione del backup cloud."));
                },
                transfer);
        } catch (const std::exception &error) {
            fail(QString::fromUtf8(error.what()));
        }
    });
}

void DriveBackupActions::restoreFromCloud()
{
    const QPointer<SettingsScreen> page = m_screen;
    QPointer<DriveBackupService> service;
    try {
        service = driveService();
    } catch (const std::exception &error) {
        if (stillShown(page))
            showErrorSnack(
                page, QStringLiteral("Errore durante il ripristino cloud: ") + QString::fromUtf8(error.what()));
        return;
    }
    service->hasInternetConnection([page, service](bool connected) {
        // When the page has gone, nothing follows: no message and no confirmation.
        if (!stillShown(page))
            return;
        if (!connected) {
            showErrorSnack(page, noConnection());
            return;
        }
        auto *confirm = new CloudRestoreConfirmDialog(page);
        confirm->setAttribute(Qt::WA_DeleteOnClose);
        // Connected with the page as context, so the answer is ignored if the page is deleted
        // first; only Accepted goes on.
        QObject::connect(confirm, &QDialog::finished, page, [page, service](int result) {
            if (result != QDialog::Accepted)
                return;
            const auto transfer = std::make_shared<DriveTransfer>();
            const QPointer<CloudProgressDialog> progress = showProgress<CloudRestoreProgressDialog>(page, transfer);
            const auto fail = reportFailure(page, progress, QStringLiteral("Errore durante il ripristino cloud: "));
            if (!service) {
                fail(QStringLiteral("servizio di backup su Google Drive non disponibile"));
                return;
            }
            // The same fixed path on every restore, which the scope guard removes once the
            // download's callback returns.
            const QString target = cloudRestoreFile();
            service->downloadLatestBackup(
                target,
                [page, progress, target, fail, transfer](const QString &downloaded) {
                    // The download holds every customer and password hash of the shop: it never stays behind.
                    const auto removeDownload = qScopeGuard([target] { QFile::remove(target); });
                    // Cancelled by the user: the dialog is closed and there is nothing to tell.
                    if (!stillShown(page) || transfer->isCancelled())
                        return;
                    // An empty path means either that no backup was found or that the download
                    // failed; the two cases share one message.
                    if (downloaded.isEmpty()) {
                        if (progress)
                            progress->finish();
                        showErrorSnack(page,
                            QStringLiteral("Nessun file di backup trovato su Google Drive o errore di download."));
                        return;
                    }
                    // If the replacement throws, the error goes through fail and the scope guard
                    // still removes the download.
                    try {
                        // Checked while the database is still open; only a sound backup takes its place.
                        DatabaseRestore::replaceDatabaseWith(downloaded, DatabaseRestore::BackupSource::Download);
                    } catch (const std::exception &error) {
                        fail(QString::fromUtf8(error.what()));
                        return;
                    }
                    // Reached only after the database was replaced successfully.
                    DatabaseRestore::endProgram();
                },
                transfer);
        });
        confirm->open();
    });
}

void DriveBackupActions::confirmDisconnectDrive()
{
    const QPointer<SettingsScreen> page = m_screen;
    if (!stillShown(page))
        return;
    // The same confirm-then-act pattern as the restore: nothing happens unless the dialog is
    // accepted while the page is shown.
    auto *confirm = new DisconnectDriveDialog(page);
    confirm->setAttribute(Qt::WA_DeleteOnClose);
    connect(confirm, &QDialog::finished, page, [page](int result) {
        if (result != QDialog::Accepted || !stillShown(page))
            return;
        try {
            // driveService may throw here; the catch below shows that as a disconnection error.
            driveService()->disconnectDrive([page](const QString &error) {
                if (!stillShown(page))
                    return;
                if (!error.isEmpty()) {
                    showErrorSnack(page, QStringLiteral("Errore durante la disconnessione: ") + error);
                    return;
                }
                // The card switches to not connected only when the service reports no error.
                page->setDriveConnected(false);
                showSuccessSnack(page, QStringLiteral("Account Google scollegato correttamente."));
            });
        } catch (const std::exception &error) {
            showErrorSnack(
                page, QStringLiteral("Errore durante la disconnessione: ") + QString::fromUtf8(error.what()));
        }
    });
    confirm->open();
}
