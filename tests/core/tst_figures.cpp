/*
 * Checks DatabaseHelper's money figures and job lists against plain computations over the same
 * rows. The fill functions insert a shop through the helper's insert methods. Where a plain
 * computation follows, they also return the jobs as PlainJob records, so the expected sums can be
 * rebuilt in memory in insertion order. getDashboardTotals gives the figures of a year or a month.
 * queryCompletedJobsPage and queryCompletedJobsTotals give the paged list and the sums of jobs
 * that are completed or invoiced, placed by their delivery date or else their own date.
 * joinedSearch builds one reference statement over the joined rows, which the period searches must
 * match row for row and to the cent.
 */
#include "test_support.h"

#include <QtTest>

#include <functional>

namespace {

// One quote of fillShop, kept as C strings so the table of jobs reads compactly.
struct Job
{
    const char *id;
    const char *date;
    const char *status;
    bool isInvoice;
    const char *deliveryDate; // nullptr: not delivered
    const char *paymentMethod; // nullptr: none
    double total;
    double paid;
};

// Two customers, one car each, and a set of quotes across two years.
void fillShop(DatabaseHelper &h)
{
    h.insertClientRow(Client {"c1", "Rossi Mario", "1", {}, {}, {}}.toMap());
    h.insertClientRow(Client {"c2", "Abbate Luca", "2", {}, {}, {}}.toMap());
    h.insertVehicleRow(Vehicle {"v1", "c1", "AB123CD", "Fiat", "Panda", "2015", {}}.toMap());
    h.insertVehicleRow(Vehicle {"v2", "c2", "ZZ999ZZ", "Opel", "Corsa", "2019", {}}.toMap());
    // late was created in 2024 and delivered in 2025, so it counts in January 2025. draft is
    // neither completed nor an invoice and never counts. edited is a draft that counts because it
    // is an invoice.
    const Job jobs[] = {
        // created in December, delivered in January: counts in 2025
        {"late", "2024-12-20T10:00:00.000", "Completato", true, "2025-01-02T09:00:00.000", "Contanti", 100.0, 122.0},
        {"done", "2025-03-05T10:00:00.000", "Completato", false, nullptr, "Elettronico", 200.0, 50.0},
        {"edited", "2025-03-10T10:00:00.000", "Bozza", true, "2025-03-12T10:00:00.000", nullptr, 40.0, 40.0},
        {"draft", "2025-03-11T10:00:00.000", "Bozza", false, nullptr, nullptr, 999.0, 0.0},
        {"old", "2024-03-15T10:00:00.000", "Completato", true, "2024-03-16T10:00:00.000", "Contanti", 10.0, 10.0},
    };
    for (const Job &j : jobs) {
        // old and edited go to the second car and the rest to the first, so a search by the second
        // car or its owner finds only those two jobs.
        Quote q {j.id, QString::fromLatin1(j.id) == "old" || QString::fromLatin1(j.id) == "edited" ? "v2" : "v1",
            j.date, j.status, j.total, {}, j.paid, j.isInvoice, {},
            j.paymentMethod ? std::optional<QString>(j.paymentMethod) : std::nullopt,
            j.deliveryDate ? std::optional<QString>(j.deliveryDate) : std::nullopt};
        h.insertQuoteRow(q.toMap());
    }
}

// A shop for the comparison with a plain computation: quotes whose amounts are fractions (so that the
// order of addition shows in the last bits), equal dates, quotes without a delivery date, and jobs created on
// the last day of a month or a year and delivered on the first of the next.
struct PlainJob
{
    QString date;
    QString status;
    bool isInvoice;
    // Left empty for a job that was not delivered; its own date then places it in a period.
    std::optional<QString> deliveryDate;
    std::optional<QString> paymentMethod;
    double total;
    double paid;
    QString vehicleId;
};

// The i-th quote of such a shop, written to the database: invoices every fourth, a third without a delivery
// date (its own date places it), cash, electronic and no payment method in turn, fractional amounts.
PlainJob addPlainJob(DatabaseHelper &h, const QString &id, int i, const QString &date, const QString &status,
    const QString &deliveryDate, const QString &vehicleId)
{
    PlainJob j;
    j.date = date;
    j.status = status;
    // Each choice follows from the index: i = 1 is an invoice, delivered and paid in cash, while i
    // = 0 is not an invoice, never delivered and has no method.
    j.isInvoice = i % 4 == 1;
    if (i % 3 != 0)
        j.deliveryDate = deliveryDate;
    if (i % 5 == 1)
        j.paymentMethod = QStringLiteral("Contanti");
    else if (i % 5 == 2)
        j.paymentMethod = QStringLiteral("Elettronico");
    // Fractional amounts derived from the index: i = 1 gives a total of 7919 / 7 = 1131.2857… and
    // a paid amount of 4729 / 3 = 1576.333…, so the sums depend on rounding.
    j.total = (i * 7919 % 100000) / 7.0;
    j.paid = (i * 104729 % 100000) / 3.0;
    j.vehicleId = vehicleId;
    // The job goes into the database through the helper and is also returned, so the caller's
    // plain computation sees exactly the stored values.
    h.insertQuoteRow(
        Quote {id, j.vehicleId, j.date, j.status, j.total, {}, j.paid, j.isInvoice, {}, j.paymentMethod, j.deliveryDate}
            .toMap());
    return j;
}

QList<PlainJob> fillFractionShop(DatabaseHelper &h)
{
    h.insertClientRow(Client {"c1", "Rossi Mario", "1", {}, {}, {}}.toMap());
    h.insertClientRow(Client {"c2", "Abbate Luca", "2", {}, {}, {}}.toMap());
    h.insertVehicleRow(Vehicle {"v1", "c1", "AB123CD", "Fiat", "Panda", "2015", {}}.toMap());
    h.insertVehicleRow(Vehicle {"v2", "c2", "ZZ999ZZ", "Opel", "Corsa", "2019", {}}.toMap());
    // The dates include the last day of a month or year and two equal dates, so month borders,
    // year borders and ties in order all occur.
    const QStringList dates = {"2024-12-31T18:00:00.000", "2025-01-31T23:59:59.999", "2025-02-28T12:00:00.000",
        "2025-03-15T09:00:00.000", "2025-03-15T09:00:00.000", "2025-12-31T17:30:00.000", "2026-01-01T08:00:00.000"};
    const QStringList deliveries = {"2025-01-01T09:00:00.000", "2025-02-01T00:00:00.000", "2025-03-01T10:00:00.000",
        "2025-03-15T09:00:00.000", "2026-01-02T11:00:00.000"};
    const QStringList statuses = {"Completato", "Bozza", "In attesa", "Completato", "Accettato", "Bozza"};
    QList<PlainJob> jobs;
    for (int i = 0; i < 400; ++i) {
        // The lists are stepped at different strides. For i = 1 the date is 2025-12-31, the status
        // Bozza and the delivery 2025-02-01; because 1 is an invoice, the job counts in February
        // 2025. Odd indexes use the first car and even ones the second.
        jobs << addPlainJob(h, QStringLiteral("q%1").arg(i), i, dates.at((i * 5) % dates.size()),
            statuses.at((i * 7) % statuses.size()), deliveries.at((i * 11) % deliveries.size()),
            i % 2 ? QStringLiteral("v1") : QStringLiteral("v2"));
    }
    // Other expenses reuse the job dates, with amounts such as 31 / 9 = 3.444… for i = 1.
    for (int i = 0; i < 60; ++i)
        h.insertOtherExpenseRow({{"id", QStringLiteral("o%1").arg(i)}, {"date", dates.at(i % dates.size())},
            {"description", "Spesa"}, {"amount", (i * 31 % 1000) / 9.0}});
    return jobs;
}

// A shop for the searches of the completed jobs: equal names, names with accented letters in either case, a
// customer with two cars, plates in upper and lower case, a car that a search finds both by its plate and by its
// customer's name, and quotes over three years with equal dates and fractional amounts.
QList<PlainJob> fillSearchShop(DatabaseHelper &h)
{
    const char *const clients[][2]
        = {{"c1", "Rossi Mario"}, {"c2", "Rossi Mario"}, {"c3", "Nicolò Bruno"}, {"c4", "NICOLÒ Verdi"},
            {"c5", "Àlvaro Conti"}, {"c6", "Ettore Rossini"}, {"c7", "Abbate Luca"}, {"c8", "Zoe Così"}};
    for (const auto &c : clients)
        h.insertClientRow(Client {c[0], QString::fromUtf8(c[1]), "1", {}, {}, {}}.toMap());
    // v9 has a lower-case plate and shares its owner with v8; v2 and v3 share an owner whose name
    // equals that of v1's owner.
    const char *const vehicles[][3] = {{"v1", "c1", "AB123CD"}, {"v2", "c2", "RO456SS"}, {"v3", "c2", "ZZ999ZZ"},
        {"v4", "c3", "CD123EF"}, {"v5", "c4", "EF777GH"}, {"v6", "c5", "GH888JK"}, {"v7", "c6", "JK123LM"},
        {"v8", "c7", "LM000NP"}, {"v9", "c7", "ro111xx"}, {"v10", "c8", "XX222YY"}};
    for (const auto &v : vehicles)
        h.insertVehicleRow(Vehicle {v[0], v[1], v[2], "Fiat", "Panda", "2015", {}}.toMap());
    const QStringList dates = {"2024-12-31T18:00:00.000", "2025-01-31T23:59:59.999", "2025-03-15T09:00:00.000",
        "2025-03-15T09:00:00.000", "2025-12-31T17:30:00.000", "2026-01-01T08:00:00.000", "2024-03-02T10:00:00.000"};
    const QStringList statuses = {"Completato", "Bozza", "In attesa", "Completato", "Accettato"};
    QList<PlainJob> jobs;
    // All 300 inserts run inside one transaction of the helper's connection.
    h.database().transaction([&] {
        for (int i = 0; i < 300; ++i) {
            // The delivery comes from the same date list at another stride, and the car from the
            // ten above at stride 7, so every car gets jobs. i = 1 takes date index 5, delivery
            // index 12 mod 7 = 5, car v8 and status Completato.
            jobs << addPlainJob(h, QStringLiteral("s%1").arg(i), i, dates.at((i * 5) % dates.size()),
                statuses.at((i * 3) % statuses.size()), dates.at((i * 11 + 1) % dates.size()),
                QString::fromLatin1(vehicles[(i * 7) % std::size(vehicles)][0]));
        }
    });
    return jobs;
}

// The search shop with more delivered jobs in 2025 (so that a search fills several pages), many on the same date,
// jobs whose car or whose customer is missing (their plate or name is NULL in the joined rows), and jobs without a
// total or a paid amount.
void fillLargeSearchShop(DatabaseHelper &h)
{
    fillSearchShop(h);
    const QStringList vehicles = {"v1", "v2", "v3", "v4", "v5", "v6", "v7", "v8", "v9", "v10"};
    SqliteConnection &db = h.database();
    // A car whose customer is gone, and jobs of a car that is gone: rows the program's deletes never leave, which
    // the joins still read.
    db.execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    // Foreign keys stay off until the loop ends, so this car can name a customer id that does not
    // exist, and the quotes below can name a car id that does not exist.
    h.insertVehicleRow(Vehicle {"v11", "c-gone", "RO999SS", "Fiat", "Punto", "2010", {}}.toMap());
    db.transaction([&] {
        for (int i = 0; i < 400; ++i) {
            // i mod 25 = 3 gives a job of the missing car and 4 a job of the car without a
            // customer; the rest cycle through the ten cars at stride 3.
            const QString vehicle = i % 25 == 3 ? QStringLiteral("v-gone")
                : i % 25 == 4                   ? QStringLiteral("v11")
                                                : vehicles.at((i * 3) % vehicles.size());
            // Some dates without the time, which come before the same day with a time (a shorter text first).
            const QString day = QStringLiteral("2025-%1-%2")
                                    .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                                    .arg(i % 7 + 1, 2, 10, QLatin1Char('0'))
                + (i % 11 == 2 ? QString() : QStringLiteral("T10:00:00.000"));
            // Every row counts as a completed job, because a Bozza status always comes with
            // isInvoice set. The method cycles cash, electronic and none by i mod 3, and every
            // fourth job has no delivery date.
            ColumnMap row = Quote {QStringLiteral("y%1").arg(i), vehicle, day, i % 9 ? "Completato" : "Bozza",
                (i * 613 % 10000) / 7.0, {}, (i * 389 % 10000) / 3.0, i % 9 == 0, {},
                i % 3 ? std::optional<QString>(i % 3 == 1 ? "Contanti" : "Elettronico") : std::nullopt,
                i % 4 ? std::optional<QString>(day) : std::nullopt}
                                .toMap();
            // Some rows lose their total or their paid amount entirely, so the sums meet NULL
            // values.
            if (i % 17 == 5)
                row.insert(QStringLiteral("total"), QVariant());
            if (i % 13 == 6)
                row.insert(QStringLiteral("paidAmount"), QVariant());
            db.insert(QStringLiteral("quotes"), row);
        }
    });
    // Turning foreign keys back on does not check the rows already written, so the orphan rows
    // stay.
    db.execute(QStringLiteral("PRAGMA foreign_keys = ON"));
}

// The filter of the completed jobs of a search within a year or a month of it, as one statement over the joined rows
// (without the lookup indexes, which change no result): how the page and the sums read before the period's jobs were
// kept in memory.
QString joinedSearch(
    QVariantList &args, std::optional<int> month, const std::optional<QString> &method, const QString &search, int year)
{
    // A job counts when it is completed or invoiced, its car's plate or its customer's name
    // matches, and its delivery date, or its own date when it has none, falls in the half-open
    // text range.
    QString sql = QStringLiteral("FROM quotes q LEFT JOIN vehicles v ON q.vehicleId = v.id LEFT JOIN clients c ON "
                                 "v.clientId = c.id WHERE (q.status = 'Completato' OR q.isInvoice = 1) AND "
                                 "(v.plate LIKE ? OR c.name LIKE ?) AND COALESCE(q.deliveryDate, q.date) >= ? AND "
                                 "COALESCE(q.deliveryDate, q.date) < ?");
    // The search keeps any LIKE wildcards it contains; only the surrounding spaces are trimmed
    // before it is wrapped in %.
    const QString pattern = QLatin1Char('%') + search.trimmed() + QLatin1Char('%');
    QString start = QString::number(year) + QLatin1Char('-');
    if (month)
        start += QStringLiteral("%1-").arg(*month, 2, 10, QLatin1Char('0'));
    // The end bound is the start with its trailing '-' turned into '.', which sorts just after
    // '-'. So 2025- to 2025. covers every text starting with 2025-, and 2025-03- to 2025-03.
    // covers every text of March, with or without a time.
    QString end = start;
    end.back() = QLatin1Char('.');
    // The arguments follow the order of the placeholders: two patterns, then the two bounds, then
    // the method if there is one.
    args << pattern << pattern << start << end;
    if (method) {
        sql += QStringLiteral(" AND q.paymentMethod = ?");
        args << *method;
    }
    return sql;
}

Rows joinedSearchPage(DatabaseHelper &h, int offset, std::optional<int> month, const std::optional<QString> &method,
    const QString &search, int year)
{
    QVariantList args;
    const QString sql = QStringLiteral("SELECT q.*, c.name AS clientName, v.plate AS vehiclePlate, v.clientId AS "
                                       "clientId ")
        + joinedSearch(args, month, method, search, year)
        + QStringLiteral(" ORDER BY COALESCE(q.deliveryDate, q.date) DESC, q.rowid ASC LIMIT ? OFFSET ?");
    // The helper's page size and the offset fill LIMIT and OFFSET.
    args << DatabaseHelper::kPageSize << offset;
    return h.database().rawQuery(sql, args);
}

ColumnMap joinedSearchTotals(
    DatabaseHelper &h, std::optional<int> month, const std::optional<QString> &method, const QString &search, int year)
{
    QVariantList args;
    // SUM gives NULL rather than 0 when no row matches; moneyOrNull keeps that case visible.
    const QString sql = QStringLiteral("SELECT SUM(q.total) as totalBilled, SUM(q.paidAmount) as totalCollected ")
        + joinedSearch(args, month, method, search, year);
    // An aggregate without GROUP BY always returns one row, so value(0) is that row.
    return h.database().rawQuery(sql, args).value(0);
}

// The rows of every page of a paged read, up to the first page that is not full.
Rows everyPage(const std::function<Rows(int offset)> &page)
{
    Rows rows;
    for (int offset = 0;; offset += DatabaseHelper::kPageSize) {
        const Rows next = page(offset);
        rows += next;
        // A page shorter than kPageSize ends the read; when the rows exactly fill the last page,
        // one more empty page is fetched.
        if (next.size() < DatabaseHelper::kPageSize)
            return rows;
    }
}

// A sum as the page shows it, or "NULL".
QString moneyOrNull(const ColumnMap &totals, const QString &key)
{
    return totals.isNull(key) ? QStringLiteral("NULL") : QString::number(totals.value(key).toDouble(), 'f', 2);
}

// The year and month of an ISO-8601 text, read as a date-time.
QDate periodOf(const QString &iso)
{
    // Callers compare only the year and month of the result.
    return QDateTime::fromString(iso, Qt::ISODateWithMs).date();
}

QString money(double value)
{
    // Two decimals, so sums that were added in another order compare equal when they agree to the
    // cent.
    return QString::number(value, 'f', 2);
}

QStringList ids(const Rows &rows)
{
    QStringList values;
    for (const ColumnMap &row : rows)
        values << row.value("id").toString();
    return values;
}

} // namespace

class TestFigures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initTestEnvironment(); }

    void emptyPeriodGivesZeros()
    {
        TestDatabase t;
        const ColumnMap totals = t.helper().getDashboardTotals(2025, 3);
        // Even with no data every key is present, in this order, and each holds a floating zero
        // rather than NULL.
        QCOMPARE(totals.keys(),
            QStringList({"billed", "collected", "salaries", "otherExpenses", "totalInvoices", "paidInvoices"}));
        for (const QVariant &v : totals.values()) {
            QCOMPARE(v.typeId(), QMetaType::Double);
            QCOMPARE(v.toDouble(), 0.0);
        }
    }

    void dashboardTotals_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month"); // 0: the whole year
        QTest::addColumn<double>("billed");
        QTest::addColumn<double>("collected");
        QTest::addColumn<double>("salaries");
        QTest::addColumn<double>("otherExpenses");
        QTest::addColumn<double>("totalInvoices");
        QTest::addColumn<double>("paidInvoices");
        // With fillShop and the rows below, 2025 bills 100 (late, by its delivery) + 200 + 40 =
        // 340 and collects 122 + 50 + 40 = 212. Salaries are the paid 1500 + 1000, and the
        // purchase invoices total 100 + 200 with 100 + 50 paid.
        QTest::newRow("2025") << 2025 << 0 << 340.0 << 212.0 << 2500.0 << 900.0 << 300.0 << 150.0;
        QTest::newRow("January 2025") << 2025 << 1 << 100.0 << 122.0 << 0.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("March 2025") << 2025 << 3 << 240.0 << 90.0 << 1500.0 << 800.0 << 100.0 << 100.0;
        // April has only the second purchase invoice and one expense, and no job.
        QTest::newRow("April 2025") << 2025 << 4 << 0.0 << 0.0 << 0.0 << 100.0 << 200.0 << 50.0;
        QTest::newRow("2024") << 2024 << 0 << 10.0 << 10.0 << 0.0 << 0.0 << 0.0 << 0.0;
        // December 2024 is empty, since late is placed by its January delivery.
        QTest::newRow("December 2024") << 2024 << 12 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
    }

    void dashboardTotals()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        TestDatabase t;
        DatabaseHelper &h = t.helper();
        fillShop(h);
        h.insertEmployeeRow(Employee {"e1", "Luca", {}, {}, 1500.0}.toMap());
        // The second amount of each record is the paid one that the salaries figure sums: 1500 for
        // March and 1000 for February.
        h.insertSalaryRecordRow(SalaryRecord {"r1", "e1", "marzo 2025", 1500.0, 1500.0, {}, 0.0, "31/03/2025"}.toMap());
        h.insertSalaryRecordRow(
            SalaryRecord {"r2", "e1", "febbraio 2025", 1500.0, 1000.0, {}, 0.0, "28/02/2025"}.toMap());
        h.insertOtherExpenseRow(
            {{"id", "o1"}, {"date", "2025-03-01T00:00:00.000"}, {"description", "Affitto"}, {"amount", 800.0}});
        h.insertOtherExpenseRow(
            {{"id", "o2"}, {"date", "2025-04-01T00:00:00.000"}, {"description", "Luce"}, {"amount", 100.0}});
        h.insertSupplierRow(Supplier {"s1", "Ricambi", {}, {}, {}}.toMap());
        // Purchase invoices carry dd/MM/yyyy dates: one in March and one in April.
        h.insertPurchaseInvoiceRow(
            PurchaseInvoice {"p1", "s1", "F1", "15/03/2025", "15/04/2025", 100.0, 100.0, {}}.toMap());
        h.insertPurchaseInvoiceRow(
            PurchaseInvoice {"p2", "s1", "F2", "02/04/2025", "02/05/2025", 200.0, 50.0, {}}.toMap());

        const ColumnMap totals = h.getDashboardTotals(year, month ? std::optional<int>(month) : std::nullopt);
        QTEST(totals.value("billed").toDouble(), "billed");
        QTEST(totals.value("collected").toDouble(), "collected");
        QTEST(totals.value("salaries").toDouble(), "salaries");
        QTEST(totals.value("otherExpenses").toDouble(), "otherExpenses");
        QTEST(totals.value("totalInvoices").toDouble(), "totalInvoices");
        QTEST(totals.value("paidInvoices").toDouble(), "paidInvoices");
    }

    void completedJobs_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<double>("billed");
        QTest::addColumn<double>("collected");
        // Most recently delivered (or dated) first.
        QTest::newRow("no filter") << 0 << 0 << ""
                                   << "" << QStringList {"edited", "done", "late", "old"} << 350.0 << 222.0;
        QTest::newRow("year") << 0 << 2025 << ""
                              << "" << QStringList {"edited", "done", "late"} << 340.0 << 212.0;
        // Without a year, a month selects that month of every year: 200 + 40 + 10 = 250 billed.
        QTest::newRow("March of every year") << 3 << 0 << ""
                                             << "" << QStringList {"edited", "done", "old"} << 250.0 << 100.0;
        // late is found in January 2025 by its delivery, although it was created in December 2024.
        QTest::newRow("January 2025 by delivery") << 1 << 2025 << ""
                                                  << "" << QStringList {"late"} << 100.0 << 122.0;
        // A method filter drops jobs with no method, and only late and old were paid in cash.
        QTest::newRow("cash only, no NULL methods") << 0 << 0 << "Contanti"
                                                    << "" << QStringList {"late", "old"} << 110.0 << 132.0;
        // Surrounding spaces are trimmed and case is ignored, so the search finds the second car's
        // owner.
        QTest::newRow("search trimmed") << 0 << 0 << ""
                                        << "  abbate  " << QStringList {"edited", "old"} << 50.0 << 50.0;
        QTest::newRow("search plate") << 0 << 2025 << ""
                                      << "ab123" << QStringList {"done", "late"} << 300.0 << 172.0;
        QTest::newRow("nothing") << 2 << 2025 << ""
                                 << "" << QStringList {} << 0.0 << 0.0;
    }

    void completedJobs()
    {
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(QString, method);
        QFETCH(QString, search);
        TestDatabase t;
        DatabaseHelper &h = t.helper();
        fillShop(h);
        // In the data rows, zero and the empty text mean no filter.
        const std::optional<int> m = month ? std::optional<int>(month) : std::nullopt;
        const std::optional<int> y = year ? std::optional<int>(year) : std::nullopt;
        const std::optional<QString> pm = method.isEmpty() ? std::nullopt : std::optional<QString>(method);

        const Rows page = h.queryCompletedJobsPage(0, m, pm, search, y);
        QTEST(ids(page), "expected");
        if (!page.isEmpty()) {
            // Page rows carry the joined customer name, plate and customer id besides the quote's
            // own columns.
            QVERIFY(page.first().contains("clientName") && page.first().contains("vehiclePlate"));
            QVERIFY(page.first().contains("clientId"));
        }
        const ColumnMap totals = h.queryCompletedJobsTotals(m, pm, search, y);
        QTEST(totals.value("totalBilled").toDouble(), "billed");
        QTEST(totals.value("totalCollected").toDouble(), "collected");
    }

    // The figures equal, to the cent, those of a plain computation that reads every row in insertion order.
    void figuresMatchAPlainComputation()
    {
        TestDatabase t;
        DatabaseHelper &h = t.helper();
        const QList<PlainJob> jobs = fillFractionShop(h);
        const Rows expenses = h.database().rawQuery(QStringLiteral("SELECT date, amount FROM other_expenses"));
        int compared = 0;
        // Each year is checked whole and month by month: 3 × 13 = 39 periods.
        for (int year : {2024, 2025, 2026}) {
            for (int month = 0; month <= 12; ++month) {
                // The effective date is judged by its parsed year and month, apart from any SQL
                // text range.
                const auto inPeriod = [&](const QString &iso) {
                    const QDate d = periodOf(iso);
                    return d.year() == year && (month == 0 || d.month() == month);
                };
                double billed = 0, collected = 0, other = 0;
                // Plain sums in insertion order; the helper's figures must agree to the cent, not
                // bit for bit.
                for (const PlainJob &j : jobs) {
                    if ((j.status == QLatin1String("Completato") || j.isInvoice)
                        && inPeriod(j.deliveryDate.value_or(j.date))) {
                        billed += j.total;
                        collected += j.paid;
                    }
                }
                for (const ColumnMap &e : expenses) {
                    if (inPeriod(e.value("date").toString()))
                        other += e.value("amount").toDouble();
                }
                const std::optional<int> m = month ? std::optional<int>(month) : std::nullopt;
                const QString label = QStringLiteral("%1/%2").arg(month).arg(year);
                const ColumnMap figures = h.getDashboardTotals(year, m);
                QCOMPARE(money(figures.value("billed").toDouble()), money(billed));
                QCOMPARE(money(figures.value("collected").toDouble()), money(collected));
                QCOMPARE(money(figures.value("otherExpenses").toDouble()), money(other));

                // Two methods by two searches per period. The search ' abbate ' finds exactly the
                // jobs of v2, the only car of that customer.
                for (const QString &method : {QString(), QStringLiteral("Contanti")}) {
                    for (const QString &search : {QString(), QStringLiteral(" abbate ")}) {
                        double totalBilled = 0, totalCollected = 0;
                        int count = 0;
                        for (const PlainJob &j : jobs) {
                            if ((j.status == QLatin1String("Completato") || j.isInvoice)
                                && inPeriod(j.deliveryDate.value_or(j.date))
                                && (method.isEmpty() || j.paymentMethod == method)
                                && (search.isEmpty() || j.vehicleId == QLatin1String("v2"))) {
                                totalBilled += j.total;
                                totalCollected += j.paid;
                                ++count;
                            }
                        }
                        const std::optional<QString> pm
                            = method.isEmpty() ? std::nullopt : std::optional<QString>(method);
                        const ColumnMap totals = h.queryCompletedJobsTotals(m, pm, search, year);
                        QVERIFY2(money(totals.value("totalBilled").toDouble()) == money(totalBilled),
                            qPrintable(label + method + search));
                        QCOMPARE(money(totals.value("totalCollected").toDouble()), money(totalCollected));
                        // The page holds the same jobs: count them over the pages.
                        int listed = 0;
                        // Page sizes are summed until a short page, and the total must equal the
                        // plain count of matching jobs.
                        for (int offset = 0;; offset += DatabaseHelper::kPageSize) {
                            const int n = int(h.queryCompletedJobsPage(offset, m, pm, search, year).size());
                            listed += n;
                            if (n < DatabaseHelper::kPageSize)
                                break;
                        }
                        QCOMPARE(listed, count);
                        ++compared;
                    }
                }
            }
        }
        // 3 years × 13 periods × 2 methods × 2 searches = 156 comparisons.
        QCOMPARE(compared, 3 * 13 * 4);
    }

    // The sums of a search over the completed jobs hold the jobs of the cars whose plate or whose customer's name
    // contains the text, letters of either case (accented ones too) being equal, whatever the period: over all
    // time the matching cars are found first, in a period each job looks up its car and customer. Compared to the
    // cent with a plain computation over the cars listed here, for every period and with a payment method, and
    // counted against the page of the same filter.
    void completedJobsTotalsOfASearch_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("vehicles");
        // The surname matches two customers with equal names and, inside a longer surname, the
        // owner of v7; v2 and v3 share one owner.
        QTest::newRow("a surname, equal names") << "rossi" << QStringList {"v1", "v2", "v3", "v7"};
        QTest::newRow("upper case, two words") << "ROSSI MARIO" << QStringList {"v1", "v2", "v3"};
        QTest::newRow("accented, lower case") << "nicolò" << QStringList {"v4", "v5"};
        QTest::newRow("accented, upper case") << "NICOLÒ" << QStringList {"v4", "v5"};
        // Without the accent the name is not found, because ò is not taken as o.
        QTest::newRow("an accent is a letter of its own") << "nicolo" << QStringList {};
        QTest::newRow("accented first letter") << "àlvaro" << QStringList {"v6"};
        QTest::newRow("one accented letter") << "ì" << QStringList {"v10"};
        // The cars of 'ro' are found in three ways: v2 and v9 by their plates (v9's in lower
        // case), v1, v3, v6 and v7 through their owners' names, and v2 both ways.
        QTest::newRow("plates and names, one car by both") << "ro" << QStringList {"v1", "v2", "v3", "v6", "v7", "v9"};
        // The three plates containing these digits belong to v1, v4 and v7.
        QTest::newRow("digits of plates") << "123" << QStringList {"v1", "v4", "v7"};
        QTest::newRow("plates of either case") << "xx" << QStringList {"v9", "v10"};
        QTest::newRow("trimmed") << "  abbate  " << QStringList {"v8", "v9"};
        QTest::newRow("nothing found") << "nessuno" << QStringList {};
    }

    void completedJobsTotalsOfASearch()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, vehicles);
        TestDatabase t;
        DatabaseHelper &h = t.helper();
        const QList<PlainJob> jobs = fillSearchShop(h);
        struct Period
        {
            std::optional<int> year;
            std::optional<int> month;
        };
        // All time, March of every year and December of every year, then each year whole and by
        // month: 3 + 3 × 13 = 42 periods.
        QList<Period> periods = {{std::nullopt, std::nullopt}, {std::nullopt, 3}, {std::nullopt, 12}};
        for (int year : {2024, 2025, 2026}) {
            for (int month = 0; month <= 12; ++month)
                periods.append({year, month ? std::optional<int>(month) : std::nullopt});
        }
        int withJobs = 0;
        for (const Period &p : periods) {
            for (const QString &method : {QString(), QStringLiteral("Contanti")}) {
                double billed = 0, collected = 0;
                int count = 0;
                // The expected jobs are those of the listed cars, so the helper must reach the
                // same set from the search text alone.
                for (const PlainJob &j : jobs) {
                    const QDate d = periodOf(j.deliveryDate.value_or(j.date));
                    if ((j.status == QLatin1String("Completato") || j.isInvoice) && (!p.year || d.year() == *p.year)
                        && (!p.month || d.month() == *p.month) && (method.isEmpty() || j.paymentMethod == method)
                        && vehicles.contains(j.vehicleId)) {
                        billed += j.total;
                        collected += j.paid;
                        ++count;
                    }
                }
                const std::optional<QString> pm = method.isEmpty() ? std::nullopt : std::optional<QString>(method);
                const QString label
                    = QStringLiteral("%1/%2 %3").arg(p.month.value_or(0)).arg(p.year.value_or(0)).arg(method);
                const ColumnMap totals = h.queryCompletedJobsTotals(p.month, pm, search, p.year);
                QVERIFY2(money(totals.value("totalBilled").toDouble()) == money(billed), qPrintable(label));
                QVERIFY2(money(totals.value("totalCollected").toDouble()) == money(collected), qPrintable(label));
                int listed = 0;
                for (int offset = 0;; offset += DatabaseHelper::kPageSize) {
                    const int n = int(h.queryCompletedJobsPage(offset, p.month, pm, search, p.year).size());
                    listed += n;
                    if (n < DatabaseHelper::kPageSize)
                        break;
                }
                QVERIFY2(listed == count, qPrintable(label));
                if (count > 0)
                    ++withJobs;
            }
        }
        // The cases that find cars find jobs in most periods, including all time.
        QCOMPARE(withJobs > 0, !vehicles.isEmpty());
    }

    // A search within a year or a month of it gives what the statement over the joined rows gives: the same rows of
    // every page, in the same order, and the same sums to the cent, for every period and payment method, while the
    // period's jobs are kept between the calls. Jobs whose car or customer is missing match nothing.
    void periodSearchEqualsTheJoinedStatement_data()
    {
        QTest::addColumn<QString>("search");
        QTest::newRow("a surname, equal names") << "rossi";
        QTest::newRow("upper case, two words") << "ROSSI MARIO";
        QTest::newRow("accented, lower case") << "nicolò";
        QTest::newRow("accented, upper case") << "NICOLÒ";
        QTest::newRow("an accent is a letter of its own") << "nicolo";
        QTest::newRow("accented first letter") << "àlvaro";
        QTest::newRow("one accented letter") << "ì";
        QTest::newRow("plates and names, one car by both") << "ro";
        QTest::newRow("digits of plates") << "123";
        QTest::newRow("plates of either case") << "xx";
        QTest::newRow("trimmed") << "  abbate  ";
        QTest::newRow("nothing found") << "nessuno";
        // '_' and '%' act as LIKE wildcards in the reference statement, so equality with it means
        // the helper treats them the same way.
        QTest::newRow("one character, a wildcard") << "r_ss";
        QTest::newRow("any run, a wildcard") << "o%9";
        QTest::newRow("only a wildcard") << "%";
    }

    void periodSearchEqualsTheJoinedStatement()
    {
        QFETCH(QString, search);
        TestDatabase t;
        DatabaseHelper &h = t.helper();
        fillLargeSearchShop(h);
        int pages = 0;
        int fullPages = 0;
        for (int year : {2024, 2025, 2026}) {
            for (int month = 0; month <= 12; ++month) {
                const std::optional<int> m = month ? std::optional<int>(month) : std::nullopt;
                // No job has the method Assegno, so those searches find nothing.
                for (const QString &method :
                    {QString(), QStringLiteral("Contanti"), QStringLiteral("Elettronico"), QStringLiteral("Assegno")}) {
                    const std::optional<QString> pm = method.isEmpty() ? std::nullopt : std::optional<QString>(method);
                    const QString label = QStringLiteral("%1/%2 %3").arg(month).arg(year).arg(method);
                    const ColumnMap totals = h.queryCompletedJobsTotals(m, pm, search, year);
                    const ColumnMap expected = joinedSearchTotals(h, m, pm, search, year);
                    QCOMPARE(totals.keys(), QStringList({"totalBilled", "totalCollected"}));
                    // When nothing matches, the reference sums are NULL while the helper returns
                    // 0.0 for both.
                    if (expected.isNull(QStringLiteral("totalBilled"))) {
                        QVERIFY2(totals.value("totalBilled") == QVariant(0.0), qPrintable(label));
                        QVERIFY2(totals.value("totalCollected") == QVariant(0.0), qPrintable(label));
                    } else {
                        for (const QString &key : {QStringLiteral("totalBilled"), QStringLiteral("totalCollected")})
                            QVERIFY2(moneyOrNull(totals, key) == moneyOrNull(expected, key), qPrintable(label + key));
                    }
                    for (int offset = 0;; offset += DatabaseHelper::kPageSize) {
                        const Rows page = h.queryCompletedJobsPage(offset, m, pm, search, year);
                        // Each page is compared whole, rows and order, with the reference page at
                        // the same offset.
                        QVERIFY2(page == joinedSearchPage(h, offset, m, pm, search, year),
                            qPrintable(QStringLiteral("%1 offset %2").arg(label).arg(offset)));
                        ++pages;
                        if (page.size() < DatabaseHelper::kPageSize)
                            break;
                        ++fullPages;
                    }
                }
            }
        }
        // At least one page is read per year, period and method: 3 × 13 × 4 = 156.
        QVERIFY(pages >= 3 * 13 * 4);
        // '%' matches every row with a car and a customer, so some period fills a page, which
        // shows the comparison crossed a page border.
        if (search == QLatin1String("%"))
            QVERIFY(fullPages > 0);
    }

    // Whatever changes the file between two searches over the same period shows in the next one: a delivery, a
    // customer renamed, a plate changed, a job deleted, a write of another connection, a write while the program's
    // connection was closed. A change rolled back shows nowhere, although a search ran inside its transaction.
    void periodSearchSeesEveryWrite_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("changesResults");
        QTest::newRow("a delivery") << "delivery" << true;
        QTest::newRow("a customer renamed") << "rename" << true;
        QTest::newRow("a plate changed") << "plate" << true;
        QTest::newRow("a job deleted") << "delete" << true;
        QTest::newRow("a write of another connection") << "other connection" << true;
        QTest::newRow("a write while closed") << "closed" << true;
        QTest::newRow("a change rolled back") << "rolled back" << false;
    }

    void periodSearchSeesEveryWrite()
    {
        QFETCH(QString, change);
        QFETCH(bool, changesResults);
        TestDatabase t;
        DatabaseHelper &h = t.helper();
        fillLargeSearchShop(h);
        // A job in progress on the first car is neither completed nor an invoice, so it counts
        // only after the delivery change.
        h.insertQuoteRow(Quote {"wip", "v1", "2025-05-05T10:00:00.000", "In lavorazione", 123.45, {}, 0.0, false, {},
            {}, {}}.toMap());
        const QString search = QStringLiteral("rossi");
        const std::optional<int> month;
        const std::optional<QString> method;
        const int year = 2025;
        const auto totalsText = [&] {
            const ColumnMap totals = h.queryCompletedJobsTotals(month, method, search, year);
            return money(totals.value("totalBilled").toDouble()) + QLatin1Char('/')
                + money(totals.value("totalCollected").toDouble());
        };
        const auto pages = [&] {
            return everyPage([&](int offset) { return h.queryCompletedJobsPage(offset, month, method, search, year); });
        };
        const auto joinedPages = [&] {
            return everyPage([&](int offset) { return joinedSearchPage(h, offset, month, method, search, year); });
        };
        const QString totalsBefore = totalsText();
        const Rows before = pages();
        // The year's results must span more than one page, so paging is part of the check.
        QVERIFY(before.size() > DatabaseHelper::kPageSize);
        // The same again: read from the kept jobs.
        QCOMPARE(totalsText(), totalsBefore);
        QCOMPARE(pages(), before);

        const QString firstId = before.first().value("id").toString();
        if (change == QLatin1String("delivery")) {
            // Completing it and delivering it in May 2025 adds its amounts to the sums and its row
            // to the pages.
            h.updateQuoteRow({{"id", "wip"}, {"status", "Completato"}, {"deliveryDate", "2025-05-06T10:00:00.000"},
                {"paymentMethod", "Contanti"}, {"paidAmount", 123.45}});
        } else if (change == QLatin1String("rename")) {
            // The owner of v8 and v9 now contains the search text, so their jobs join the results.
            h.updateClientRow({{"id", "c7"}, {"name", "Rossi Luca"}});
        } else if (change == QLatin1String("plate")) {
            // The plate of v10 now matches the search.
            h.updateVehicleRow({{"id", "v10"}, {"plate", "ROSSI01"}});
        } else if (change == QLatin1String("delete")) {
            h.deleteQuoteRow(firstId);
        } else if (change == QLatin1String("other connection")) {
            // A second connection on the same file writes without going through the helper.
            SqliteConnection other(t.filePath());
            other.execute(QStringLiteral("UPDATE quotes SET total = total + 1000 WHERE id = ?"), {firstId});
        } else if (change == QLatin1String("closed")) {
            // The helper is closed and the file is changed; the next search runs again on the
            // helper and must show the renamed customer of v10.
            h.close();
            SqliteConnection other(t.filePath());
            other.execute(QStringLiteral("UPDATE clients SET name = 'Rossi Zoe' WHERE id = 'c8'"));
        } else if (change == QLatin1String("rolled back")) {
            QString inside;
            // The transaction runs on the helper's connection, and the throw ends it; the later
            // equality with the reference shows that nothing of the update stayed.
            QVERIFY_THROWS_EXCEPTION(std::runtime_error, h.database().transaction([&] {
                h.updateQuoteRow({{"id", firstId}, {"total", 5000.0}});
                // Inside the transaction the search sees the change, and must keep nothing of it.
                inside = totalsText();
                throw std::runtime_error("annullato");
            }));
            QVERIFY(inside != totalsBefore);
        }

        const QString totalsAfter = totalsText();
        const Rows after = pages();
        // The reference is computed after the change, on the helper's connection, so both sides
        // read the same file.
        const ColumnMap expected = joinedSearchTotals(h, month, method, search, year);
        QCOMPARE(totalsAfter,
            money(expected.value("totalBilled").toDouble()) + QLatin1Char('/')
                + money(expected.value("totalCollected").toDouble()));
        QCOMPARE(after, joinedPages());
        // Each change except the rolled-back one must alter the totals or the pages.
        QCOMPARE(totalsAfter != totalsBefore || after != before, changesResults);
    }

    // The purchase invoices of a period are those whose date text ends in "/MM/yyyy" (a month) or "/yyyy" (a
    // year), one supplier's page asks for "%/%/yyyy": the same invoices, whatever the text before, also for texts
    // that are not "dd/MM/yyyy". Compared with the same match done plainly over every invoice.
    void purchaseInvoicesOfAPeriodMatchTheirDateText()
    {
        TestDatabase t;
        DatabaseHelper &h = t.helper();
        h.insertSupplierRow(Supplier {"s1", "Ricambi", {}, {}, {}}.toMap());
        h.insertSupplierRow(Supplier {"s2", "Gomme", {}, {}, {}}.toMap());
        // Dates of many forms: a short day, a short month, no day, no slashes, another year, a
        // wrong separator, a trailing space, an extra digit and the empty text.
        const QStringList dates = {"15/03/2025", "1/03/2025", "5/3/2025", "/03/2025", "03/2025", "2025", "15/03/2024",
            "31/12/2025", "15-03-2025", "x/12/2025", "15/03/20250", "15/03/2025 ", "01/01/2025", ""};
        QList<PurchaseInvoice> invoices;
        // Three invoices per date, two of every three for s1, with amounts that grow in fractions
        // of the index.
        for (qsizetype i = 0; i < dates.size() * 3; ++i) {
            const PurchaseInvoice invoice {QStringLiteral("p%1").arg(i), i % 3 ? "s1" : "s2",
                QStringLiteral("F%1").arg(i), dates.at(i % dates.size()), "01/01/2026", 10.0 + i / 8.0, i / 16.0, {}};
            h.insertPurchaseInvoiceRow(invoice.toMap());
            invoices << invoice;
        }
        int checked = 0;
        for (int year : {2024, 2025}) {
            for (int month = 0; month <= 12; ++month) {
                // March 2025 gives the ending /03/2025, and the whole year gives /2025.
                const QString end = month ? QStringLiteral("/%1/%2").arg(month, 2, 10, QLatin1Char('0')).arg(year)
                                          : QStringLiteral("/%1").arg(year);
                double total = 0;
                double paid = 0;
                QStringList ofSupplier;
                // Walked from the last inserted, so the supplier page is expected in reverse
                // insertion order.
                for (qsizetype i = invoices.size() - 1; i >= 0; --i) {
                    const PurchaseInvoice &p = invoices.at(i);
                    // For the year, '03/2025' ends with /2025 and counts in the totals but has no
                    // slash before it, so it stays off the supplier page. '15/03/2025 ', with its
                    // trailing space, matches no period.
                    if (!p.date.endsWith(end))
                        continue;
                    total += p.totalAmount;
                    paid += p.paidAmount;
                    // "%/%/yyyy": a slash somewhere before the year's own
                    if (p.supplierId == QLatin1String("s1")
                        && (month || p.date.left(p.date.size() - end.size()).contains(QLatin1Char('/'))))
                        ofSupplier << p.id;
                }
                const std::optional<int> m = month ? std::optional<int>(month) : std::nullopt;
                const ColumnMap figures = h.getDashboardTotals(year, m);
                const QString label = QStringLiteral("%1/%2").arg(month).arg(year);
                QVERIFY2(money(figures.value("totalInvoices").toDouble()) == money(total), qPrintable(label));
                QVERIFY2(money(figures.value("paidInvoices").toDouble()) == money(paid), qPrintable(label));
                QStringList listed;
                for (const ColumnMap &row : h.queryPurchaseInvoicesOfSupplier("s1", m, year))
                    listed << row.value("id").toString();
                QVERIFY2(listed == ofSupplier, qPrintable(label + QLatin1Char(' ') + listed.join(QLatin1Char(','))));
                ++checked;
            }
        }
        // 2 years × 13 periods = 26.
        QCOMPARE(checked, 26);
    }

    // The salaries of a period are those whose text the pattern of the month ("marzo 2025", letters of either
    // case) or of the year ("%2025") matches: the same records, for texts of other forms too, as a plain match over
    // every record.
    void salariesOfAPeriodMatchTheirText()
    {
        TestDatabase t;
        DatabaseHelper &h = t.helper();
        h.insertEmployeeRow(Employee {"e1", "Luca", {}, {}, 1500.0}.toMap());
        // Texts of other forms: other cases, a trailing space, no space or two spaces, the year
        // alone, an extra digit, a short month name and the empty text.
        const QStringList texts = {"marzo 2025", "Marzo 2025", "MARZO 2025", "marzo 2024", "marzo 2025 ", "marzo2025",
            "marzo  2025", "dicembre 2025", "gennaio 2025", "2025", "marzo 20250", "mar 2025", "marzo 2026", ""};
        QList<SalaryRecord> records;
        for (qsizetype i = 0; i < texts.size() * 3; ++i) {
            const SalaryRecord record {
                QStringLiteral("r%1").arg(i), "e1", texts.at(i % texts.size()), 2000.0, 1000.0 + i / 7.0, {}, 0.0, {}};
            h.insertSalaryRecordRow(record.toMap());
            records << record;
        }
        const QLocale italian(QLocale::Italian, QLocale::Italy);
        int checked = 0;
        for (int year : {2024, 2025}) {
            for (int month = 0; month <= 12; ++month) {
                // The period's month name as the Italian locale writes it. The comparison below
                // ignores case, so 'MARZO 2025' counts for March 2025, while 'marzo  2025' with
                // two spaces does not.
                const QString monthName = month ? italian.toString(QDate(year, month, 1), QStringLiteral("MMMM")) : "";
                double paid = 0;
                for (const SalaryRecord &r : records) {
                    const bool matches = month
                        ? r.monthYear.compare(monthName + QLatin1Char(' ') + QString::number(year), Qt::CaseInsensitive)
                            == 0
                        : r.monthYear.endsWith(QString::number(year));
                    if (matches)
                        paid += r.paidAmount;
                }
                const ColumnMap figures = h.getDashboardTotals(year, month ? std::optional<int>(month) : std::nullopt);
                QVERIFY2(money(figures.value("salaries").toDouble()) == money(paid),
                    qPrintable(QStringLiteral("%1/%2").arg(month).arg(year)));
                ++checked;
            }
        }
        QCOMPARE(checked, 26);
    }

    void completedJobsPages()
    {
        TestDatabase t;
        DatabaseHelper &h = t.helper();
        fillShop(h);
        // Sixty completed jobs of 2023, one per minute, all older than the fillShop jobs; with
        // fillShop's four counted jobs there are 64.
        for (int i = 0; i < 60; ++i)
            h.insertQuoteRow(Quote {QStringLiteral("x%1").arg(i, 2, 10, QLatin1Char('0')), "v1",
                QStringLiteral("2023-01-01T10:%1:00.000").arg(i, 2, 10, QLatin1Char('0')), "Completato", 1.0, {}, 0.0,
                false, {}, {},
                {}}.toMap());
        // The first page holds 50 rows.
        QCOMPARE(h.queryCompletedJobsPage(0, std::nullopt, std::nullopt, "", std::nullopt).size(), 50);
        const Rows second = h.queryCompletedJobsPage(50, std::nullopt, std::nullopt, "", std::nullopt);
        QCOMPARE(second.size(), 14);
        // The second page holds the remaining 14, and the oldest job, x00 at 10:00, comes last.
        QCOMPARE(second.last().value("id").toString(), QStringLiteral("x00"));
    }
};

// Runs the slots without a GUI application object.
QTEST_GUILESS_MAIN(TestFigures)
#include "tst_figures.moc"
