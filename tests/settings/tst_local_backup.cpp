#include "backup_copy.h"
#include "database_restore.h"
#include "local_backup.h"
#include "test_support.h"
#include "uuid.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QtTest>

#include <stdexcept>

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void addClient(const QString &name)
{
    DatabaseHelper::instance().insertClientRow(
        {{"id", newUuid()}, {"name", name}, {"phone", "333"}, {"email", ""}, {"address", ""}, {"taxCode", ""}});
}

QStringList clientNames(SqliteConnection &db)
{
    QStringList names;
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
    database.db().execute("DELETE FROM clients");
    return path;
}

QString restoreError(const QString &path)
{
    try {
        DatabaseRestore::replaceDatabaseWith(path);
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    }
    return QString();
}

} // namespace

class TestLocalBackup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initTestEnvironment(); }

    void defaultExportNameHasNoForbiddenCharacter()
    {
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
        QTest::newRow("capital extension") << "copia.DB"
                                           << "copia.DB.db";
        QTest::newRow("the database itself") << "ribolta.db" << QString();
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
        const QString other = QDir(database.folder()).filePath("./sotto/../ribolta.db");
        QVERIFY(QDir(database.folder()).mkdir("sotto"));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, LocalBackup::exportTarget(other, database.db().path()));
    }

    void exportHoldsChangesStillInTheWriteAheadLog()
    {
        TestDatabase database;
        useWriteAheadLog(database);
        addClient("Mario Rossi");
        QVERIFY(QFileInfo(database.filePath() + "-wal").size() > 0);
        QTemporaryDir out;
        const QString target = QDir(out.path()).filePath("copia.db");
        LocalBackup::exportDatabaseTo(target);

        // The copy opened alone, with no side file next to it.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList {"copia.db"});
        SqliteConnection copy(target, SqliteConnection::OpenMode::ReadOnlySnapshot);
        QCOMPARE(clientNames(copy), QStringList {"Mario Rossi"});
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
        writeFile(target, QByteArray(5 << 20, 'x')); // larger than the database: nothing of it may stay
        addClient("Mario Rossi");
        LocalBackup::exportDatabaseTo(target);
        QCOMPARE(fileBytes(target), fileBytes(database.filePath()));
        QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList {"copia.db"});
    }

    void exportIntoAMissingFolderFailsAndLeavesNothing()
    {
        TestDatabase database;
        QTemporaryDir out;
        const QString target = QDir(out.path()).filePath("manca/copia.db");
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, LocalBackup::exportDatabaseTo(target));
        QVERIFY(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    }

    void importTakesOnlySmallLetterDbNames_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("taken");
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
        QTest::newRow("an empty file") << QByteArray() << "manca la tabella delle impostazioni";
        QTest::newRow("a missing file") << QByteArray("-") << "non esiste";
        QTest::newRow("another program's database") << QByteArray("other") << "manca la tabella delle impostazioni";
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

    void checkLeavesTheBackupAndItsFolderAsTheyAre()
    {
        TestDatabase database;
        useWriteAheadLog(database);
        QTemporaryDir out;
        const QString backup = makeBackup(database, out.path(), {"Mario Rossi"});
        const QByteArray before = fileBytes(backup);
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
        std::unique_ptr<SqliteConnection> other(holdSideFiles(database));

        DatabaseRestore::replaceDatabaseWith(backup);
        QVERIFY(!database.helper().isOpen());
        QCOMPARE(fileBytes(database.filePath()), fileBytes(backup));
        QVERIFY(!QFile::exists(database.filePath() + "-wal"));
        QVERIFY(!QFile::exists(database.filePath() + "-shm"));
        QCOMPARE(QDir(database.folder()).entryList(QDir::Files), QStringList {"ribolta.db"});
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
        QVERIFY2(database.helper().isOpen(), qPrintable(error));
        QCOMPARE(fileBytes(database.filePath()), before);
        QCOMPARE(clientNames(), QStringList {"Luigi Verdi"});
        QCOMPARE(QDir(database.folder()).entryList(QDir::Files), QStringList {"ribolta.db"});
    }
};

QTEST_MAIN(TestLocalBackup)

#include "tst_local_backup.moc"
