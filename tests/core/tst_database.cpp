#include "assets.h"
#include "build_settings.h"
#include "password_hash.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Lists the user tables sorted by name, so a comparison with a fixed list does not depend on
// creation order. The NOT LIKE filter drops SQLite's own tables, such as sqlite_sequence, which
// appears once a table uses AUTOINCREMENT.
QStringList tableNames(SqliteConnection &db)
{
    QStringList names;
    for (const ColumnMap &row : db.rawQuery(QStringLiteral(
             "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name")))
        names << row.value(QStringLiteral("name")).toString();
    return names;
}

QStringList columnNames(SqliteConnection &db, const QString &table)
{
    QStringList names;
    for (const ColumnMap &row : db.rawQuery(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table}))
        names << row.value(QStringLiteral("name")).toString();
    return names;
}

// Counts the entries of a seed list the way the test reads it. Text that is not valid JSON, or
// whose top level is not an array, counts as 0, which is why the caller also checks that both
// counts are positive.
int jsonArraySize(const QString &asset)
{
    return int(QJsonDocument::fromJson(Assets::read(asset)).array().size());
}

// The schema of a file written by the first version of the program: no logo, no payment method or
// delivery date, accounts with user name and password only, no agenda and no notifications.
void writeVersion1File(const QString &path, int userVersion)
{
    SqliteConnection db(path);
    // The two accounts keep clear-text passwords, which upgradesOlderFiles later signs in with.
    // The settings row asks for login and has no logo column yet.
    for (const char *sql : {
             "CREATE TABLE clients (id TEXT PRIMARY KEY, name TEXT NOT NULL, phone TEXT NOT NULL, email TEXT, "
             "address TEXT, taxCode TEXT)",
             "CREATE TABLE vehicles (id TEXT PRIMARY KEY, clientId TEXT NOT NULL, plate TEXT NOT NULL, brand TEXT "
             "NOT NULL, model TEXT NOT NULL, year TEXT NOT NULL, vin TEXT)",
             "CREATE TABLE quotes (id TEXT PRIMARY KEY, vehicleId TEXT NOT NULL, date TEXT NOT NULL, status TEXT "
             "NOT NULL, total REAL, notes TEXT, paidAmount REAL DEFAULT 0.0, isInvoice INTEGER DEFAULT 0, "
             "invoiceNumber TEXT)",
             "CREATE TABLE settings (id INTEGER PRIMARY KEY, shopName TEXT NOT NULL, address TEXT, phone TEXT, "
             "email TEXT, vatRate REAL, taxCode TEXT, requireLogin INTEGER DEFAULT 0)",
             "INSERT INTO settings (id, shopName, address, phone, email, vatRate, requireLogin) VALUES "
             "(1, 'Officina Rossi', 'Via Po 3', '011 123456', '', 22.0, 1)",
             "CREATE TABLE users (username TEXT PRIMARY KEY, password TEXT NOT NULL)",
             "INSERT INTO users VALUES ('admin', 'vecchia')",
             "INSERT INTO users VALUES ('mario', 'chiave')",
         })
        db.execute(QString::fromUtf8(sql));
    // Stamps the given user_version even though only first-version columns exist; callers add the
    // columns of the later steps themselves, so the file matches the version it claims.
    db.setUserVersion(userVersion);
}

} // namespace

class TestDatabase_ : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before every slot and prepares the environment that each TestDatabase relies on.
    void initTestCase() { initTestEnvironment(); }

    void newFileHasSchemaDefaultsAndSeeds()
    {
        TestDatabase t;
        DebugLogCapture log;
        SqliteConnection &db = t.db();

        QVERIFY(QFile::exists(t.filePath()));
        // The open logs where the portable data is saved, and that line must name the TestDatabase
        // folder.
        QVERIFY(log.text().contains(QStringLiteral(">>> MODE: RELEASE - Salvataggio portatile in: ") + t.folder()));
        QCOMPARE(db.userVersion(), 5);
        // Version 5 is the newest schema; a new file gets every table of it at once rather than
        // through the upgrade steps.
        QCOMPARE(tableNames(db),
            QStringList({"appointment", "clients", "employees", "notifications", "other_expenses", "purchase_invoices",
                "quote_items", "quotes", "salary_records", "settings", "spare_parts", "standard_job_items",
                "standard_jobs", "suppliers", "users", "vehicles"}));
        // foreign_keys is a per-connection SQLite setting that starts off by default, so a value
        // of 1 shows the open switched it on for the helper's connection.
        QCOMPARE(db.scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);

        // The seeded settings row has id 1. Its defaults are checked one by one below, because
        // other code reads them as the initial shop data.
        const ColumnMap settings = db.rawQuery(QStringLiteral("SELECT * FROM settings")).value(0);
        QCOMPARE(settings.value("id").toInt(), 1);
        QCOMPARE(settings.value("shopName").toString(), QStringLiteral("La Mia Officina"));
        QCOMPARE(settings.value("address").toString(), QStringLiteral("Via Roma 1"));
        QCOMPARE(settings.value("phone").toString(), QStringLiteral("000 000000"));
        QCOMPARE(settings.value("vatRate").toDouble(), 22.0);
        QCOMPARE(settings.value("requireLogin").toInt(), 0);
        // taxCode has no default and reads as NULL, while logoPath and email read as empty text
        // rather than NULL.
        QVERIFY(settings.isNull("taxCode"));
        QCOMPARE(settings.value("logoPath"), QVariant(QString()));
        QCOMPARE(settings.value("email"), QVariant(QString()));

        const Rows users = db.rawQuery(QStringLiteral("SELECT * FROM users"));
        QCOMPARE(users.size(), 1);
        const ColumnMap admin = users.first();
        QCOMPARE(admin.value("username").toString(), QStringLiteral("admin"));
        QCOMPARE(admin.value("role").toString(), QStringLiteral("admin"));
        QCOMPARE(admin.value("name").toString(), QStringLiteral("Amministratore"));
        QCOMPARE(admin.value("surname").toString(), QStringLiteral("Sistema"));
        const QString stored = admin.value("password").toString();
        // The seeded administrator password is stored hashed. It must verify against the build's
        // initial password and fail for any other text.
        QVERIFY(isPasswordHash(stored));
        QVERIFY(verifyPassword(QString::fromUtf8(BuildSettings::initialAdminPassword), stored));
        QVERIFY(!verifyPassword(QStringLiteral("Tovel"), stored));

        // The expected counts come from the same asset files the open reads, so the test follows
        // any edit to those lists.
        const int parts = jsonArraySize(QStringLiteral("assets/initial_parts.json"));
        const int kits = jsonArraySize(QStringLiteral("assets/initial_jobs.json"));
        QVERIFY(parts > 0 && kits > 0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM spare_parts")).toInt(), parts);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM standard_jobs")).toInt(), kits);
        // No seeded kit item may point at a kit that was not inserted.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM standard_job_items WHERE jobId NOT IN "
                                          "(SELECT id FROM standard_jobs)"))
                     .toInt(),
            0);
        // Seeded parts never carry a brand.
        QVERIFY(db.scalar(QStringLiteral("SELECT COUNT(*) FROM spare_parts WHERE brand IS NOT NULL")).toInt() == 0);
        // The seeded rows convert into records without error.
        for (const ColumnMap &row : db.rawQuery(QStringLiteral("SELECT * FROM spare_parts")))
            SparePart::fromMap(row);
        for (const ColumnMap &row : db.rawQuery(QStringLiteral("SELECT * FROM standard_job_items")))
            StandardJobItem::fromMap(row);
    }

    void reopeningKeepsTheFileAsItIs()
    {
        TestDatabase t;
        t.db().execute(QStringLiteral("UPDATE settings SET shopName = 'Officina Bianchi'"));
        t.reopen();
        QCOMPARE(t.helper().querySettings().shopName, QStringLiteral("Officina Bianchi"));
        QCOMPARE(t.db().scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
    }

    void dataFolderFallsBackToTheExecutableFolder()
    {
        QTemporaryDir dir;
        // A plain file stands where a folder of the override path would have to be, so creating
        // the data folder under it fails.
        const QString blocker = QDir(dir.path()).filePath(QStringLiteral("file"));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        DatabaseHelper::setDataFolderOverride(blocker + QStringLiteral("/data"));
        DebugLogCapture log;
        // On that failure the helper falls back to the folder of the running executable and logs
        // the error.
        QCOMPARE(DatabaseHelper::dataFolder(), QCoreApplication::applicationDirPath());
        QVERIFY(log.text().startsWith(QStringLiteral("Errore creazione cartella data: ")));
        // The override is static state that every later slot would see, so it is cleared here.
        DatabaseHelper::setDataFolderOverride(QString());
    }

    void cascadesAndRestrictions()
    {
        TestDatabase t;
        SqliteConnection &db = t.db();
        db.execute(QStringLiteral("INSERT INTO clients (id, name, phone) VALUES ('c1', 'Rossi', '1')"));
        db.execute(QStringLiteral(
            "INSERT INTO vehicles (id, clientId, plate, brand, model, year) VALUES ('v1', 'c1', 'AB123CD', 'Fiat', "
            "'Panda', '2015')"));
        db.execute(QStringLiteral("INSERT INTO quotes (id, vehicleId, date, status, total) VALUES "
                                  "('q1', 'v1', '2025-01-01T10:00:00.000', 'Bozza', 10.0)"));
        db.execute(QStringLiteral("INSERT INTO quote_items (id, quoteId, description, quantity, unitPrice) VALUES "
                                  "('i1', 'q1', 'Olio', 1.0, 10.0)"));
        // Deleting the client must remove its vehicle, that vehicle's quote and the quote's item
        // through the chain of cascades.
        db.execute(QStringLiteral("DELETE FROM clients WHERE id = 'c1'"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM vehicles")).toInt(), 0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM quotes")).toInt(), 0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM quote_items")).toInt(), 0);

        // Any seeded kit serves, and deleting it must take all its items with it.
        const QString kit = db.scalar(QStringLiteral("SELECT id FROM standard_jobs LIMIT 1")).toString();
        db.execute(QStringLiteral("DELETE FROM standard_jobs WHERE id = ?"), {kit});
        QCOMPARE(
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM standard_job_items WHERE jobId = ?"), {kit}).toInt(), 0);

        db.execute(QStringLiteral("INSERT INTO suppliers (id, name) VALUES ('s1', 'Ricambi Srl')"));
        db.execute(QStringLiteral("INSERT INTO purchase_invoices (id, supplierId, invoiceNumber, date, dueDate, "
                                  "totalAmount) VALUES ('p1', 's1', 'F1', '01/02/2025', '01/03/2025', 100.0)"));
        db.execute(QStringLiteral("INSERT INTO employees (id, name) VALUES ('e1', 'Luca')"));
        db.execute(QStringLiteral("INSERT INTO salary_records (id, employeeId, monthYear, totalAmount) VALUES "
                                  "('r1', 'e1', 'marzo 2025', 1500.0)"));
        // A supplier with an invoice and an employee with a salary record must refuse deletion.
        // The helper call throws DatabaseError, and QFAIL with the label is reached only if the
        // call returned.
        for (const auto &[label, id] : {std::pair {"supplier", "s1"}, std::pair {"employee", "e1"}}) {
            try {
                if (QByteArray(label) == "supplier")
                    t.helper().deleteSupplierRow(QString::fromLatin1(id));
                else
                    t.helper().deleteEmployeeRow(QString::fromLatin1(id));
                QFAIL(label);
            } catch (const DatabaseError &e) {
                // The error must be of the foreign-key kind, not some other failure; its message
                // is printed if not.
                QVERIFY2(e.isForeignKeyViolation(), e.what());
            }
        }
    }

    void upgradesOlderFiles_data()
    {
        // Each row is the user_version the prepared file claims; 5 is the newest, so 1 to 4 cover
        // every upgrade path.
        QTest::addColumn<int>("version");
        QTest::newRow("version 1") << 1;
        QTest::newRow("version 2") << 2;
        QTest::newRow("version 3") << 3;
        QTest::newRow("version 4") << 4;
    }

    void upgradesOlderFiles()
    {
        QFETCH(int, version);
        TestDatabase t;
        // A file that reached the given version has the columns of the steps below it.
        writeVersion1File(t.filePath(), version);
        {
            // Columns are added the way each earlier step would have added them. For version 3,
            // for example, logoPath, paymentMethod and deliveryDate are present, and the later
            // steps must add the users columns and the rest.
            SqliteConnection db(t.filePath());
            if (version >= 2)
                db.execute(QStringLiteral("ALTER TABLE settings ADD COLUMN logoPath TEXT"));
            if (version >= 3) {
                db.execute(QStringLiteral("ALTER TABLE quotes ADD COLUMN paymentMethod TEXT"));
                db.execute(QStringLiteral("ALTER TABLE quotes ADD COLUMN deliveryDate TEXT"));
            }
            if (version >= 4) {
                db.execute(QStringLiteral("ALTER TABLE users ADD COLUMN name TEXT"));
                db.execute(QStringLiteral("ALTER TABLE users ADD COLUMN surname TEXT"));
                db.execute(QStringLiteral("ALTER TABLE users ADD COLUMN role TEXT NOT NULL DEFAULT 'admin'"));
            }
        }
        DebugLogCapture log;
        SqliteConnection &db = t.db();
        // The steps run on the first t.db() call and leave the file at version 5.
        QCOMPARE(db.userVersion(), 5);
        // No step may report columns already present, because the prepared file holds exactly the
        // columns of its version.
        QVERIFY(!log.text().contains(QStringLiteral("presenti")));
        QVERIFY(columnNames(db, "settings").contains("logoPath"));
        QVERIFY(columnNames(db, "quotes").contains("deliveryDate"));
        QVERIFY(tableNames(db).contains("appointment"));
        QVERIFY(tableNames(db).contains("notifications"));

        // Every account that existed before the upgrade is an administrator without name and surname.
        const Rows users = t.helper().queryUsers();
        // Both accounts written by writeVersion1File survive the upgrade.
        QCOMPARE(users.size(), 2);
        for (const ColumnMap &user : users) {
            QCOMPARE(user.value("role").toString(), QStringLiteral("admin"));
            QVERIFY(user.isNull("name") && user.isNull("surname"));
        }
        // An old settings row has no logo: it reads as an empty text.
        const ShopSettings settings = t.helper().querySettings();
        QCOMPARE(settings.shopName, QStringLiteral("Officina Rossi"));
        QCOMPARE(settings.logoPath, QString());
        QVERIFY(settings.requireLogin);
        // The old clear password still signs in.
        QVERIFY(t.helper().findUser(QStringLiteral("mario"), QStringLiteral("chiave")).has_value());
    }

    void failedUpgradeStepSkipsItsRestAndGoesOn()
    {
        TestDatabase t;
        // The file claims version 2 but already holds paymentMethod, a column of step 3, and not
        // deliveryDate.
        writeVersion1File(t.filePath(), 2);
        {
            SqliteConnection db(t.filePath());
            db.execute(QStringLiteral("ALTER TABLE settings ADD COLUMN logoPath TEXT"));
            db.execute(QStringLiteral("ALTER TABLE quotes ADD COLUMN paymentMethod TEXT"));
        }
        DebugLogCapture log;
        SqliteConnection &db = t.db();
        // The version still ends at 5: the failing step is logged with the column it met, and the
        // steps after it still run.
        QCOMPARE(db.userVersion(), 5);
        QVERIFY(log.text().contains(QStringLiteral("Colonne già presenti: ")));
        QVERIFY(log.text().contains(QStringLiteral("paymentMethod")));
        // The step stops at its first failing statement, so deliveryDate, which comes after
        // paymentMethod, is never added. The role column of the following step is still added.
        QVERIFY(!columnNames(db, "quotes").contains("deliveryDate"));
        QVERIFY(columnNames(db, "users").contains("role"));
        QVERIFY(tableNames(db).contains("appointment"));
    }

    void version4FileWithNotificationsGetsOnlyWhatIsMissing()
    {
        TestDatabase t;
        // The file is stamped 4 without logoPath, and then gets a notifications table with one
        // row.
        writeVersion1File(t.filePath(), 4);
        {
            SqliteConnection db(t.filePath());
            db.execute(QStringLiteral("CREATE TABLE notifications (id INTEGER PRIMARY KEY AUTOINCREMENT, title TEXT, "
                                      "message TEXT, timestamp TEXT, scheduled_at TEXT, is_read INTEGER DEFAULT 0)"));
            db.execute(QStringLiteral("INSERT INTO notifications (title) VALUES ('tenuta')"));
        }
        SqliteConnection &db = t.db();
        // The existing row survives, so the upgrade does not recreate that table, while the
        // missing appointment table is added.
        QCOMPARE(db.scalar(QStringLiteral("SELECT title FROM notifications")).toString(), QStringLiteral("tenuta"));
        QVERIFY(tableNames(db).contains("appointment"));
        // The steps for older versions did not run: version 4 files have no logoPath of their own here.
        QVERIFY(!columnNames(db, "settings").contains("logoPath"));
    }

    void newerFileOpensWithoutSteps()
    {
        TestDatabase t;
        {
            SqliteConnection db(t.filePath());
            db.execute(QStringLiteral("CREATE TABLE futuro (x)"));
            // A user_version above 5 marks a file written by a newer program.
            db.setUserVersion(6);
        }
        SqliteConnection &db = t.db();
        // No step runs and no table of ours is created: only the foreign table is listed, while
        // the version reads 5 after the open.
        QCOMPARE(db.userVersion(), 5);
        QCOMPARE(tableNames(db), QStringList {"futuro"});
    }

    void failedCreationLeavesTheFileUntouched()
    {
        TestDatabase t;
        {
            // A file of another program that already has a table of ours.
            SqliteConnection db(t.filePath());
            // The file stays at version 0, so the helper takes it for a new file and tries to
            // create its schema.
            db.execute(QStringLiteral("CREATE TABLE clients (x)"));
        }
        // Creation meets a clients table of another shape and throws, and the helper must stay
        // closed afterwards.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, t.db());
        QVERIFY(!t.helper().isOpen());
        SqliteConnection db(t.filePath());
        // Creation left nothing behind: the version is still 0, and the only table is the one that
        // was there.
        QCOMPARE(db.userVersion(), 0);
        QCOMPARE(tableNames(db), QStringList {"clients"});
    }

    void unreadableFileFailsAndCachesNothing()
    {
        TestDatabase t;
        QFile file(t.filePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 4096 bytes of one letter do not form an SQLite file, so opening fails.
        file.write(QByteArray(4096, 'x'));
        file.close();
        QVERIFY_THROWS_EXCEPTION(DatabaseError, t.db());
        QVERIFY(!t.helper().isOpen());
        // Once the bad file is gone, the next t.db() creates a fresh file at version 5, which
        // shows the failed open kept no connection or state.
        QVERIFY(QFile::remove(t.filePath()));
        QCOMPARE(t.db().userVersion(), 5);
    }

    void brokenSeedListsKeepWhatWasReadBefore()
    {
        QTemporaryDir assets;
        QDir(assets.path()).mkpath(QStringLiteral("assets"));
        // Each QFile is closed when it leaves the lambda, so the content is on disk before the
        // open reads it.
        auto write = [&](const char *name, const QByteArray &content) {
            QFile f(QDir(assets.path()).filePath(QStringLiteral("assets/") + QString::fromLatin1(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        };
        // The second kit has no items: it is inserted alone and the third is never reached.
        write("initial_jobs.json", R"([
            {"name": "Tagliando", "items": [{"name": "Olio", "price": 12.5, "quantity": 4}]},
            {"name": "Senza voci"},
            {"name": "Mai letto", "items": []}])");
        // The parts list is not JSON at all.
        write("initial_parts.json", "[{\"name\": \"Filtro\", ");

        // The asset root is switched only around the first t.db() call, where seeding happens. It
        // is set back to the source folder right after, so later slots read the real lists.
        TestDatabase t;
        Assets::setRoot(assets.path());
        DebugLogCapture log;
        SqliteConnection &db = t.db();
        Assets::setRoot(QStringLiteral(RIBOLTA_SOURCE_DIR));

        QCOMPARE(db.userVersion(), 5);
        // The parts list fails to parse, so no part is inserted and the error is logged, while the
        // kits are still loaded.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM spare_parts")).toInt(), 0);
        QVERIFY(log.text().contains(QStringLiteral("Errore nel caricamento dei ricambi: ")));
        QVERIFY(log.text().contains(QStringLiteral("Errore nel caricamento dei Kit: ")));
        QStringList kits;
        for (const ColumnMap &row : t.helper().queryStandardJobs())
            kits << row.value("name").toString();
        // The kit without items is kept, and the kit after it is never read, so exactly these two
        // names come back.
        QCOMPARE(kits, QStringList({"Senza voci", "Tagliando"}));
        const ColumnMap item = db.rawQuery(QStringLiteral("SELECT * FROM standard_job_items")).value(0);
        QCOMPARE(item.value("price").toDouble(), 12.5);
        // The integer quantity 4 of the JSON is stored as a floating value, and the price keeps
        // its fraction.
        QCOMPARE(item.value("quantity").typeId(), QMetaType::Double);
    }

    void missingSeedListsGiveAnEmptyCatalogue()
    {
        QTemporaryDir empty;
        TestDatabase t;
        // An empty folder has no seed files at all.
        Assets::setRoot(empty.path());
        DebugLogCapture log;
        SqliteConnection &db = t.db();
        Assets::setRoot(QStringLiteral(RIBOLTA_SOURCE_DIR));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM spare_parts")).toInt(), 0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM standard_jobs")).toInt(), 0);
        QVERIFY(log.text().contains(QStringLiteral("Errore nel caricamento dei ricambi: ")));
        // The administrator account is still created even though both catalogues stay empty.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM users")).toInt(), 1);
    }

    void passwordHashForm()
    {
        setPasswordHashIterations(0); // the shipped work factor
        const QString stored = hashPassword(QStringLiteral("segreta"));
        // Later hashes use 1000 iterations, the lowest count the bounds slot below accepts.
        setPasswordHashIterations(1000);
        // The stored form is fields joined by '$': a tag, then the iteration count, then the rest.
        // With the shipped work factor the count field is 600000.
        QVERIFY(stored.startsWith(QStringLiteral("pbkdf2-sha256$600000$")));
        QVERIFY(isPasswordHash(stored));
        QVERIFY(verifyPassword(QStringLiteral("segreta"), stored));
        QVERIFY(!verifyPassword(QStringLiteral("Segreta"), stored));
        // A well-formed hash is never compared as clear text, so passing the stored text itself as
        // the password fails.
        QVERIFY(!verifyPassword(stored, stored));
        // Two hashes of one password differ by their salt.
        QVERIFY(hashPassword(QStringLiteral("x")) != hashPassword(QStringLiteral("x")));
        // Values that only look like the form are clear passwords of an older file.
        for (const QString &clear : {QStringLiteral("pbkdf2-sha256$1$abc$def"), QStringLiteral("pbkdf2-sha256$"),
                 QStringLiteral(""), QStringLiteral("tovel")}) {
            // Each of these fails the form check and is therefore compared as clear text, so every
            // one of them, the empty one included, verifies against itself.
            QVERIFY2(!isPasswordHash(clear), qPrintable(clear));
            QVERIFY(verifyPassword(clear, clear));
        }
    }

    void workFactorOutsideTheBoundsIsMalformed_data()
    {
        QTest::addColumn<QString>("iterations");
        QTest::addColumn<bool>("wellFormed");
        // Accepted counts run from 1000 to 10000000 inclusive. The rows test each bound, one past
        // each, a far larger value, zero, a negative count and text that is no number.
        QTest::newRow("lowest") << "1000" << true;
        QTest::newRow("highest") << "10000000" << true;
        QTest::newRow("below") << "999" << false;
        QTest::newRow("above") << "10000001" << false;
        QTest::newRow("two billion") << "2000000000" << false;
        QTest::newRow("zero") << "0" << false;
        QTest::newRow("negative") << "-1000" << false;
        QTest::newRow("not a number") << "mille" << false;
    }

    void workFactorOutsideTheBoundsIsMalformed()
    {
        QFETCH(QString, iterations);
        QFETCH(bool, wellFormed);
        // A fresh hash is split on '$', and only the count field at index 1 is replaced, so every
        // other field stays valid.
        QStringList parts = hashPassword(QStringLiteral("segreta")).split(QLatin1Char('$'));
        parts[1] = iterations;
        const QString stored = parts.join(QLatin1Char('$'));
        QCOMPARE(isPasswordHash(stored), wellFormed);
        if (!wellFormed) {
            // Refused, and not taken for a password stored in the clear either.
            QVERIFY(!verifyPassword(QStringLiteral("segreta"), stored));
            QVERIFY(!verifyPassword(stored, stored));
        }
    }
};

// Runs the slots without a GUI application object.
QTEST_GUILESS_MAIN(TestDatabase_)
#include "tst_database.moc"
