#include "dashboard_screen.h"
#include "drive_test_fixture.h"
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
#include <QTcpSocket>

namespace {

const QString kScope = QStringLiteral("https://www.googleapis.com/auth/drive.file");
constexpr qint64 kHour = 3'600'000;

// The customers in a database file that came back from the drive.
int customersIn(const QByteArray &databaseBytes)
{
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
        std::optional<QString> result;
        f->service->downloadLatestBackup(target, [&](const QString &file) { result = file; });
        QTest::qWaitFor([&] { return result.has_value(); }, 30000);
        return result.value_or(QStringLiteral("<no answer>"));
    }
    void startCycle()
    {
        DriveTestFixture::awaitDone([&](auto done) { f->service->startBackupCycle(done); });
    }
    QStringList temporaryFiles() const { return QDir(m_temporaryFolder.path()).entryList(QDir::Files | QDir::Hidden); }

private slots:
    void initTestCase()
    {
        // Snapshots go to a temporary folder that nothing else uses, so that what is left there can be seen.
        qputenv("TMPDIR", m_temporaryFolder.path().toLocal8Bit());
        registerSecureStoragePlugin(PlatformRegistry::instance());
    }
    void init() { f = std::make_unique<DriveTestFixture>(); }
    void cleanup() { f.reset(); }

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
        QCOMPARE(query.queryItemValue("code_challenge_method"), QStringLiteral("S256"));
        QCOMPARE(query.queryItemValue("access_type"), QStringLiteral("offline"));
        QCOMPARE(query.queryItemValue("prompt"), QStringLiteral("consent"));
        const QUrl redirect(query.queryItemValue("redirect_uri", QUrl::FullyDecoded));
        QCOMPARE(redirect.host(), QStringLiteral("127.0.0.1"));
        QVERIFY(redirect.port() > 0);
        QTRY_COMPARE(f->browser->redirectStatus, 200);

        // The code went to the token endpoint once, whole, with the verifier of the challenge (the fake checks it).
        QCOMPARE(f->google.tokenRequests.size(), 1);
        const QUrlQuery form(QString::fromUtf8(f->google.tokenRequests.first().body));
        QCOMPARE(form.queryItemValue("code", QUrl::FullyDecoded), QString(FakeGoogle::kCode));
        QCOMPARE(form.queryItemValue("client_secret"), QStringLiteral("test-secret"));

        // The credentials in the secure store, in their stored layout.
        const std::optional<QString> stored = DriveTestFixture::storedToken();
        QVERIFY(stored);
        const QJsonObject token = QJsonDocument::fromJson(stored->toUtf8()).object();
        QCOMPARE(token.keys(), QStringList({"accessToken", "expiry", "refreshToken", "scopes", "tokenType"}));
        QCOMPARE(token.value("accessToken").toString(), QStringLiteral("access-1"));
        QCOMPARE(token.value("refreshToken").toString(), QStringLiteral("refresh-1"));
        QCOMPARE(token.value("tokenType").toString(), QStringLiteral("Bearer"));
        QCOMPARE(token.value("scopes").toArray(), QJsonArray({kScope}));
        const QDateTime expiry = QDateTime::fromString(token.value("expiry").toString(), Qt::ISODateWithMs);
        QVERIFY(token.value("expiry").toString().endsWith('Z'));
        QVERIFY(qAbs(expiry.secsTo(f->now.toUTC().addSecs(3599))) <= 5);
        QVERIFY(DriveTestFixture::await([&](auto done) { f->service->isLoggedIn(done); }));

        // The listener is closed once the sign-in is over.
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, quint16(redirect.port()));
        QVERIFY(!probe.waitForConnected(2000));
    }

    void signInFailures_data()
    {
        QTest::addColumn<int>("behaviour");
        QTest::addColumn<QString>("clientId");
        QTest::addColumn<QString>("logged");
        QTest::newRow("no client id in the configuration")
            << int(ConsentFollowingBrowser::Behaviour::Consent) << QString()
            << "Errore autenticazione Desktop: manca il client_id di Google in assets/keys/client_secret_desktop.json";
        QTest::newRow("the browser cannot be opened")
            << int(ConsentFollowingBrowser::Behaviour::CannotOpen) << QString(FakeGoogle::kClientId)
            << "Errore autenticazione Desktop: Could not launch http://127.0.0.1:";
        QTest::newRow("the user denies access")
            << int(ConsentFollowingBrowser::Behaviour::Deny) << QString(FakeGoogle::kClientId)
            << "Errore autenticazione Desktop: accesso non concesso: access_denied";
        QTest::newRow("no answer from the browser")
            << int(ConsentFollowingBrowser::Behaviour::OpenAndStay) << QString(FakeGoogle::kClientId)
            << "Errore autenticazione Desktop: tempo scaduto";
        QTest::newRow("the token endpoint refuses the client")
            << int(ConsentFollowingBrowser::Behaviour::Consent) << QStringLiteral("another-client")
            << "Errore autenticazione Desktop: richiesta del token rifiutata: invalid_client";
    }
    void signInFailures()
    {
        QFETCH(int, behaviour);
        QFETCH(QString, clientId);
        QFETCH(QString, logged);
        f->browser->behaviour = ConsentFollowingBrowser::Behaviour(behaviour);
        f->writeClientConfiguration(clientId);
        f->service->setSignInTimeout(300);
        DebugLogCapture log;
        QVERIFY(!signIn());
        QVERIFY2(log.text().contains(logged), qPrintable(log.text()));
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
        QCOMPARE(first, std::optional<bool>(false));
        QVERIFY(log.text().contains("Errore autenticazione Desktop: accesso sostituito da un nuovo tentativo"));
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, quint16(firstRedirect.port()));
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
        QVERIFY(folders.first().parents.isEmpty());
        const QString folderId = folders.first().id;
        QList<FakeGoogle::File> inside = f->google.filesIn(folderId);
        QCOMPARE(inside.size(), 1);
        // 15:05 is written on the 12-hour clock.
        QCOMPARE(inside.first().name, QStringLiteral("backup_2026-03-02_03:05.db"));
        QCOMPARE(customersIn(inside.first().content), 1);
        const HttpTestServer::Request uploadRequest = f->google.driveRequests.last();
        QCOMPARE(uploadRequest.header("Content-Length").toLongLong(), uploadRequest.body.size());
        QCOMPARE(DriveBackupService::lastSuccessfulBackupTime(), f->now.toMSecsSinceEpoch());
        // The snapshot that was uploaded is gone from the temporary folder.
        QCOMPARE(temporaryFiles(), QStringList());

        // Another file of the user in the folder is never deleted, however old.
        f->google.addFile("notes.txt", "text/plain", {folderId}, "x", QDateTime(QDate(2020, 1, 1), QTime(), Qt::UTC));
        DebugLogCapture log;
        for (int i = 1; i < 6; ++i) {
            f->now = f->now.addSecs(60);
            QVERIFY(upload(false));
        }
        inside = f->google.filesIn(folderId);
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
        f->google.addFile("backup_2026-02-01_11:59.db", "application/octet-stream", {folder}, "older", t0);
        f->google.addFile(
            "backup_2026-02-01_01:00.db", "application/octet-stream", {folder}, "newest", t0.addSecs(7200));
        f->google.addFile(
            "backup_2026-02-01_05:00.db", "application/octet-stream", {folder}, "middle", t0.addSecs(3600));
        f->google.addFile("notes.txt", "text/plain", {folder}, "not a backup", t0.addDays(2));
        if (secondFolder) {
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
        QCOMPARE(download(QDir(m_temporaryFolder.path()).filePath("restore.db")), QString());
        QVERIFY(log.text().contains("Nessun file di backup .db trovato"));
    }

    void manualUploadWithoutConnection()
    {
        f->addCustomer();
        f->storeSignedInToken();
        DriveEndpoints endpoints = f->google.endpoints();
        endpoints.connectivityHost = QString(); // a lookup that finds nothing
        setDriveEndpoints(endpoints);
        DebugLogCapture log;
        QVERIFY(!upload(false));
        QVERIFY(log.text().contains("Errore durante l'upload del backup: Nessuna connessione a internet. Controlla la "
                                    "rete e riprova."));
        QCOMPARE(f->google.uploadCount(), 0);
    }

    void anExpiredAccessTokenIsRefreshed()
    {
        f->addCustomer();
        QVERIFY(signIn());
        const QString stored = *DriveTestFixture::storedToken();
        f->now = f->now.addSecs(2 * 3600);
        QVERIFY(upload(false));
        QCOMPARE(f->google.accessToken, QStringLiteral("access-2"));
        QCOMPARE(f->google.uploadCount(), 1);
        // Refreshed tokens live in memory only.
        QCOMPARE(*DriveTestFixture::storedToken(), stored);
    }

    void aRevokedRefreshTokenIsDeleted()
    {
        f->addCustomer();
        f->storeSignedInToken();
        f->google.refreshRevoked = true;
        f->now = f->now.addSecs(2 * 3600);
        DebugLogCapture log;
        QVERIFY(!upload(false));
        QVERIFY(log.text().contains("Errore creazione cartella Drive: Google ha rifiutato le credenziali salvate"));
        QTRY_VERIFY(!DriveTestFixture::storedToken());
        QVERIFY(!DriveTestFixture::await([&](auto done) { f->service->isLoggedIn(done); }));
        QCOMPARE(f->google.uploadCount(), 0);
        QVERIFY(!log.text().contains("refresh-1"));
    }

    void disconnectWithoutAToken()
    {
        f->userPreferencesLastBackup(f->now.toMSecsSinceEpoch());
        startCycle();
        QVERIFY(f->service->cycleStarted());
        DebugLogCapture log;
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
        QTest::newRow("8 hours less 1 ms ago: not due")
            << true << 8 * kHour - 1 << false << 1 << "0.000016666666666666667";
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
        f->userPreferencesLastBackup(f->now.toMSecsSinceEpoch() + 365LL * 24 * kHour);
        DriveEndpoints endpoints = f->google.endpoints();
        endpoints.connectivityHost = QString();
        setDriveEndpoints(endpoints);
        DebugLogCapture log;
        startCycle();
        QVERIFY(log.text().contains("Nessuna connessione, backup automatico saltato"));
        QCOMPARE(f->service->pendingBackupDelay(), 28'800'000);
    }

    void theCycleSkipsAnEmptyDatabaseButTheButtonDoesNot()
    {
        f->storeSignedInToken();
        DebugLogCapture log;
        startCycle();
        QVERIFY(log.text().contains("Backup automatico saltato: il database non contiene clienti né preventivi"));
        QCOMPARE(f->google.uploadCount(), 0);
        QCOMPARE(DriveBackupService::lastSuccessfulBackupTime(), 0);
        QCOMPARE(f->service->pendingBackupDelay(), 28'800'000);
        QCOMPARE(temporaryFiles(), QStringList());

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
            db.transaction([&] {
                for (int i = 0; i < 2000; ++i)
                    db.execute(
                        "INSERT INTO clients VALUES (?, ?)", {QString::number(i), QString(200, QChar('a' + i % 26))});
            });
        }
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
        f->userPreferencesLastBackup(f->now.toMSecsSinceEpoch() - (8 * kHour - 1));
        startCycle();
        QCOMPARE(f->service->pendingBackupDelay(), 1);
        QSignalSpy ticked(f->service.get(), &DriveBackupService::scheduledBackupFinished);
        DebugLogCapture log;
        QVERIFY(ticked.wait(30000));
        QVERIFY(log.text().contains("DriveBackupService: Esecuzione backup programmato..."));
        QCOMPARE(f->google.uploadCount(), 1);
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
        setReleasesFeedAddress(f->google.server.url("/no-releases"));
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
        QVERIFY(started.wait(30000));
        QVERIFY(restored.count() == 1 || restored.wait(30000));
        QCOMPARE(restored.first().first().toBool(), cycle);
        QCOMPARE(service->cycleStarted(), cycle);
        if (cycle) {
            QTRY_VERIFY_WITH_TIMEOUT(service->backupPending(), 30000);
            QCOMPARE(f->google.uploadCount(), 1);
            QVERIFY(log.text().contains("DriveBackupService: Prossimo backup automatico tra 480.0 minuti"));
        } else {
            QCOMPARE(f->google.driveRequests.size(), 0);
            QCOMPARE(log.text().contains("Errore ripristino sessione Desktop: "), revoked);
        }
        QVERIFY(!log.text().contains("Errore inizializzazione Drive Backup silenzioso"));
        QVERIFY(!MessageBarHost::find(dashboard));
        SilentDriveStart::setTask({});
    }

    void backupNames_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("name");
        QTest::newRow("afternoon") << QTime(15, 5) << "backup_2026-03-02_03:05.db";
        QTest::newRow("morning") << QTime(9, 41) << "backup_2026-03-02_09:41.db";
        QTest::newRow("noon") << QTime(12, 0) << "backup_2026-03-02_12:00.db";
        QTest::newRow("midnight") << QTime(0, 30) << "backup_2026-03-02_12:30.db";
    }
    void backupNames()
    {
        QFETCH(QTime, time);
        QFETCH(QString, name);
        QCOMPARE(DriveBackupService::backupFileName(QDateTime(QDate(2026, 3, 2), time)), name);
    }
};

QTEST_MAIN(TestDriveBackup)
#include "tst_drive_backup.moc"
