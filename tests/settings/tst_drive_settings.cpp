/*
 * Qt Test suite that drives the settings page's cloud-drive card against a fake Google server on
 * the local machine. It covers connecting, manual backup, restore after confirmation, cancelled
 * and stalled transfers, offline presses and disconnecting. DriveSettingsWindow builds a shop
 * window with the drive service registered, and its helpers open the settings screen, press card
 * and dialog buttons, and make slow transfers through the fake server's intercept hook. TMPDIR
 * points at a private folder so that leftover files can be counted, and cleanup() removes the
 * cloud-restore download and resets the transfer limits after each test. The same executable also
 * runs as a child process: main() checks for "--cloud-restore-child" and runs a restore that must
 * end the program, which restoreOfAValidBackupEndsTheProgram launches and checks from outside.
 */
#include "app_button.h"
#include "database_restore.h"
#include "drive_backup_actions.h"
#include "drive_backup_card.h"
#include "drive_dialogs.h"
#include "drive_test_fixture.h"
#include "drive_transfer.h"
#include "secure_storage_plugin.h"
#include "settings_screen.h"
#include "shop_window.h"
#include "sqlite_connection.h"

#include <QProcess>
#include <QPushButton>

namespace {

// Gives an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A whole shop database with the given customers, as bytes.
QByteArray shopDatabase(const QStringList &customers)
{
    // The rows go into a fresh TestDatabase, and the helper is closed before the file's bytes are
    // read from disk.
    TestDatabase database;
    for (const QString &name : customers)
        database.helper().insertClientRow({{"id", name}, {"name", name}, {"phone", "333"}});
    database.helper().close();
    return fileBytes(database.filePath());
}

// Returns the first visible child of type T, or nullptr if there is none; hidden instances left
// from earlier presses are skipped, so only the dialog on screen counts.
template<class T> T *shownDialog(QWidget &window)
{
    for (T *dialog : window.findChildren<T *>())
        if (dialog->isVisible())
            return dialog;
    return nullptr;
}

// The settings page of a signed-in administrator, with the cloud-drive service registered as the program
// registers it and a fake Google on 127.0.0.1.
struct DriveSettingsWindow : ShopWindow
{
    // Its google member serves the folders and files each test adds and counts uploads and drive
    // requests; browser decides how the consent step answers.
    DriveTestFixture drive {false};

    DriveSettingsWindow()
    {
        // Registered before any screen is pushed, so the settings screen and service() both find
        // the service through the holders.
        holders.registerHolder<DriveBackupService>();
        // A page under the settings screen, so a test can pop() the screen and push a fresh one.
        navigator->push(new QWidget);
    }
    DriveBackupService *service() { return holder<DriveBackupService>(); }
    SettingsScreen *open()
    {
        auto *screen = new SettingsScreen;
        navigator->push(screen);
        // QTRY_VERIFY returns from the function it is written in when it fails; the lambda keeps
        // that bare return out of open(), which must return a pointer.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!screen->isLoading(), 30000); }();
        return screen;
    }
    void offline()
    {
        DriveEndpoints endpoints = drive.google.endpoints();
        // Only the connectivity host is cleared and the other endpoints are kept, so the tests
        // expect the no-connection message while the fake server receives no drive request.
        endpoints.connectivityHost = QString();
        setDriveEndpoints(endpoints);
    }
    // Presses a button of the drive card, or of the management dialog it opens.
    void manage(SettingsScreen *screen, AppButton *(DriveManageDialog::*button)() const)
    {
        // The card's button opens the management dialog; the chosen member function picks which of
        // its buttons is pressed, and the dialog must be gone afterwards.
        QTest::mouseClick(screen->driveBackupCard()->button(), Qt::LeftButton);
        auto *dialog = shownDialog<DriveManageDialog>(window);
        QVERIFY(dialog);
        QTest::mouseClick((dialog->*button)(), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
    }
    // A signed-in drive whose folder holds the backup, and a Google that sends the backup, or its answer to an
    // upload, one byte every `trickleMs`: the settings page starts a backup or a restore (confirmed) on it.
    // Gives the folder's id; `started` is set once the slow answer has begun.
    QString startCrawlingTransfer(const QByteArray &backup, bool restore, int trickleMs, bool *started = nullptr)
    {
        // The token is stored before open(), so the screen loads as connected and the management
        // dialog is offered.
        drive.storeSignedInToken();
        addClient("Mario Rossi");
        const QString folder = drive.google.addFolder("Ribolta Backups");
        drive.google.addFile("backup_2026-03-01_10:00.db", "application/octet-stream", {folder}, backup);
        drive.google.intercept
            = [backup, trickleMs, started](
                  const HttpTestServer::Request &request) -> std::optional<HttpTestServer::Response> {
            // "alt=media" marks a file download and paths under /upload/ mark an upload; any other
            // request gets nullopt and is left to the server's normal answers, such as listing the
            // folder.
            const bool media = request.url().query().contains("alt=media");
            if (!media && !request.url().path().startsWith("/upload/"))
                return std::nullopt;
            // The pointer is captured by value, so the caller's bool must outlive the intercept;
            // cancellingATransfer keeps it as a local for the whole test.
            if (started)
                *started = true;
            // A download gets the backup's bytes and an upload gets a small JSON body with a file
            // id, both sent at the given delay per byte.
            HttpTestServer::Response slow {200, media ? backup : QByteArray("{\"id\": \"id-99\"}")};
            slow.trickleMs = trickleMs;
            return slow;
        };
        auto *screen = open();
        manage(screen, restore ? &DriveManageDialog::restoreButton : &DriveManageDialog::backupNowButton);
        if (restore) {
            CloudRestoreConfirmDialog *confirm = nullptr;
            // The confirmation appears only after the drive has been queried. If it never shows,
            // the failure returns from the lambda, confirm stays null and nothing is clicked.
            [&] { QTRY_VERIFY_WITH_TIMEOUT(confirm = shownDialog<CloudRestoreConfirmDialog>(window), 30000); }();
            if (confirm)
                QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
        }
        return folder;
    }
    // Unlike manage(), the management dialog is not checked after the press, because the
    // disconnect confirmation it opens is left for the caller to inspect.
    void changeAccount(SettingsScreen *screen)
    {
        QTest::mouseClick(screen->driveBackupCard()->button(), Qt::LeftButton);
        auto *dialog = shownDialog<DriveManageDialog>(window);
        QVERIFY(dialog);
        QTest::mouseClick(dialog->changeAccountButton(), Qt::LeftButton);
    }
};

} // namespace

class TestDriveSettings : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_temporaryFolder;
    // Hidden files are listed too, so a partial download or snapshot whose name starts with a dot
    // still counts as left behind.
    QStringList temporaryFiles() const { return QDir(m_temporaryFolder.path()).entryList(QDir::Files | QDir::Hidden); }

private slots:
    void initTestCase()
    {
        // Snapshots and downloads go to a temporary folder that nothing else uses, so that what is left there can
        // be seen.
        qputenv("TMPDIR", m_temporaryFolder.path().toLocal8Bit());
        // Registered once for the whole run, before any test stores or reads a sign-in token.
        registerSecureStoragePlugin(PlatformRegistry::instance());
    }
    void cleanup()
    {
        // The empty suffix is the download itself; its -wal and -shm are removed as well, so a
        // restore test leaves nothing for the next one, including the stray files planted by
        // restoreOfAValidBackupEndsTheProgram.
        for (const char *side : {"", "-wal", "-shm"})
            QFile::remove(DriveBackupActions::cloudRestoreFile() + side);
        // Undoes the shortened stall window that aTransferThatCrawlsEnds sets.
        DriveTransferLimits::reset();
    }

    void connectingTheDriveStartsTheCycle()
    {
        DriveSettingsWindow w;
        w.addClient("Mario Rossi");
        auto *screen = w.open();
        DriveBackupCard *card = screen->driveBackupCard();
        QCOMPARE(card->button()->label(), QStringLiteral("COLLEGA GOOGLE DRIVE"));
        QTest::mouseClick(card->button(), Qt::LeftButton);
        // Connecting is asynchronous: the browser follows the consent step and the card changes
        // only when the token comes back.
        QTRY_VERIFY_WITH_TIMEOUT(screen->driveConnected(), 30000);
        QCOMPARE(card->statusText(), QStringLiteral("Salvataggio automatico Drive: Attivo"));
        QCOMPARE(card->button()->label(), QStringLiteral("GESTISCI GOOGLE DRIVE"));
        QCOMPARE(w.bars(), QStringList({"Google Drive collegato con successo!"}));
        QVERIFY(w.service()->cycleStarted());
        // Never backed up: the cycle's first backup goes at once.
        QTRY_VERIFY_WITH_TIMEOUT(w.service()->backupPending(), 30000);
        // Exactly one upload: the first backup of the new cycle, and no other upload.
        QCOMPARE(w.drive.google.uploadCount(), 1);

        // The next visit reads the stored sign-in.
        w.navigator->pop();
        auto *again = w.open();
        QVERIFY(again->driveConnected());
    }

    void aFailedConnectionSaysSo()
    {
        DriveSettingsWindow w;
        // Deny makes the consent step fail, so no token is stored and no cycle starts.
        w.drive.browser->behaviour = ConsentFollowingBrowser::Behaviour::Deny;
        auto *screen = w.open();
        QTest::mouseClick(screen->driveBackupCard()->button(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(w.bars(), QStringList({"Impossibile collegare Google Drive."}), 30000);
        QVERIFY(!screen->driveConnected());
        QVERIFY(!w.service()->cycleStarted());
    }

    void backupNow()
    {
        DriveSettingsWindow w;
        w.drive.storeSignedInToken();
        w.addClient("Mario Rossi");
        // The automatic cycle runs, its next backup due in an hour.
        DriveTestFixture::userPreferencesLastBackup(w.drive.now.toMSecsSinceEpoch() - 7 * 3'600'000LL);
        DriveTestFixture::awaitDone([&](auto done) { w.service()->startBackupCycle(done); });
        QVERIFY(w.service()->backupPending());
        QCOMPARE(w.service()->pendingBackupDelay(), 3'600'000);
        auto *screen = w.open();
        QVERIFY(screen->driveConnected());
        w.manage(screen, &DriveManageDialog::backupNowButton);
        QTRY_VERIFY_WITH_TIMEOUT(shownDialog<CloudBackupProgressDialog>(w.window), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(w.bars(), QStringList({"Backup cloud eseguito con successo!"}), 30000);
        QVERIFY(!shownDialog<CloudBackupProgressDialog>(w.window));
        QCOMPARE(w.drive.google.uploadCount(), 1);
        // A manual backup records its time but leaves the automatic one where it was.
        QCOMPARE(DriveBackupService::lastSuccessfulBackupTime(), w.drive.now.toMSecsSinceEpoch());
        // The delay is still the full hour the cycle computed, so the manual backup did not
        // reschedule the pending one.
        QVERIFY(w.service()->backupPending());
        QCOMPARE(w.service()->pendingBackupDelay(), 3'600'000);
    }

    // "ANNULLA" on the progress of a transfer that crawls: the dialog goes at once, the transfer ends, nothing is
    // said and nothing is left in the temporary folder; the database stays as it was.
    void cancellingATransfer_data()
    {
        QTest::addColumn<bool>("restore");
        QTest::newRow("backup") << false;
        QTest::newRow("restore") << true;
    }
    void cancellingATransfer()
    {
        QFETCH(bool, restore);
        const QByteArray backup = shopDatabase({"Anna Bianchi"});
        DriveSettingsWindow w;
        bool transferStarted = false;
        // One byte per second, so the transfer cannot finish while the test runs and the cancel
        // always comes mid-transfer.
        const QString folder = w.startCrawlingTransfer(backup, restore, 1000, &transferStarted);
        CloudProgressDialog *progress = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(progress = shownDialog<CloudProgressDialog>(w.window), 30000);
        QCOMPARE(progress->cancelButton()->text(), QStringLiteral("ANNULLA"));
        // The extra 50 ms after the first slow byte makes sure the cancel reaches a transfer
        // already under way, not one still being set up.
        QTRY_VERIFY_WITH_TIMEOUT(transferStarted, 30000);
        QTest::qWait(50);

        QTest::mouseClick(progress->cancelButton(), Qt::LeftButton);
        // Checked right after the click with no retry: the dialog must close at once, not when the
        // transfer notices the cancel.
        QVERIFY(!shownDialog<CloudProgressDialog>(w.window));
        // The upload's snapshot or the partial download must be removed once the transfer ends.
        QTRY_COMPARE_WITH_TIMEOUT(temporaryFiles(), QStringList(), 30000);
        // A short wait, so any late message from the cancelled transfer would show up before
        // bars() is checked.
        QTest::qWait(200);
        QVERIFY(w.bars().isEmpty());
        QCOMPARE(w.db().queryClientsPage(50, QString()).size(), 1);
        // A cancelled backup has still reached the upload endpoint once, while a restore uploads
        // nothing. In both cases the folder keeps only its one file and no successful backup time
        // is recorded.
        QCOMPARE(w.drive.google.uploadCount(), restore ? 0 : 1);
        QCOMPARE(w.drive.google.filesIn(folder).size(), 1);
        QCOMPARE(DriveBackupService::lastSuccessfulBackupTime(), 0);
    }

    // A transfer that crawls ends by itself, with the screen's message.
    void aTransferThatCrawlsEnds_data()
    {
        QTest::addColumn<bool>("restore");
        QTest::addColumn<QString>("message");
        QTest::newRow("backup") << false << "Errore durante l'esecuzione del backup cloud.";
        QTest::newRow("restore") << true << "Nessun file di backup trovato su Google Drive o errore di download.";
    }
    void aTransferThatCrawlsEnds()
    {
        QFETCH(bool, restore);
        QFETCH(QString, message);
        DriveTransferLimits limits;
        // The stall window is cut to 300 ms so that the 100 ms-per-byte answer below ends the
        // transfer with the screen's message well inside the timeout.
        limits.stallWindowMs = 300;
        DriveTransferLimits::set(limits);
        const QByteArray backup = shopDatabase({"Anna Bianchi"});
        DriveSettingsWindow w;
        w.startCrawlingTransfer(backup, restore, 100);
        QTRY_COMPARE_WITH_TIMEOUT(w.bars(), QStringList({message}), 30000);
        QVERIFY(!shownDialog<CloudProgressDialog>(w.window));
        // Checked with no retry: by the time the message shows, the temporary files must already
        // be gone.
        QCOMPARE(temporaryFiles(), QStringList());
        QCOMPARE(w.db().queryClientsPage(50, QString()).size(), 1);
    }

    void withoutAConnectionOnlyTheMessage_data()
    {
        QTest::addColumn<bool>("restore");
        QTest::newRow("backup") << false;
        QTest::newRow("restore") << true;
    }
    void withoutAConnectionOnlyTheMessage()
    {
        QFETCH(bool, restore);
        DriveSettingsWindow w;
        w.drive.storeSignedInToken();
        auto *screen = w.open();
        // The screen first loads while connected; the connection goes away only before the button
        // press.
        w.offline();
        w.manage(screen, restore ? &DriveManageDialog::restoreButton : &DriveManageDialog::backupNowButton);
        QTRY_COMPARE_WITH_TIMEOUT(
            w.bars(), QStringList({"Nessuna connessione a internet. Controlla la rete e riprova."}), 30000);
        QVERIFY(!shownDialog<CloudProgressDialog>(w.window));
        QVERIFY(!shownDialog<CloudRestoreConfirmDialog>(w.window));
        // Not one drive request reached the server, so the connectivity check comes before any
        // drive call.
        QVERIFY(w.drive.google.driveRequests.isEmpty());
    }

    void theProgressCannotBeDismissed()
    {
        DriveSettingsWindow w;
        auto *screen = w.open();
        // The dialog is opened directly, with no transfer behind it, to test only how it closes.
        CloudBackupProgressDialog progress(screen);
        progress.open();
        QTest::keyClick(&progress, Qt::Key_Escape);
        // Both Escape and close() are refused while it is open; close() returns false, and only
        // finish() hides it.
        QVERIFY(!progress.close());
        QVERIFY(progress.isVisible());
        progress.finish();
        QVERIFY(!progress.isVisible());
    }

    void restoreFailures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("no backup files on the drive")
            << "none"
            << "Nessun file di backup trovato su Google Drive o errore di download.";
        QTest::newRow("a backup that is no database")
            << "text"
            << "Errore durante il ripristino cloud: il file non è un database SQLite";
        QTest::newRow("a database with only settings")
            << "settings"
            << "Errore durante il ripristino cloud: il file non è un backup di Ribolta (manca la tabella clients)";
        QTest::newRow("a backup of a newer version")
            << "newer"
            << "Errore durante il ripristino cloud: il backup viene da una versione più recente di Ribolta "
               "(database versione 9, questa versione del programma legge fino alla 5): aggiorna il programma per "
               "ripristinarlo";
    }
    void restoreFailures()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        DriveSettingsWindow w;
        w.drive.storeSignedInToken();
        w.addClient("Mario Rossi");
        // Closed so that the file copied for the "newer" row holds all of its data.
        w.db().close();
        QByteArray content;
        // A scratch file beside the database, removed as soon as its bytes are read, so the
        // database's folder is unchanged.
        const QString made = w.database.filePath() + ".made";
        if (kind == "text") {
            content = "not a database at all";
        } else if (kind == "settings") {
            {
                SqliteConnection file(made);
                file.execute("CREATE TABLE settings (id INTEGER PRIMARY KEY, shopName TEXT NOT NULL)");
                file.execute("INSERT INTO settings VALUES (1, 'Officina')");
                // User version 5 makes the schema version acceptable, so the missing clients table
                // is the only reason the file is refused.
                file.setUserVersion(5);
            }
            content = fileBytes(made);
        } else if (kind == "newer") {
            QVERIFY(QFile::copy(w.database.filePath(), made)); // a file of the program, from a later version
            // A real program file with only its version raised above what this build reads.
            SqliteConnection(made).setUserVersion(9);
            content = fileBytes(made);
        }
        QFile::remove(made);
        const QString folder = w.drive.google.addFolder("Ribolta Backups");
        // A non-backup file in the folder. In the "none" row it is the only file, and in the other
        // rows the backup must be picked out beside it.
        w.drive.google.addFile("notes.txt", "text/plain", {folder}, "x");
        // An empty content means the "none" row, which adds no backup file at all.
        if (!content.isEmpty())
            w.drive.google.addFile("backup_2026-03-01_10:00.db", "application/octet-stream", {folder}, content);
        auto *screen = w.open();
        // open() used the database while loading, so it is closed again before its bytes are read
        // for the comparison at the end.
        w.db().close();
        const QByteArray before = fileBytes(w.database.filePath());

        w.manage(screen, &DriveManageDialog::restoreButton);
        CloudRestoreConfirmDialog *confirm = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(confirm = shownDialog<CloudRestoreConfirmDialog>(w.window), 30000);
        QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(w.bars(), QStringList({message}), 30000);
        QVERIFY(!shownDialog<CloudRestoreProgressDialog>(w.window));
        // The program goes on with its database, untouched, and the download is gone.
        QCOMPARE(fileBytes(w.database.filePath()), before);
        QCOMPARE(w.db().queryClientsPage(50, QString()).size(), 1);
        // The downloaded file must be deleted even though the restore failed.
        QVERIFY(!QFile::exists(DriveBackupActions::cloudRestoreFile()));
    }

    void cancellingChangesNothing_data()
    {
        QTest::addColumn<bool>("restore");
        QTest::newRow("restore") << true;
        QTest::newRow("disconnect") << false;
    }
    void cancellingChangesNothing()
    {
        QFETCH(bool, restore);
        DriveSettingsWindow w;
        w.drive.storeSignedInToken();
        auto *screen = w.open();
        // Both confirmations derive from WarningConfirmDialog, so one pointer and one
        // cancelButton() serve both rows.
        WarningConfirmDialog *confirm = nullptr;
        if (restore) {
            w.manage(screen, &DriveManageDialog::restoreButton);
            QTRY_VERIFY_WITH_TIMEOUT(confirm = shownDialog<CloudRestoreConfirmDialog>(w.window), 30000);
        } else {
            w.changeAccount(screen);
            // The disconnect confirmation opens at once, with no drive request, so no retry is
            // needed here.
            QVERIFY(confirm = shownDialog<DisconnectDriveDialog>(w.window));
        }
        QTest::mouseClick(confirm->cancelButton(), Qt::LeftButton);
        QVERIFY(!confirm->isVisible());
        QVERIFY(w.bars().isEmpty());
        QVERIFY(screen->driveConnected());
        // The token is still stored and no drive request was made, so cancelling did nothing on
        // either side.
        QVERIFY(DriveTestFixture::storedToken());
        QVERIFY(w.drive.google.driveRequests.isEmpty());
    }

    void disconnecting()
    {
        DriveSettingsWindow w;
        w.drive.storeSignedInToken();
        auto *screen = w.open();
        w.changeAccount(screen);
        auto *confirm = shownDialog<DisconnectDriveDialog>(w.window);
        QVERIFY(confirm);
        QCOMPARE(confirm->title(), QStringLiteral("⚠️ ATTENZIONE: Scollega Account"));
        QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(w.bars(), QStringList({"Account Google scollegato correttamente."}), 30000);
        QVERIFY(!screen->driveConnected());
        QCOMPARE(screen->driveBackupCard()->button()->label(), QStringLiteral("COLLEGA GOOGLE DRIVE"));
        // Disconnecting also deletes the stored token, so the next visit shows the screen as not
        // connected.
        QVERIFY(!DriveTestFixture::storedToken());
    }

    void restoreOfAValidBackupEndsTheProgram_data()
    {
        QTest::addColumn<bool>("strayLog");
        QTest::newRow("the download alone") << false;
        // Files of the same names as the download's side files, left in the temporary folder by someone else: the
        // download is the whole backup, and they are no part of it.
        QTest::newRow("a stray -wal and -shm beside the download") << true;
    }
    // The restore ends the program, so it runs in a child copy of this executable and the test
    // looks only at the exit status and the files it leaves.
    void restoreOfAValidBackupEndsTheProgram()
    {
        QFETCH(bool, strayLog);
        QTemporaryDir live;
        QTemporaryDir out;
        const QString backup = QDir(out.path()).filePath("backup.db");
        {
            QFile file(backup);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(shopDatabase({"Mario Rossi", "Anna Bianchi"}));
        }
        if (strayLog) {
            // A write-ahead log written on a copy of this very backup: taken in, it would add a customer.
            const QString copy = QDir(out.path()).filePath("copy.db");
            QVERIFY(QFile::copy(backup, copy));
            SqliteConnection writer(copy);
            writer.rawQuery("PRAGMA journal_mode=WAL");
            writer.rawQuery("PRAGMA wal_autocheckpoint=0");
            writer.execute("INSERT INTO clients (id, name, phone) VALUES ('c9', 'Intruso', '333')");
            for (const char *side : {"-wal", "-shm"})
                QVERIFY(QFile::copy(copy + side, DriveBackupActions::cloudRestoreFile() + side));
        }
        {
            QFile file(QDir(live.path()).filePath("ribolta.db"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The live folder starts with an empty shop database, which the restore must replace.
            file.write(shopDatabase({}));
        }
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        // The arguments are the flag, the live data folder and the backup file, four in all with
        // the program name, as main() checks.
        child.start(QCoreApplication::applicationFilePath(), {"--cloud-restore-child", live.path(), backup});
        QVERIFY(child.waitForFinished(60000));
        // An exit code of 0 means the program ended after the restore; 2 means it still ran after
        // 30 s, and 3 means no confirmation was asked.
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        const QString restored = QDir(live.path()).filePath("ribolta.db");
        // The restored file equals the backup byte for byte, so neither the live log's customer
        // nor the stray log got into it.
        QCOMPARE(fileBytes(restored), fileBytes(backup));
        QVERIFY(!QFile::exists(restored + "-wal"));
        QVERIFY(!QFile::exists(restored + "-shm"));
        // The download is gone once the restore is done.
        QVERIFY(!QFile::exists(DriveBackupActions::cloudRestoreFile()));
    }
};

namespace {

// Run as a child process: the settings page restores the newest backup of the drive into the database of the
// folder, whose write-ahead log holds a change and whose side files another connection keeps on disk, and the
// program ends with 0. Exit code 2: the program still runs after the restore; 3: no confirmation was asked.
int runCloudRestoreChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    registerSecureStoragePlugin(PlatformRegistry::instance());
    DriveSettingsWindow w;
    // The helper's current database is closed and the data folder is moved to argv[2], so
    // database() opens the live file there.
    DatabaseHelper::instance().close();
    DatabaseHelper::setDataFolderOverride(QString::fromLocal8Bit(argv[2]));
    SqliteConnection &db = DatabaseHelper::instance().database();
    // WAL mode with no automatic checkpoint keeps the inserted customer only in the live -wal.
    db.rawQuery("PRAGMA journal_mode=WAL");
    db.rawQuery("PRAGMA wal_autocheckpoint=0");
    db.execute("INSERT INTO clients (id, name, phone) VALUES ('c2', 'Luigi Verdi', '333')");
    // Never deleted, so this connection stays open until the process ends and the -wal and -shm
    // files stay on disk when the program's own connection closes.
    auto *other = new SqliteConnection(db.path());
    // A query on the connection so that it really reads the file.
    other->scalar("SELECT COUNT(*) FROM clients");

    w.drive.storeSignedInToken();
    const QString folder = w.drive.google.addFolder("Ribolta Backups");
    w.drive.google.addFile(
        "backup_2026-03-01_10:00.db", "application/octet-stream", {folder}, fileBytes(QString::fromLocal8Bit(argv[3])));
    auto *screen = new SettingsScreen;
    w.navigator->push(screen);
    // Runs once the event loop is going, because the restore and its dialogs need the loop that
    // app.exec() starts.
    QTimer::singleShot(0, screen, [&] {
        screen->driveBackupActions()->restoreFromCloud();
        // qWaitFor keeps processing events while it polls; if no confirmation appears within 30 s,
        // the child exits with 3.
        if (!QTest::qWaitFor([&] { return shownDialog<CloudRestoreConfirmDialog>(w.window) != nullptr; }, 30000)) {
            QCoreApplication::exit(3);
            return;
        }
        shownDialog<CloudRestoreConfirmDialog>(w.window)->confirmButton()->click();
        // Exit 2 only if the restore has not ended the program within 30 s of the confirmation.
        QTimer::singleShot(30000, [] { QCoreApplication::exit(2); });
    });
    return app.exec();
}

} // namespace

int main(int argc, char **argv)
{
    // Exactly four arguments with the flag first select the child mode; any other command line
    // runs the test suite.
    if (argc == 4 && qstrcmp(argv[1], "--cloud-restore-child") == 0)
        return runCloudRestoreChild(argc, argv);
    QApplication app(argc, argv);
    TestDriveSettings test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_drive_settings.moc"
