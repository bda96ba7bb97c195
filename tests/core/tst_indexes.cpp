/*
 * Checks that a set of SQLite indexes with the idx_ prefix exists on a new file and that dropping
 * them changes no result and no row order of the helper's read operations. It also checks that the
 * intended statements name those indexes in their query plans, and that files lacking some indexes
 * or tables get what can be made at the next open. ShopFiller seeds a database from a fixed-seed
 * generator so that ties and interleaved children are present. readEverything runs the read
 * operations in a fixed order into a Snapshot of labelled row lists, which is taken with and
 * without the indexes and compared entry by entry. Each slot builds its own TestDatabase, so the
 * slots share no database.
 */
#include "test_support.h"

#include <QtTest>

#include <random>

namespace {

// Kept in the byte order that ORDER BY name returns, so a QCOMPARE against indexNames checks both
// the set and that no other idx_ index exists. An uppercase letter sorts before the underscore:
// supplierId comes before supplier_period. A new name must be placed by that rule.
const QStringList kIndexNames = {
    "idx_clients_lookup",
    "idx_clients_name",
    "idx_other_expenses_date",
    "idx_purchase_invoices_period",
    "idx_purchase_invoices_supplierId",
    "idx_purchase_invoices_supplier_period",
    "idx_quote_items_quoteId",
    "idx_quotes_completed_jobs",
    "idx_quotes_date",
    "idx_quotes_delivered",
    "idx_quotes_invoiceNumber",
    "idx_quotes_vehicleId",
    "idx_salary_records_employeeId",
    "idx_salary_records_period",
    "idx_spare_parts_name",
    "idx_standard_job_items_jobId",
    "idx_vehicles_clientId",
    "idx_vehicles_lookup",
};

// Reads the index names from sqlite_master in name order. The ESCAPE clause makes the underscore
// in idx_ literal, since a bare underscore in LIKE matches any single character. The
// sqlite_autoindex_ entries that SQLite makes for primary keys therefore stay out of the list.
QStringList indexNames(SqliteConnection &db)
{
    QStringList names;
    for (const ColumnMap &row : db.rawQuery(QStringLiteral(
             "SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE 'idx\\_%' ESCAPE '\\' ORDER BY name")))
        names << row.value(QStringLiteral("name")).toString();
    return names;
}

// The identifiers of the parents, so that every lookup by parent can be asked for.
struct ShopIds
{
    // Each list keeps insertion order, and readEverything walks the lists in that order, so the
    // order of the snapshot's entries depends on it.
    QStringList clients;
    QStringList vehicles;
    QStringList quotes;
    QStringList jobs;
    QStringList suppliers;
    QStringList employees;
};

// A small shop whose rows are inserted in an order that no index follows: identifiers, names and dates
// are random and repeat (equal names, equal dates, equal delivery dates), the children of different
// parents are interleaved, and the amounts are fractions whose sums depend on the order of addition.
class ShopFiller
{
public:
    // Holds the helper by reference, so the helper must outlive the filler. std::mt19937 produces
    // a sequence fixed by the standard, so every run inserts the same rows under the same ids.
    explicit ShopFiller(DatabaseHelper &helper)
        : m_h(helper)
        , m_random(4242u)
    {
    }

    // Parents go in before their children, and each child draws its parent from the ids already
    // inserted, so every parent id refers to an existing row. Every call to below, pick or
    // randomId advances the generator, so adding a draw anywhere shifts all the data that follows
    // it and all the ids.
    ShopIds fill()
    {
        ShopIds ids;
        // Rossi Mario appears twice in the list, so equal names come up often: this is the tie
        // that the name index could put in another order.
        const QStringList names = {"Rossi Mario", "Bianchi Anna", "Rossi Mario", "Verdi Luca", "Abbate Rosa",
            "Neri Carlo", "Conti Ugo", "Bruno Ivo"};
        for (int i = 0; i < 130; ++i) {
            const QString id = randomId();
            m_h.insertClientRow(Client {id, pick(names), QStringLiteral("3%1").arg(below(1000)), {}, {}, {}}.toMap());
            ids.clients << id;
        }
        for (int i = 0; i < 220; ++i) {
            const QString id = randomId();
            // Plates such as RO523RO or AB107XY, with three digits from 100 to 999. RO can stand
            // at the start, at the end or at both, so the ro search in readEverything matches in
            // every position.
            const QString plate = QStringLiteral("%1%2%3")
                                      .arg(pick(QStringList {"AB", "RO", "ZZ", "CD"}))
                                      .arg(100 + below(900))
                                      .arg(pick(QStringList {"XY", "RO", "KK"}));
            // Owners are drawn at random, so one client's vehicles are interleaved with the
            // vehicles of other clients.
            m_h.insertVehicleRow(Vehicle {id, pick(ids.clients), plate, "Fiat", "Panda", "2015", {}}.toMap());
            ids.vehicles << id;
        }
        // Repeated stamps give equal dates. One stamp falls on the last millisecond of 2023, and
        // two fall in March 2025, the period used by the plan tests.
        const QStringList dates = {"2024-03-01T09:00:00.000", "2024-03-01T09:00:00.000", "2024-11-20T10:30:00.000",
            "2025-01-02T08:00:00.000", "2025-03-15T12:00:00.000", "2025-03-15T12:00:00.000", "2025-07-07T07:07:07.000",
            "2023-12-31T23:59:59.999"};
        // The repeats weight the draw: Completato comes up in two draws out of five, and so does
        // Bozza.
        const QStringList statuses = {"Completato", "Bozza", "In attesa", "Completato", "Bozza"};
        for (int i = 0; i < 320; ++i) {
            const QString id = randomId();
            Quote q;
            q.id = id;
            q.vehicleId = pick(ids.vehicles);
            q.date = pick(dates);
            q.status = pick(statuses);
            // Dividing by 7 or by 3 gives values with no exact binary form, so sums of them can
            // differ in the last bits depending on the order of addition. That is why
            // readEverything compares such sums in cents.
            q.total = below(100000) / 7.0;
            q.paidAmount = below(100000) / 3.0;
            // About one quote in three is an invoice. Together with Completato, this decides which
            // quotes the completed-jobs operations count.
            q.isInvoice = below(3) == 0;
            if (below(2) == 0)
                q.deliveryDate = pick(dates); // equal to other quotes' dates: ties across the two columns
            // In the other third of the draws the payment method stays at the Quote default, so
            // the method filters also meet quotes that have none.
            if (below(3) > 0)
                q.paymentMethod = pick(QStringList {"Contanti", "Elettronico"});
            // Invoice numbers in runs, some held twice, at both ends of the range, and texts of other forms.
            if (below(3) == 0)
                q.invoiceNumber = pick(QStringList {"INV-00000", "INV-00001", "INV-00001", "INV-00003", "INV-99998",
                    "INV-99999", "INV-12345", "INV-12346", "INV-12345a", "inv-12347", "INV-1234", "F-12347", ""});
            m_h.insertQuoteRow(q.toMap());
            ids.quotes << id;
        }
        // The 900 lines are spread over the 320 quotes at random, so the lines of one quote lie
        // between the lines of others, and a quote may get none at all.
        for (int i = 0; i < 900; ++i) {
            m_h.insertQuoteItemRow({{"id", randomId()}, {"quoteId", pick(ids.quotes)}, {"sparePartId", QVariant()},
                {"description", QStringLiteral("riga %1").arg(i)}, {"quantity", 1.0}, {"unitPrice", below(500) / 3.0}});
        }
        // Equal names, names that differ only in case, and a name made only of blanks: the filtro
        // and blank searches in readEverything are aimed at these.
        const QStringList partNames = {"Filtro olio", "Pastiglie", "Filtro olio", "Candela", "filtro aria", "   "};
        for (int i = 0; i < 140; ++i) {
            m_h.insertSparePartRow(
                SparePart {randomId(), pick(partNames), QStringLiteral("C%1").arg(below(50)), {}, 1.0, 2.0, below(9)}
                    .toMap());
        }
        // There are only two names among 12 kits, so kit names repeat.
        for (int i = 0; i < 12; ++i) {
            const QString id = randomId();
            m_h.insertStandardJobRow(StandardJob {id, pick(QStringList {"Tagliando", "Freni"})}.toMap());
            ids.jobs << id;
        }
        // The 60 items are spread at random over the 12 kits.
        for (int i = 0; i < 60; ++i) {
            m_h.insertStandardJobItemRow(
                StandardJobItem {randomId(), pick(ids.jobs), QStringLiteral("voce %1").arg(i), 10.0, 1.0}.toMap());
        }
        // Three of the nine suppliers may share a name, since Ricambi Nord is in the list twice.
        for (int i = 0; i < 9; ++i) {
            const QString id = randomId();
            m_h.insertSupplierRow(
                Supplier {id, pick(QStringList {"Ricambi Nord", "Autoparti", "Ricambi Nord"}), {}, {}, {}}.toMap());
            ids.suppliers << id;
        }
        for (int i = 0; i < 160; ++i) {
            // Dates written as dd/MM/yyyy: day 7, month 3 and year 2025 give 07/03/2025. The
            // padding to two digits keeps the year at substr(date, -4) and the month at
            // substr(date, -7, 2), the offsets that the period statements read. Days stop at 28,
            // so every month is valid.
            const QString date = QStringLiteral("%1/%2/%3")
                                     .arg(1 + below(28), 2, 10, QLatin1Char('0'))
                                     .arg(1 + below(12), 2, 10, QLatin1Char('0'))
                                     .arg(2024 + below(2));
            m_h.insertPurchaseInvoiceRow(PurchaseInvoice {randomId(), pick(ids.suppliers),
                QStringLiteral("F%1").arg(below(40)), date, date, below(100000) / 7.0, below(100000) / 9.0,
                {}}.toMap());
        }
        for (int i = 0; i < 5; ++i) {
            const QString id = randomId();
            m_h.insertEmployeeRow(Employee {id, pick(QStringList {"Luca", "Anna"}), {}, {}, 1500.0}.toMap());
            ids.employees << id;
        }
        // The last four characters of each month text are the year. marzo is present in two years,
        // so a month filter must check the year as well.
        const QStringList months = {"marzo 2024", "aprile 2024", "marzo 2025", "dicembre 2025"};
        for (int i = 0; i < 90; ++i) {
            m_h.insertSalaryRecordRow(SalaryRecord {randomId(), pick(ids.employees), pick(months), below(100000) / 7.0,
                below(100000) / 11.0, {}, 160.0, "10/01/2025"}
                                          .toMap());
        }
        // Expenses take the quote stamps, so they share the ties and the March 2025 period.
        for (int i = 0; i < 40; ++i) {
            m_h.insertOtherExpenseRow({{"id", randomId()}, {"date", pick(dates)}, {"description", "Spesa"},
                {"amount", below(100000) / 13.0}});
        }
        return ids;
    }

private:
    // Returns a value from 0 to n − 1 by taking the remainder. n must be positive.
    int below(int n) { return int(m_random() % unsigned(n)); }
    // Draws an index into the list. The list must not be empty, which is why each parent list is
    // filled before any child picks from it.
    QString pick(const QStringList &list) { return list.at(below(int(list.size()))); }
    // One 32-bit draw written as eight hexadecimal digits padded with zeros: 255 gives 000000ff.
    QString randomId() { return QStringLiteral("%1").arg(m_random(), 8, 16, QLatin1Char('0')); }

    DatabaseHelper &m_h;
    std::mt19937 m_random;
};

using Snapshot = QList<QPair<QString, Rows>>;

// What every read operation gives on the shop, in call order.
Snapshot readEverything(DatabaseHelper &h, const ShopIds &ids)
{
    Snapshot s;
    // Each entry is labelled with the operation and its arguments, so when the two snapshots
    // differ the failure names the call.
    auto add = [&s](const QString &name, const Rows &rows) { s.append({name, rows}); };
    // Wraps a single value, such as a count or an invoice number, as a one-row list so that it
    // fits in the snapshot.
    auto one = [](const ColumnMap &row) { return Rows {row}; };
    // A sum as the screens show it, to the cent: the period indexes may add in another order.
    auto cents = [](const ColumnMap &row) {
        ColumnMap shown;
        for (const QString &key : row.keys())
            shown.insert(key, QString::number(row.value(key).toDouble(), 'f', 2));
        return Rows {shown};
    };

    // An empty search, a fragment found in both plates and names, and a full surname. Each is run
    // at three offsets, so rows beyond the first page, where another order of ties would show, are
    // compared too.
    for (const QString &search : {QString(), QStringLiteral("ro"), QStringLiteral("Rossi")}) {
        for (int offset : {0, 50, 100})
            add(QStringLiteral("queryClientsPage %1 %2").arg(search).arg(offset),
                h.queryClientsPage(50, search, offset));
        add(QStringLiteral("queryClientsPage 10 %1").arg(search), h.queryClientsPage(10, search));
        add(QStringLiteral("queryJobsInProgressPage %1").arg(search), h.queryJobsInProgressPage(0, search));
        add(QStringLiteral("queryJobsInProgressPage %1 50").arg(search), h.queryJobsInProgressPage(50, search));
        add(QStringLiteral("queryVehiclesByPlate %1").arg(search), h.queryVehiclesByPlate(search));
    }
    // Lookups by parent for every client. These are the calls that the indexes from children to
    // parents serve.
    for (const QString &id : ids.clients) {
        add(QStringLiteral("queryVehiclesOfClient ") + id, h.queryVehiclesOfClient(id));
        add(QStringLiteral("countVehiclesOfClient ") + id, one({{"count", h.countVehiclesOfClient(id)}}));
    }
    for (const QString &id : ids.vehicles)
        add(QStringLiteral("queryQuotesOfVehicle ") + id, h.queryQuotesOfVehicle(id));
    // Every quote is read, including those without lines, so empty results are compared as well.
    for (const QString &id : ids.quotes)
        add(QStringLiteral("queryQuoteItems ") + id, h.queryQuoteItems(id));
    for (const QString &search : {QString(), QStringLiteral("filtro"), QStringLiteral("   ")}) {
        for (int offset : {0, 50, 100})
            add(QStringLiteral("querySparePartsPage %1 %2").arg(search).arg(offset),
                h.querySparePartsPage(offset, search));
        add(QStringLiteral("searchSpareParts %1").arg(search), h.searchSpareParts(search));
    }
    add(QStringLiteral("queryStandardJobs"), h.queryStandardJobs());
    for (const QString &id : ids.jobs)
        add(QStringLiteral("queryStandardJobItems ") + id, h.queryStandardJobItems(id));
    add(QStringLiteral("querySuppliers"), h.querySuppliers());
    // F1 matches the F-numbered texts that the filler gives purchase invoices, such as F1 and F10
    // to F19.
    for (const QString &search : {QString(), QStringLiteral("ricambi"), QStringLiteral("F1")}) {
        for (int offset : {0, 50, 100})
            add(QStringLiteral("queryPurchaseInvoicesPage %1 %2").arg(search).arg(offset),
                h.queryPurchaseInvoicesPage(offset, search));
    }
    for (const QString &id : ids.suppliers) {
        add(QStringLiteral("queryPurchaseInvoicesOfSupplier ") + id, h.queryPurchaseInvoicesOfSupplier(id));
        // The same supplier is read again with only a year, then with month 3 of 2024.
        add(QStringLiteral("queryPurchaseInvoicesOfSupplier 2025 ") + id,
            h.queryPurchaseInvoicesOfSupplier(id, std::nullopt, 2025));
        add(QStringLiteral("queryPurchaseInvoicesOfSupplier 3/2024 ") + id,
            h.queryPurchaseInvoicesOfSupplier(id, 3, 2024));
    }
    add(QStringLiteral("queryEmployees"), h.queryEmployees());
    for (const QString &search : {QString(), QStringLiteral("marzo"), QStringLiteral("Anna")}) {
        for (int offset : {0, 50})
            add(QStringLiteral("querySalaryRecordsPage %1 %2").arg(search).arg(offset),
                h.querySalaryRecordsPage(offset, search));
    }
    for (const QString &id : ids.employees) {
        add(QStringLiteral("querySalaryRecordsOfEmployee ") + id, h.querySalaryRecordsOfEmployee(id));
        add(QStringLiteral("querySalaryRecordsOfEmployee marzo 2025 ") + id,
            h.querySalaryRecordsOfEmployee(id, QStringLiteral("marzo"), QStringLiteral("2025")));
    }
    // Start numbers for the search of a free invoice number, some of them near the numbers the
    // filler uses. Each is tried with no quote id and with the ids of the first and the last
    // quote.
    for (int digits : {0, 2, 12345, 12347, 99998, 50000}) {
        for (const QString &quoteId : {QString(), ids.quotes.first(), ids.quotes.last()})
            add(QStringLiteral("firstFreeInvoiceNumber %1 %2").arg(digits).arg(quoteId),
                one({{"number", h.firstFreeInvoiceNumber(digits, quoteId)}}));
    }
    // Totals for each year, and for January, March and December of each year, compared in cents.
    for (int year : {2023, 2024, 2025}) {
        add(QStringLiteral("getDashboardTotals %1").arg(year), cents(h.getDashboardTotals(year)));
        for (int month : {1, 3, 12})
            add(QStringLiteral("getDashboardTotals %1 %2").arg(year).arg(month),
                cents(h.getDashboardTotals(year, month)));
    }
    // The fields follow the order of the arguments that queryCompletedJobsPage and
    // queryCompletedJobsTotals take after the offset.
    struct Filter
    {
        std::optional<int> month;
        std::optional<QString> method;
        QString search;
        std::optional<int> year;
    };
    // The filters cover no condition, each condition alone, and combinations of them. The search
    // varies in case and in surrounding spaces: ro with spaces, RO and rossi.
    const QList<Filter> filters = {
        {std::nullopt, std::nullopt, QString(), std::nullopt},
        {std::nullopt, std::nullopt, QStringLiteral(" ro "), std::nullopt},
        {std::nullopt, std::nullopt, QString(), 2025},
        {3, std::nullopt, QString(), std::nullopt},
        {3, QStringLiteral("Contanti"), QString(), 2025},
        {std::nullopt, QStringLiteral("Elettronico"), QStringLiteral("Rossi"), 2024},
        {std::nullopt, QStringLiteral("Contanti"), QStringLiteral("rossi"), std::nullopt},
        {3, std::nullopt, QStringLiteral("RO"), std::nullopt},
        {3, std::nullopt, QStringLiteral("ro"), 2025},
    };
    // The labels use the filter's position. Both snapshots read the same list, so the labels line
    // up.
    for (qsizetype i = 0; i < filters.size(); ++i) {
        const Filter &f = filters.at(i);
        for (int offset : {0, 50})
            add(QStringLiteral("queryCompletedJobsPage filter %1 offset %2").arg(i).arg(offset),
                h.queryCompletedJobsPage(offset, f.month, f.method, f.search, f.year));
        add(QStringLiteral("queryCompletedJobsTotals filter %1").arg(i),
            cents(h.queryCompletedJobsTotals(f.month, f.method, f.search, f.year)));
    }
    return s;
}

// True when two consecutive rows hold equal values under key: names A, B, B give true at i = 2.
// Zero rows or one row give false.
bool hasAdjacentEqual(const Rows &rows, const QString &key)
{
    for (qsizetype i = 1; i < rows.size(); ++i) {
        if (rows.at(i).value(key) == rows.at(i - 1).value(key))
            return true;
    }
    return false;
}

} // namespace

// QtTest runs the private slots in the order they are declared, after initTestCase, and each _data
// slot supplies the rows of the slot with the same name.
class TestIndexes : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before any other slot.
    void initTestCase() { initTestEnvironment(); }

    void newFileHasTheIndexes()
    {
        // A fresh file must hold exactly the expected indexes.
        TestDatabase t;
        QCOMPARE(indexNames(t.db()), kIndexNames);
    }

    // Fills the shop, takes a snapshot, checks that the data has ties, drops every index, takes a
    // second snapshot and compares it with the first, then reopens and compares again.
    void indexesLeaveResultsAndOrdersUnchanged()
    {
        TestDatabase t;
        // A temporary filler is enough here, since it holds only a reference to the helper, which
        // outlives it.
        const ShopIds ids = ShopFiller(t.helper()).fill();
        // Filling the shop must neither add nor remove an index.
        QCOMPARE(indexNames(t.db()), kIndexNames);
        const Snapshot withIndexes = readEverything(t.helper(), ids);

        // The data has the ties that an index could reorder: equal names and equal dates side by side.
        QVERIFY(hasAdjacentEqual(t.helper().queryClientsPage(50, QString()), "name"));
        QVERIFY(hasAdjacentEqual(t.helper().querySparePartsPage(0, QString()), "name"));
        QVERIFY(hasAdjacentEqual(t.helper().queryJobsInProgressPage(0, QString()), "date"));
        QVERIFY(hasAdjacentEqual(
            t.helper().queryCompletedJobsPage(0, std::nullopt, std::nullopt, QString(), std::nullopt), "deliveryDate"));

        // Drops the indexes by name. The isEmpty check that follows confirms that no other idx_
        // index was left.
        for (const QString &name : kIndexNames)
            t.db().execute(QStringLiteral("DROP INDEX ") + name);
        QVERIFY(indexNames(t.db()).isEmpty());
        const Snapshot withoutIndexes = readEverything(t.helper(), ids);

        // The sizes must match first. The labels are then compared before the rows, so an entry
        // out of step is reported by its label.
        QCOMPARE(withIndexes.size(), withoutIndexes.size());
        qsizetype rows = 0;
        for (qsizetype i = 0; i < withIndexes.size(); ++i) {
            QCOMPARE(withIndexes.at(i).first, withoutIndexes.at(i).first);
            // Rows are compared with ==, so each row's position and every column must match. The
            // failure message is the entry's label.
            QVERIFY2(withIndexes.at(i).second == withoutIndexes.at(i).second, qPrintable(withIndexes.at(i).first));
            rows += withIndexes.at(i).second.size();
        }
        // More than 3000 rows in all must have been compared, so that the check does not pass on
        // mostly empty results.
        QVERIFY(rows > 3000);

        // A file without them (a restored copy of an older one) gets them back at the next open.
        t.reopen();
        // The reopen recreates every dropped index.
        QCOMPARE(indexNames(t.db()), kIndexNames);
        // The whole snapshot after the reopen must equal the one taken with the indexes.
        QVERIFY(readEverything(t.helper(), ids) == withIndexes);
    }

    // The queries that the indexes are for do use them (otherwise the comparison above proves nothing).
    void queriesUseTheIndexes_data()
    {
        // Each row pairs a statement written as the helper's operations phrase it with the index
        // its plan must name.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("index");
        QTest::newRow("vehicles of a customer") << "SELECT * FROM \"vehicles\" WHERE clientId = ?"
                                                << "idx_vehicles_clientId";
        QTest::newRow("quotes of a vehicle")
            << "SELECT * FROM \"quotes\" WHERE vehicleId = ? ORDER BY COALESCE(deliveryDate, date) DESC"
            << "idx_quotes_vehicleId";
        QTest::newRow("jobs in progress")
            << "SELECT q.*, c.name AS clientName, v.plate AS vehiclePlate, v.clientId AS clientId FROM quotes q "
               "LEFT JOIN vehicles v ON q.vehicleId = v.id LEFT JOIN clients c ON v.clientId = c.id "
               "WHERE (q.status != 'Completato' AND q.isInvoice = 0) ORDER BY q.date DESC LIMIT ? OFFSET ?"
            << "idx_quotes_date";
        QTest::newRow("completed jobs")
            << "SELECT q.*, c.name AS clientName, v.plate AS vehiclePlate, v.clientId AS clientId FROM quotes q "
               "LEFT JOIN vehicles v ON q.vehicleId = v.id LEFT JOIN clients c ON v.clientId = c.id "
               "WHERE (q.status = 'Completato' OR q.isInvoice = 1) "
               "ORDER BY COALESCE(q.deliveryDate, q.date) DESC, q.rowid ASC LIMIT ? OFFSET ?"
            << "idx_quotes_delivered";
        QTest::newRow("lines of a quote") << "SELECT * FROM \"quote_items\" WHERE quoteId = ?"
                                          << "idx_quote_items_quoteId";
        QTest::newRow("spare parts page") << "SELECT * FROM \"spare_parts\" ORDER BY name ASC LIMIT ? OFFSET ?"
                                          << "idx_spare_parts_name";
        QTest::newRow("items of a kit") << "SELECT * FROM \"standard_job_items\" WHERE jobId = ?"
                                        << "idx_standard_job_items_jobId";
        QTest::newRow("invoices of a supplier")
            << "SELECT * FROM \"purchase_invoices\" WHERE supplierId = ? ORDER BY rowid DESC"
            << "idx_purchase_invoices_supplierId";
        QTest::newRow("salaries of an employee")
            << "SELECT * FROM \"salary_records\" WHERE employeeId = ? ORDER BY rowid DESC"
            << "idx_salary_records_employeeId";
        QTest::newRow("customers page") << "SELECT * FROM \"clients\" ORDER BY name ASC LIMIT ? OFFSET ?"
                                        << "idx_clients_name";
        // A range over the invoice numbers, read in index order and limited in count.
        QTest::newRow("free invoice number")
            << "SELECT invoiceNumber FROM quotes WHERE invoiceNumber >= ? AND invoiceNumber <= ? AND id <> ? "
               "ORDER BY invoiceNumber LIMIT ?"
            << "idx_quotes_invoiceNumber";
        // The unary plus on rowid makes the ORDER BY term an expression rather than a bare rowid,
        // so SQLite does not choose to walk the table in rowid order, and the supplier-period
        // index serves the WHERE clause.
        QTest::newRow("invoices of a supplier in a year")
            << "SELECT * FROM \"purchase_invoices\" WHERE supplierId = ? AND substr(date, -4) = ? AND date LIKE ? "
               "ORDER BY +rowid DESC"
            << "idx_purchase_invoices_supplier_period";
        QTest::newRow("invoices of a supplier in a month")
            << "SELECT * FROM \"purchase_invoices\" WHERE supplierId = ? AND substr(date, -4) = ? AND "
               "substr(date, -7, 2) = ? AND date LIKE ? ORDER BY +rowid DESC"
            << "idx_purchase_invoices_supplier_period";
    }

    void queriesUseTheIndexes()
    {
        QFETCH(QString, sql);
        QFETCH(QString, index);
        TestDatabase t;
        QVariantList args;
        // Binds 1 to each question mark in the text, because EXPLAIN QUERY PLAN needs every
        // parameter bound. None of these statements has a question mark inside a string literal,
        // so the count equals the number of parameters.
        for (qsizetype i = 0; i < sql.count(QLatin1Char('?')); ++i)
            args << 1;
        QString plan;
        // Joins the detail column of each plan line, one per line.
        for (const ColumnMap &row : t.db().rawQuery(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, args))
            plan += row.value(QStringLiteral("detail")).toString() + QLatin1Char('\n');
        // The search for INDEX followed by the name matches both USING INDEX and USING COVERING
        // INDEX.
        QVERIFY2(plan.contains(QStringLiteral("INDEX ") + index), qPrintable(plan));
    }

    // The figures read only the rows of their period, through the period indexes and nothing else.
    void figuresReadTheirPeriod_data()
    {
        // Each row names a statement built in figuresReadTheirPeriod and the opening lines its
        // plan must have.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("expected");
        QTest::newRow("billed of a month") << "dashboard quotes"
                                           << "SEARCH q USING COVERING INDEX idx_quotes_completed_jobs";
        QTest::newRow("other expenses") << "dashboard expenses"
                                        << "SEARCH other_expenses USING COVERING INDEX idx_other_expenses_date";
        QTest::newRow("purchase invoices of a month")
            << "dashboard invoices month"
            << "SEARCH purchase_invoices USING COVERING INDEX idx_purchase_invoices_period (<expr>=? AND <expr>=?)";
        QTest::newRow("purchase invoices of a year")
            << "dashboard invoices year"
            << "SEARCH purchase_invoices USING COVERING INDEX idx_purchase_invoices_period (<expr>=?)";
        QTest::newRow("salaries of a month")
            << "dashboard salaries"
            << "SEARCH salary_records USING COVERING INDEX idx_salary_records_period (<expr>=?)";
        QTest::newRow("completed jobs totals of a year") << "totals year"
                                                         << "SEARCH q USING COVERING INDEX idx_quotes_completed_jobs";
        // Expects the quotes to be read through the period range and the joins to be made through
        // the lookup indexes, each of these as the first lines of the plan.
        QTest::newRow("completed jobs totals of a year with a search")
            << "totals year search"
            << "SEARCH q USING COVERING INDEX idx_quotes_completed_jobs (<expr>>? AND <expr><?)\n"
               "SEARCH v USING COVERING INDEX idx_vehicles_lookup (id=?) LEFT-JOIN\n"
               "SEARCH c USING COVERING INDEX idx_clients_lookup (id=?) LEFT-JOIN\n";
        // The plan that the all-time search must start with: quotes found by vehicle, and the
        // vehicle ids taken from a UNION ALL of plate matches and owner-name matches.
        QTest::newRow("completed jobs totals of all time with a search")
            << "totals all search"
            << "SEARCH q USING INDEX idx_quotes_vehicleId (vehicleId=?)\n"
               "LIST SUBQUERY 2\n"
               "COMPOUND QUERY\n"
               "LEFT-MOST SUBQUERY\n"
               "SCAN v USING COVERING INDEX idx_vehicles_lookup\n"
               "UNION ALL\n"
               "SCAN c USING COVERING INDEX idx_clients_lookup\n"
               "SEARCH v USING INDEX idx_vehicles_clientId (clientId=?)\n";
        QTest::newRow("completed jobs totals of all time") << "totals all"
                                                           << "SCAN q USING COVERING INDEX idx_quotes_completed_jobs";
        QTest::newRow("completed jobs page of a month") << "page month"
                                                        << "SEARCH q USING INDEX idx_quotes_delivered";
    }

    void figuresReadTheirPeriod()
    {
        QFETCH(QString, operation);
        QFETCH(QString, expected);
        TestDatabase t;
        // The statements as the operations run them: the debug log of the connection is not available, so
        // they are written out here with the operations' clauses.
        const QString period = QStringLiteral(" AND COALESCE(q.deliveryDate, q.date) >= ? AND "
                                              "COALESCE(q.deliveryDate, q.date) < ?");
        QString sql;
        // These bounds are used unchanged by the quotes, expenses and page statements, and by
        // totals of a year.
        QVariantList args {QStringLiteral("2025-03-"), QStringLiteral("2025-03.")};
        if (operation == QLatin1String("dashboard quotes")) {
            sql = QStringLiteral("SELECT SUM(total) as billed, SUM(paidAmount) as collected FROM quotes q "
                                 "WHERE (status = 'Completato' OR isInvoice = 1)")
                + period;
        } else if (operation == QLatin1String("dashboard invoices month")) {
            sql = QStringLiteral("SELECT SUM(totalAmount) as totalInvoices, SUM(paidAmount) as paidInvoices FROM "
                                 "purchase_invoices WHERE substr(date, -4) = ? AND substr(date, -7, 2) = ? AND "
                                 "date LIKE ?");
            // One value for each placeholder, in order: the year, the month, and the LIKE pattern.
            args = {QStringLiteral("2025"), QStringLiteral("03"), QStringLiteral("%/03/2025")};
        } else if (operation == QLatin1String("dashboard invoices year")) {
            sql = QStringLiteral("SELECT SUM(totalAmount) as totalInvoices, SUM(paidAmount) as paidInvoices FROM "
                                 "purchase_invoices WHERE substr(date, -4) = ? AND date LIKE ?");
            args = {QStringLiteral("2025"), QStringLiteral("%/2025")};
        } else if (operation == QLatin1String("dashboard salaries")) {
            sql = QStringLiteral("SELECT SUM(paidAmount) as salariesPaid FROM salary_records WHERE "
                                 "substr(monthYear, -4) = ? AND monthYear LIKE ?");
            args = {QStringLiteral("2025"), QStringLiteral("marzo 2025")};
        } else if (operation == QLatin1String("dashboard expenses")) {
            sql = QStringLiteral("SELECT SUM(amount) as totalOther FROM other_expenses WHERE date >= ? AND date < ?");
        } else if (operation == QLatin1String("totals year search")) {
            sql = QStringLiteral("SELECT SUM(q.total) as totalBilled, SUM(q.paidAmount) as totalCollected FROM "
                                 "quotes q LEFT JOIN vehicles v INDEXED BY idx_vehicles_lookup ON q.vehicleId = v.id "
                                 "LEFT JOIN clients c INDEXED BY idx_clients_lookup ON v.clientId = c.id "
                                 "WHERE (q.status = 'Completato' OR q.isInvoice = 1) AND (v.plate LIKE ? OR "
                                 "c.name LIKE ?)")
                + period;
            // Prepending twice puts the two LIKE patterns before the two period bounds, which is
            // the order of the placeholders in the text.
            args.prepend(QStringLiteral("%ro%"));
            args.prepend(QStringLiteral("%ro%"));
        } else if (operation == QLatin1String("totals all search")) {
            sql = QStringLiteral("SELECT SUM(q.total) as totalBilled, SUM(q.paidAmount) as totalCollected FROM "
                                 "quotes q WHERE (q.status = 'Completato' OR q.isInvoice = 1) AND q.vehicleId IN "
                                 "(SELECT v.id FROM vehicles v INDEXED BY idx_vehicles_lookup WHERE v.plate LIKE ? "
                                 "UNION ALL SELECT v.id FROM clients c INDEXED BY idx_clients_lookup "
                                 "CROSS JOIN vehicles v ON v.clientId = c.id WHERE c.name LIKE ?)");
            // This statement has no period, so only the two patterns are bound.
            args = {QStringLiteral("%ro%"), QStringLiteral("%ro%")};
        } else if (operation.startsWith(QLatin1String("totals"))) {
            sql = QStringLiteral("SELECT SUM(q.total) as totalBilled, SUM(q.paidAmount) as totalCollected FROM "
                                 "quotes q WHERE (q.status = 'Completato' OR q.isInvoice = 1)");
            if (operation.endsWith(QLatin1String("year")))
                sql += period;
            else
                args.clear();
        } else {
            sql = QStringLiteral("SELECT q.*, c.name AS clientName FROM quotes q LEFT JOIN vehicles v ON "
                                 "q.vehicleId = v.id LEFT JOIN clients c ON v.clientId = c.id "
                                 "WHERE (q.status = 'Completato' OR q.isInvoice = 1)")
                + period
                + QStringLiteral(" ORDER BY COALESCE(q.deliveryDate, q.date) DESC, q.rowid ASC LIMIT 50 OFFSET 0");
        }
        QString plan;
        for (const ColumnMap &row : t.db().rawQuery(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, args))
            plan += row.value(QStringLiteral("detail")).toString() + QLatin1Char('\n');
        // A prefix match, so expected lists the first lines of the plan and further lines may
        // follow.
        QVERIFY2(plan.startsWith(expected), qPrintable(plan));
        // The page keeps the index's order: no sort of the period's rows.
        QVERIFY2(!plan.contains(QStringLiteral("TEMP B-TREE")), qPrintable(plan));
    }

    // A file whose period index of the completed jobs is of the earlier form (without the vehicle) gets the
    // new one in its place at the next open.
    void earlierPeriodIndexIsReplaced()
    {
        TestDatabase t;
        // Replaces the current index with the other form under a different name, so that the open
        // has to deal with it.
        t.db().execute(QStringLiteral("DROP INDEX idx_quotes_completed_jobs"));
        t.db().execute(QStringLiteral("CREATE INDEX idx_quotes_completed_period ON quotes (COALESCE(deliveryDate, "
                                      "date), paymentMethod, total, paidAmount, deliveryDate, date, status, "
                                      "isInvoice) WHERE status = 'Completato' OR isInvoice = 1"));
        // Confirms the substitute index exists before the reopen.
        QVERIFY(indexNames(t.db()).contains(QStringLiteral("idx_quotes_completed_period")));
        t.reopen();
        // The exact list after the reopen shows that the substitute index is gone and that
        // idx_quotes_completed_jobs is back.
        QCOMPARE(indexNames(t.db()), kIndexNames);
    }

    // A customer search reads every customer either way: it scans the table and sorts the matches, instead of
    // walking the name index and fetching every row out of order.
    void customerSearchScansTheTable()
    {
        TestDatabase t;
        QString plan;
        // NOT INDEXED forbids every index on clients for this statement. The test pins the exact
        // plan text it gets: a full scan followed by a temporary B-tree for the sort.
        for (const ColumnMap &row :
            t.db().rawQuery(QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM clients NOT INDEXED WHERE name LIKE ? OR "
                                           "phone LIKE ? ORDER BY name ASC LIMIT ? OFFSET ?"),
                {QStringLiteral("%a%"), QStringLiteral("%a%"), 50, 0}))
            plan += row.value(QStringLiteral("detail")).toString() + QLatin1Char('\n');
        QCOMPARE(plan, QStringLiteral("SCAN clients\nUSE TEMP B-TREE FOR ORDER BY\n"));
    }

    // The first free invoice number is the one a plain walk over every number held by another quote finds:
    // long runs of taken numbers (longer than one read of the index), numbers held twice, texts of other forms
    // among them, the wrap from 99999 to 00000 and the quote's own number.
    void freeInvoiceNumberMatchesAPlainWalk()
    {
        TestDatabase t;
        const ShopIds ids = ShopFiller(t.helper()).fill();
        QStringList held;
        auto hold = [&](int number, const QString &suffix = QString()) {
            held << QStringLiteral("INV-%1").arg(number, 5, 10, QLatin1Char('0')) + suffix;
        };
        // INV-99800 to INV-99999 are held, 200 numbers up to the top of the range.
        for (int n = 99800; n < 100000; ++n)
            hold(n);
        // INV-00000 to INV-00149 are held, so a walk that wraps past 99999 goes on into a second
        // run.
        for (int n = 0; n < 150; ++n)
            hold(n);
        // The step is 2 after each multiple of 7, which leaves gaps: 504 is held, 505 is free and
        // 506 is held. 500 is held, since 500 % 7 is 3.
        for (int n = 500; n < 700; n += (n % 7 == 0 ? 2 : 1))
            hold(n);
        for (int n = 600; n < 640; ++n)
            hold(n); // held twice
        // The suffixed texts, such as INV-00640a, are never equal to INV-00640, so the reference
        // walk treats 640 to 659 as free.
        for (int n = 640; n < 660; ++n)
            hold(n, QStringLiteral("a"));
        // All the extra quotes are inserted in one transaction and belong to the first vehicle.
        t.db().transaction([&] {
            for (qsizetype i = 0; i < held.size(); ++i) {
                t.helper().insertQuoteRow(Quote {QStringLiteral("held-%1").arg(i), ids.vehicles.first(),
                    "2024-01-01T09:00:00.000", "Completato", 1.0, {}, 1.0, true, held.at(i), {},
                    {}}.toMap());
            }
        });
        // held-0 holds INV-99800 and held-205 holds INV-00005, since the first 200 entries of held
        // are the top run. With these ids the quote's own number counts as free.
        const QStringList quoteIds = {QString(), QStringLiteral("held-0"), QStringLiteral("held-205")};
        int checked = 0;
        for (int digits : {99700, 99800, 99900, 99999, 0, 100, 149, 150, 499, 500, 560, 600, 639, 640, 700, 12345}) {
            for (const QString &quoteId : quoteIds) {
                // The numbers of every other quote, the filler's random ones included, read with
                // NOT INDEXED so that the reference does not depend on the index under test.
                QSet<QString> others;
                for (const ColumnMap &row : t.db().rawQuery(
                         QStringLiteral("SELECT invoiceNumber FROM quotes NOT INDEXED WHERE id <> ?"), {quoteId}))
                    others.insert(row.value(QStringLiteral("invoiceNumber")).toString());
                // Starts at digits and steps until a number is not held, wrapping from 99999 to 0.
                // A start of 99900 gives INV-00150 with no quote id, and gives INV-00005 with
                // held-205.
                int number = digits;
                while (others.contains(QStringLiteral("INV-%1").arg(number, 5, 10, QLatin1Char('0'))))
                    number = (number + 1) % 100000;
                // Five digits padded with zeros: 150 gives INV-00150.
                const QString expected = QStringLiteral("INV-%1").arg(number, 5, 10, QLatin1Char('0'));
                QString found;
                t.db().transaction([&] { found = t.helper().firstFreeInvoiceNumber(digits, quoteId); });
                QVERIFY2(found == expected,
                    qPrintable(QStringLiteral("%1 %2: %3, expected %4").arg(digits).arg(quoteId, found, expected)));
                ++checked;
            }
        }
        // 16 start numbers times 3 quote ids make 48, so every combination ran.
        QCOMPARE(checked, 48);
    }

    // A file of another or an older schema still opens: an index whose table or column is missing is
    // logged and skipped, the others are made.
    void fileLackingTablesStillOpens_data()
    {
        // userVersion is written into the file before it is opened, and made is the exact list of
        // indexes expected afterwards.
        QTest::addColumn<int>("userVersion");
        QTest::addColumn<QStringList>("made");
        // The indexes whose tables and columns all exist among the tables that this test creates.
        // The quotes table there has no delivery date, so the indexes on delivery dates cannot be
        // made.
        const QStringList onThreeTables = {"idx_clients_lookup", "idx_clients_name", "idx_quotes_date",
            "idx_quotes_invoiceNumber", "idx_quotes_vehicleId", "idx_vehicles_clientId", "idx_vehicles_lookup"};
        QTest::newRow("current version, quotes without a delivery date") << 5 << onThreeTables;
        const QStringList upgraded = {"idx_clients_lookup", "idx_clients_name", "idx_quotes_completed_jobs",
            "idx_quotes_date", "idx_quotes_delivered", "idx_quotes_invoiceNumber", "idx_quotes_vehicleId",
            "idx_vehicles_clientId", "idx_vehicles_lookup"};
        // With version 1, the test expects the open to give quotes what the completed-jobs and
        // delivered indexes need, so two more indexes are made.
        QTest::newRow("version 1, upgraded") << 1 << upgraded;
    }

    void fileLackingTablesStillOpens()
    {
        QFETCH(int, userVersion);
        QFETCH(QStringList, made);
        TestDatabase t;
        {
            // The inner scope closes this direct connection before the helper's checks use the
            // file.
            SqliteConnection db(t.filePath());
            // Only five tables are created, each with the columns listed and one row for client c1
            // and vehicle v1.
            for (const char *sql : {
                     "CREATE TABLE clients (id TEXT PRIMARY KEY, name TEXT NOT NULL, phone TEXT NOT NULL, "
                     "email TEXT, address TEXT, taxCode TEXT)",
                     "CREATE TABLE vehicles (id TEXT PRIMARY KEY, clientId TEXT NOT NULL, plate TEXT NOT NULL, "
                     "brand TEXT NOT NULL, model TEXT NOT NULL, year TEXT NOT NULL, vin TEXT)",
                     "CREATE TABLE settings (id INTEGER PRIMARY KEY, shopName TEXT NOT NULL, address TEXT, "
                     "phone TEXT, email TEXT, vatRate REAL, taxCode TEXT, requireLogin INTEGER DEFAULT 0)",
                     "CREATE TABLE users (username TEXT PRIMARY KEY, password TEXT NOT NULL)",
                     // quotes as the first version wrote them: no payment method, no delivery date
                     "CREATE TABLE quotes (id TEXT PRIMARY KEY, vehicleId TEXT NOT NULL, date TEXT NOT NULL, "
                     "status TEXT NOT NULL, total REAL, notes TEXT, paidAmount REAL DEFAULT 0.0, "
                     "isInvoice INTEGER DEFAULT 0, invoiceNumber TEXT)",
                     "INSERT INTO clients (id, name, phone) VALUES ('c1', 'Rossi Mario', '1')",
                     "INSERT INTO vehicles VALUES ('v1', 'c1', 'AB123CD', 'Fiat', 'Panda', '2015', NULL)",
                 })
                db.execute(QString::fromUtf8(sql));
            // Stores the version that the next open reads from the file.
            db.setUserVersion(userVersion);
        }
        // Created before t.db() is used, so the messages logged by the open are caught.
        DebugLogCapture log;
        SqliteConnection &db = t.db();
        QVERIFY(t.helper().isOpen());
        // The version is 5 after the open in both rows of the data.
        QCOMPARE(db.userVersion(), 5);
        QCOMPARE(indexNames(db), made);
        const QString text = log.text();
        QVERIFY2(text.contains(QStringLiteral("Indice non creato: ")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("quote_items")));
        QVERIFY(text.contains(QStringLiteral("salary_records")));
        // One message for each index not made: 18 − 7 = 11 for the current-version row and 18 − 9
        // = 9 for the upgraded one.
        QCOMPARE(text.count(QStringLiteral("Indice non creato: ")), kIndexNames.size() - made.size());
        // The tables that are there work as before.
        QCOMPARE(t.helper().queryVehiclesOfClient(QStringLiteral("c1")).size(), 1);
        QCOMPARE(t.helper().queryClientsPage(50, QString()).size(), 1);

        // The next open tries again, quietly for what exists, and still opens.
        t.reopen();
        // The reopen leaves the same set of indexes in place.
        QCOMPARE(indexNames(t.db()), made);
    }
};

// Builds a main that runs the tests without a GUI application. The moc include is needed because
// the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestIndexes)
#include "tst_indexes.moc"
