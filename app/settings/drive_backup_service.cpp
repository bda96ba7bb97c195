/*
 * Implements Google Drive backups: sign-in through a desktop consent flow, with credentials kept
 * in the secure store; upload of database snapshots; pruning of old backups; download of the
 * newest one; and a timer-driven automatic cycle. Every operation answers later through its
 * callback, and problems go to debugLog as false, an empty text or an error text. All sign-in
 * paths end in useCredentials, which sets m_client, and driveApi builds a DriveApi over that
 * client, first restoring it from the store when it is missing. Upload and download each chain a
 * connectivity check, the client, the folder lookup and the transfer through nested callbacks. The
 * cycle uses m_cycleStarted and m_cycleGeneration so that a stop disarms backups that are already
 * running.
 */
#include "drive_backup_service.h"

#include "database_restore.h"

#include "clock.h"
#include "database_helper.h"
#include "debug_log.h"
#include "desktop_sign_in.h"
#include "drive_endpoints.h"
#include "holder_registry.h"
#include "link_opener.h"
#include "platform_registry.h"
#include "preferences.h"
#include "secure_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QNetworkAccessManager>
#include <QTemporaryFile>

#include <algorithm>

namespace {

// Drive's per-file scope: the program sees only what it has created or opened itself.
const QString kDriveFileScope = QStringLiteral("https://www.googleapis.com/auth/drive.file");
// Google Drive marks folders with this MIME type, and findOrCreateBackupFolder's query matches the
// backup folder by its name together with this type.
const QString kFolderMimeType = QStringLiteral("application/vnd.google-apps.folder");
// The fields requested when listing the backup folder: id for deleting or downloading, name for
// isBackupFileName, and createdTime for compareBackupsNewestFirst.
const QString kBackupListFields = QStringLiteral("files(id, name, createdTime)");
// The upload snapshots in the temporary folder.
const QString kSnapshotTemplate = QStringLiteral("ribolta_backup_XXXXXX.db");
// QTemporaryFile replaces the six X of kSnapshotTemplate with six characters, so this glob matches
// the snapshots that removeLeftoverTemporaryFiles must find after a run was killed before its
// snapshot went.
const QString kSnapshotPattern = QStringLiteral("ribolta_backup_??????.db");

// Turns the class's char constants, such as kFolderName and kNoConnection, into QString by reading
// them as UTF-8.
QString text(const char *latin1)
{
    return QString::fromUtf8(latin1);
}

} // namespace

// The timer is single-shot, so each backup is armed explicitly by scheduleNextBackup, and a new
// tick cannot fire while the previous one is still uploading.
DriveBackupService::DriveBackupService(QObject *parent)
    : QObject(parent)
    , m_scopes {kDriveFileScope}
    , m_network(new QNetworkAccessManager(this))
{
    m_backupTimer.setSingleShot(true);
    connect(&m_backupTimer, &QTimer::timeout, this, &DriveBackupService::scheduledBackupTick);
}

DriveBackupService::~DriveBackupService()
{
    // Replies in flight go before the members that their callbacks use.
    delete m_network;
}

// The store is looked up again on every call. Because a missing store throws instead of returning
// null, every caller wraps its access in try and turns the exception into false or an error text.
SecureStore *DriveBackupService::secureStore() const
{
    auto *store = PlatformRegistry::instance().lookup<SecureStore>(QString::fromLatin1(SecureStore::interfaceName));
    if (!store)
        throw std::runtime_error("archivio sicuro delle credenziali non disponibile");
    return store;
}

// ---- sign-in

void DriveBackupService::isLoggedIn(BoolCallback done)
{
    // A stored token counts even when it has not been loaded in this run, and a live client counts
    // even when the store holds nothing. A store read that reports an error answers false even
    // when m_client is set.
    try {
        secureStore()->read(kDriveTokenKey, this, [this, done](const SecureStore::ReadResult &result) {
            if (!result.error.isEmpty()) {
                debugLog(QStringLiteral("Errore verifica login Google Drive: ") + result.error);
                done(false);
                return;
            }
            done(result.found || m_client != nullptr);
        });
    } catch (const std::exception &error) {
        debugLog(QStringLiteral("Errore verifica login Google Drive: ") + QString::fromUtf8(error.what()));
        done(false);
    }
}

void DriveBackupService::restoreDriveLogin(BoolCallback done)
{
    const QString failure = QStringLiteral("Errore ripristino sessione Desktop: ");
    try {
        secureStore()->read(kDriveTokenKey, this, [this, done, failure](const SecureStore::ReadResult &result) {
            if (!result.error.isEmpty()) {
                debugLog(failure + result.error);
                done(false);
                return;
            }
            if (!result.found) {
                done(false);
                return;
            }
            // done receives runOrLogFailure's result for parsing the stored text and building the
            // client together, so a token that cannot be read back ends as false.
            const bool restored = runOrLogFailure(failure, [&] {
                const DriveCredentials credentials = DriveCredentials::fromStoredText(result.value);
                useCredentials(readDriveClientIdentity(), credentials);
            });
            done(restored);
        });
    } catch (const std::exception &error) {
        debugLog(failure + QString::fromUtf8(error.what()));
        done(false);
    }
}

void DriveBackupService::trySilentDriveLogin(BoolCallback done)
{
    // Wraps done so that silentLoginFinished follows every answer, including the false given here
    // when restoreDriveLogin cannot even start.
    auto answer = [this, done](bool restored) {
        done(restored);
        emit silentLoginFinished(restored);
    };
    if (!runOrLogFailure(QStringLiteral("Errore durante il login silenzioso: "), [&] { restoreDriveLogin(answer); }))
        answer(false);
}

void DriveBackupService::signInToDrive(BoolCallback done)
{
    if (!runOrLogFailure(QStringLiteral("Errore durante il login: "), [&] { authenticateDesktop(done); }))
        done(false);
}

void DriveBackupService::authenticateDesktop(BoolCallback done)
{
    const QString failure = QStringLiteral("Errore autenticazione Desktop: ");
    DriveClientIdentity identity;
    if (!runOrLogFailure(failure, [&] { identity = readDriveClientIdentity(); })) {
        done(false);
        return;
    }
    // Cancelling the earlier flow before building the new one keeps one sign-in at a time.
    // m_signIn is a QPointer, so it is null once an earlier flow has been deleted.
    if (m_signIn)
        m_signIn->cancel(QStringLiteral("accesso sostituito da un nuovo tentativo"));
    // The sign-in is given a function that opens the consent page and returns an empty text on
    // success or an error text otherwise. It waits for m_signInTimeoutMs, which setSignInTimeout
    // can change.
    auto *signIn = new DesktopSignIn(
        identity, m_scopes, m_network, [this](const QUrl &url) { return openConsentUrl(url); }, m_signInTimeoutMs,
        this);
    m_signIn = signIn;
    connect(signIn, &DesktopSignIn::finished, this,
        [this, signIn, identity, done, failure](const DriveCredentials &credentials, const QString &error) {
            // The flow is deleted with deleteLater, not delete, because this lambda runs inside
            // signIn's own finished signal.
            signIn->deleteLater();
            if (!error.isEmpty()) {
                debugLog(failure + error);
                done(false);
                return;
            }
            // The client is set before the token is written, so a failed save answers false while
            // this run stays connected through m_client.
            useCredentials(identity, credentials);
            saveDriveToken(credentials, [done, failure](const QString &saveError) {
                if (!saveError.isEmpty()) {
                    debugLog(failure + saveError);
                    done(false);
                    return;
                }
                done(true);
            });
        });
    signIn->start();
}

QString DriveBackupService::openConsentUrl(const QUrl &url)
{
    auto *opener = PlatformRegistry::instance().lookup<LinkOpener>(QString::fromLatin1(LinkOpener::interfaceName));
    // An opener that is not registered and one that fails to open the page both give an error
    // text; an empty text means the page was handed to the opener successfully.
    if (!opener || !opener->openExternal(url))
        return QStringLiteral("Could not launch ") + url.toString();
    return QString();
}

void DriveBackupService::saveDriveToken(const DriveCredentials &credentials, std::function<void(const QString &)> done)
{
    try {
        secureStore()->write(kDriveTokenKey, credentials.toStoredText(), this, std::move(done));
    } catch (const std::exception &error) {
        done(QString::fromUtf8(error.what()));
    }
}

void DriveBackupService::useCredentials(const DriveClientIdentity &identity, const DriveCredentials &credentials)
{
    // Each call replaces the client. The old one lives on only while something else, such as a
    // DriveApi, still holds a shared_ptr to it.
    m_client = std::make_shared<DriveAuthorisedClient>(identity, credentials, m_network, this);
    std::weak_ptr<DriveAuthorisedClient> weak = m_client;
    // The callback keeps only a weak_ptr, so the client does not keep itself alive. It passes on
    // the locked pointer so forgetRevokedCredentials can tell the current client from one that has
    // since been replaced.
    m_client->setOnRefreshRejected([this, weak] { forgetRevokedCredentials(weak.lock()); });
}

void DriveBackupService::forgetRevokedCredentials(const std::shared_ptr<DriveAuthorisedClient> &client)
{
    // A refresh token that Google refuses for good is worth nothing: without it stored, the settings screen shows
    // the drive as not connected and offers to connect it again.
    if (client && client == m_client)
        m_client.reset();
    // m_client is reset only when the rejecting client is still the current one. Once that client
    // is gone, weak.lock() gives null and only the stored token is removed.
    debugLog(QStringLiteral("Credenziali di Google Drive revocate o scadute: collegamento rimosso"));
    try {
        secureStore()->remove(kDriveTokenKey, this, [](const QString &error) {
            if (!error.isEmpty())
                debugLog(QStringLiteral("Errore durante la disconnessione da Google Drive: ") + error);
        });
    } catch (const std::exception &error) {
        debugLog(
            QStringLiteral("Errore durante la disconnessione da Google Drive: ") + QString::fromUtf8(error.what()));
    }
}

void DriveBackupService::disconnectDrive(std::function<void(const QString &)> done)
{
    const QString failure = QStringLiteral("Errore durante la disconnessione da Google Drive: ");
    // A token left in the store would connect the drive again at the next start: the caller must know.
    auto finish = [done, failure](const QString &error) {
        if (!error.isEmpty())
            debugLog(failure + error);
        if (done)
            done(error);
    };
    try {
        secureStore()->remove(kDriveTokenKey, this, [this, finish](const QString &error) {
            if (!error.isEmpty()) {
                finish(error);
                return;
            }
            m_client.reset();
            stopBackupCycle();
            debugLog(QStringLiteral("Scollegato da Google Drive con successo."));
            finish(QString());
        });
    } catch (const std::exception &error) {
        finish(QString::fromUtf8(error.what()));
    }
}

void DriveBackupService::startSilently(const std::function<void(const QString &)> &fail)
{
    // Static, so it reaches the running service through holder. The QPointer lets the callback
    // detect that the service was destroyed while the store or the sign-in was still answering.
    QPointer<DriveBackupService> service = holder<DriveBackupService>();
    if (!service) {
        fail(QStringLiteral("servizio di backup su Drive non disponibile"));
        return;
    }
    service->trySilentDriveLogin([service, fail](bool restored) {
        if (!service) {
            fail(QStringLiteral("servizio di backup su Drive non più disponibile"));
            return;
        }
        // A false restore is not a failure here: no cycle starts and fail is not called.
        if (restored)
            service->startBackupCycle();
    });
}

QString DriveBackupService::cloudRestoreFile()
{
    // The name is fixed so that a later run's removeLeftoverTemporaryFiles knows which file to
    // delete.
    return QDir(QDir::tempPath()).filePath(QStringLiteral("temp_cloud_restore.db"));
}

void DriveBackupService::removeLeftoverTemporaryFiles()
{
    QDir temporary(QDir::tempPath());
    QStringList leftovers = temporary.entryList({kSnapshotPattern}, QDir::Files | QDir::Hidden);
    // The restore's download is added by its name. The exists check means only a file that is
    // actually there and cannot be deleted gets logged.
    leftovers.append(QFileInfo(cloudRestoreFile()).fileName());
    for (const QString &name : leftovers)
        if (temporary.exists(name) && !temporary.remove(name))
            debugLog(QStringLiteral("File temporaneo non eliminato: ") + temporary.filePath(name));
    DatabaseRestore::removeLeftoverCopies();
}

// ---- drive

void DriveBackupService::hasInternetConnection(BoolCallback done)
{
    QHostInfo::lookupHost(driveEndpoints().connectivityHost, this, [done](const QHostInfo &info) {
        // Only name resolution of the host is tested, not a connection to Drive: no lookup error,
        // at least one address, and a non-null first address give true.
        done(info.error() == QHostInfo::NoError && !info.addresses().isEmpty() && !info.addresses().first().isNull());
    });
}

void DriveBackupService::driveApi(std::function<void(std::optional<DriveApi>)> done)
{
    if (m_client) {
        done(DriveApi(m_client));
        return;
    }
    restoreDriveLogin(
        [this, done](bool) { done(m_client ? std::optional<DriveApi>(DriveApi(m_client)) : std::nullopt); });
}

void DriveBackupService::findOrCreateBackupFolder(DriveApi api, std::function<void(const QString &)> done)
{
    const QString failure = QStringLiteral("Errore creazione cartella Drive: ");
    // kFolderName is placed between single quotes as it stands. trashed = false keeps a folder
    // that is in the bin from being reused.
    const QString query = QStringLiteral("name = '") + text(kFolderName) + QStringLiteral("' and mimeType = '")
        + kFolderMimeType + QStringLiteral("' and trashed = false");
    api.listFiles(query, QString(),
        [api, done, failure](const std::optional<QList<DriveFile>> &files, const QString &error) mutable {
            if (!error.isEmpty()) {
                debugLog(failure + error);
                done(QString());
                return;
            }
            // Only a listing that was read and holds no folder makes a new one.
            if (!files) {
                debugLog(failure + QStringLiteral("elenco delle cartelle non leggibile"));
                done(QString());
                return;
            }
            if (!files->isEmpty()) {
                // With several folders of that name, the first one in the listing is used.
                done(files->first().id);
                return;
            }
            // On a creation error the id is passed on as given. Each caller shown treats an empty
            // folderId as failure.
            api.createFolder(text(kFolderName), [done, failure](const QString &id, const QString &createError) {
                if (!createError.isEmpty())
                    debugLog(failure + createError);
                done(id);
            });
        });
}

void DriveBackupService::listBackupFolder(DriveApi api, const QString &folderId,
    std::function<void(const std::optional<QList<DriveFile>> &, const QString &)> done)
{
    // folderId goes between single quotes as it stands. Only files that are not in the bin are
    // listed, with the fields in kBackupListFields.
    api.listFiles(QLatin1Char('\'') + folderId + QStringLiteral("' in parents and trashed = false"), kBackupListFields,
        std::move(done));
}

bool DriveBackupService::isBackupFileName(const DriveFile &file)
{
    // Only names that start with backup_ and end in .db count, so other files in the folder are
    // neither pruned nor restored.
    return !file.name.isNull() && file.name.startsWith(QLatin1String("backup_"))
        && file.name.endsWith(QLatin1String(".db"));
}

bool DriveBackupService::compareBackupsNewestFirst(const DriveFile &a, const DriveFile &b)
{
    // Keeps a strict weak ordering. When both times are invalid, neither file comes first; a valid
    // a with an invalid b gives true, and an invalid a gives false, so undated files sort last.
    if (!a.createdTime.isValid() || !b.createdTime.isValid())
        return a.createdTime.isValid() && !b.createdTime.isValid();
    return b.createdTime < a.createdTime;
}

QString DriveBackupService::backupFileName(const QDateTime &localTime)
{
    // The hour goes on the 12-hour clock with no AM/PM marker: hours 0 and 12 both give 12, and 14
    // gives 2, padded to 02. Ordering relies on createdTime, not on the name.
    const int hour = localTime.time().hour() % 12 == 0 ? 12 : localTime.time().hour() % 12;
    return QStringLiteral("backup_") + localTime.toString(QStringLiteral("yyyy-MM-dd_"))
        + QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0')) + localTime.toString(QStringLiteral(":mm"))
        + QStringLiteral(".db");
}

void DriveBackupService::pruneOldBackups(DriveApi api, const QString &folderId, std::function<void()> done)
{
    const QString failure = QStringLiteral("Errore durante la pulizia dei vecchi backup: ");
    listBackupFolder(api, folderId,
        [api, done, failure](const std::optional<QList<DriveFile>> &files, const QString &error) mutable {
            if (!error.isEmpty()) {
                debugLog(failure + error);
                done();
                return;
            }
            if (!files || files->isEmpty()) {
                done();
                return;
            }
            QList<DriveFile> backups;
            std::copy_if(files->begin(), files->end(), std::back_inserter(backups), isBackupFileName);
            // Nothing is deleted unless there are more than kBackupsKept backup files. With 7
            // backups, mid(5) after sorting leaves the 2 that sort last: the oldest, or those
            // without a createdTime.
            if (backups.size() <= kBackupsKept) {
                done();
                return;
            }
            std::stable_sort(backups.begin(), backups.end(), compareBackupsNewestFirst);
            // surplus is shared, so each step's takeFirst is seen by the next step after an
            // asynchronous delete.
            auto surplus = std::make_shared<QList<DriveFile>>(backups.mid(kBackupsKept));
            // One delete after the other, each awaited before the next.
            auto next = std::make_shared<std::function<void()>>();
            *next = [api, surplus, next, done, failure]() mutable {
                if (surplus->isEmpty()) {
                    const auto finish = done;
                    *next = nullptr; // ends the cycle of references (and this function with it)
                    finish();
                    return;
                }
                const DriveFile file = surplus->takeFirst();
                // A file without an id is skipped without a request, and the chain moves on to the
                // next file.
                if (file.id.isEmpty()) {
                    (*next)();
                    return;
                }
                debugLog(QStringLiteral("Pulizia spazio Drive: elimino vecchio backup ") + file.name);
                // A failed delete ends the pruning at once but still calls done, so the upload
                // still counts as successful. The remaining surplus waits for the next prune.
                api.deleteFile(file.id, [next, done, failure](const QString &deleteError) {
                    if (!deleteError.isEmpty()) {
                        debugLog(failure + deleteError);
                        *next = nullptr;
                        done();
                        return;
                    }
                    (*next)();
                });
            };
            (*next)();
        });
}

void DriveBackupService::uploadBackup(bool automatic, BoolCallback done, std::shared_ptr<DriveTransfer> transfer)
{
    const QString failure = QStringLiteral("Errore durante l'upload del backup: ");
    auto fail = [done, failure](const QString &error) {
        debugLog(failure + error);
        done(false);
    };
    // Cancellation is checked once, after the lookup answers. An automatic backup with no
    // connection answers false without going through fail, so no upload error is logged.
    hasInternetConnection([this, automatic, done, fail, transfer](bool connected) {
        if (transfer && transfer->isCancelled()) {
            fail(DriveTransfer::cancelledText());
            return;
        }
        if (!connected) {
            if (automatic) {
                debugLog(QStringLiteral("Nessuna connessione, backup automatico saltato"));
                done(false);
            } else {
                fail(text(kNoConnection));
            }
            return;
        }
        // A picture of the database taken now, so that a save during a slow upload cannot tear the copy.
        auto snapshot = std::make_shared<QTemporaryFile>(QDir(QDir::tempPath()).filePath(kSnapshotTemplate));
        // The file is opened only to create it under a unique name, then closed so that
        // writeSnapshot can write to the path. The shared_ptr keeps the file alive; on every early
        // return its last owner goes and QTemporaryFile removes the file.
        if (!snapshot->open()) {
            fail(QStringLiteral("impossibile creare la copia temporanea: ") + snapshot->errorString());
            return;
        }
        snapshot->close();
        try {
            DatabaseHelper::instance().writeSnapshot(snapshot->fileName());
        } catch (const std::exception &error) {
            fail(QString::fromUtf8(error.what()));
            return;
        }
        if (automatic) {
            // The check reads the snapshot, not the live database, so it judges exactly what would
            // be uploaded. Manual backups skip this check.
            const QString obstacle = DatabaseHelper::automaticBackupObstacle(snapshot->fileName());
            if (!obstacle.isEmpty()) {
                debugLog(QStringLiteral("Backup automatico saltato: ") + obstacle);
                done(false);
                return;
            }
        }
        driveApi([this, snapshot, done, fail, transfer](std::optional<DriveApi> api) {
            if (!api) {
                done(false);
                return;
            }
            api = api->forTransfer(transfer);
            findOrCreateBackupFolder(*api, [this, api, snapshot, done, fail](const QString &folderId) {
                if (folderId.isEmpty()) {
                    done(false);
                    return;
                }
                const QString name = backupFileName(Clock::now().toLocalTime());
                api->uploadFile(snapshot->fileName(), name, folderId,
                    [this, api, folderId, snapshot, done, fail](const QString &id, const QString &error) mutable {
                        snapshot.reset(); // the temporary copy is deleted now
                        if (!error.isEmpty()) {
                            fail(error);
                            return;
                        }
                        // An upload that reports neither an error nor an id answers false without
                        // a log line.
                        if (id.isEmpty()) {
                            done(false);
                            return;
                        }
                        debugLog(QStringLiteral("Backup caricato con successo: ") + id);
                        // The last-backup time is recorded only after pruning answers, whatever
                        // its outcome, and it is taken from Clock::now at that moment. isBackupDue
                        // and nextBackupDelay count from this value.
                        pruneOldBackups(*api, folderId, [done] {
                            QSettings preferences = userPreferences();
                            preferences.setValue(
                                QString::fromLatin1(kLastBackupTimeKey), Clock::now().toMSecsSinceEpoch());
                            preferences.sync();
                            done(true);
                        });
                    });
            });
        });
    });
}

void DriveBackupService::downloadLatestBackup(
    const QString &target, std::function<void(const QString &)> done, std::shared_ptr<DriveTransfer> transfer)
{
    const QString failure = QStringLiteral("Errore durante il download del backup da Drive: ");
    auto fail = [done, failure](const QString &error) {
        debugLog(failure + error);
        done(QString());
    };
    hasInternetConnection([this, target, done, fail, transfer](bool connected) {
        if (transfer && transfer->isCancelled()) {
            fail(DriveTransfer::cancelledText());
            return;
        }
        if (!connected) {
            fail(text(kNoConnection));
            return;
        }
        driveApi([this, target, done, fail, transfer](std::optional<DriveApi> api) {
            if (!api) {
                debugLog(QStringLiteral("Errore: Drive API non disponibile"));
                done(QString());
                return;
            }
            api = api->forTransfer(transfer);
            findOrCreateBackupFolder(*api, [this, api, target, done, fail](const QString &folderId) {
                if (folderId.isEmpty()) {
                    debugLog(QStringLiteral("Errore: Cartella di backup non trovata o creata"));
                    done(QString());
                    return;
                }
                listBackupFolder(*api, folderId,
                    [api, target, done, fail](const std::optional<QList<DriveFile>> &files, const QString &error) {
                        if (!error.isEmpty()) {
                            fail(error);
                            return;
                        }
                        if (!files || files->isEmpty()) {
                            debugLog(QStringLiteral("Nessun file trovato su Google Drive"));
                            done(QString());
                            return;
                        }
                        QList<DriveFile> backups;
                        std::copy_if(files->begin(), files->end(), std::back_inserter(backups), isBackupFileName);
                        // A folder that holds only files with other names answers empty, just like
                        // an empty folder.
                        if (backups.isEmpty()) {
                            debugLog(QStringLiteral("Nessun file di backup .db trovato"));
                            done(QString());
                            return;
                        }
                        std::stable_sort(backups.begin(), backups.end(), compareBackupsNewestFirst);
                        // The newest file is chosen by createdTime after filtering. A newest file
                        // without an id gives an empty result, and older files are not tried.
                        const DriveFile newest = backups.first();
                        if (newest.id.isEmpty()) {
                            done(QString());
                            return;
                        }
                        debugLog(QStringLiteral("Scaricamento del backup più recente: ") + newest.name);
                        // Readable by the user alone from its creation: it holds every customer of the shop.
                        QFile::remove(target);
                        auto file = std::make_shared<QFile>(target);
                        if (!file->open(QIODevice::WriteOnly | QIODevice::NewOnly,
                                QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
                            fail(file->errorString());
                            return;
                        }
                        api->downloadFile(newest.id, file, [file, target, done, fail](const QString &e) {
                            // A transfer error takes precedence over a write error. flush runs
                            // only after a successful transfer, and errorString is read before
                            // close. On failure the partial file is removed, so an empty result
                            // leaves no target behind.
                            const bool written = e.isEmpty() && file->flush();
                            const QString writeError = file->errorString();
                            file->close();
                            if (!written) {
                                QFile::remove(target);
                                fail(e.isEmpty() ? writeError : e);
                                return;
                            }
                            debugLog(QStringLiteral("Backup scaricato con successo in ") + target);
                            done(target);
                        });
                    });
            });
        });
    });
}

// ---- the automatic cycle

qint64 DriveBackupService::lastSuccessfulBackupTime()
{
    // Gives 0 when no backup has ever succeeded, which makes isBackupDue true at the first start.
    return userPreferences().value(QString::fromLatin1(kLastBackupTimeKey), 0).toLongLong();
}

bool DriveBackupService::isBackupDue() const
{
    const qint64 last = lastSuccessfulBackupTime();
    // Example: a last backup 7 hours 59 minutes ago is not due, while one exactly 28,800,000 ms
    // ago is due.
    const qint64 now = Clock::now().toMSecsSinceEpoch();
    // A time in the future comes from a clock that was once wrong: it must not put the backups off.
    return last > now || now - last >= kCycleMs;
}

qint64 DriveBackupService::nextBackupDelay() const
{
    // Example: a last backup 2 hours ago gives 21,600,000 ms (6 hours). One 1 hour in the future
    // gives 9 hours, which falls back to 8.
    const qint64 delay = lastSuccessfulBackupTime() + kCycleMs - Clock::now().toMSecsSinceEpoch();
    // A backup that is overdue after the attempt at the start (it failed) is tried again a full cycle later; a
    // time in the future never gives more than one cycle.
    if (delay < 0 || delay > kCycleMs)
        return kCycleMs;
    return delay;
}

QString DriveBackupService::minutesText(qint64 delayMs)
{
    // 'f' format avoids an exponent, and FloatingPointShortest gives the fewest digits that read
    // back to the same value. So 28,800,000 ms gives 480, then 480.0, and 30,000 ms gives 0.5.
    QString minutes = QString::number(double(delayMs) / 1000.0 / 60.0, 'f', QLocale::FloatingPointShortest);
    if (!minutes.contains(QLatin1Char('.')))
        minutes += QStringLiteral(".0");
    return minutes;
}

void DriveBackupService::startBackupCycle(std::function<void()> done)
{
    auto finish = [done] {
        if (done)
            done();
    };
    // The flag is set before the start-up backup, so a second start that arrives during that
    // backup is also refused and only calls done.
    if (m_cycleStarted) {
        debugLog(QStringLiteral("DriveBackupService: Ciclo già avviato."));
        finish();
        return;
    }
    m_cycleStarted = true;
    // arm compares its captured generation with the current one. A stop during the start-up backup
    // increments m_cycleGeneration, and arm then schedules nothing but still calls done.
    const int generation = ++m_cycleGeneration;
    auto arm = [this, generation, finish] {
        if (generation == m_cycleGeneration) {
            const qint64 delay = nextBackupDelay();
            debugLog(QStringLiteral("DriveBackupService: Prossimo backup automatico tra ") + minutesText(delay)
                + QStringLiteral(" minuti"));
            scheduleNextBackup(delay);
        }
        finish();
    };
    // No timer is armed until the start-up backup answers. The delay then counts from the time
    // that backup recorded, or from the old time if it failed.
    if (isBackupDue()) {
        debugLog(QStringLiteral("DriveBackupService: Necessario backup immediato all'avvio."));
        runBackup(arm);
    } else {
        arm();
    }
}

void DriveBackupService::stopBackupCycle()
{
    // Stopping the timer prevents a pending tick. A tick that is already running is caught by the
    // generation check in its callback.
    m_backupTimer.stop();
    m_cycleStarted = false;
    ++m_cycleGeneration;
    debugLog(QStringLiteral("DriveBackupService: Ciclo di backup interrotto"));
}

void DriveBackupService::runBackup(std::function<void()> done)
{
    const QString failure = QStringLiteral("Errore durante l'esecuzione del backup: ");
    if (!runOrLogFailure(failure, [&] {
            // The upload's result is dropped, so the cycle goes on whether the backup worked or
            // not. When runOrLogFailure reports a failure, done is called here, so the cycle still
            // re-arms.
            DatabaseHelper::instance().checkpointDatabase();
            uploadBackup(true, [done](bool) { done(); });
        }))
        done();
}

void DriveBackupService::scheduleNextBackup(qint64 delayMs)
{
    // One pending backup at most: arming again replaces the earlier one.
    m_backupTimer.start(int(std::clamp<qint64>(delayMs, 0, kCycleMs)));
}

void DriveBackupService::scheduledBackupTick()
{
    // The generation is read before the backup, so a stop, or a stop followed by a restart, during
    // the upload is detected. A restarted cycle has armed its own timer. The next tick comes a
    // full cycle after this one ends, and the signal is emitted in every case.
    const int generation = m_cycleGeneration;
    debugLog(QStringLiteral("DriveBackupService: Esecuzione backup programmato..."));
    runBackup([this, generation] {
        // A disconnect meanwhile ended the cycle: nothing more is armed.
        if (m_cycleStarted && generation == m_cycleGeneration)
            scheduleNextBackup(kCycleMs);
        emit scheduledBackupFinished();
    });
}
