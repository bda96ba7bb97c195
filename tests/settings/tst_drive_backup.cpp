/*
 * Tests DriveBackupService against FakeGoogle, through a DriveTestFixture made anew for every
 * test: the sign-in through a loopback listener with PKCE and its stored token, uploads that keep
 * the five newest backups, the download of the newest one, the refresh of expired tokens,
 * disconnecting, the timing of the automatic cycle, and the refusal of slow, oversized, redirected
 * or malformed answers. The service's callback calls are turned into blocking ones with the
 * fixture's await helpers or with qWaitFor. TMPDIR points at a private folder so that leftover
 * snapshots can be listed. DriveTransferLimits are reset after each test because several tests
 * lower them.
 */
#include "dashboard_screen.h"
#include "drive_test_fixture.h"
#include "drive_transfer.h"
#include "holder_registry.h"
#include "message_bars.h"
#include "navigator.h"
#include "secure_storage_plugin.h"
#include "session_state.h"
#include "silent_drive_start.h"
#include "sqlite_connection.h"
#include "update_check.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QTcpSocket>

// Lets Response be a column of the test data tables.
Q_DECLARE_METATYPE(HttpTestServer::Response)

namespace {

// The per-file Drive scope, expected both in the consent address and in the stored token.
const QString kScope = QStringLiteral("https://www.googleapis.com/auth/drive.file");
// One hour in milliseconds; the cycle's interval of 28'800'000 ms is 8 * kHour.
constexpr qint64 kHour = 3'600'000;

// The customers in a database file that came back from the drive.
int customersIn(const QByteArray &databaseBytes)
{
    // The directory is declared before the connection, so the connection is closed before the
    // directory and its file are removed at return.
    QTemporaryDir dir;
    const QString path = dir.filePath("copy.db");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(databaseBytes);
    file.close();
    SqliteConnection copy(path);
    return copy.scalar("SELECT COUNT(*) FROM clients").toInt();
}

QStringList namesOf(const QList<FakeGoogle::File> &files)
{
    QStringList names;
    for (const auto &f : files)
        names.append(f.name);
    return names;
}

} // namespace

class TestDriveBackup : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_temporaryFolder;
    std::unique_ptr<DriveTestFixture> f;

    bool signIn()
    {
        return DriveTestFixture::await([&](auto done) { f->service->signInToDrive(done); });
    }
    bool upload(bool automatic)
    {
        return DriveTestFixture::await([&](auto done) { f->service->uploadBackup(automatic, done); });
    }
    QString download(const QString &target)
    {
        // Empty optional means no answer yet, which differs from an empty string, the service's
        // answer for a failed download.
        std::optional<QString> result;
        f->service->downloadLatestBackup(target, [&](const QString &file) { result = file; });
        QTest::qWaitFor([&] { return result.has_value(); }, 30000);
        // Without an answer in 30 s the result is a text that matches neither a path nor an empty
        // string, so the test fails.
        return result.value_or(QStringLiteral("<no answer>"));
    }
    // Signed in, with one backup of this content in the drive's folder; gives the folder's id.
    QString signedInWithBackup(const QByteArray &content)
    {
        f->storeSignedInToken();
        const QString folder = f->google.addFolder("Ribolta Backups");
        f->google.addFile("backup_2026-03-01_10:00.db", "application/octet-stream", {folder}, content);
        return folder;
    }
    void startCycle()
    {
        DriveTestFixture::awaitDone([&](auto done) { f->service->startBackupCycle(done); });
    }
    // Hidden files are listed too, so leftovers with a leading dot also count.
    QStringList temporaryFiles() const { return QDir(m_temporaryFolder.path()).entryList(QDir::Files | QDir::Hidden); }
    // Starts a sign-in whose browser opens the consent page and stays there; gives the consent address.
    QUrl signInWaitingForTheBrowser(std::optional<bool> &signedIn)
    {
        f->browser->behaviour = ConsentFollowingBrowser::Behaviour::OpenAndStay;
        f->service->signInToDrive([&signedIn](bool ok) { signedIn = ok; });
        // The lambda lets QTRY_COMPARE return on failure from a function that returns a QUrl.
        [&] { QTRY_COMPARE(f->browser->opened.size(), 1); }();
        return f->browser->opened.value(0);
    }

private slots:
    void initTestCase()
    {
        // Snapshots go to a temporary folder that nothing else uses, so that what is left there can be seen.
        qputenv("TMPDIR", m_temporaryFolder.path().toLocal8Bit());
        // Registers the secure store that the service keeps its token in.
        registerSecureStoragePlugin(PlatformRegistry::instance());
    }
    void init() { f = std::make_unique<DriveTestFixture>(); }
    void cleanup()
    {
        // The fixture is destroyed before the limits are reset, after each test.
        f.reset();
        DriveTransferLimits::reset();
    }

    void signInStoresTheTokenInTheSecureStore()
    {
        QVERIFY(signIn());

        // The consent address: the client, the loopback listener on 127.0.0.1, the Drive per-file scope, PKCE
        // and the offline access that brings a refresh token.
        QCOMPARE(f->browser->opened.size(), 1);
        const QUrl consent = f->browser->opened.first();
        QCOMPARE(consent.adjusted(QUrl::RemoveQuery), f->google.endpoints().authorization);
        const QUrlQuery query(consent);
        QCOMPARE(query.queryItemValue("client_id", QUrl::FullyDecoded), QString(FakeGoogle::kClientId));
        QCOMPARE(query.queryItemValue("scope", QUrl::FullyDecoded), kScope);
        // The consent asks for S256 challenges; the fake checks the verifier against the challenge
        // it received.
        QCOMPARE(query.queryItemValue("code_challenge_method"), QStringLiteral("S256"));
        QCOMPARE(query.queryItemValue("access_type"), QStringLiteral("offline"));
        QCOMPARE(query.queryItemValue("prompt"), QStringLiteral("consent"));
        const QUrl redirect(query.queryItemValue("redirect_uri", QUrl::FullyDecoded));
        QCOMPARE(redirect.host(), QStringLiteral("127.0.0.1"));
        QVERIFY(redirect.port() > 0);
        // The browser's redirect reached the listener, which answered with its success page.
        QTRY_COMPARE(f->browser->redirectStatus, 200);
        QVERIFY(f->browser->redirectPage.contains("Accesso a Google Drive completato"));

        // The code went to the token endpoint once, whole, with the verifier of the challenge (the fake checks it).
        QCOMPARE(f->google.tokenRequests.size(), 1);
        const QUrlQuery form(QString::fromUtf8(f->google.tokenRequests.first().body));
        QCOMPARE(form.queryItemValue("code", QUrl::FullyDecoded), QString(FakeGoogle::kCode));
        // The secret comes from the fixture's client configuration and is sent with the code.
        QCOMPARE(form.queryItemValue("client_secret"), QStringLiteral("test-secret"));

        // The credentials in the secure store, in their stored layout.
        const std::optional<QString> stored = DriveTestFixture::storedToken();
        QVERIFY(stored);
        const QJsonObject token = QJsonDocument::fromJson(stored->toUtf8()).object();
        // QJsonObject lists its keys sorted, so the comparison also checks that no other key is
        // stored.
        QCOMPARE(token.keys(), QStringList({"accessToken", "expiry", "refreshToken", "scopes", "tokenType"}));
        QCOMPARE(token.value("accessToken").toString(), QStringLiteral("access-1"));
        QCOMPARE(token.value("refreshToken").toString(), QStringLiteral("refresh-1"));
        QCOMPARE(token.value("tokenType").toString(), QStringLiteral("Bearer"));
        QCOMPARE(token.value("scopes").toArray(), QJsonArray({kScope}));
        const QDateTime expiry = QDateTime::fromString(token.value("expiry").toString(), Qt::ISODateWithMs);
        QVERIFY(token.value("expiry").toString().endsWith('Z'));
        // The expiry is now plus 3599 s in UTC, within 5 s, and written with a trailing Z.
        QVERIFY(qAbs(expiry.secsTo(f->now.toUTC().addSecs(3599))) <= 5);
        QVERIFY(DriveTestFixture::await([&](auto done) { f->service->isLoggedIn(done); }));

        // The listener is closed once the sign-in is over.
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, quint16(redirect.port()));
        // The connection is refused: the listener stopped listening after the sign-in.
        QVERIFY(!probe.waitForConnected(2000));
    }

    void signInFailures_data()
    {
        QTest::addColumn<int>("behaviour");
        QTest::addColumn<QString>("clientId");
        QTest::addColumn<bool>("waits");
        QTest::addColumn<QString>("logged");
        QTest::newRow("no client id in the configuration")
            << int(ConsentFollowingBrowser::Behaviour::Consent) << QString() << false
            << "Errore autenticazione Desktop: manca il client_id di Google in assets/keys/client_secret_desktop.json";
        QTest::newRow("the browser cannot be opened")
            << int(ConsentFollowingBrowser::Behaviour::CannotOpen) << QString(FakeGoogle::kClientId) << false
            << "Errore autenticazione Desktop: Could not launch http://127.0.0.1:";
        QTest::newRow("the user denies access")
            << int(ConsentFollowingBrowser::Behaviour::Deny) << QString(FakeGoogle::kClientId) << false
            << "Errore autenticazione Desktop: accesso non concesso: access_denied";
        QTest::newRow("no answer from the browser")
            << int(ConsentFollowingBrowser::Behaviour::OpenAndStay) << QString(FakeGoogle::kClientId) << true
            << "Errore autenticazione Desktop: tempo scaduto";
        QTest::newRow("the token endpoint refuses the client")
            << int(ConsentFollowingBrowser::Behaviour::Consent) << QStringLiteral("another-client") << false
            << "Errore autenticazione Desktop: richiesta del token rifiutata: HTTP 401: invalid_client";
    }
    void signInFailures()
    {
        QFETCH(int, behaviour);
        QFETCH(QString, clientId);
        QFETCH(bool, waits);
        QFETCH(QString, logged);
        f->browser->behaviour = ConsentFollowingBrowser::Behaviour(behaviour);
        f->writeClientConfiguration(clientId);
        // Only a browser that never comes back makes the sign-in wait for its time-out; every other failure ends
        // it long before the three minutes are over.
        if (waits)
            f->service->setSignInTimeout(300);
        DebugLogCapture log;
        QVERIFY(!signIn());
        // The log text is printed when the check fails.
        QVERIFY2(log.text().contains(logged), qPrintable(log.text()));
        // A browser that came back is told that the sign-in did not complete.
        if (!f->browser->opened.isEmpty() && !waits)
            QTRY_VERIFY(f->browser->redirectPage.contains("Accesso a Google Drive non completato"));
        QVERIFY(!DriveTestFixture::storedToken());
        QVERIFY(!DriveTestFixture::await([&](auto done) { f->service->isLoggedIn(done); }));
        if (clientId.isEmpty())
            QVERIFY(f->browser->opened.isEmpty());
    }

    void aNewSignInEndsTheOneThatWaits()
    {
        f->browser->behaviour = ConsentFollowingBrowser::Behaviour::OpenAndStay;
        std::optional<bool> first;
        DebugLogCapture log;
        f->service->signInToDrive([&](bool ok) { first = ok; });
        QTRY_COMPARE(f->browser->opened.size(), 1);
        const QUrl firstRedirect(
            QUrlQuery(f->browser->opened.first()).queryItemValue("redirect_uri", QUrl::FullyDecoded));

        f->browser->behaviour = ConsentFollowingBrowser::Behaviour::Consent;
        QVERIFY(signIn());
        // The first sign-in ends with false once the second one starts.
        QCOMPARE(first, std::optional<bool>(false));
        QVERIFY(log.text().contains("Errore autenticazione Desktop: accesso sostituito da un nuovo tentativo"));
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, quint16(firstRedirect.port()));
        // The first listener's port is closed.
        QVERIFY(!probe.waitForConnected(2000));
        QVERIFY(DriveTestFixture::storedToken());
    }

    void uploadGoesIntoANewFolderAndKeepsTheFiveNewest()
    {
        f->addCustomer();
        QVERIFY(signIn());
        QVERIFY(upload(false));

        const QList<FakeGoogle::File> folders = f->google.folders("Ribolta Backups");
        QCOMPARE(folders.size(), 1);
        // The backups folder is made at the drive's root.
        QVERIFY(folders.first().parents.isEmpty());
        const QString folderId = folders.first().id;
        QList<FakeGoogle::File> inside = f->google.filesIn(folderId);
        QCOMPARE(inside.size(), 1);
        // 15:05 is written on the 12-hour clock.
        QCOMPARE(inside.first().name, QStringLiteral("backup_2026-03-02_03:05.db"));
        QCOMPARE(customersIn(inside.first().content), 1);
        const HttpTestServer::Request uploadRequest = f->google.driveRequests.last();
        // The upload announces the exact length of the body it sends.
        QCOMPARE(uploadRequest.header("Content-Length").toLongLong(), uploadRequest.body.size());
        // The time of the last success is the fixture's now, in milliseconds.
        QCOMPARE(DriveBackupService::lastSuccessfulBackupTime(), f->now.toMSecsSinceEpoch());
        // The snapshot that was uploaded is gone from the temporary folder.
        QCOMPARE(temporaryFiles(), QStringList());

        // Another file of the user in the folder is never deleted, however old.
        f->google.addFile("notes.txt", "text/plain", {folderId}, "x", QDateTime(QDate(2020, 1, 1), QTime(), Qt::UTC));
        DebugLogCapture log;
        // Five more uploads, one a minute later each, name their files 03:06 to 03:10; with the
        // first one that makes six backups, so the oldest, 03:05, is deleted and the five newest
        // stay.
        for (int i = 1; i < 6; ++i) {
            f->now = f->now.addSecs(60);
            QVERIFY(upload(false));
        }
        inside = f->google.filesIn(folderId);
        // Five backups and the user's notes file.
        QCOMPARE(inside.size(), 5 + 1);
        QVERIFY(namesOf(inside).contains("notes.txt"));
        QVERIFY(!namesOf(inside).contains("backup_2026-03-02_03:05.db"));
        QVERIFY(namesOf(inside).contains("backup_2026-03-02_03:10.db"));
        QVERIFY(log.text().contains("Pulizia spazio Drive: elimino vecchio backup backup_2026-03-02_03:05.db"));
        QCOMPARE(f->google.folders("Ribolta Backups").size(), 1);
        // Every listing of the folder asks for the three fields.
        QCOMPARE(f->google.listQueries.last().queryItemValue("fields", QUrl::FullyDecoded),
            QStringLiteral("files(id, name, createdTime)"));
    }

    void downloadBringsTheNewestByCreationTime_data()
    {
        QTest::addColumn<bool>("folderTrashed");
        QTest::addColumn<bool>("secondFolder");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("newest by createdTime, not by name") << false << false << QByteArray("newest");
        QTest::newRow("two folders: the first") << false << true << QByteArray("newest");
        QTest::newRow("a folder in the trash is not found") << true << false << QByteArray();
    }
    void downloadBringsTheNewestByCreationTime()
    {
        QFETCH(bool, folderTrashed);
        QFETCH(bool, secondFolder);
        QFETCH(QByteArray, expected);
        f->storeSignedInToken();
        const QString folder = f->google.addFolder("Ribolta Backups", folderTrashed);
        const QDateTime t0(QDate(2026, 2, 1), QTime(10, 0), Qt::UTC);
        // The names and creation times disagree: "01:00" sorts first by name but was created last,
        // at t0 + 2 h.
        f->google.addFile("backup_2026-02-01_11:59.db", "application/octet-stream", {folder}, "older", t0);
        f->google.addFile(
            "backup_2026-02-01_01:00.db", "application/octet-stream", {folder}, "newest", t0.addSecs(7200));
        f->google.addFile(
            "backup_2026-02-01_05:00.db", "application/octet-stream", {folder}, "middle", t0.addSecs(3600));
        // The text file is newer than every backup but is not a .db file, so it is never picked.
        f->google.addFile("notes.txt", "text/plain", {folder}, "not a backup", t0.addDays(2));
        if (secondFolder) {
            // A second folder of the same name with a newer backup: the download still uses the
            // first folder.
            const QString other = f->google.addFolder("Ribolta Backups");
            f->google.addFile(
                "backup_2026-03-01_01:00.db", "application/octet-stream", {other}, "other", t0.addDays(3));
        }
        const QString target = QDir(m_temporaryFolder.path()).filePath("restore.db");
        DebugLogCapture log;
        const QString result = download(target);
        if (expected.isEmpty()) {
            QCOMPARE(result, QString());
            QVERIFY(log.text().contains("Nessun file trovato su Google Drive"));
            // A new folder was made in place of the one in the trash.
            QCOMPARE(f->google.folders("Ribolta Backups").size(), 2);
            QVERIFY(!QFile::exists(target));
            return;
        }
        QCOMPARE(result, target);
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), expected);
        // It holds the whole shop: readable by the user alone.
        QCOMPARE(file.permissions() & ~(QFile::ReadUser | QFile::WriteUser),
            QFile::Permissions(QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(log.text().contains("Scaricamento del backup più recente: backup_2026-02-01_01:00.db"));
        QVERIFY(log.text().contains("Backup scaricato con successo in " + target));
        QFile::remove(target);
    }

    void downloadWithoutBackupFiles()
    {
        f->storeSignedInToken();
        const QString folder = f->google.addFolder("Ribolta Backups");
        f->google.addFile("notes.txt", "text/plain", {folder}, "x");
        DebugLogCapture log;
        // A folder with no .db file gives an empty result and its own message.
        QCOMPARE(download(QDir(m_temporaryFolder.path()).filePath("restore.db")), QString());
        QVERIFY(log.text().contains("Nessun file di backup .db trovato"));
    }

    void manualUploadWithoutConnection()
    {
        f->addCustomer();
        f->storeSignedInToken();
        DriveEndpoints endpoints = f->google.endpoints();
        // With no host to look up, the connectivity check fails before any request to the drive.
        endpoints.connectivityHost = QString(); // a lookup that finds nothing
        setDriveEndpoints(endpoints);
        DebugLogCapture log;
        QVERIFY(!upload(false));
        QVERIFY(log.text().contains("Errore durante l'upload del backup: Nessuna connessione a internet. Controlla la "
                                    "rete e riprova."));
        // No upload request reached the fake.
        QCOMPARE(f->google.uploadCount(), 0);
    }

    void anExpiredAccessTokenIsRefreshed()
    {
        f->addCustomer();
        QVERIFY(signIn());
        const QString stored = *DriveTestFixture::storedToken();
        // Two hours later the access token, valid for about one hour, has expired.
        f->now = f->now.addSecs(2 * 3600);
        QVERIFY(upload(false));
        // The refresh brought a new token from the fake, which counts its issued tokens.
        QCOMPARE(f->google.accessToken, QStringLiteral("access-2"));
        QCOMPARE(f->google.uploadCount(), 1);
        // Refreshed tokens live in memory only.
        QCOMPARE(*DriveTestFixture::storedToken(), stored);
    }

    void aRevokedRefreshTokenIsDeleted()
    {
        f->addCustomer();
        f->storeSignedInToken();
        // The fake now refuses the stored refresh token.
        f->google.refreshRevoked = true;
        f->now = f->now.addSecs(2 * 3600);
        DebugLogCapture log;
        QVERIFY(!upload(false));
        // The failure shows at the first Drive step, the folder's creation, with no upload.
        QVERIFY(log.text().contains("Errore creazione cartella Drive: Google ha rifiutato le credenziali salvate"));
        // The refused credentials are removed from the secure store; the removal can finish after
        // the callback.
        QTRY_VERIFY(!DriveTestFixture::storedToken());
        QVERIFY(!DriveTestFixture::await([&](auto done) { f->service->isLoggedIn(done); }));
        QCOMPARE(f->google.uploadCount(), 0);
        // The refresh token's text is not written to the log.
        QVERIFY(!log.text().contains("refresh-1"));
    }

    void disconnectWithoutAToken()
    {
        // A recent last backup keeps the start from running a backup at once.
        f->userPreferencesLastBackup(f->now.toMSecsSinceEpoch());
        startCycle();
        QVERIFY(f->service->cycleStarted());
        DebugLogCapture log;
        // Disconnecting with no stored token still stops the cycle and reports success.
        DriveTestFixture::awaitDisconnect(*f->service);
        QVERIFY(log.text().contains("DriveBackupService: Ciclo di backup interrotto"));
        QVERIFY(log.text().contains("Scollegato da Google Drive con successo."));
        QVERIFY(!f->service->cycleStarted());
        QVERIFY(!f->service->backupPending());
    }

    void disconnectForgetsTheToken()
    {
        QVERIFY(signIn());
        DriveTestFixture::awaitDisconnect(*f->service);
        QVERIFY(!DriveTestFixture::storedToken());
        QVERIFY(!f->service->hasAuthorisedClient());
        QVERIFY(!DriveTestFixture::await([&](auto done) { f->service->isLoggedIn(done); }));
    }

    void cycleStart_data()
    {
        QTest::addColumn<bool>("backedUpBefore");
        QTest::addColumn<qint64>("lastBackupAgo"); // ms before now; negative: in the future
        QTest::addColumn<bool>("due");
        QTest::addColumn<int>("delay");
        QTest::addColumn<QString>("minutes");
        QTest::newRow("never backed up: due at once") << false << qint64(0) << true << 28'800'000 << "480.0";
        QTest::newRow("a time in the future: due") << true << -kHour << true << 28'800'000 << "480.0";
        QTest::newRow("exactly 8 hours ago: due") << true << 8 * kHour << true << 28'800'000 << "480.0";
        // 8 h less 1 ms ago, the next backup is 1 ms away, 1 / 60000 of a minute, logged in full.
        QTest::newRow("8 hours less 1 ms ago: not due")
            << true << 8 * kHour - 1 << false << 1 << "0.000016666666666666667";
        // 7 h ago leaves one hour, 3'600'000 ms or 60.0 minutes.
        QTest::newRow("7 hours ago: due in an hour") << true << 7 * kHour << false << 3'600'000 << "60.0";
        QTest::newRow("8 hours less 30 s ago") << true << 8 * kHour - 30'000 << false << 30'000 << "0.5";
    }
    void cycleStart()
    {
        QFETCH(bool, backedUpBefore);
        QFETCH(qint64, lastBackupAgo);
        QFETCH(bool, due);
        QFETCH(int, delay);
        QFETCH(QString, minutes);
        f->addCustomer();
        f->storeSignedInToken();
        if (backedUpBefore)
            f->userPreferencesLastBackup(f->now.toMSecsSinceEpoch() - lastBackupAgo);
        DebugLogCapture log;
        startCycle();
        QCOMPARE(log.text().contains("DriveBackupService: Necessario backup immediato all'avvio."), due);
        QCOMPARE(f->google.uploadCount(), due ? 1 : 0);
        QVERIFY(f->service->cycleStarted());
        QVERIFY(f->service->backupPending());
        // After a backup at the start, the next one is a full 8 h away; otherwise the rest of the
        // 8 h.
        QCOMPARE(f->service->pendingBackupDelay(), delay);
        QVERIFY2(log.text().contains("DriveBackupService: Prossimo backup automatico tra " + minutes + " minuti"),
            qPrintable(log.text()));

        // A second start in the same run only says so.
        startCycle();
        QVERIFY(log.text().contains("DriveBackupService: Ciclo già avviato."));
        QCOMPARE(f->google.uploadCount(), due ? 1 : 0);
    }

    void aFailedBackupInTheFutureWaitsAtMostOneCycle()
    {
        f->addCustomer();
        f->storeSignedInToken();
        // A last backup a year in the future counts as due.
        f->userPreferencesLastBackup(f->now.toMSecsSinceEpoch() + 365LL * 24 * kHour);
        DriveEndpoints endpoints = f->google.endpoints();
        endpoints.connectivityHost = QString();
        setDriveEndpoints(endpoints);
        DebugLogCapture log;
        startCycle();
        QVERIFY(log.text().contains("Nessuna connessione, backup automatico saltato"));
        // The failed backup waits one full cycle of 8 h, not until the stored future time.
        QCOMPARE(f->service->pendingBackupDelay(), 28'800'000);
    }

    void theCycleSkipsAnEmptyDatabaseButTheButtonDoesNot()
    {
        f->storeSignedInToken();
        DebugLogCapture log;
        startCycle();
        // The empty database is skipped without a snapshot, and no success time is stored.
        QVERIFY(log.text().contains("Backup automatico saltato: il database non contiene clienti né preventivi"));
        QCOMPARE(f->google.uploadCount(), 0);
        QCOMPARE(DriveBackupService::lastSuccessfulBackupTime(), 0);
        QCOMPARE(f->service->pendingBackupDelay(), 28'800'000);
        QCOMPARE(temporaryFiles(), QStringList());

        // The manual upload goes on whatever the database holds.
        QVERIFY(upload(false));
        QCOMPARE(f->google.uploadCount(), 1);
    }

    void aDamagedDatabaseIsNotWorthAnAutomaticBackup()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("damaged.db");
        {
            SqliteConnection db(path);
            db.execute("CREATE TABLE clients (id TEXT PRIMARY KEY, name TEXT)");
            db.execute("CREATE TABLE quotes (id TEXT PRIMARY KEY)");
            db.execute("CREATE INDEX clients_name ON clients (name)");
            // 2000 rows of 200 characters fill many pages, so the middle of the file lies within
            // the table's data.
            db.transaction([&] {
                for (int i = 0; i < 2000; ++i)
                    db.execute(
                        "INSERT INTO clients VALUES (?, ?)", {QString::number(i), QString(200, QChar('a' + i % 26))});
            });
        }
        // The intact database raises no obstacle.
        QCOMPARE(DatabaseHelper::automaticBackupObstacle(path), QString());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Somewhere in the middle of the table's pages, a page of rubbish.
        file.seek(file.size() / 2 / 4096 * 4096);
        file.write(QByteArray(4096, '\x5a'));
        file.close();
        QVERIFY(!DatabaseHelper::automaticBackupObstacle(path).isEmpty());
    }

    void aTickRunsABackupAndArmsTheNextCycle()
    {
        f->addCustomer();
        f->storeSignedInToken();
        // 8 h less 1 ms ago, the cycle's first tick is armed 1 ms away.
        f->userPreferencesLastBackup(f->now.toMSecsSinceEpoch() - (8 * kHour - 1));
        startCycle();
        QCOMPARE(f->service->pendingBackupDelay(), 1);
        QSignalSpy ticked(f->service.get(), &DriveBackupService::scheduledBackupFinished);
        DebugLogCapture log;
        QVERIFY(ticked.wait(30000));
        QVERIFY(log.text().contains("DriveBackupService: Esecuzione backup programmato..."));
        QCOMPARE(f->google.uploadCount(), 1);
        // After the tick the next one is armed a full 8 h away.
        QVERIFY(f->service->backupPending());
        QCOMPARE(f->service->pendingBackupDelay(), 28'800'000);
    }

    void aTickAfterADisconnectArmsNothing()
    {
        f->addCustomer();
        f->storeSignedInToken();
        f->userPreferencesLastBackup(f->now.toMSecsSinceEpoch() - (8 * kHour - 1));
        startCycle();
        QSignalSpy ticked(f->service.get(), &DriveBackupService::scheduledBackupFinished);
        // The tick's backup is on its way to the drive when the account is disconnected.
        QVERIFY(QTest::qWaitFor([&] { return !f->google.driveRequests.isEmpty(); }, 30000));
        DriveTestFixture::awaitDisconnect(*f->service);
        // The tick may have finished during the disconnect; only if it has not does the test wait
        // for it.
        QVERIFY(ticked.count() == 1 || ticked.wait(30000));
        QVERIFY(!f->service->cycleStarted());
        QVERIFY(!f->service->backupPending());

        // A new start after the disconnect is accepted again.
        f->userPreferencesLastBackup(f->now.toMSecsSinceEpoch());
        startCycle();
        QVERIFY(f->service->cycleStarted());
        QCOMPARE(f->service->pendingBackupDelay(), 28'800'000);
    }

    // The dashboard after its first frame, with the service registered as the program registers it.
    void theDashboardStartsTheCycleSilently_data()
    {
        QTest::addColumn<bool>("storedLogin");
        QTest::addColumn<bool>("revoked");
        QTest::addColumn<bool>("cycle");
        QTest::newRow("a stored login: backup and cycle") << true << false << true;
        QTest::newRow("no stored login: nothing") << false << false << false;
        QTest::newRow("a stored login that cannot be restored: nothing") << true << true << false;
    }
    void theDashboardStartsTheCycleSilently()
    {
        QFETCH(bool, storedLogin);
        QFETCH(bool, revoked);
        QFETCH(bool, cycle);
        f->addCustomer();
        if (storedLogin && revoked)
            f->storeToken(QStringLiteral("{not json"));
        else if (storedLogin)
            f->storeSignedInToken();
        // The update check asks the fake server, which keeps the test off the network.
        setReleasesFeedAddress(f->google.server.url("/no-releases"));
        // The dashboard's silent start runs the service's own entry point, as in the program; it
        // is unset at the end.
        SilentDriveStart::setTask(&DriveBackupService::startSilently);
        HolderRegistry holders;
        holders.registerHolder<SessionState>();
        holders.registerHolder<DriveBackupService>();
        holder<SessionState>()->signInAsDefaultAdmin();

        DriveBackupService *service = holder<DriveBackupService>();
        QSignalSpy restored(service, &DriveBackupService::silentLoginFinished);
        DebugLogCapture log;
        QWidget window;
        auto *navigator = new Navigator(&window);
        window.resize(1280, 720);
        navigator->resize(1280, 720);
        auto *dashboard = new DashboardScreen;
        QSignalSpy started(dashboard, &DashboardScreen::startTasksStarted);
        navigator->push(dashboard);
        window.show();
        // The dashboard's start tasks begin after its first frame.
        QVERIFY(started.wait(30000));
        // The signal may already have come while waiting for the start; only then is the count
        // already one.
        QVERIFY(restored.count() == 1 || restored.wait(30000));
        QCOMPARE(restored.first().first().toBool(), cycle);
        QCOMPARE(service->cycleStarted(), cycle);
        if (cycle) {
            QTRY_VERIFY_WITH_TIMEOUT(service->backupPending(), 30000);
            QCOMPARE(f->google.uploadCount(), 1);
            QVERIFY(log.text().contains("DriveBackupService: Prossimo backup automatico tra 480.0 minuti"));
        } else {
            QCOMPARE(f->google.driveRequests.size(), 0);
            // A login that cannot be restored logs its error; a missing login logs nothing.
            QCOMPARE(log.text().contains("Errore ripristino sessione Desktop: "), revoked);
        }
        QVERIFY(!log.text().contains("Errore inizializzazione Drive Backup silenzioso"));
        // The silent start shows no message bar on the dashboard.
        QVERIFY(!MessageBarHost::find(dashboard));
        SilentDriveStart::setTask({});
    }

    void aTokenAnswerThatIsNoTokensFailsTheSignIn_data()
    {
        QTest::addColumn<HttpTestServer::Response>("answer");
        const QByteArray padding(1024 * 1024, 'x');
        QTest::newRow("garbage") << HttpTestServer::Response {200, "<html>SECRET-BODY garbage", "application/json"};
        QTest::newRow("JSON without an access token")
            << HttpTestServer::Response {200, "{\"token_type\": \"Bearer\", \"note\": \"SECRET-BODY\"}"};
        // A valid token padded past 1 MB is refused for its size.
        QTest::newRow("over 1 MB") << HttpTestServer::Response {
            200, "{\"access_token\": \"access-1\", \"note\": \"SECRET-BODY" + padding + "\"}"};
        HttpTestServer::Response endless {200, "{\"access_token\": \"SECRET-BODY"};
        // The body announces 50 MB and stops, so only a limit on the length ends the read early.
        endless.announcedLength = 50LL * 1024 * 1024; // announced, and never sent
        QTest::newRow("a 50 MB body that never ends") << endless;
    }
    void aTokenAnswerThatIsNoTokensFailsTheSignIn()
    {
        QFETCH(HttpTestServer::Response, answer);
        // Only the token endpoint is replaced; the consent and redirect stay the fake's own.
        f->google.intercept = [&](const HttpTestServer::Request &request) -> std::optional<HttpTestServer::Response> {
            if (request.url().path() == QLatin1String("/token"))
                return answer;
            return std::nullopt;
        };
        DebugLogCapture log;
        // The sign-in keeps its three minutes for the browser: the failure must come long before them.
        QVERIFY(!signIn());
        QCOMPARE(f->google.tokenRequests.size(), 1);
        QVERIFY2(log.text().contains("Errore autenticazione Desktop: richiesta del token rifiutata: "),
            qPrintable(log.text()));
        // No part of the refused body is written to the log.
        QVERIFY(!log.text().contains("SECRET-BODY"));
        // The failure comes from the answer itself, not from the sign-in's timeout.
        QVERIFY(!log.text().contains("tempo scaduto"));
        QTRY_VERIFY(f->browser->redirectPage.contains("Accesso a Google Drive non completato"));
        QVERIFY(!DriveTestFixture::storedToken());
        QVERIFY(!f->service->hasAuthorisedClient());
    }

    // Any program of this computer can reach the loopback listener. Only the redirect of this sign-in's consent,
    // to its address and with its state, ends it: every other request is answered and the sign-in goes on waiting
    // for the browser, with no token request.
    void onlyTheRedirectWithTheStateEndsTheSignIn_data()
    {
        QTest::addColumn<QByteArray>("method");
        // Each row targets the listener with a wrong state, path or method, or an oversized
        // request; every row expects the failure page.
        QTest::addColumn<QString>("target"); // STATE stands for the sign-in's state
        QTest::addColumn<int>("status");
        const QString code = QStringLiteral("code=")
            + QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(FakeGoogle::kCode)));
        QTest::newRow("an error without a state") << QByteArray("GET") << "/?error=access_denied" << 400;
        QTest::newRow("an error with another state")
            << QByteArray("GET") << "/?error=access_denied&state=forged-state" << 400;
        QTest::newRow("a code without a state") << QByteArray("GET") << "/?" + code << 400;
        QTest::newRow("a code with another state") << QByteArray("GET") << "/?" + code + "&state=forged-state" << 400;
        QTest::newRow("another address") << QByteArray("GET") << "/favicon.ico" << 404;
        QTest::newRow("another address with the state") << QByteArray("GET") << "/done?" + code + "&state=STATE" << 404;
        QTest::newRow("not a GET") << QByteArray("POST") << "/?" + code + "&state=STATE" << 404;
        QTest::newRow("a request over 16 KB")
            << QByteArray("GET") << "/?" + code + "&state=STATE&pad=" + QString(16 * 1024, QLatin1Char('x')) << 400;
    }
    void onlyTheRedirectWithTheStateEndsTheSignIn()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, target);
        QFETCH(int, status);
        std::optional<bool> signedIn;
        const QUrl consent = signInWaitingForTheBrowser(signedIn);
        const QUrlQuery query(consent);
        const QUrl listener(query.queryItemValue("redirect_uri", QUrl::FullyDecoded));
        // The placeholder takes the state of this sign-in's consent address.
        target.replace("STATE", query.queryItemValue("state"));
        DebugLogCapture log;

        QNetworkAccessManager network;
        std::unique_ptr<QNetworkReply> reply(
            network.sendCustomRequest(QNetworkRequest(listener.resolved(QUrl(target))), method));
        QTRY_VERIFY(reply->isFinished());
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), status);
        QVERIFY(reply->readAll().contains("Accesso a Google Drive non completato"));
        // The request did not end the sign-in, which still waits for the browser.
        QVERIFY(!signedIn);
        QVERIFY(f->google.tokenRequests.isEmpty());
        QVERIFY2(!log.text().contains("Errore autenticazione Desktop"), qPrintable(log.text()));

        // The browser's redirect still ends the sign-in.
        f->browser->behaviour = ConsentFollowingBrowser::Behaviour::Consent;
        // The browser now follows the consent, and its redirect completes the sign-in.
        f->browser->openExternal(consent);
        QTRY_COMPARE(signedIn, std::optional<bool>(true));
        QTRY_COMPARE(f->browser->redirectStatus, 200);
        QCOMPARE(f->google.tokenRequests.size(), 1);
        QVERIFY(DriveTestFixture::storedToken());
    }

    // The listener takes one redirect: another one while the first one's code is exchanged is refused, and the
    // sign-in ends with the first.
    void aSecondRedirectIsRefused()
    {
        std::optional<bool> signedIn;
        const QUrl consent = signInWaitingForTheBrowser(signedIn);
        const QUrlQuery query(consent);
        const QUrl listener(query.queryItemValue("redirect_uri", QUrl::FullyDecoded));
        // The delay keeps the first code's exchange open while the second redirect arrives.
        f->google.tokenDelayMs = 500;
        f->browser->behaviour = ConsentFollowingBrowser::Behaviour::Consent;
        f->browser->openExternal(consent);
        QTRY_COMPARE(f->google.tokenRequests.size(), 1);

        QNetworkAccessManager network;
        QUrl again = listener;
        again.setQuery(QStringLiteral("code=another-code&state=") + query.queryItemValue("state"));
        std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(again)));
        QTRY_VERIFY(reply->isFinished());
        // 409: the listener already holds a redirect.
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 409);
        QVERIFY(!signedIn);

        // The sign-in then ends with the first redirect's token.
        QTRY_COMPARE(signedIn, std::optional<bool>(true));
        QTRY_COMPARE(f->browser->redirectStatus, 200);
        QCOMPARE(f->google.tokenRequests.size(), 1);
    }

    // Local connections that send no request, or never end it, are closed: after a short time, and the oldest at
    // once when too many wait, so that they cannot keep the browser's redirect out.
    void idleLocalConnectionsAreClosed_data()
    {
        QTest::addColumn<int>("requestTimeoutMs");
        QTest::addColumn<QByteArrayList>("sent"); // by each connection, in the order they connect
        QTest::addColumn<int>("closed"); // the oldest ones that the listener closes
        // The number of connections the listener keeps.
        const int kept = DriveTransferLimits {}.signInMaxConnections;
        // Eight connections over that number: the eight oldest are closed.
        QTest::newRow("more idle connections than the listener keeps")
            << 60'000 << QByteArrayList(kept + 8, QByteArray()) << 8;
        // With a 200 ms time for a request, all three open or partial requests are closed.
        QTest::newRow("requests that never end")
            << 200 << QByteArrayList {"", "GET /?code=", "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n"} << 3;
    }
    void idleLocalConnectionsAreClosed()
    {
        QFETCH(int, requestTimeoutMs);
        QFETCH(QByteArrayList, sent);
        QFETCH(int, closed);
        DriveTransferLimits limits;
        limits.signInRequestTimeoutMs = requestTimeoutMs;
        DriveTransferLimits::set(limits);
        std::optional<bool> signedIn;
        const QUrl consent = signInWaitingForTheBrowser(signedIn);
        const QUrl listener(QUrlQuery(consent).queryItemValue("redirect_uri", QUrl::FullyDecoded));

        std::vector<std::unique_ptr<QTcpSocket>> connections;
        for (const QByteArray &bytes : sent) {
            auto &connection = connections.emplace_back(std::make_unique<QTcpSocket>());
            connection->connectToHost(QHostAddress::LocalHost, quint16(listener.port()));
            QVERIFY(connection->waitForConnected(5000));
            connection->write(bytes);
            QVERIFY(bytes.isEmpty() || connection->waitForBytesWritten(5000));
        }
        const auto isClosed
            = [](const std::unique_ptr<QTcpSocket> &c) { return c->state() == QAbstractSocket::UnconnectedState; };
        QTRY_VERIFY(std::all_of(connections.begin(), connections.begin() + closed, isClosed));
        // The range after the closed ones must all still be open; for the second row it is empty.
        QVERIFY(std::none_of(connections.begin() + closed, connections.end(), isClosed));
        QVERIFY(!signedIn);

        // The browser's redirect, with the usual time for its request, still ends the sign-in.
        DriveTransferLimits::reset();
        f->browser->behaviour = ConsentFollowingBrowser::Behaviour::Consent;
        f->browser->openExternal(consent);
        QTRY_COMPARE(signedIn, std::optional<bool>(true));
        QTRY_COMPARE(f->browser->redirectStatus, 200);
    }

    // A redirect to another server (here another port of 127.0.0.1) is not followed: no token, code, verifier or
    // secret reaches it, and the request fails.
    void credentialsNeverFollowARedirectToAnotherServer_data()
    {
        QTest::addColumn<QString>("redirected"); // the path that answers with the redirect
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("signInFirst");
        QTest::addColumn<bool>("expired");
        // A redirect from the files listing, from the token endpoint while refreshing an expired
        // token, and from the token endpoint during the sign-in.
        QTest::newRow("302 from the Drive API") << "/drive/v3/files" << 302 << false << false;
        QTest::newRow("307 from the token endpoint at the refresh") << "/token" << 307 << false << true;
        QTest::newRow("307 from the token endpoint at the sign-in") << "/token" << 307 << true << false;
    }
    void credentialsNeverFollowARedirectToAnotherServer()
    {
        QFETCH(QString, redirected);
        QFETCH(int, status);
        QFETCH(bool, signInFirst);
        QFETCH(bool, expired);
        HttpTestServer elsewhere;
        elsewhere.respond(200, "{\"access_token\": \"stolen\", \"files\": []}");
        f->google.intercept = [&](const HttpTestServer::Request &request) -> std::optional<HttpTestServer::Response> {
            if (request.url().path() != redirected)
                return std::nullopt;
            // An empty body with a Location at the same path on the other server.
            HttpTestServer::Response moved {status, {}, "text/plain"};
            moved.headers.append({"Location", elsewhere.url(redirected).toEncoded()});
            return moved;
        };
        f->addCustomer();
        DebugLogCapture log;
        if (signInFirst) {
            QVERIFY(!signIn());
            QVERIFY(!DriveTestFixture::storedToken());
            QTRY_VERIFY(f->browser->redirectPage.contains("Accesso a Google Drive non completato"));
        } else {
            f->storeSignedInToken();
            // Two hours on, the stored access token has expired, so the upload starts with a
            // refresh.
            if (expired)
                f->now = f->now.addSecs(2 * 3600);
            QVERIFY(!upload(false));
            QCOMPARE(f->google.uploadCount(), 0);
        }
        QVERIFY2(log.text().contains("rimanda a un altro server"), qPrintable(log.text()));
        // Whatever was sent, nothing reached the other server.
        QTest::qWait(100);
        QCOMPARE(elsewhere.requestCount(), 0);
        QVERIFY(!log.text().contains("stolen"));
    }

    void aTransferThatCrawlsIsGivenUp_data()
    {
        QTest::addColumn<bool>("download");
        QTest::addColumn<int>("windowMs");
        QTest::addColumn<int>("trickleMs"); // the answer comes a byte at a time
        QTest::addColumn<qint64>("pauseAfter"); // or stands still (or trickles) after so many bytes of it
        QTest::addColumn<qint64>("size"); // of the backup downloaded
        QTest::addColumn<QString>("logged");
        // Less than 1 KB in 0.3 s is too slow, as less than 1 KB in a minute is for the program. One byte every
        // 20 ms: the whole answer would take more than half an hour.
        const QString crawl = "trasferimento interrotto: meno di 1024 byte in 0.3 secondi";
        const qint64 size = 100 * 1024;
        // One byte every 20 ms: 102,400 bytes take 2048 s, about 34 minutes.
        QTest::newRow("download that crawls") << true << 300 << 20 << qint64(-1) << size << crawl;
        QTest::newRow("upload that crawls") << false << 300 << 20 << qint64(-1) << size << crawl;
        // Plenty moved early (the first 8 KB of the download; the whole upload, handed to the socket), then the
        // answer stands still for one and a half windows: the transfer is over one window after it last moved,
        // not at the end of a window counted from the request, which would have let it go on.
        const QString stall = "trasferimento interrotto: meno di 1024 byte in 1 secondi";
        QTest::newRow("download that stalls after a good start")
            << true << 1000 << 0 << qint64(8 * 1024) << size << stall;
        QTest::newRow("upload that stalls once its bytes are sent") << false << 1000 << 0 << qint64(0) << size << stall;
        // A burst of 64 KB, then the last 600 bytes a byte every 2 ms: they would all be there about 1.2 windows
        // after the burst, so only a watch that counts from the last advance ends the transfer first.
        QTest::newRow("download that trickles after a burst of 64 KB")
            << true << 1000 << 2 << qint64(64 * 1024) << qint64(64 * 1024 + 600) << stall;
    }
    void aTransferThatCrawlsIsGivenUp()
    {
        QFETCH(bool, download);
        QFETCH(int, windowMs);
        QFETCH(int, trickleMs);
        QFETCH(qint64, pauseAfter);
        QFETCH(qint64, size);
        QFETCH(QString, logged);
        DriveTransferLimits limits;
        limits.stallWindowMs = windowMs;
        DriveTransferLimits::set(limits);
        f->addCustomer();
        const QByteArray backup(size, 'b');
        signedInWithBackup(backup);
        f->google.intercept = [&](const HttpTestServer::Request &request) -> std::optional<HttpTestServer::Response> {
            // Downloads are recognised by alt=media, uploads by the /upload/ path.
            const bool media = request.url().query().contains("alt=media");
            const bool upload = request.url().path().startsWith("/upload/");
            if (!media && !upload)
                return std::nullopt;
            HttpTestServer::Response slow {
                200, media ? backup : QByteArray("{\"id\": \"id-99\"}" + QByteArray(200000, ' '))};
            slow.trickleMs = trickleMs;
            slow.pauseAfter = pauseAfter;
            // A pause of one and a half windows, 1500 ms for a window of 1000.
            slow.pauseMs = windowMs * 3 / 2;
            // An answer that pauses begins a moment late, as over a network: Qt reports the progress of what
            // arrives within a tenth of a second of the request only together with what arrives after it.
            slow.delayMs = pauseAfter >= 0 ? 200 : 0;
            return slow;
        };
        const QString target = QDir(m_temporaryFolder.path()).filePath("restore.db");
        DebugLogCapture log;
        if (download)
            QCOMPARE(this->download(target), QString());
        else
            QVERIFY(!upload(false));
        QVERIFY2(log.text().contains(logged), qPrintable(log.text()));
        // Nothing of it is left in the temporary folder: neither the upload's snapshot nor the part downloaded.
        QTRY_COMPARE(temporaryFiles(), QStringList());
        // A given-up transfer records no successful backup.
        QCOMPARE(DriveBackupService::lastSuccessfulBackupTime(), 0);
    }

    void aDownloadOverTheLimitIsRefused_data()
    {
        QTest::addColumn<bool>("announced");
        QTest::newRow("its length announced") << true;
        QTest::newRow("its length not announced") << false;
    }
    void aDownloadOverTheLimitIsRefused()
    {
        QFETCH(bool, announced);
        DriveTransferLimits limits;
        // A limit of 65536 bytes, and a backup one byte over it.
        limits.maxDownloadBytes = 64 * 1024;
        DriveTransferLimits::set(limits);
        const QByteArray backup(64 * 1024 + 1, 'b');
        const QString folder = signedInWithBackup(backup);
        if (!announced) {
            f->google.intercept
                = [&](const HttpTestServer::Request &request) -> std::optional<HttpTestServer::Response> {
                if (!request.url().query().contains("alt=media"))
                    return std::nullopt;
                // Without Content-Length the limit must be enforced while reading.
                f->google.server.omitContentLength(); // from here on: the body ends when the connection does
                return HttpTestServer::Response {200, backup, "application/octet-stream"};
            };
        }
        const QString target = QDir(m_temporaryFolder.path()).filePath("restore.db");
        DebugLogCapture log;
        QCOMPARE(download(target), QString());
        QVERIFY2(log.text().contains("il file da scaricare supera il limite di 65536 byte"), qPrintable(log.text()));
        QVERIFY(!QFile::exists(target));
        QCOMPARE(temporaryFiles(), QStringList());

        // One byte less is a download like any other.
        f->google.intercept = {};
        // The new file is created after the first one, so it is the newest and gets picked.
        f->google.addFile("backup_2026-03-02_10:00.db", "application/octet-stream", {folder}, backup.left(64 * 1024));
        QCOMPARE(download(target), target);
        QCOMPARE(QFileInfo(target).size(), 64 * 1024);
        QFile::remove(target);
    }

    void anUnreadableListingMakesNoFolder_data()
    {
        QTest::addColumn<HttpTestServer::Response>("listing");
        QTest::newRow("an error answer") << HttpTestServer::Response {
            500, "{\"error\": {\"message\": \"Backend Error\"}}"};
        QTest::newRow("not JSON") << HttpTestServer::Response {200, "<html>maintenance</html>", "text/html"};
        QTest::newRow("no file list") << HttpTestServer::Response {200, "{\"kind\": \"drive#fileList\"}"};
    }
    void anUnreadableListingMakesNoFolder()
    {
        QFETCH(HttpTestServer::Response, listing);
        f->addCustomer();
        f->storeSignedInToken();
        f->google.intercept = [&](const HttpTestServer::Request &request) -> std::optional<HttpTestServer::Response> {
            if (request.method == "GET" && request.url().path() == QLatin1String("/drive/v3/files"))
                return listing;
            return std::nullopt;
        };
        DebugLogCapture log;
        QVERIFY(!upload(false));
        // A second upload must fail the same way: a listing that could not be read is never taken
        // for a folder that does not exist.
        QVERIFY(!upload(false));
        QVERIFY(log.text().contains("Errore creazione cartella Drive: "));
        // No folder was created on either attempt.
        QCOMPARE(f->google.folders("Ribolta Backups").size(), 0);
        QCOMPARE(f->google.uploadCount(), 0);
        QCOMPARE(temporaryFiles(), QStringList());

        // A listing that was read and holds no folder makes one.
        f->google.intercept = {};
        QVERIFY(upload(false));
        QCOMPARE(f->google.folders("Ribolta Backups").size(), 1);
    }

    void theAutomaticBackupUploadsASnapshot()
    {
        f->addCustomer();
        f->storeSignedInToken();
        // While the backup looks for its folder, the shop saves a second customer into the live file.
        bool changed = false;
        f->google.intercept = [&](const HttpTestServer::Request &) -> std::optional<HttpTestServer::Response> {
            // Only on the first request to the drive, while the folder is looked up.
            if (!changed) {
                changed = true;
                DatabaseHelper::instance().insertClientRow({{"id", "c2"}, {"name", "Anna Bianchi"}, {"phone", "334"}});
                // The checkpoint moves the new row into the database file itself.
                DatabaseHelper::instance().checkpointDatabase();
            }
            return std::nullopt;
        };
        startCycle();
        QVERIFY(changed);
        QCOMPARE(f->google.uploadCount(), 1);
        const QList<FakeGoogle::File> uploaded = f->google.filesIn(f->google.folders("Ribolta Backups").first().id);
        QCOMPARE(uploaded.size(), 1);
        // The copy taken when the backup began, not the file as it is when the bytes leave.
        QCOMPARE(customersIn(uploaded.first().content), 1);
        // The live database does hold both customers.
        QCOMPARE(DatabaseHelper::instance().queryClientsPage(50, QString()).size(), 2);
        QCOMPARE(temporaryFiles(), QStringList());
    }

    void whatAKilledRunLeftIsDeletedAtTheNextStart()
    {
        const QDir temporary(m_temporaryFolder.path());
        // The two names with the program's own patterns are removed; the third name is kept.
        for (const char *name : {"ribolta_backup_a1B2c3.db", "temp_cloud_restore.db", "someone_else.db"}) {
            QFile file(temporary.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("left behind");
        }
        // A restore's private copy of a backup, with its log, and a folder of someone else's.
        for (const char *folder : {"ribolta_restore_Zx9Qw1", "someone_elses_folder"}) {
            QVERIFY(temporary.mkpath(QString::fromLatin1(folder)));
            QFile copy(temporary.filePath(QString::fromLatin1(folder) + "/backup.db-wal"));
            QVERIFY(copy.open(QIODevice::WriteOnly));
            copy.write("shop data");
        }
        // Runs the start-time cleanup on the temporary folder.
        DriveBackupService::removeLeftoverTemporaryFiles();
        QCOMPARE(temporaryFiles(), QStringList({"someone_else.db"}));
        QVERIFY(!temporary.exists("ribolta_restore_Zx9Qw1"));
        // Another program's folder keeps its file.
        QVERIFY(temporary.exists("someone_elses_folder/backup.db-wal"));
        // The test removes what it kept, so the folder is empty for later tests.
        QVERIFY(QDir(temporary.filePath("someone_elses_folder")).removeRecursively());
        QFile::remove(temporary.filePath("someone_else.db"));
    }

    void backupNames_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("name");
        QTest::newRow("afternoon") << QTime(15, 5) << "backup_2026-03-02_03:05.db";
        QTest::newRow("morning") << QTime(9, 41) << "backup_2026-03-02_09:41.db";
        QTest::newRow("noon") << QTime(12, 0) << "backup_2026-03-02_12:00.db";
        // The hour is written on a 12-hour clock without AM or PM: 15:05 gives 03:05, noon stays
        // 12:00 and 00:30 gives 12:30.
        QTest::newRow("midnight") << QTime(0, 30) << "backup_2026-03-02_12:30.db";
    }
    void backupNames()
    {
        QFETCH(QTime, time);
        QFETCH(QString, name);
        // The same time in the morning and in the afternoon gives the same name.
        QCOMPARE(DriveBackupService::backupFileName(QDateTime(QDate(2026, 3, 2), time)), name);
    }
};

// The moc file is included because the test class is declared in this source file.
QTEST_MAIN(TestDriveBackup)
#include "tst_drive_backup.moc"
