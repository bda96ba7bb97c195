#pragma once

#include "drive_api.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class DesktopSignIn;
class QNetworkAccessManager;
class SecureStore;

// Copies the shop's database to the folder "Ribolta Backups" of the user's Google Drive and brings the newest
// copy back on demand. It signs in once through the OAuth consent flow in the browser, keeps the credentials in
// the secure store under "google_drive_token" so that later starts reconnect silently, uploads a backup every
// 8 hours once its cycle runs and keeps the five newest backups on the drive. It shows nothing: what it has to
// say goes to the debug log, and its callers turn its results into message bars. Every operation answers once,
// later, through its callback.
class DriveBackupService : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kCycleMs = 28'800'000; // 8 hours
    static constexpr int kBackupsKept = 5;
    static constexpr int kDefaultSignInTimeoutMs = 180'000;
    static constexpr const char *kLastBackupTimeKey = "last_successful_backup_time";
    static constexpr const char *kFolderName = "Ribolta Backups";
    static constexpr const char *kNoConnection = "Nessuna connessione a internet. Controlla la rete e riprova.";

    using BoolCallback = std::function<void(bool)>;

    explicit DriveBackupService(QObject *parent = nullptr);
    ~DriveBackupService() override;

    // True when the secure store holds "google_drive_token" or the service is signed in in this run.
    void isLoggedIn(BoolCallback done);
    // Rebuilds the signed-in connection from the stored credentials.
    void restoreDriveLogin(BoolCallback done);
    // The dashboard's silent restore: never fails, false on any problem.
    void trySilentDriveLogin(BoolCallback done);
    // The interactive sign-in in the browser. One flow at a time: a new one ends a flow that still waits.
    void signInToDrive(BoolCallback done);
    // Forgets the stored credentials and the connection and stops the cycle; the backups on the drive stay.
    // Gives the error when the credentials could not be deleted (empty on success).
    void disconnectDrive(std::function<void(const QString &error)> done = {});

    // The automatic cycle, once per run: a backup at once when the last one is 8 hours old or more (or lies in
    // the future), then one every 8 hours.
    void startBackupCycle(std::function<void()> done = {});
    void stopBackupCycle();

    // Uploads one backup of the open database (a snapshot taken through SQLite's online backup, in a temporary file
    // that goes when the upload ends), prunes the drive folder to the five newest backups and records the time. An
    // automatic backup is skipped when there is no connection, or when the database is empty (no customer, no
    // quote) or fails its quick check. A cancelled `transfer` ends it at once.
    void uploadBackup(bool automatic, BoolCallback done, std::shared_ptr<DriveTransfer> transfer = {});
    // Downloads the newest backup into the target file, which is created readable by the user alone and written
    // as the bytes arrive; gives the target's path, or an empty text (and no file). A cancelled `transfer` ends it
    // at once.
    void downloadLatestBackup(const QString &target, std::function<void(const QString &file)> done,
        std::shared_ptr<DriveTransfer> transfer = {});
    // Looks up the connectivity host: true when it has an address.
    void hasInternetConnection(BoolCallback done);

    // Where the restore puts its download: "temp_cloud_restore.db" in the system's temporary folder.
    static QString cloudRestoreFile();
    // Deletes what an earlier run that was killed left in the temporary folder: upload snapshots and the restore's
    // download.
    static void removeLeftoverTemporaryFiles();

    // The dashboard's silent start: restores the sign-in and, when that works, starts the cycle. Failures of its
    // own (no service) go to `fail`.
    static void startSilently(const std::function<void(const QString &error)> &fail);

    // The state of the cycle, for the settings screen and tests.
    bool cycleStarted() const { return m_cycleStarted; }
    bool backupPending() const { return m_backupTimer.isActive(); }
    int pendingBackupDelay() const { return m_backupTimer.interval(); }
    bool hasAuthorisedClient() const { return m_client != nullptr; }
    static qint64 lastSuccessfulBackupTime();
    // How long the sign-in waits for the browser.
    void setSignInTimeout(int ms) { m_signInTimeoutMs = ms; }

    // "backup_" + the local time "yyyy-MM-dd_hh:mm" (hour on the 12-hour clock) + ".db".
    static QString backupFileName(const QDateTime &localTime);
    static bool isBackupFileName(const DriveFile &file);
    // Newest first by createdTime; a file without one counts as the oldest.
    static bool compareBackupsNewestFirst(const DriveFile &a, const DriveFile &b);
    // The minutes of a delay as the log gives them: always with a fraction part (480.0, 0.5).
    static QString minutesText(qint64 delayMs);

signals:
    // The silent restore has answered (the dashboard's start).
    void silentLoginFinished(bool restored);
    // A tick of the cycle is over (its backup done or skipped, the next one armed while the cycle runs).
    void scheduledBackupFinished();

private:
    SecureStore *secureStore() const;
    void authenticateDesktop(BoolCallback done);
    void saveDriveToken(const DriveCredentials &credentials, std::function<void(const QString &error)> done);
    QString openConsentUrl(const QUrl &url);
    void useCredentials(const DriveClientIdentity &identity, const DriveCredentials &credentials);
    void forgetRevokedCredentials(const std::shared_ptr<DriveAuthorisedClient> &client);

    void driveApi(std::function<void(std::optional<DriveApi>)> done);
    void findOrCreateBackupFolder(DriveApi api, std::function<void(const QString &id)> done);
    void pruneOldBackups(DriveApi api, const QString &folderId, std::function<void()> done);
    void listBackupFolder(DriveApi api, const QString &folderId,
        std::function<void(const std::optional<QList<DriveFile>> &, const QString &)> done);

    bool isBackupDue() const;
    qint64 nextBackupDelay() const;
    void runBackup(std::function<void()> done);
    void scheduleNextBackup(qint64 delayMs);
    void scheduledBackupTick();

    QStringList m_scopes;
    QNetworkAccessManager *m_network;
    std::shared_ptr<DriveAuthorisedClient> m_client;
    QPointer<DesktopSignIn> m_signIn;
    QTimer m_backupTimer;
    bool m_cycleStarted = false;
    // Changes whenever the cycle starts or stops, so that a backup that ends after a stop arms nothing.
    int m_cycleGeneration = 0;
    int m_signInTimeoutMs = kDefaultSignInTimeoutMs;
};
