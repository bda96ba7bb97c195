/*
 * Checks the data-access layer against a fresh TestDatabase in every slot. Covered behaviour
 * includes ordering, paging, case-insensitive search, guarded deletes, credentials, settings
 * defaults, appointments and notifications. The helpers in the anonymous namespace build ColumnMap
 * rows from the model structs with fixed filler fields. column() flattens a result to one column,
 * so an expected order can be compared as a string list. Notification slots drive Clock::setSource
 * with a lambda that captures a local QDateTime by reference, so assigning that local moves "now";
 * cleanup() resets the source after every slot so no fake time leaks into the next one.
 */
#include "clock.h"
#include "password_hash.h"
#include "test_support.h"

#include <QtTest>

namespace {

// Keeps the rows in the order the query returned them, which is what lets the assertions check
// sorting as well as membership.
QStringList column(const Rows &rows, const char *key)
{
    QStringList values;
    for (const ColumnMap &row : rows)
        values << row.value(QString::fromLatin1(key)).toString();
    return values;
}

ColumnMap client(const QString &id, const QString &name, const QString &phone)
{
    // Only id, name and phone vary; the remaining three fields stay empty, so search assertions
    // can only hit the name or the phone.
    return Client {id, name, phone, {}, {}, {}}.toMap();
}

ColumnMap vehicle(const QString &id, const QString &clientId, const QString &plate)
{
    // Make, model and year are fixed, so only id, owner and plate matter to the vehicle
    // assertions.
    return Vehicle {id, clientId, plate, QStringLiteral("Fiat"), QStringLiteral("Punto"), QStringLiteral("2012"), {}}
        .toMap();
}

ColumnMap quote(const QString &id, const QString &vehicleId, const QString &date, const QString &status,
    bool isInvoice = false, std::optional<QString> deliveryDate = std::nullopt)
{
    // Everything except id, vehicle, date, status, invoice flag and delivery date is fixed, so
    // ordering and filtering can depend only on those.
    Quote q {id, vehicleId, date, status, 100.0, {}, 0.0, isInvoice, {}, {}, deliveryDate};
    return q.toMap();
}

ColumnMap user(const QString &username, const QString &password, const QString &role)
{
    // The password goes in as typed; the accounts slot checks that insertUserRow stores a hash of
    // it rather than this text.
    return ColumnMap {
        {"username", username}, {"password", password}, {"name", "Nome"}, {"surname", "Cognome"}, {"role", role}};
}

} // namespace

class TestDataAccess : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initTestEnvironment(); }
    // Without this reset the lambda installed by the notification slots would outlive its captured
    // local.
    void cleanup() { Clock::setSource({}); }

    void clientsPageBySearchAndName()
    {
        TestDatabase t;
        DatabaseHelper &h = t.helper();
        // Zero-padded names ("Cliente 00" to "Cliente 59") make name order match numeric order;
        // with the three below there are 63 rows.
        for (int i = 0; i < 60; ++i)
            h.insertClientRow(client(QStringLiteral("c%1").arg(i),
                QStringLiteral("Cliente %1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("3%1").arg(i)));
        h.insertClientRow(client("x1", "ROSSI Mario", "0"));
        h.insertClientRow(client("x2", "Bianchi", "333 ro 1"));
        h.insertClientRow(client("x3", "O'Brien", "9"));

        // Sorted by name, Bianchi comes before every "Cliente" row, so it heads page one.
        const Rows first = h.queryClientsPage(50, QString(), 0);
        QCOMPARE(first.size(), 50);
        QCOMPARE(first.first().value("name").toString(), QStringLiteral("Bianchi"));
        // The offset of 50 skips page one, leaving 63 - 50 = 13 rows, ending with ROSSI Mario as
        // the last name.
        const Rows second = h.queryClientsPage(50, QString(), 50);
        QCOMPARE(second.size(), 13);
        QCOMPARE(second.last().value("name").toString(), QStringLiteral("ROSSI Mario"));

        // Case-insensitive on name or phone, by name.
        QCOMPARE(column(h.queryClientsPage(50, "ro"), "name"), QStringList({"Bianchi", "ROSSI Mario"}));
        // Sixty rows match, so this shows the limit caps the result.
        QCOMPARE(column(h.queryClientsPage(10, "Cliente"), "id").size(), 10);
        // A quote in the search is only text.
        QCOMPARE(column(h.queryClientsPage(50, "O'B"), "id"), QStringList {"x3"});
        // SQL-shaped input matches no name or phone, so the search value is bound as data rather
        // than spliced into the statement.
        QVERIFY(h.queryClientsPage(50, "') OR 1=1 --").isEmpty());

        QCOMPARE(h.queryClientById("x2")->value("phone").toString(), QStringLiteral("333 ro 1"));
        // An unknown id gives an empty optional rather than throwing.
        QVERIFY(!h.queryClientById("nessuno").has_value());
    }

    // Letters with accents match whatever their case, as ASCII letters do; "%" and "_" typed by the user keep
    // their meaning as wildcards.
    void searchIgnoresTheCaseOfAccentedLetters_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("expected");
        // Expected names are listed in name order, the order queryClientsPage returns them in.
        QTest::newRow("lower case") << QStringLiteral("nicolò") << QStringList {"Bianchi NICOLÒ", "Nicolò Rossi"};
        QTest::newRow("upper case") << QStringLiteral("NICOLÒ") << QStringList {"Bianchi NICOLÒ", "Nicolò Rossi"};
        QTest::newRow("as written") << QStringLiteral("Nicolò") << QStringList {"Bianchi NICOLÒ", "Nicolò Rossi"};
        // ò and o are different letters, so "Nicolò Rossi" is not found.
        QTest::newRow("accent is no other letter") << QStringLiteral("nicolo") << QStringList {"Nicolo Verdi"};
        QTest::newRow("last letter") << QStringLiteral("forlì") << QStringList {"Autofficina FORLÌ"};
        QTest::newRow("other Latin-1 letters") << QStringLiteral("ÇÉÑ") << QStringList {"Façade çéñ"};
        QTest::newRow("ASCII unchanged") << QStringLiteral("rOSSi") << QStringList {"Nicolò Rossi"};
        QTest::newRow("ASCII inside accented names")
            << QStringLiteral("ICOL") << QStringList {"Bianchi NICOLÒ", "Nicolo Verdi", "Nicolò Rossi"};
        // No name has ò followed later by "verdi"; "Nicolo Verdi" has a plain o.
        QTest::newRow("percent is a wildcard") << QStringLiteral("ò%verdi") << QStringList {};
        QTest::newRow("percent between words") << QStringLiteral("olò%ss") << QStringList {"Nicolò Rossi"};
        QTest::newRow("underscore is one character")
            << QStringLiteral("nicol_ ") << QStringList {"Nicolo Verdi", "Nicolò Rossi"};
        QTest::newRow("underscore takes an accented letter")
            << QStringLiteral("forl_") << QStringList {"Autofficina FORLÌ"};
        // "%_%" needs at least one character, so every non-empty name matches; "Nicolo" sorts
        // before "Nicolò" because o precedes ò.
        QTest::newRow("only wildcards") << QStringLiteral(
            "%_%") << QStringList {"Autofficina FORLÌ", "Bianchi NICOLÒ", "Façade çéñ", "Nicolo Verdi", "Nicolò Rossi"};
        QTest::newRow("no match") << QStringLiteral("nicolòx") << QStringList {};
    }

    void searchIgnoresTheCaseOfAccentedLetters()
    {
        QFETCH(QString, search);
        TestDatabase t;
        DatabaseHelper &h = t.helper();
        int n = 0;
        // Ids run c1 to c5 through the pre-increment, and every phone is "0", so only names can
        // match these searches.
        for (const char *name : {"Nicolò Rossi", "Bianchi NICOLÒ", "Nicolo Verdi", "Autofficina FORLÌ", "Façade çéñ"})
            h.insertClientRow(
                Client {QStringLiteral("c%1").arg(++n), QString::fromUtf8(name), "0", {}, {}, {}}.toMap());
        QStringList names;
        for (const ColumnMap &row : h.queryClientsPage(50, search))
            names << row.value("name").toString();
        QTEST(names, "expected");
    }

    // The ESCAPE clause still works with the program's own LIKE; a wrong escape is an error, as in SQLite.
    void likeEscapeAndNulls()
    {
        TestDatabase t;
        SqliteConnection &db = t.db();
        const auto like = [&db](const QString &text, const QString &pattern) {
            // The backslash is the escape character, so "\\%" in C++ source reaches SQLite as \%
            // and means a literal percent sign.
            return db.scalar(QStringLiteral("SELECT ? LIKE ? ESCAPE '\\'"), {text, pattern});
        };
        QCOMPARE(like("50%", "50\\%").toInt(), 1);
        // With the percent escaped, "500" has a 0 where the pattern wants a literal %, so there is
        // no match.
        QCOMPARE(like("500", "50\\%").toInt(), 0);
        QCOMPARE(like("a_b", "a\\_b").toInt(), 1);
        QCOMPARE(like("axb", "a\\_b").toInt(), 0);
        // Case folding covers Latin-1 letters, not only ASCII.
        QCOMPARE(like("À", "à").toInt(), 1);
        // The usual shapes: an exact text, a start, an end, with and without letters of other case.
        QCOMPARE(like("rossi", "ROSSI").toInt(), 1);
        QCOMPARE(like("rossini", "ROSSI").toInt(), 0);
        QCOMPARE(like("Rossini", "ros%").toInt(), 1);
        QCOMPARE(like("Bianchi Rossi", "ros%").toInt(), 0);
        QCOMPARE(like("15/03/2025", "%/03/2025").toInt(), 1);
        QCOMPARE(like("15/04/2025", "%/03/2025").toInt(), 0);
        QCOMPARE(like("marzo 2025", "%2025").toInt(), 1);
        QCOMPARE(like("Autofficina FORLÌ", "%forlì").toInt(), 1);
        QCOMPARE(like("ÀNCORA", "àn%").toInt(), 1);
        // × and ÷ sit 0x20 apart like Latin-1 upper and lower case letters, but they are not
        // letters, so they must not be folded together.
        QCOMPARE(like("×", "÷").toInt(), 0);
        // A lone % also matches empty text, while an empty pattern matches only empty text.
        QCOMPARE(like("", "%").toInt(), 1);
        QCOMPARE(like("", "").toInt(), 1);
        QCOMPARE(like("a", "").toInt(), 0);
        // A NULL operand on either side gives NULL, not 0.
        QVERIFY(db.scalar(QStringLiteral("SELECT NULL LIKE 'a'")).isNull());
        QVERIFY(db.scalar(QStringLiteral("SELECT 'a' LIKE NULL")).isNull());
        // The ESCAPE operand must be exactly one character; "xy" makes scalar() throw
        // DatabaseError.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db.scalar(QStringLiteral("SELECT 'a' LIKE 'a' ESCAPE 'xy'")));
    }

    void updateTakesTheKeyFromTheMap()
    {
        TestDatabase t;
        DatabaseHelper &h = t.helper();
        h.insertClientRow(client("c1", "Rossi", "1"));
        // The row to change is found by the "id" in the map, and the return value is the number of
        // rows changed.
        QCOMPARE(h.updateClientRow(client("c1", "Rossi Mario", "2")), 1);
        QCOMPARE(h.queryClientById("c1")->value("name").toString(), QStringLiteral("Rossi Mario"));
        QCOMPARE(h.updateClientRow(client("c9", "Nessuno", "2")), 0);
        // A map with no id changes nothing and reports 0 instead of throwing.
        QCOMPARE(h.updateClientRow(ColumnMap {{"name", "Senza chiave"}}), 0);
        // Inserting an id that already exists throws DatabaseError, unlike the silent update.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, h.insertClientRow(client("c1", "Doppio", "3")));
    }

    void vehiclesAndGuardedDelete()
    {
        TestDatabase t;
        DatabaseHelper &h = t.helper();
        h.insertClientRow(client("c1", "Rossi", "1"));
        h.insertVehicleRow(vehicle("v2", "c1", "ZZ999ZZ"));
        h.insertVehicleRow(vehicle("v1", "c1", "AB123CD"));
        // v2 comes before v1 even though both the id and the plate would sort v1 first.
        QCOMPARE(column(h.queryVehiclesOfClient("c1"), "id"), QStringList({"v2", "v1"}));
        // An empty plate search lists every vehicle.
        QCOMPARE(column(h.queryVehiclesByPlate(""), "id"), QStringList({"v2", "v1"}));
        // "b12" matches AB123CD as a case-insensitive substring.
        QCOMPARE(column(h.queryVehiclesByPlate("b12"), "id"), QStringList({"v1"}));
        QCOMPARE(h.countVehiclesOfClient("c1"), 2);

        h.insertQuoteRow(quote("q1", "v1", "2025-01-01T10:00:00.000", "Bozza"));
        // A quote still points at v1, so the delete is refused with false and both vehicles
        // remain.
        QVERIFY(!h.deleteVehicleIfNoQuotes("v1"));
        QCOMPARE(h.queryVehiclesOfClient("c1").size(), 2);
        h.deleteQuoteRow("q1");
        QVERIFY(h.deleteVehicleIfNoQuotes("v1"));
        QCOMPARE(column(h.queryVehiclesOfClient("c1"), "id"), QStringList({"v2"}));
    }

    void quotesOfVehicleAndTheirLines()
    {
        TestDatabase t;
        DatabaseHelper &h = t.helper();
        h.insertClientRow(client("c1", "Rossi", "1"));
        h.insertVehicleRow(vehicle("v1", "c1", "AB123CD"));
        h.insertQuoteRow(quote("old", "v1", "2024-12-20T10:00:00.000", "Completato", true, "2025-01-02T09:00:00.000"));
        h.insertQuoteRow(quote("mid", "v1", "2024-12-30T10:00:00.000", "Bozza"));
        h.insertQuoteRow(quote("new", "v1", "2025-02-01T10:00:00.000", "Bozza"));
        // old is dated before mid, yet it comes second. Sorting newest first on the delivery date
        // where one is set, else the date, gives this order: 2025-02-01, 2025-01-02 and then
        // 2024-12-30.
        QCOMPARE(column(h.queryQuotesOfVehicle("v1"), "id"), QStringList({"new", "old", "mid"}));

        // The sparePartId is a null QVariant, so an item need not be linked to a spare part.
        for (const char *id : {"b", "a", "c"})
            h.insertQuoteItemRow(ColumnMap {{"id", id}, {"quoteId", "new"}, {"sparePartId", QVariant()},
                {"description", QStringLiteral("Voce %1").arg(id)}, {"quantity", 1.0}, {"unitPrice", 2.5}});
        // Items come back in insertion order b, a, c, not sorted by id.
        QCOMPARE(column(h.queryQuoteItems("new"), "id"), QStringList({"b", "a", "c"}));
        h.deleteQuoteItemsOfQuote("new");
        QVERIFY(h.queryQuoteItems("new").isEmpty());
    }

    void jobsInProgress()
    {
        TestDatabase t;
        DatabaseHelper &h = t.helper();
        h.insertClientRow(client("c1", "Rossi", "1"));
        h.insertVehicleRow(vehicle("v1", "c1", "AB123CD"));
        h.insertQuoteRow(quote("draft-old", "v1", "2025-01-01T10:00:00.000", "Bozza"));
        // Only draft-new, orphan and draft-old should be listed; done is Completato and invoiced
        // is an invoice, and both are left out.
        h.insertQuoteRow(quote("draft-new", "v1", "2025-03-01T10:00:00.000", "In lavorazione"));
        h.insertQuoteRow(quote("done", "v1", "2025-02-01T10:00:00.000", "Completato"));
        h.insertQuoteRow(quote("invoiced", "v1", "2025-02-02T10:00:00.000", "Bozza", true));
        // A quote whose vehicle is gone is still listed, without plate and name.
        t.db().execute("PRAGMA foreign_keys = OFF");
        h.insertQuoteRow(quote("orphan", "missing", "2025-01-15T10:00:00.000", "Bozza"));
        t.db().execute("PRAGMA foreign_keys = ON");

        // A search of blanks only filters nothing. The three rows come newest first by date:
        // 03-01, 01-15, 01-01.
        const Rows all = h.queryJobsInProgressPage(0, "  ");
        QCOMPARE(column(all, "id"), QStringList({"draft-new", "orphan", "draft-old"}));
        QCOMPARE(all.first().value("vehiclePlate").toString(), QStringLiteral("AB123CD"));
        QCOMPARE(all.first().value("clientName").toString(), QStringLiteral("Rossi"));
        QCOMPARE(all.first().value("clientId").toString(), QStringLiteral("c1"));
        // The orphan has no vehicle to join, so its plate and client name are null, not empty
        // strings.
        QVERIFY(all.at(1).isNull("vehiclePlate") && all.at(1).isNull("clientName"));
        // Quote::fromMap accepts a joined row that also carries vehicle and client columns.
        QCOMPARE(Quote::fromMap(all.first()).id, QStringLiteral("draft-new"));

        // The orphan has no plate or name to match, so searches by plate or client name drop it.
        QCOMPARE(column(h.queryJobsInProgressPage(0, "ab12"), "id"), QStringList({"draft-new", "draft-old"}));
        QCOMPARE(column(h.queryJobsInProgressPage(0, "ross"), "id"), QStringList({"draft-new", "draft-old"}));
        // An offset of 50 is past the three rows, giving an empty page.
        QVERIFY(h.queryJobsInProgressPage(50, "").isEmpty());
    }

    void sparePartsPageAndSearch()
    {
        TestDatabase t;
        DatabaseHelper &h = t.helper();
        // Clears whatever spare parts the test database starts with, so the counts below are
        // exact.
        t.db().execute("DELETE FROM spare_parts");
        // Names run backwards against ids: p0 is "Parte 54" and p54 is "Parte 00". Codes run C0 to
        // C54, and with "sp" there are 56 rows.
        for (int i = 0; i < 55; ++i)
            h.insertSparePartRow(SparePart {QStringLiteral("p%1").arg(i),
                QStringLiteral("Parte %1").arg(54 - i, 2, 10, QLatin1Char('0')), QStringLiteral("C%1").arg(i), {}, 1.0,
                2.0, i}
                                     .toMap());
        h.insertSparePartRow(SparePart {"sp", "Filtro   aria", "FA", {}, 1.0, 2.0, 1}.toMap());

        // Blanks only: the search part lists the first 50 by name, the page looks for the blanks.
        const Rows searched = h.searchSpareParts("   ");
        // The 56 rows are capped at 50, sorted by name, so "Filtro" (F) precedes "Parte 00".
        QCOMPARE(searched.size(), 50);
        QCOMPARE(searched.first().value("name").toString(), QStringLiteral("Filtro   aria"));
        QCOMPARE(searched.at(1).value("name").toString(), QStringLiteral("Parte 00"));
        QCOMPARE(column(h.querySparePartsPage(0, "   "), "id"), QStringList {"sp"});

        QCOMPARE(h.querySparePartsPage(0, "").size(), 50);
        // The second page holds 56 - 50 = 6 rows.
        QCOMPARE(h.querySparePartsPage(50, "").size(), 6);
        // The case-insensitive search hits codes C5 and C50 to C54. Name order would put p54
        // ("Parte 00") first, so this result is not sorted by name.
        QCOMPARE(column(h.searchSpareParts("c5"), "id"), QStringList({"p5", "p50", "p51", "p52", "p53", "p54"}));

        QCOMPARE(h.updateSparePartRow(SparePart {"sp", "Filtro aria", "FA", "Mann", 1.0, 3.0, 4}.toMap()), 1);
        // The brand "Mann" is set by the update above, but the page search does not find it.
        QCOMPARE(column(h.querySparePartsPage(0, "mann"), "id"), QStringList());
        // The single-space search matches because the update renamed "Filtro   aria" to "Filtro
        // aria".
        QCOMPARE(column(h.querySparePartsPage(0, "filtro aria"), "id"), QStringList {"sp"});
        QCOMPARE(h.deleteSparePartRow("sp"), 1);
    }

    void kitsAndItems()
    {
        TestDatabase t;
        DatabaseHelper &h = t.helper();
        // Clears any standard jobs the test database starts with.
        t.db().execute("DELETE FROM standard_jobs");
        h.insertStandardJobRow(StandardJob {"k2", "Tagliando"}.toMap());
        h.insertStandardJobRow(StandardJob {"k1", "Freni"}.toMap());
        // Jobs are sorted by name, and "Freni" precedes "Tagliando".
        QCOMPARE(column(h.queryStandardJobs(), "id"), QStringList({"k1", "k2"}));
        h.insertStandardJobItemRow(StandardJobItem {"i2", "k2", "Olio", 9.5, 4.0}.toMap());
        h.insertStandardJobItemRow(StandardJobItem {"i1", "k2", "Filtro", 8.0, 1.0}.toMap());
        // Items stay in insertion order, i2 then i1, although "Filtro" sorts before "Olio".
        QCOMPARE(column(h.queryStandardJobItems("k2"), "id"), QStringList({"i2", "i1"}));
        QCOMPARE(h.updateStandardJobItemRow(StandardJobItem {"i1", "k2", "Filtro olio", 8.0, 1.0}.toMap()), 1);
        QCOMPARE(h.deleteStandardJobItemRow("i2"), 1);
        QCOMPARE(h.updateStandardJobRow(StandardJob {"k2", "Tagliando base"}.toMap()), 1);
        QCOMPARE(h.deleteStandardJobRow("k2"), 1);
        // i1 was still attached to k2, so deleting the job also removes its items.
        QVERIFY(h.queryStandardJobItems("k2").isEmpty());
    }

    void purchaseInvoices()
    {
        TestDatabase t;
        DatabaseHelper &h = t.helper();
        h.insertSupplierRow(Supplier {"s2", "Zeta Ricambi", {}, {}, {}}.toMap());
        h.insertSupplierRow(Supplier {"s1", "Alfa Gomme", {}, {}, {}}.toMap());
        // Suppliers are sorted by name, and "Alfa" precedes "Zeta".
        QCOMPARE(column(h.querySuppliers(), "id"), QStringList({"s1", "s2"}));
        auto invoice = [&](const QString &id, const QString &supplier, const QString &number, const QString &date) {
            h.insertPurchaseInvoiceRow(PurchaseInvoice {id, supplier, number, date, date, 100.0, 0.0, {}}.toMap());
        };
        // Dates are dd/MM/yyyy text; the lambda uses the same value for both date fields.
        invoice("a", "s1", "F-1", "10/03/2024");
        invoice("b", "s1", "F-2", "15/03/2025");
        invoice("c", "s2", "Z-1", "01/04/2025");
        invoice("d", "s1", "F-3", "03/12/2025");

        const Rows page = h.queryPurchaseInvoicesPage(0, "");
        // The order is newest first by calendar date. Plain text order would give 15/03/2025,
        // 10/03/2024, 03/12/2025, 01/04/2025 instead.
        QCOMPARE(column(page, "id"), QStringList({"d", "c", "b", "a"}));
        // The supplier's name comes from a join, and d belongs to s1, "Alfa Gomme".
        QCOMPARE(page.first().value("supplierName").toString(), QStringLiteral("Alfa Gomme"));
        // The page search matches the supplier name or the invoice number, ignoring case.
        QCOMPARE(column(h.queryPurchaseInvoicesPage(0, "zeta"), "id"), QStringList({"c"}));
        QCOMPARE(column(h.queryPurchaseInvoicesPage(0, "f-"), "id"), QStringList({"d", "b", "a"}));

        // Called with a month but no year, every s1 invoice comes back, December's d included.
        QCOMPARE(column(h.queryPurchaseInvoicesOfSupplier("s1", 3, std::nullopt), "id"), QStringList({"d", "b", "a"}));
        // With month 3 and year 2025 only b (15/03/2025) remains; d is December and a is from
        // 2024.
        QCOMPARE(column(h.queryPurchaseInvoicesOfSupplier("s1", 3, 2025), "id"), QStringList({"b"}));
        // The year alone keeps both 2025 invoices of s1.
        QCOMPARE(column(h.queryPurchaseInvoicesOfSupplier("s1", std::nullopt, 2025), "id"), QStringList({"d", "b"}));

        QCOMPARE(h.updatePurchaseInvoiceRow(
                     PurchaseInvoice {"a", "s1", "F-1", "10/03/2024", "10/04/2024", 100.0, 40.0, "acconto"}.toMap()),
            1);
        // The default arguments list all of s1's invoices newest first, so the last one is a, the
        // invoice just updated.
        QCOMPARE(PurchaseInvoice::fromMap(h.queryPurchaseInvoicesOfSupplier("s1").last()).paidAmount, 40.0);
        QCOMPARE(h.deletePurchaseInvoiceRow("a"), 1);
        QCOMPARE(h.updateSupplierRow(Supplier {"s2", "Zeta Ricambi Srl", "1", "Ugo", {}}.toMap()), 1);
        // c is removed first, so s2 has no invoices left when it is deleted.
        h.deletePurchaseInvoiceRow("c");
        QCOMPARE(h.deleteSupplierRow("s2"), 1);
    }

    void employeesAndSalaries()
    {
        TestDatabase t;
        DatabaseHelper &h = t.helper();
        h.insertEmployeeRow(Employee {"e2", "Zeno", "Meccanico", {}, 1500.0}.toMap());
        h.insertEmployeeRow(Employee {"e1", "Anna", "Segreteria", {}, 1200.0}.toMap());
        // Employees are sorted by name, and Anna precedes Zeno.
        QCOMPARE(column(h.queryEmployees(), "id"), QStringList({"e1", "e2"}));
        // The month is free text such as "marzo 2024"; the filters below match on parts of it.
        auto salary = [&](const QString &id, const QString &employee, const QString &month) {
            h.insertSalaryRecordRow(
                SalaryRecord {id, employee, month, 1500.0, 1000.0, {}, 160.0, "01/01/2025"}.toMap());
        };
        salary("r1", "e2", "marzo 2024");
        salary("r2", "e2", "febbraio 2024");
        salary("r3", "e2", "marzo 2025");
        salary("r4", "e2", "marzo 2024");
        salary("r5", "e1", "marzo 2024");

        // Both rows are marzo 2024, and r4, added after r1, comes first.
        QCOMPARE(column(h.querySalaryRecordsOfEmployee("e2", "marzo", "2024"), "id"), QStringList({"r4", "r1"}));
        // An empty month filters only by year. r2 (febbraio) sits between two marzo rows, so the
        // order is the reverse of insertion rather than by month.
        QCOMPARE(
            column(h.querySalaryRecordsOfEmployee("e2", QString(), "2024"), "id"), QStringList({"r4", "r2", "r1"}));
        QCOMPARE(column(h.querySalaryRecordsOfEmployee("e2"), "id"), QStringList({"r4", "r3", "r2", "r1"}));

        const Rows page = h.querySalaryRecordsPage(0, "");
        // Rows are newest inserted first across all employees, and the employee's name is joined
        // in.
        QCOMPARE(column(page, "id"), QStringList({"r5", "r4", "r3", "r2", "r1"}));
        QCOMPARE(page.first().value("employeeName").toString(), QStringLiteral("Anna"));
        // The search matches the month text, and only r3 mentions 2025.
        QCOMPARE(column(h.querySalaryRecordsPage(0, "2025"), "id"), QStringList({"r3"}));
        // The search also matches the joined employee name, ignoring case.
        QCOMPARE(column(h.querySalaryRecordsPage(0, "anna"), "id"), QStringList({"r5"}));

        QCOMPARE(h.deleteSalaryRecordRow("r5"), 1);
        QCOMPARE(h.updateEmployeeRow(Employee {"e1", "Anna Neri", "Segreteria", "1", 1300.0}.toMap()), 1);
        QCOMPARE(h.deleteEmployeeRow("e1"), 1);

        h.insertOtherExpenseRow(ColumnMap {
            {"id", "o1"}, {"date", "2025-03-01T00:00:00.000"}, {"description", "Affitto"}, {"amount", 800.0}});
        QCOMPARE(t.db().scalar("SELECT amount FROM other_expenses").toDouble(), 800.0);
    }

    void accounts()
    {
        TestDatabase t;
        DatabaseHelper &h = t.helper();
        // insertUserRow returns a positive value on success.
        QCOMPARE(h.insertUserRow(user("mario", "chiave", "mechanic")) > 0, true);
        h.insertUserRow(user("anna", "segreta", "employee"));
        // "admin" exists before any insert, and usernames come back in alphabetical order.
        QCOMPARE(column(h.queryUsers(), "username"), QStringList({"admin", "anna", "mario"}));
        const QString stored = t.db().scalar("SELECT password FROM users WHERE username = 'mario'").toString();
        QVERIFY(isPasswordHash(stored));
        // A second "mario" throws, whatever its password or role.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, h.insertUserRow(user("mario", "altra", "admin")));

        QVERIFY(h.findUser("mario", "chiave").has_value());
        // The password must match exactly, including case.
        QVERIFY(!h.findUser("mario", "Chiave").has_value());
        // The username must match exactly too: no case folding and no trimming.
        QVERIFY(!h.findUser("Mario", "chiave").has_value());
        QVERIFY(!h.findUser("mario ", "chiave").has_value());
        QVERIFY(!h.findUser("nessuno", "chiave").has_value());

        // An empty password on an update keeps the stored one.
        QCOMPARE(h.updateUserRow(user("mario", "", "admin")), 1);
        // The stored hash is unchanged, so the old password still signs in while the role moves to
        // admin.
        QCOMPARE(t.db().scalar("SELECT password FROM users WHERE username = 'mario'").toString(), stored);
        QCOMPARE(h.findUser("mario", "chiave")->value("role").toString(), QStringLiteral("admin"));
        QCOMPARE(h.updateUserRow(user("mario", "nuova", "mechanic")), 1);
        QVERIFY(h.findUser("mario", "nuova").has_value());
        // A non-empty password on update replaces the hash, so the old password stops working.
        QVERIFY(!h.findUser("mario", "chiave").has_value());

        // The built-in administrator is never deleted, in any letter case.
        QCOMPARE(h.deleteUserRow("ADMIN"), 0);
        QCOMPARE(h.deleteUserRow("Admin"), 0);
        QCOMPARE(h.deleteUserRow("anna"), 1);
        QCOMPARE(column(h.queryUsers(), "username"), QStringList({"admin", "mario"}));

        // Sets the built-in administrator's password and reports 1 row changed; the new value is
        // stored hashed.
        QCOMPARE(h.updateAdminPassword("officina"), 1);
        QVERIFY(h.findUser("admin", "officina").has_value());
        QVERIFY(isPasswordHash(t.db().scalar("SELECT password FROM users WHERE username = 'admin'").toString()));
    }

    void legacyClearPasswordIsRehashedAtSignIn()
    {
        TestDatabase t;
        DatabaseHelper &h = t.helper();
        // A raw insert skips hashing, leaving the password in clear text the way a legacy row
        // would hold it.
        t.db().execute("INSERT INTO users (username, password, role) VALUES ('luca', 'vecchia', 'mechanic')");
        // A wrong password fails and leaves the clear text in place; only a successful sign-in
        // rewrites it.
        QVERIFY(!h.findUser("luca", "Vecchia").has_value());
        QCOMPARE(
            t.db().scalar("SELECT password FROM users WHERE username = 'luca'").toString(), QStringLiteral("vecchia"));

        const auto row = h.findUser("luca", "vecchia");
        QVERIFY(row.has_value());
        QCOMPARE(row->value("role").toString(), QStringLiteral("mechanic"));
        const QString stored = t.db().scalar("SELECT password FROM users WHERE username = 'luca'").toString();
        // The successful sign-in replaced the clear text with a hash.
        QVERIFY(isPasswordHash(stored));
        // The returned row already carries the new hash, not the old clear text.
        QCOMPARE(row->value("password").toString(), stored);
        // The second sign-in verifies by hashing.
        QVERIFY(h.findUser("luca", "vecchia").has_value());
        // The stored hash is not rewritten on the second sign-in.
        QCOMPARE(t.db().scalar("SELECT password FROM users WHERE username = 'luca'").toString(), stored);
    }

    void everySignInCostsOneVerification_data()
    {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("signedIn");
        // Each answer takes one key derivation at the current work factor, so an unknown name cannot be told
        // from a wrong password by the time the answer takes.
        QTest::newRow("unknown name") << "nessuno"
                                      << "chiave" << false;
        QTest::newRow("wrong password") << "mario"
                                        << "sbagliata" << false;
        QTest::newRow("right password") << "mario"
                                        << "chiave" << true;
        QTest::newRow("password stored in the clear, wrong") << "luca"
                                                             << "sbagliata" << false;
        // "rotto" holds a hash whose work-factor field is out of bounds; it must fail without
        // extra work.
        QTest::newRow("malformed hash") << "rotto"
                                        << "chiave" << false;
    }

    void everySignInCostsOneVerification()
    {
        QFETCH(QString, username);
        QFETCH(QString, password);
        TestDatabase t;
        DatabaseHelper &h = t.helper();
        h.insertUserRow(user("mario", "chiave", "mechanic"));
        t.db().execute("INSERT INTO users (username, password, role) VALUES ('luca', 'vecchia', 'mechanic')");
        // A well-formed hash of "chiave" whose work factor was raised past the bound.
        const QString hash = t.db().scalar("SELECT password FROM users WHERE username = 'mario'").toString();
        // The hash is '$'-separated, and field 1 is overwritten with a value past the bound while
        // the rest stays intact.
        QStringList parts = hash.split('$');
        parts[1] = QStringLiteral("2000000000");
        t.db().execute("INSERT INTO users (username, password, role) VALUES ('rotto', ?, 'admin')", {parts.join('$')});

        const int before = passwordDerivationCount();
        QTEST(h.findUser(username, password).has_value(), "signedIn");
        // Exactly one derivation per call, whether the name is unknown, the password is wrong, the
        // row is clear text or the hash is malformed.
        QCOMPARE(passwordDerivationCount() - before, 1);
    }

    void settingsRow()
    {
        TestDatabase t;
        DatabaseHelper &h = t.helper();
        // The seeded row differs from the fallback below: "La Mia Officina" with login not
        // required.
        ShopSettings s = h.querySettings();
        QCOMPARE(s.shopName, QStringLiteral("La Mia Officina"));
        QVERIFY(!s.requireLogin);
        s.shopName = "Officina Verdi";
        s.vatRate = 10.5;
        s.requireLogin = true;
        s.taxCode = "IT0123";
        QCOMPARE(h.updateSettingsRow(s), 1);
        // Every field changed above is read back, so the whole struct round-trips.
        QCOMPARE(h.querySettings(), s);

        t.db().execute("DELETE FROM settings");
        // With no settings row, querySettings returns defaults instead of failing: id 1,
        // "Officina", VAT 22.0, login required, empty address and logo path.
        const ShopSettings fallback = h.querySettings();
        QCOMPARE(fallback.id, 1);
        QCOMPARE(fallback.shopName, QStringLiteral("Officina"));
        QCOMPARE(fallback.vatRate, 22.0);
        QVERIFY(fallback.requireLogin);
        QVERIFY(fallback.address.isEmpty() && fallback.logoPath.isEmpty());
    }

    void appointments()
    {
        TestDatabase t;
        DatabaseHelper &h = t.helper();
        const QDateTime at(QDate(2025, 3, 14), QTime(9, 30));
        // With no id, a new row is inserted and its positive id returned.
        const qint64 id = h.insertAppointmentRow(Appointment {std::nullopt, at, "Tagliando Panda", "1_hour"});
        QVERIFY(id > 0);
        h.insertAppointmentRow(Appointment {std::nullopt, at.addSecs(-3600), "Prima", "none"});
        // addMonths(1) lands on 14 April, outside the March query.
        h.insertAppointmentRow(Appointment {std::nullopt, at.addMonths(1), "Aprile", "1_day"});

        QList<Appointment> march = h.queryAppointmentsOfMonth(2025, 3);
        QCOMPARE(march.size(), 2);
        // March rows are sorted by time, so "Prima" at 8:30 precedes 9:30.
        QCOMPARE(march.first().text, QStringLiteral("Prima"));
        QCOMPARE(march.last().id, std::optional<qint64>(id));
        QCOMPARE(march.last().dateTime, at);

        // The same id replaces the row.
        h.insertAppointmentRow(Appointment {id, at, "Tagliando Punto", "15_min"});
        march = h.queryAppointmentsOfMonth(2025, 3);
        QCOMPARE(march.size(), 2);
        QCOMPARE(march.last().text, QStringLiteral("Tagliando Punto"));

        // Moved to 15 March, still in March and still the later one.
        QCOMPARE(h.updateAppointmentRow(Appointment {id, at.addDays(1), "Spostato", "none"}), 1);
        QCOMPARE(h.queryAppointmentsOfMonth(2025, 3).last().text, QStringLiteral("Spostato"));
        h.deleteAppointmentRow(id);
        QCOMPARE(h.queryAppointmentsOfMonth(2025, 3).size(), 1);
        // Only "Prima" remains in March, and April is untouched.
        QCOMPARE(h.queryAppointmentsOfMonth(2025, 4).size(), 1);
    }

    void notificationsKeepTheTenNewestDue()
    {
        TestDatabase t;
        DatabaseHelper &h = t.helper();
        QDateTime now(QDate(2025, 5, 1), QTime(8, 0));
        // The lambda reads now by reference, so each later assignment moves the clock.
        Clock::setSource([&] { return now; });
        // A reminder booked for two weeks ahead, then eleven that are due as they are added.
        h.insertNotificationRow("In attesa", "Messaggio", toIsoText(now.addDays(14)));
        for (int i = 1; i <= 11; ++i) {
            // Each reminder falls one minute later and is due the moment it is added.
            now = now.addSecs(60);
            h.insertNotificationRow(QStringLiteral("Promemoria %1").arg(i), "Messaggio", toIsoText(now));
        }
        // The eleventh due row removed the oldest due one; the pending reminder, older still, stays.
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM notifications").toInt(), 11);
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM notifications WHERE title = 'Promemoria 1'").toInt(), 0);
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM notifications WHERE title = 'In attesa'").toInt(), 1);

        // Due ones only, newest first.
        const Rows due = h.queryDueNotifications();
        // Of 11 rows, the one two weeks ahead is not due, leaving 10.
        QCOMPARE(due.size(), 10);
        QCOMPARE(due.first().value("title").toString(), QStringLiteral("Promemoria 11"));
        // New rows start unread.
        QCOMPARE(due.first().value("is_read").toInt(), 0);

        // Marking read leaves the reminder that is not due yet unread.
        h.markAllNotificationsRead();
        QCOMPARE(
            t.db().scalar("SELECT title FROM notifications WHERE is_read = 0").toString(), QStringLiteral("In attesa"));
        // Deleting by id works for a row that is already read.
        h.deleteNotificationRow(due.first().value("id").toLongLong());
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM notifications").toInt(), 10);
    }

    void pendingReminderRowsAreDeletedOnlyWhileWaiting()
    {
        TestDatabase t;
        DatabaseHelper &h = t.helper();
        QDateTime now(QDate(2025, 5, 1), QTime(8, 0));
        Clock::setSource([&] { return now; });
        const QString later = toIsoText(now.addSecs(3600));
        // Two rows share title and time and differ only in message.
        h.insertNotificationRow("Appuntamento alle: 10:00", "Tagliando", later);
        h.insertNotificationRow("Appuntamento alle: 10:00", "Altro", later);
        // Title, message and time must all match, so only "Tagliando" goes.
        QCOMPARE(h.deletePendingNotificationRows("Appuntamento alle: 10:00", "Tagliando", later), 1);
        QCOMPARE(t.db().scalar("SELECT message FROM notifications").toString(), QStringLiteral("Altro"));
        // Once due, the row belongs to the list and stays.
        now = now.addSecs(3600);
        // now now equals the scheduled time, and that already counts as due, so nothing is
        // deleted.
        QCOMPARE(h.deletePendingNotificationRows("Appuntamento alle: 10:00", "Altro", later), 0);
        QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM notifications").toInt(), 1);
    }
};

// Runs without a GUI application object; the .moc include is needed because Q_OBJECT is declared
// in this .cpp.
QTEST_GUILESS_MAIN(TestDataAccess)
#include "tst_data_access.moc"
