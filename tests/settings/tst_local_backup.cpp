/*
 * Qt tests for exporting the database to a file (LocalBackup) and replacing it from a backup
 * (DatabaseRestore). They check export target names and refusals, that exports include changes
 * still in the write-ahead log, that an interrupted copy leaves the old file whole, and that
 * unsound, foreign or newer backups are refused with the live database untouched. They also check
 * restoring files of older schema versions, restoring with the backup's own -wal, and reopening
 * the old database when the restore fails after closing it. makeBackup exports through the program
 * and then empties the clients table, so that a restore shows up as those customers coming back;
 * restoreError turns the exception thrown by a restore into text.
 */
#include "backup_copy.h"
#include "database_restore.h"
#include "local_backup.h"
#include "test_support.h"
#include "uuid.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

// Gives an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A failing QVERIFY here returns only from this helper; the failure is still recorded, but the
    // calling test goes on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void addClient(const QString &name)
{
    // Every row gets a fresh UUID, so the same name can be added twice; the optional text columns
    // are given as empty strings.
    DatabaseHelper::instance().insertClientRow(
        {{"id", newUuid()}, {"name", name}, {"phone", "333"}, {"email", ""}, {"address", ""}, {"taxCode", ""}});
}

QStringList clientNames(SqliteConnection &db)
{
    QStringList names;
    // Sorted by name, so comparisons do not depend on the order of insertion.
    for (const ColumnMap &row : db.rawQuery("SELECT name FROM clients ORDER BY name"))
        names << row.value("name").toString();
    return names;
}

QStringList clientNames()
{
    return clientNames(DatabaseHelper::instance().database());
}

// The live database in write-ahead-log mode with automatic checkpoints off: committed changes stay in the "-wal"
// file until a checkpoint copies them into the main file.
void useWriteAheadLog(TestDatabase &database)
{
    database.db().rawQuery("PRAGMA journal_mode=WAL");
    database.db().rawQuery("PRAGMA wal_autocheckpoint=0");
}

// Another connection to the live file, as another program would hold it: while it is open, closing the program's
// connection leaves the "-wal" and "-shm" files on disk.
SqliteConnection *holdSideFiles(TestDatabase &database)
{
    // The caller owns the returned connection; the query makes it actually read the live file.
    auto *other = new SqliteConnection(database.filePath());
    other->scalar("SELECT COUNT(*) FROM clients");
    return other;
}

// A backup of the live database holding the given customers, written through the export.
QString makeBackup(TestDatabase &database, const QString &folder, const QStringList &clients)
{
    for (const QString &name : clients)
        addClient(name);
    const QString path = QDir(folder).filePath("backup.db");
    LocalBackup::exportDatabaseTo(path);
    // The customers are removed from the live database after the export, so a later restore shows
    // up as their names coming back.
    database.db().execute("DELETE FROM clients");
    return path;
}

QString restoreError(const QString &path)
{
    // Returns the exception's text, or an empty string if the restore succeeded.
    try {
        DatabaseRestore::replaceDatabaseWith(path);
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    }
    return QString();
}

// A file the program wrote at the given schema version: a backup of today's database with what the upgrade steps
// of the later versions add taken away again, and the version number set.
void writeProgramFile(const QString &path, int version)
{
    LocalBackup::exportDatabaseTo(path);
    SqliteConnection file(path);
    // The indexes are the program's own and come back at the next open; one of them reads deliveryDate.
    for (const ColumnMap &row :
        file.rawQuery("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"))
        file.execute("DROP INDEX " + row.value("name").toString());
    // The steps add up: for version 3, the first two blocks run, which drops notifications,
    // appointment and the three users columns, while quotes keeps paymentMethod and deliveryDate
    // and settings keeps logoPath.
    if (version < 5) {
        file.execute("DROP TABLE notifications");
        file.execute("DROP TABLE appointment");
    }
    if (version < 4) {
        for (const char *column : {"name", "surname", "role"})
            file.execute(QStringLiteral("ALTER TABLE users DROP COLUMN ") + column);
    }
    if (version < 3) {
        file.execute("ALTER TABLE quotes DROP COLUMN paymentMethod");
        file.execute("ALTER TABLE quotes DROP COLUMN deliveryDate");
    }
    if (version < 2)
        file.execute("ALTER TABLE settings DROP COLUMN logoPath");
    // The version number is set last, after the schema already matches it.
    file.setUserVersion(version);
}

// Copies a file as the user would pick it, or fails the test.
void copyAs(const QString &from, const QString &to)
{
    // The message gives both paths when the copy fails.
    QVERIFY2(QFile::copy(from, to), qPrintable(from + " -> " + to));
}

#ifdef Q_OS_UNIX
// While it lives, no file that this process writes may grow past the given size: a write past it fails as on a
// full disk, with "File too large" (the signal that would end the process is ignored meanwhile).
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // The current limits are saved and SIGXFSZ is ignored, so that a write past the limit
        // fails with EFBIG instead of ending the test process.
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        // Only the soft limit is lowered and the hard limit is kept, so the destructor can raise
        // it back.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    // Not copyable: a copy would restore the saved limit and handler a second time.
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_saved {};
    void (*m_handler)(int) = nullptr;
};

// Customers with long addresses, about `megabytes` of them, in one transaction.
void addBulkyClients(TestDatabase &database, int megabytes)
{
    database.db().transaction([&] {
        // 512 rows per megabyte, each with a 2000-character address, make about 1 MB of addresses
        // per unit, so 3 gives 1536 rows. Each row's address is filled with a different letter.
        for (int i = 0; i < megabytes * 512; ++i)
            database.helper().insertClientRow({{"id", newUuid()}, {"name", QStringLiteral("Cliente %1").arg(i)},
                {"phone", "333"}, {"address", QString(2000, QLatin1Char('a' + i % 26))}});
    });
}
#endif

} // namespace

class TestLocalBackup : public QObject
{
    Q_OBJECT

private slots:
    // Sets up the test environment once, before any test runs.
    void initTestCase() { initTestEnvironment(); }

    void defaultExportNameHasNoForbiddenCharacter()
    {
        // Hours and minutes are joined by a hyphen and the seconds are dropped, so the name
        // carries none of the characters checked below.
        const QString name = LocalBackup::defaultExportName(QDateTime(QDate(2026, 3, 5), QTime(9, 7, 41)));
        QCOMPARE(name, QStringLiteral("backup_2026-03-05_09-07.db"));
        for (const QChar c : QStringLiteral("<>:/\\|?*\""))
            QVERIFY2(!name.contains(c), qPrintable(QString(c)));
        QCOMPARE(LocalBackup::defaultExportName(QDateTime(QDate(2026, 12, 31), QTime(23, 59))),
            QStringLiteral("backup_2026-12-31_23-59.db"));
    }

    void exportTarget_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written"); // empty: refused
        QTest::newRow("default name") << "backup_2026-03-05_09-07.db"
                                      << "backup_2026-03-05_09-07.db";
        QTest::newRow("name typed without .db") << "copia"
                                                << "copia.db";
        // The ".db" check is case-sensitive, so "copia.DB" gets a second extension instead of
        // being taken as it is.
        QTest::newRow("capital extension") << "copia.DB"
                                           << "copia.DB.db";
        QTest::newRow("the database itself") << "ribolta.db" << QString();
        // Refused because adding ".db" to it would name the live database.
        QTest::newRow("the database without .db") << "ribolta" << QString();
        // With ".db" added these can no longer name the side files.
        QTest::newRow("its write-ahead log") << "ribolta.db-wal"
                                             << "ribolta.db-wal.db";
        QTest::newRow("its shared memory") << "ribolta.db-shm"
                                           << "ribolta.db-shm.db";
    }
    void exportTarget()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        TestDatabase database;
        const QString databasePath = database.db().path();
        const QString chosenPath = QDir(database.folder()).filePath(chosen);
        try {
            // A refused target throws std::runtime_error, and its message must say that the
            // database is in use.
            const QString target = LocalBackup::exportTarget(chosenPath, databasePath);
            QVERIFY2(!written.isEmpty(), qPrintable(target));
            QCOMPARE(target, QDir(database.folder()).filePath(written));
        } catch (const std::runtime_error &error) {
            QVERIFY2(written.isEmpty(), error.what());
            QVERIFY(QString::fromUtf8(error.what()).contains("database in uso"));
        }
    }

    void exportRefusesTheDatabaseThroughAnotherSpelling()
    {
        TestDatabase database;
        // The path still has its "." and ".." parts, and the subfolder is created so that the
        // spelling names a real path; it must still be seen as the live database.
        const QString other = QDir(database.folder()).filePath("./sotto/../ribolta.db");
        QVERIFY(QDir(database.folder()).mkdir("sotto"));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, LocalBackup::exportTarget(other, database.db().path()));
    }

    void exportHoldsChangesStillInTheWriteAheadLog()
    {
        TestDatabase database;
        useWriteAheadLog(database);
        addClient("Mario Rossi");
        // A non-empty -wal shows that the new customer is still only in the log when the export
        // starts.
        QVERIFY(QFileInfo(database.filePath() + "-wal").size() > 0);
        QTemporaryDir out;
        const QString target = QDir(out.path()).filePath("copia.db");
        LocalBackup::exportDatabaseTo(target);

        // The copy opened alone, with no side file next to it.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList {"copia.db"});
        SqliteConnection copy(target, SqliteConnection::OpenMode::ReadOnlySnapshot);
        QCOMPARE(clientNames(copy), QStringList {"Mario Rossi"});
        // Afterwards the live main file matches the copy byte for byte, so the export leaves the
        // logged change in the main file as well.
        QCOMPARE(fileBytes(target), fileBytes(database.filePath()));
        // The connection stays open and usable.
        QVERIFY(database.helper().isOpen());
        addClient("Anna Bianchi");
        QCOMPARE(clientNames(), (QStringList {"Anna Bianchi", "Mario Rossi"}));
    }

    void exportReplacesAnOlderCopyWhole()
    {
        TestDatabase database;
        QTemporaryDir out;
        const QString target = QDir(out.path()).filePath("copia.db");
        // 5 MiB of 'x', more than the database, so any tail left from the old file would show in
        // the comparison.
        writeFile(target, QByteArray(5 << 20, 'x')); // larger than the database: nothing of it may stay
        addClient("Mario Rossi");
        LocalBackup::exportDatabaseTo(target);
        QCOMPARE(fileBytes(target), fileBytes(database.filePath()));
        // Only the target is in the folder, with no temporary file beside it.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList {"copia.db"});
    }

    void exportIntoAMissingFolderFailsAndLeavesNothing()
    {
        TestDatabase database;
        QTemporaryDir out;
        // The subfolder does not exist, so the export must fail without creating it or any file.
        const QString target = QDir(out.path()).filePath("manca/copia.db");
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, LocalBackup::exportDatabaseTo(target));
        QVERIFY(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    }

    void importTakesOnlySmallLetterDbNames_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("taken");
        // Only a file name that ends in lowercase ".db" is taken; upper or mixed case and other
        // extensions are not.
        QTest::newRow("backup.db") << "/tmp/backup.db" << true;
        QTest::newRow("BACKUP.DB") << "/tmp/BACKUP.DB" << false;
        QTest::newRow("backup.Db") << "/tmp/backup.Db" << false;
        QTest::newRow("backup.db.txt") << "/tmp/backup.db.txt" << false;
        QTest::newRow("backup") << "/tmp/backup" << false;
    }
    void importTakesOnlySmallLetterDbNames()
    {
        QFETCH(QString, path);
        QTEST(LocalBackup::isBackupFileName(path), "taken");
    }

    void unsoundBackupChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("content"); // "-" for a file that does not exist
        QTest::addColumn<QString>("reason");
        QTest::newRow("a text file") << QByteArray("Preventivi da fare:\nPanda, tagliando\n")
                                     << "il file non è un database SQLite";
        // An empty file opens as a database with no tables, so it is refused for lacking clients
        // rather than as a non-database.
        QTest::newRow("an empty file") << QByteArray()
                                       << "il file non è un backup di Ribolta (manca la tabella clients)";
        QTest::newRow("a missing file") << QByteArray("-") << "non esiste";
        QTest::newRow("another program's database")
            << QByteArray("other") << "il file non è un backup di Ribolta (manca la tabella clients)";
        QTest::newRow("a damaged database") << QByteArray("damaged") << "il database è danneggiato";
    }
    void unsoundBackupChangesNothing()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        TestDatabase database;
        QTemporaryDir out;
        const QString backup = QDir(out.path()).filePath("x.db");
        if (content == "other") {
            SqliteConnection other(backup);
            // A valid SQLite file whose only table is unrelated to the program.
            other.execute("CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT)");
        } else if (content == "damaged") {
            const QString sound = makeBackup(database, out.path(), {"Mario Rossi"});
            QByteArray bytes = fileBytes(sound);
            // Every page after the first overwritten: the header still reads, the tables do not.
            for (qsizetype i = 4096; i < bytes.size(); ++i)
                bytes[i] = char(0x5a);
            writeFile(backup, bytes);
        } else if (content != "-") {
            writeFile(backup, content);
        }
        // Added after the backup was made, so the live database differs from the backup and any
        // change would show.
        addClient("Anna Bianchi");
        const QByteArray before = fileBytes(database.filePath());

        const QString error = restoreError(backup);
        QVERIFY2(error.contains(reason), qPrintable(error));
        QCOMPARE(fileBytes(database.filePath()), before);
        QVERIFY(database.helper().isOpen());
        QCOMPARE(clientNames(), QStringList {"Anna Bianchi"});
        // No copy was left beside the database.
        QCOMPARE(QDir(database.folder()).entryList(QDir::Files), QStringList {"ribolta.db"});
    }

    void theSchemaDescriptionIsTheProgramsOwn()
    {
        TestDatabase database;
        QMap<QString, QStringList> made;
        for (const ColumnMap &row : database.db().rawQuery(
                 "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'")) {
            const QString table = row.value("name").toString();
            for (const ColumnMap &column : database.db().rawQuery("SELECT name FROM pragma_table_info(?)", {table}))
                made[table] << column.value("name").toString();
        }
        // The live schema must have 16 tables, which guards against a table being lost from both
        // sides at once.
        QCOMPARE(made.size(), 16);
        QMap<QString, QStringList> described = DatabaseHelper::schemaOfVersion(DatabaseHelper::kSchemaVersion);
        // Both sides are sorted, because columns added by later upgrades may come in a different
        // order from the description.
        for (QStringList &columns : made)
            columns.sort();
        for (QStringList &columns : described)
            columns.sort();
        QCOMPARE(described, made);
    }

    void restoreRefusesWhatIsNotABackupOfTheProgram_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        // Here the whole message is compared, not just a part of it.
        QTest::newRow("only a settings table") << "settings only"
                                               << "il file non è un backup di Ribolta (manca la tabella clients)";
        QTest::newRow("quotes without a column")
            << "no quotes.notes"
            << "il file non è un backup di Ribolta (manca la colonna notes della tabella quotes)";
        QTest::newRow("version 3 without the payment method")
            << "v3 without paymentMethod"
            << "il file non è un backup di Ribolta (manca la colonna paymentMethod della tabella quotes)";
        QTest::newRow("version 4 without the account roles")
            << "v4 without role"
            << "il file non è un backup di Ribolta (manca la colonna role della tabella users)";
        QTest::newRow("no version number")
            << "version 0"
            << "il file non è un backup di Ribolta (manca il numero di versione del database)";
        QTest::newRow("version 9")
            << "version 9"
            << "il backup viene da una versione più recente di Ribolta (database versione 9, questa versione del "
               "programma legge fino alla 5): aggiorna il programma per ripristinarlo";
        QTest::newRow("another program's database of version 9")
            << "foreign version 9"
            << "il file non è un backup di Ribolta (manca la tabella clients)";
    }
    void restoreRefusesWhatIsNotABackupOfTheProgram()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        TestDatabase database;
        addClient("Anna Bianchi");
        QTemporaryDir out;
        const QString backup = QDir(out.path()).filePath("backup.db");
        if (kind == "settings only") {
            SqliteConnection file(backup);
            file.execute("CREATE TABLE settings (id INTEGER PRIMARY KEY, shopName TEXT NOT NULL)");
            file.execute("INSERT INTO settings VALUES (1, 'Officina')");
            file.setUserVersion(5);
        } else if (kind == "foreign version 9") {
            SqliteConnection file(backup);
            file.execute("CREATE TABLE settings (id INTEGER PRIMARY KEY, shopName TEXT NOT NULL)");
            file.setUserVersion(9);
        } else {
            // The v3 and v4 rows start from a file of that version; every other row starts from
            // version 5 and then removes a column or sets the version.
            const int version = kind.startsWith("v3") ? 3 : kind.startsWith("v4") ? 4 : 5;
            writeProgramFile(backup, version);
            SqliteConnection file(backup);
            if (kind == "no quotes.notes")
                file.execute("ALTER TABLE quotes DROP COLUMN notes");
            else if (kind == "v3 without paymentMethod")
                file.execute("ALTER TABLE quotes DROP COLUMN paymentMethod");
            else if (kind == "v4 without role")
                file.execute("ALTER TABLE users DROP COLUMN role");
            else if (kind == "version 0")
                file.setUserVersion(0);
            else if (kind == "version 9")
                file.setUserVersion(9);
        }
        const QByteArray before = fileBytes(database.filePath());

        QCOMPARE(restoreError(backup), reason);
        QCOMPARE(fileBytes(database.filePath()), before);
        QVERIFY(database.helper().isOpen());
        QCOMPARE(clientNames(), QStringList {"Anna Bianchi"});
        QCOMPARE(QDir(database.folder()).entryList(QDir::Files), QStringList {"ribolta.db"});
    }

    void restoresAFileOfAnOlderVersion_data()
    {
        QTest::addColumn<int>("version");
        // One row for each schema version from 1 up to kSchemaVersion's row at 5.
        for (int version = 1; version <= 5; ++version)
            QTest::addRow("version %d", version) << version;
    }
    void restoresAFileOfAnOlderVersion()
    {
        QFETCH(int, version);
        TestDatabase database;
        addClient("Mario Rossi");
        QTemporaryDir out;
        const QString backup = QDir(out.path()).filePath("backup.db");
        writeProgramFile(backup, version);
        database.db().execute("DELETE FROM clients");

        DatabaseRestore::replaceDatabaseWith(backup);
        // Straight after the restore, the live file is the old-version backup unchanged; the
        // upgrade happens only when it is next opened.
        QCOMPARE(fileBytes(database.filePath()), fileBytes(backup));
        // The next open brings the file up to date, and the program works on it.
        QCOMPARE(clientNames(), QStringList {"Mario Rossi"});
        QCOMPARE(database.db().userVersion(), DatabaseHelper::kSchemaVersion);
        // The upgraded file passes the same check that a backup must pass before it is restored.
        DatabaseHelper::checkRestorableDatabase(database.filePath());
        // A file of any version comes back with the default shop name and one user, so settings
        // and users can be read after the upgrade.
        QCOMPARE(database.helper().querySettings().shopName, QStringLiteral("La Mia Officina"));
        QCOMPARE(database.helper().queryUsers().size(), 1);
    }

    void restoreTakesWhatTheBackupsWriteAheadLogHolds()
    {
        TestDatabase database;
        QTemporaryDir made;
        const QString original = makeBackup(database, made.path(), {"Mario Rossi"});
        QTemporaryDir picked;
        const QString backup = QDir(picked.path()).filePath("backup.db");
        {
            // The backup as a program left it: 50 customers and a new shop name still only in its "-wal".
            SqliteConnection writer(original);
            writer.rawQuery("PRAGMA journal_mode=WAL");
            writer.rawQuery("PRAGMA wal_autocheckpoint=0");
            writer.transaction([&] {
                for (int i = 0; i < 50; ++i)
                    writer.execute("INSERT INTO clients (id, name, phone) VALUES (?, ?, '333')",
                        {newUuid(), QStringLiteral("Cliente %1").arg(i, 2, 10, QLatin1Char('0'))});
                writer.execute("UPDATE settings SET shopName = 'Officina Nuova' WHERE id = 1");
            });
            // Copied while writer is still open, so its -wal is copied as it is.
            copyAs(original, backup);
            copyAs(original + "-wal", backup + "-wal");
        }
        {
            SqliteConnection alone(backup, SqliteConnection::OpenMode::ReadOnlySnapshot);
            // Read alone, the main file holds only the first customer: the 50 new ones and the new
            // name are only in the log.
            QCOMPARE(clientNames(alone), QStringList {"Mario Rossi"});
        }
        const QByteArray backupBytes = fileBytes(backup);
        const QByteArray logBytes = fileBytes(backup + "-wal");

        DatabaseRestore::replaceDatabaseWith(backup);
        // The one customer from the main file and the 50 from the log: 51.
        QCOMPARE(clientNames().size(), 51);
        QCOMPARE(database.helper().querySettings().shopName, QStringLiteral("Officina Nuova"));
        // The picked files and their folder stay as they were.
        QCOMPARE(QDir(picked.path()).entryList(QDir::Files), (QStringList {"backup.db", "backup.db-wal"}));
        QCOMPARE(fileBytes(backup), backupBytes);
        QCOMPARE(fileBytes(backup + "-wal"), logBytes);
    }

    void aWriteAheadLogThatCannotBeReadRefusesTheBackup()
    {
        TestDatabase database;
        QTemporaryDir out;
        const QString backup = makeBackup(database, out.path(), {"Mario Rossi"});
        // A folder where the backup's -wal would be makes the log unreadable, and the restore must
        // refuse with its path.
        QVERIFY(QDir(out.path()).mkdir("backup.db-wal"));
        addClient("Anna Bianchi");
        const QByteArray before = fileBytes(database.filePath());

        const QString error = restoreError(backup);
        QVERIFY2(error.startsWith("impossibile leggere " + backup + "-wal"), qPrintable(error));
        QCOMPARE(fileBytes(database.filePath()), before);
        QCOMPARE(clientNames(), QStringList {"Anna Bianchi"});
    }

    void restoreOfTheLiveFileKeepsWhatItsLogHolds()
    {
        TestDatabase database;
        useWriteAheadLog(database);
        addClient("Mario Rossi");
        QVERIFY(QFileInfo(database.filePath() + "-wal").size() > 0);

        // The live file is its own backup: what its log holds must survive, and the restore leaves
        // the helper closed until the next open.
        DatabaseRestore::replaceDatabaseWith(database.filePath());
        QVERIFY(!database.helper().isOpen());
        QCOMPARE(clientNames(), QStringList {"Mario Rossi"});
    }

#ifdef Q_OS_UNIX
    void aCopyThatFailsMidwayLeavesTheOldTargetWhole_data()
    {
        QTest::addColumn<bool>("restore");
        QTest::newRow("export") << false;
        QTest::newRow("restore") << true;
    }
    void aCopyThatFailsMidwayLeavesTheOldTargetWhole()
    {
        QFETCH(bool, restore);
        TestDatabase database;
        QTemporaryDir out;
        const QString backup = QDir(out.path()).filePath("backup.db");
        // About 3 MB of customers, which is more than the limit set below.
        addBulkyClients(database, 3);
        QString target = backup;
        if (restore) {
            // A large backup, a small database to replace.
            LocalBackup::exportDatabaseTo(backup);
            database.db().execute("DELETE FROM clients");
            database.db().execute("VACUUM");
            addClient("Anna Bianchi");
            target = database.filePath();
        } else {
            // For an export, the old target is 100 KiB of 'o', which must survive the failed copy.
            writeFile(backup, QByteArray(100 << 10, 'o'));
        }
        // Not a whole number of the copy's blocks: the write that reaches it is cut short.
        constexpr qint64 kLimit = 3 << 19;
        // The old target itself must fit under the limit, so that only the new, larger copy hits
        // it.
        QVERIFY(QFileInfo(target).size() < kLimit);
        const QByteArray before = fileBytes(target);
        const QStringList filesBefore = QDir(QFileInfo(target).path()).entryList(QDir::Files);

        QString error;
        {
            // Scoped so that the limit is lifted before the files are read back and compared.
            const FileSizeLimit limit(kLimit);
            try {
                if (restore)
                    DatabaseRestore::replaceDatabaseWith(backup);
                else
                    LocalBackup::exportDatabaseTo(backup);
            } catch (const std::exception &e) {
                error = QString::fromUtf8(e.what());
            }
        }
        // The copy stopped past the start, for the reason the system gave, and the old target is as it was.
        QVERIFY2(error.endsWith(QStringLiteral("(%1)").arg(QString::fromLocal8Bit(std::strerror(EFBIG)))),
            qPrintable(error));
        QCOMPARE(fileBytes(target), before);
        // No partial copy is left in the target's folder.
        QCOMPARE(QDir(QFileInfo(target).path()).entryList(QDir::Files), filesBefore);
        if (restore) {
            QVERIFY(database.helper().isOpen());
            QCOMPARE(clientNames(), QStringList {"Anna Bianchi"});
        }
    }
#endif

    void checkLeavesTheBackupAndItsFolderAsTheyAre()
    {
        TestDatabase database;
        useWriteAheadLog(database);
        QTemporaryDir out;
        const QString backup = makeBackup(database, out.path(), {"Mario Rossi"});
        const QByteArray before = fileBytes(backup);
        // Checking a backup made from a WAL-mode database must not create -wal or -shm beside it
        // or change its bytes.
        DatabaseHelper::checkRestorableDatabase(backup);
        QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList {"backup.db"});
        QCOMPARE(fileBytes(backup), before);
    }

    void restoreReplacesTheFileByteForByte()
    {
        TestDatabase database;
        useWriteAheadLog(database);
        QTemporaryDir out;
        const QString backup = makeBackup(database, out.path(), {"Mario Rossi"});
        addClient("Luigi Verdi");
        // A second connection keeps the -wal and -shm on disk through the restore.
        std::unique_ptr<SqliteConnection> other(holdSideFiles(database));

        DatabaseRestore::replaceDatabaseWith(backup);
        QVERIFY(!database.helper().isOpen());
        QCOMPARE(fileBytes(database.filePath()), fileBytes(backup));
        // The side files are removed even though another connection still has them open.
        QVERIFY(!QFile::exists(database.filePath() + "-wal"));
        QVERIFY(!QFile::exists(database.filePath() + "-shm"));
        QCOMPARE(QDir(database.folder()).entryList(QDir::Files), QStringList {"ribolta.db"});
        // The other connection is released before clientNames() reopens the restored database.
        other.reset();
        QCOMPARE(clientNames(), QStringList {"Mario Rossi"});
    }

    void failureAfterTheCloseReopensTheOldDatabase()
    {
        TestDatabase database;
        QTemporaryDir out;
        const QString backup = makeBackup(database, out.path(), {"Mario Rossi"});
        addClient("Luigi Verdi");
        const QByteArray before = fileBytes(database.filePath());
        // A folder where the shared-memory file would be: it cannot be deleted, after the connection is closed.
        QVERIFY(QDir(database.folder()).mkpath("ribolta.db-shm/dentro"));

        const QString error = restoreError(backup);
        QVERIFY2(error.contains("impossibile eliminare"), qPrintable(error));
        // The helper has the old database open again, and the rest of the checks read it through
        // that connection.
        QVERIFY2(database.helper().isOpen(), qPrintable(error));
        QCOMPARE(fileBytes(database.filePath()), before);
        QCOMPARE(clientNames(), QStringList {"Luigi Verdi"});
        // entryList lists files only, so the directory left in place of -shm does not count here.
        QCOMPARE(QDir(database.folder()).entryList(QDir::Files), QStringList {"ribolta.db"});
    }
};

// QTEST_MAIN provides main(), which creates the QApplication and runs every private slot of
// TestLocalBackup.
QTEST_MAIN(TestLocalBackup)

#include "tst_local_backup.moc"
