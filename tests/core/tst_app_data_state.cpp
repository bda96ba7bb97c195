/*
 * Tests AppDataState, which holds the paged lists, dashboard figures and pickers that views read,
 * against a fresh temporary database for each test. The helpers turn the holder's visible state
 * into one short text per part, so a test can compare snapshots, and ChangeLog can record which
 * parts each `changed` notification altered. A typical test builds a TestDatabase, fills it with
 * fillShop or a ListCase, creates an AppDataState, then drives it through loads, writes and
 * `showing`/`notShowing` calls. `init` pins Clock to kNowMSecs, so dates and generated invoice
 * numbers are fixed. Operations are looked up by name, so several data-driven tests can share
 * them.
 */
#include "app_data_state.h"
#include "clock.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QUuid>
#include <QtTest>

#include <functional>

namespace {

// 2025-06-15, in any time zone; its digits from the ninth on are 12345.
constexpr qint64 kNowMSecs = 1750000012345;

// Renders a paged list as rows/isLoading/hasMore/offset/search. For example, "50/0/1/50/" means 50
// rows, not loading, more may follow, next offset 50, no search. Because the search comes last, an
// empty search leaves a trailing slash.
template<class Row> QString describe(const PagedList<Row> &list)
{
    return QStringLiteral("%1/%2/%3/%4/%5")
        .arg(list.rows.size())
        .arg(int(list.isLoading))
        .arg(int(list.hasMore))
        .arg(list.offset)
        .arg(list.search);
}

// Shows an empty optional as "-" so that "not set" reads differently from zero: month 3 gives "3",
// no month gives "-".
QString optionalText(std::optional<int> value)
{
    return value ? QString::number(*value) : QStringLiteral("-");
}

// What a view can see of the holder, one text per part.
QList<std::pair<QString, QString>> sections(const AppDataState &s)
{
    // Each vehicle quote is reduced to id:paidAmount. This part therefore counts as changed when a
    // payment alters any paid amount, or when the set or order of quotes changes.
    QStringList vehicle;
    for (const Quote &q : s.vehicleQuotes())
        vehicle << QStringLiteral("%1:%2").arg(q.id).arg(q.paidAmount);
    QStringList suppliers;
    for (const Supplier &supplier : s.suppliers())
        suppliers << supplier.name;
    QStringList employees;
    for (const Employee &employee : s.employees())
        employees << employee.name;
    // Packs eight dashboard values into one text, including the selected year and month. A change
    // to any of them, the month included, marks "figures" as changed. For March 2025 on the shop
    // below it reads "200 50 1000 20 300 100 2025 3".
    const QString figures = QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                                .arg(s.billed())
                                .arg(s.collected())
                                .arg(s.salaries())
                                .arg(s.otherExpenses())
                                .arg(s.totalInvoices())
                                .arg(s.paidInvoices())
                                .arg(s.selectedYear())
                                .arg(optionalText(s.selectedMonth()));
    // Holds the completed-jobs filters in the order month, year, payment method. The search of
    // that list is not here; it appears in "done" through describe.
    const QString filters = QStringLiteral("%1 %2 %3")
                                .arg(optionalText(s.completedMonth()), optionalText(s.completedYear()),
                                    s.completedPaymentMethod().value_or(QStringLiteral("-")));
    // ChangeLog compares two of these lists index by index and joins the names in this order. Both
    // snapshots must therefore come from this same function, and a new part changes the order of
    // the names in expected entries.
    return {
        {"clients", describe(s.clients())},
        {"parts", describe(s.spareParts())},
        {"jobs", describe(s.jobsInProgress())},
        {"done", describe(s.completedJobs())},
        {"filters", filters},
        {"totals", QStringLiteral("%1 %2").arg(s.totalBilled()).arg(s.totalCollected())},
        {"vehicle", vehicle.join(',')},
        {"figures", figures},
        {"invoices", describe(s.purchaseInvoices())},
        {"suppliers", suppliers.join(',')},
        {"salary", describe(s.salaryRecords())},
        {"employees", employees.join(',')},
    };
}

// Looks a part up by name. An unknown name gives an empty string rather than a failure, so a
// misspelt name silently compares against empty text.
QString section(const AppDataState &s, const QString &name)
{
    for (const auto &[key, text] : sections(s))
        if (key == name)
            return text;
    return QString();
}

// Records, for each change notification, which parts changed since the one before ("none" when nothing).
class ChangeLog
{
public:
    // The first snapshot is taken here, so changes made before the log exists are not recorded.
    // Build it right before the operation under test.
    explicit ChangeLog(AppDataState &state)
        : m_state(state)
        , m_last(sections(state))
    {
        // The lambda captures this. The destructor disconnects it, so a state that outlives the
        // log never calls into a destroyed object.
        m_connection = QObject::connect(&state, &AppDataState::changed, [this] {
            const auto now = sections(m_state);
            QStringList changed;
            // The comparison by index relies on sections always returning the same parts in the
            // same order.
            for (int i = 0; i < now.size(); ++i)
                if (now[i].second != m_last[i].second)
                    changed << now[i].first;
            // A notification that changes nothing visible is still logged, as "none". Tests can
            // therefore count such notifications, like the second one after
            // addEmployeeSalaryRecord.
            m_entries << (changed.isEmpty() ? QStringLiteral("none") : changed.join('+'));
            // Each entry is measured against the previous notification, not against the start, so
            // it holds only that step's difference.
            m_last = now;
        });
    }
    ~ChangeLog() { QObject::disconnect(m_connection); }
    QStringList entries() const { return m_entries; }

private:
    AppDataState &m_state;
    QList<std::pair<QString, QString>> m_last;
    QStringList m_entries;
    QMetaObject::Connection m_connection;
};

// Collects the "id" column of each row, keeping the row order. A row without an id gives an empty
// string.
QStringList ids(const Rows &rows)
{
    QStringList values;
    for (const ColumnMap &row : rows)
        values << row.value("id").toString();
    return values;
}

// Two customers (the second without vehicles), one car with an open job and a delivered invoice, a
// supplier with invoices in March and May, an employee paid in March, expenses in March and May.
void fillShop(DatabaseHelper &h)
{
    // Bianchi Anna sorts before Rossi Mario, which is why preloadReadsEveryPart expects her first
    // in the loaded list.
    h.insertClientRow(Client {"c1", "Rossi Mario", "111", {}, {}, {}}.toMap());
    h.insertClientRow(Client {"c2", "Bianchi Anna", "222", {}, {}, {}}.toMap());
    h.insertVehicleRow(Vehicle {"v1", "c1", "AB123CD", "Fiat", "Panda", "2015", {}}.toMap());
    h.insertVehicleRow(Vehicle {"v2", "c1", "ZZ999ZZ", "Opel", "Corsa", "2019", {}}.toMap());
    // q-open is a draft with nothing paid; it is the only job in progress.
    h.insertQuoteRow(
        Quote {"q-open", "v1", "2025-03-01T09:00:00.000", "Bozza", 100.0, "tagliando", 0.0, false, {}, {}, {}}.toMap());
    // q-done is completed and delivered in March. Its 200 billed and 50 paid are the completed
    // totals and the March billed/collected figures after preload.
    h.insertQuoteRow(Quote {"q-done", "v1", "2025-03-08T09:00:00.000", "Completato", 200.0, "freni", 50.0, true,
        QStringLiteral("F-7"), QStringLiteral("Contanti"), QStringLiteral("2025-03-10T12:00:00.000")}
                         .toMap());
    h.insertQuoteItemRow(ColumnMap {{"id", "i1"}, {"quoteId", "q-done"}, {"sparePartId", QVariant()},
        {"description", "Pastiglie"}, {"quantity", 2.0}, {"unitPrice", 35.0}});
    h.insertSupplierRow(Supplier {"s1", "Ricambi Srl", {}, {}, {}}.toMap());
    // Invoice dates are day/month/year text. p1 falls in March and gives the 300 total and 100
    // paid of the March figures; p2 falls in May.
    h.insertPurchaseInvoiceRow(
        PurchaseInvoice {"p1", "s1", "A-1", "05/03/2025", "05/04/2025", 300.0, 100.0, {}}.toMap());
    h.insertPurchaseInvoiceRow(PurchaseInvoice {"p2", "s1", "A-2", "10/05/2025", "10/06/2025", 40.0, 0.0, {}}.toMap());
    h.insertEmployeeRow(Employee {"e1", "Verdi Luca", "Meccanico", {}, 1500.0}.toMap());
    // The "marzo 2025" record supplies the 1000 of March salaries.
    h.insertSalaryRecordRow(SalaryRecord {"r1", "e1", "marzo 2025", 1000.0, 1000.0, {}, 160.0, {}}.toMap());
    // x1 in March gives the 20 of March other expenses; x2 in May adds 5 only to whole-year
    // figures.
    h.insertOtherExpenseRow(
        ColumnMap {{"id", "x1"}, {"date", "2025-03-02T10:00:00.000"}, {"description", "Luce"}, {"amount", 20.0}});
    h.insertOtherExpenseRow(
        ColumnMap {{"id", "x2"}, {"date", "2025-05-02T10:00:00.000"}, {"description", "Acqua"}, {"amount", 5.0}});
}

// Every list loaded; jobs, invoices and salaries under a search that finds nothing; March 2025 selected.
void preload(AppDataState &s)
{
    // Each list is loaded once, so that later operations reload lists that already hold rows.
    s.loadClients();
    s.loadSpareParts();
    // The "zzz" search finds nothing. Later tests can then see whether a reload keeps or drops the
    // search of the jobs, invoices and salaries lists.
    s.loadJobsInProgress("zzz");
    s.setCompletedJobsFilter({});
    s.loadVehicleQuotes("v1");
    s.loadPurchaseInvoices("zzz");
    s.loadSalaryRecords("zzz");
    // Selects March 2025, so theMonthAfterAChange can tell which operations keep the month and
    // which clear it.
    s.loadDashboardTotals(2025, 3);
    // As if every screen were on screen: the changes reload everything at once.
    s.showing(kAllDataViews);
}

// Reads the quote back from the database rather than from the holder, so the result reflects what
// was written. Only vehicle v1 is searched; an unknown id gives a default Quote.
Quote storedQuote(const QString &id)
{
    for (const ColumnMap &row : DatabaseHelper::instance().queryQuotesOfVehicle("v1"))
        if (row.value("id").toString() == id)
            return Quote::fromMap(row);
    return {};
}

// Reads the invoice back from the database, searching only supplier s1; an unknown id gives a
// default PurchaseInvoice.
PurchaseInvoice storedInvoice(const QString &id)
{
    for (const ColumnMap &row : DatabaseHelper::instance().queryPurchaseInvoicesOfSupplier("s1"))
        if (row.value("id").toString() == id)
            return PurchaseInvoice::fromMap(row);
    return {};
}

using Operation = std::function<void(AppDataState &)>;

// The operations of the holder on the shop above, by name.
Operation operation(const QString &name)
{
    // Built once per process. Each lambda acts on whatever state it is given, so it can be reused
    // across tests.
    static const QHash<QString, Operation> all {
        {"addClient",
            [](AppDataState &s) {
                // Adds a new customer, c3; ids c1 and c2 are already taken.
                s.addClient(Client {"c3", "Neri Paolo", "333", {}, {}, {}});
            }},
        {"removeClient", [](AppDataState &s) { QVERIFY(s.removeClient("c2")); }},
        {"addSparePart",
            [](AppDataState &s) {
                // Uses a new id, so the insert does not collide with the spare parts the empty
                // database already holds.
                s.addSparePart(SparePart {"sp-new", "Filtro", "F1", "Bosch", 3.0, 6.0, 4});
            }},
        {"updateSparePart",
            [](AppDataState &s) {
                // Takes the first loaded row. This needs spareParts loaded with rows; the empty
                // database already holds spare parts, as failedPageLeavesTheListReady shows by
                // loading 50 of them.
                SparePart part = s.spareParts().rows.first();
                part.quantity += 1;
                s.updateSparePart(part);
            }},
        {"removeSparePart", [](AppDataState &s) { s.removeSparePart(s.spareParts().rows.first().id); }},
        {"addPurchaseInvoice",
            [](AppDataState &s) {
                // p3 is dated in March, so it lands in the selected month's figures.
                s.addPurchaseInvoice(PurchaseInvoice {"p3", "s1", "A-3", "12/03/2025", "12/04/2025", 60.0, 0.0, {}});
            }},
        {"applyPurchaseInvoicePayment",
            [](AppDataState &s) { s.applyPurchaseInvoicePayment(storedInvoice("p1"), 50.0); }},
        {"addSalaryRecord",
            [](AppDataState &s) {
                // The same record r2 is also passed to addEmployeeSalaryRecord below, so the two
                // methods can be compared on identical input.
                s.addSalaryRecord(SalaryRecord {"r2", "e1", "marzo 2025", 200.0, 200.0, {}, 10.0, {}});
            }},
        {"removeSalaryRecord", [](AppDataState &s) { s.removeSalaryRecord("r1"); }},
        {"addEmployeeSalaryRecord",
            [](AppDataState &s) {
                s.addEmployeeSalaryRecord(SalaryRecord {"r2", "e1", "marzo 2025", 200.0, 200.0, {}, 10.0, {}});
            }},
        {"storeEmployee",
            [](AppDataState &s) {
                // The tests pass true for a new employee and false for an existing one. With true
                // and a used id the write throws, as failedWriteSkipsTheReloads expects.
                s.storeEmployee(Employee {"e2", "Bruni Ada", "Segretaria", {}, 1200.0}, true);
            }},
        {"addOtherExpense",
            [](AppDataState &s) { s.addOtherExpense("Affitto", QDateTime(QDate(2025, 3, 20), QTime(9, 0)), 500.0); }},
        {"applyQuotePayment", [](AppDataState &s) { s.applyQuotePayment(storedQuote("q-done"), "Elettronico", 30.0); }},
        {"markQuoteDelivered", [](AppDataState &s) { s.markQuoteDelivered(storedQuote("q-open"), "Contanti", 100.0); }},
        {"removeQuote", [](AppDataState &s) { s.removeQuote("q-done", "v1"); }},
    };
    // An unknown name yields an empty std::function, and calling it throws std::bad_function_call.
    return all.value(name);
}

// One of the six paged lists, driven the same way.
struct ListCase
{
    // Inserts n rows of this list into the database; it may add the rows they depend on first.
    std::function<void(DatabaseHelper &, int)> fill;
    // Reloads the first page with the given search.
    std::function<void(AppDataState &, const QString &)> reload;
    // Fetches the next page.
    std::function<void(AppDataState &)> more;
    // Renders the list through describe, for comparison against texts like "50/0/1/50/".
    std::function<QString(const AppDataState &)> state;
};

ListCase listCase(const QString &name)
{
    // Pads the index to three digits, so "c" and 7 give "c 007". Text order then matches numeric
    // order for up to 1000 rows.
    const auto numbered = [](const char *text, int i) {
        return QStringLiteral("%1 %2").arg(QString::fromLatin1(text)).arg(i, 3, 10, QLatin1Char('0'));
    };
    // Quotes need a vehicle and a customer to belong to, so both job lists insert these first.
    const auto carOfRossi = [](DatabaseHelper &h) {
        h.insertClientRow(Client {"c1", "Rossi Mario", "111", {}, {}, {}}.toMap());
        h.insertVehicleRow(Vehicle {"v1", "c1", "AB123CD", "Fiat", "Panda", "2015", {}}.toMap());
    };
    if (name == "clients")
        return {[=](DatabaseHelper &h, int n) {
                    for (int i = 0; i < n; ++i)
                        h.insertClientRow(Client {numbered("c", i), numbered("Cliente", i), "1", {}, {}, {}}.toMap());
                },
            [](AppDataState &s, const QString &search) { s.loadClients(search); },
            [](AppDataState &s) { s.loadMoreClients(); }, [](const AppDataState &s) { return describe(s.clients()); }};
    if (name == "spareParts")
        return {
            [=](DatabaseHelper &h, int n) {
                // Clears the spare parts already present in the empty database, so that the fill
                // counts of 50 and 51 are exact.
                h.database().execute("DELETE FROM spare_parts");
                for (int i = 0; i < n; ++i)
                    h.insertSparePartRow(SparePart {numbered("p", i), numbered("Pezzo", i), {}, {}, 1, 2, 3}.toMap());
            },
            [](AppDataState &s, const QString &search) { s.loadSpareParts(search); },
            [](AppDataState &s) { s.loadMoreSpareParts(); },
            [](const AppDataState &s) { return describe(s.spareParts()); }};
    if (name == "jobsInProgress")
        return {[=](DatabaseHelper &h, int n) {
                    carOfRossi(h);
                    for (int i = 0; i < n; ++i)
                        h.insertQuoteRow(
                            Quote {numbered("q", i), "v1", "2025-01-01", "Bozza", 1, {}, 0, false, {}, {}, {}}.toMap());
                },
            [](AppDataState &s, const QString &search) { s.loadJobsInProgress(search); },
            [](AppDataState &s) { s.loadMoreJobsInProgress(); },
            [](const AppDataState &s) { return describe(s.jobsInProgress()); }};
    if (name == "completedJobs")
        return {[=](DatabaseHelper &h, int n) {
                    carOfRossi(h);
                    for (int i = 0; i < n; ++i)
                        h.insertQuoteRow(Quote {numbered("q", i), "v1", "2025-01-01T10:00:00.000", "Completato", 1, {},
                            0, false, {}, {},
                            {}}.toMap());
                },
            [](AppDataState &s, const QString &search) { s.setCompletedJobsFilter({.search = search}); },
            [](AppDataState &s) { s.loadMoreCompletedJobs(); },
            [](const AppDataState &s) { return describe(s.completedJobs()); }};
    if (name == "purchaseInvoices")
        return {
            [=](DatabaseHelper &h, int n) {
                // Invoices need their supplier row.
                h.insertSupplierRow(Supplier {"s1", "Ricambi Srl", {}, {}, {}}.toMap());
                for (int i = 0; i < n; ++i)
                    h.insertPurchaseInvoiceRow(PurchaseInvoice {numbered("p", i), "s1", numbered("A", i), "01/01/2025",
                        "01/02/2025", 1, 0, {}}.toMap());
            },
            [](AppDataState &s, const QString &search) { s.loadPurchaseInvoices(search); },
            [](AppDataState &s) { s.loadMorePurchaseInvoices(); },
            [](const AppDataState &s) { return describe(s.purchaseInvoices()); }};
    // salaryRecords
    return {
        [=](DatabaseHelper &h, int n) {
            // Salary records need their employee row.
            h.insertEmployeeRow(Employee {"e1", "Verdi Luca", {}, {}, 0}.toMap());
            for (int i = 0; i < n; ++i)
                h.insertSalaryRecordRow(SalaryRecord {numbered("r", i), "e1", "gennaio 2025", 1, 1, {}, 0, {}}.toMap());
        },
        [](AppDataState &s, const QString &search) { s.loadSalaryRecords(search); },
        [](AppDataState &s) { s.loadMoreSalaryRecords(); },
        [](const AppDataState &s) { return describe(s.salaryRecords()); }};
}

// Adds one data row per list name. The names must match the branches of listCase; any other name
// would fall through to salary records.
void addListRows()
{
    for (const char *list :
        {"clients", "spareParts", "jobsInProgress", "completedJobs", "purchaseInvoices", "salaryRecords"})
        QTest::newRow(list) << QString::fromLatin1(list);
}

} // namespace

// Qt Test runs the private slots in order and calls init and cleanup around each test function.
class TestAppDataState : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before every test.
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        // Every test starts at the same fixed time. A test that needs another date replaces the
        // source after this.
        Clock::setSource([] { return QDateTime::fromMSecsSinceEpoch(kNowMSecs); });
    }
    // Clears the fixed source set by init or by the test, so it does not carry over.
    void cleanup() { Clock::setSource({}); }

    void startsEmptyInTheCurrentYear()
    {
        TestDatabase t;
        // Set before the holder is built, because the expected selected year of 2031 comes from
        // the clock.
        Clock::setSource([] { return QDateTime(QDate(2031, 1, 1), QTime(0, 0, 1)); });
        AppDataState s;
        QCOMPARE(s.selectedYear(), 2031);
        QVERIFY(!s.selectedMonth());
        // A fresh list reads "0/0/1/0/": empty, not loading, hasMore set so that the first load
        // will fetch.
        QCOMPARE(describe(s.clients()), QStringLiteral("0/0/1/0/"));
        QCOMPARE(describe(s.completedJobs()), QStringLiteral("0/0/1/0/"));
        QVERIFY(!s.completedMonth() && !s.completedYear() && !s.completedPaymentMethod());
        QCOMPARE(
            s.billed() + s.collected() + s.salaries() + s.otherExpenses() + s.totalInvoices() + s.paidInvoices(), 0.0);
        QVERIFY(s.vehicleQuotes().isEmpty() && s.suppliers().isEmpty() && s.employees().isEmpty());
        // Nothing is read before the first load.
        QVERIFY(!t.helper().isOpen());
    }

    void preloadReadsEveryPart()
    {
        TestDatabase t;
        fillShop(t.helper());
        AppDataState s;
        preload(s);
        // Both customers load, with Bianchi Anna first.
        QCOMPARE(s.clients().rows.size(), 2);
        QCOMPARE(s.clients().rows.first().name, QStringLiteral("Bianchi Anna"));
        // Only q-done is completed, so it is the only completed job.
        QCOMPARE(ids(s.completedJobs().rows), QStringList {"q-done"});
        QCOMPARE(s.totalBilled(), 200.0);
        QCOMPARE(s.totalCollected(), 50.0);
        QCOMPARE(s.vehicleQuotes().size(), 2);
        // q-done, the later of the two quotes, comes first.
        QCOMPARE(s.vehicleQuotes().first().id, QStringLiteral("q-done"));
        QCOMPARE(s.suppliers().size(), 1);
        QCOMPARE(s.employees().first().name, QStringLiteral("Verdi Luca"));
        // March 2025 only: the May invoice and expense stay out.
        QCOMPARE(section(s, "figures"), QStringLiteral("200 50 1000 20 300 100 2025 3"));
        // Reloaded without a search, since preload used "zzz" and found nothing.
        s.loadPurchaseInvoices();
        QCOMPARE(s.purchaseInvoices().rows.first().value("supplierName").toString(), QStringLiteral("Ricambi Srl"));
        s.loadSalaryRecords();
        QCOMPARE(s.salaryRecords().rows.first().value("employeeName").toString(), QStringLiteral("Verdi Luca"));
    }

    void pagesOfFifty_data()
    {
        QTest::addColumn<QString>("list");
        addListRows();
    }
    void pagesOfFifty()
    {
        QFETCH(QString, list);
        const ListCase c = listCase(list);
        {
            // Exactly one full page: another fetch is needed to learn that nothing follows.
            TestDatabase t;
            // Exactly one page's worth of rows.
            c.fill(t.helper(), 50);
            AppDataState s;
            c.reload(s, QString());
            // After the first page hasMore is still 1, because a full page cannot tell whether
            // more rows follow.
            QCOMPARE(c.state(s), QStringLiteral("50/0/1/50/"));
            QSignalSpy spy(&s, &AppDataState::changed);
            c.more(s);
            // The second fetch returns no rows, so hasMore drops to 0. The offset still advances
            // from 50 to 100.
            QCOMPARE(c.state(s), QStringLiteral("50/0/0/100/"));
            QCOMPARE(spy.count(), 2); // loading, then loaded
            c.more(s);
            QCOMPARE(spy.count(), 2); // complete: nothing happens
            // A reload starts over, with its search text.
            c.reload(s, "nessuna corrispondenza");
            // The search matches nothing, so the page is short and hasMore is 0. The offset still
            // reads 50 after this first page.
            QCOMPARE(c.state(s), QStringLiteral("0/0/0/50/nessuna corrispondenza"));
        }
        {
            TestDatabase t;
            c.fill(t.helper(), 51);
            AppDataState s;
            c.reload(s, QString());
            // With 51 rows the first page is full.
            QCOMPARE(c.state(s), QStringLiteral("50/0/1/50/"));
            c.more(s);
            // The second page brings one row; that short page ends the list.
            QCOMPARE(c.state(s), QStringLiteral("51/0/0/100/"));
        }
    }

    void loadMoreWhileLoadingDoesNothing()
    {
        TestDatabase t;
        // 120 rows, so more than two pages exist and hasMore stays set after the first page.
        listCase("clients").fill(t.helper(), 120);
        AppDataState s;
        QStringList seen;
        bool asked = false;
        QObject::connect(&s, &AppDataState::changed, [&] {
            seen << describe(s.clients());
            // Calls loadMoreClients from inside the notification that reports the list as loading,
            // only once.
            if (s.clients().isLoading && !asked) {
                asked = true;
                s.loadMoreClients();
                seen << QStringLiteral("after nested: ") + describe(s.clients());
            }
        });
        s.loadClients();
        // The expected trace is the reset notification, the loading one, the nested call leaving
        // the list as it was, then the loaded first page.
        QCOMPARE(seen, QStringList({"0/0/1/0/", "0/1/1/0/", "after nested: 0/1/1/0/", "50/0/1/50/"}));
    }

    void reloadDuringFetchKeepsOnlyTheNewRows()
    {
        TestDatabase t;
        listCase("clients").fill(t.helper(), 60);
        // The only client named Rossi; all others are named "Cliente" with a number.
        t.helper().insertClientRow(Client {"r", "Rossi Mario", "1", {}, {}, {}}.toMap());
        AppDataState s;
        s.loadClients();
        bool reloaded = false;
        QObject::connect(&s, &AppDataState::changed, [&] {
            // A new search typed while the second page is on its way.
            if (s.clients().isLoading && !reloaded) {
                reloaded = true;
                // A new search arrives while the second page is loading.
                s.loadClients("Rossi");
            }
        });
        s.loadMoreClients();
        QVERIFY(reloaded);
        // Only the reload's single row remains. The second page that was in progress is not
        // appended.
        QCOMPARE(describe(s.clients()), QStringLiteral("1/0/0/50/Rossi"));
        QCOMPARE(s.clients().rows.first().id, QStringLiteral("r"));
    }

    void failedPageLeavesTheListReady()
    {
        TestDatabase t;
        AppDataState s;
        // The empty database holds at least 50 spare parts, so the first page is full.
        s.loadSpareParts();
        QCOMPARE(s.spareParts().rows.size(), 50);
        // After the rename, every query on spare_parts fails with DatabaseError.
        t.db().execute("ALTER TABLE spare_parts RENAME TO spare_parts_away");
        QStringList seen;
        QObject::connect(&s, &AppDataState::changed, [&] { seen << describe(s.spareParts()); });
        QVERIFY_THROWS_EXCEPTION(DatabaseError, s.loadSpareParts("olio"));
        // After the failure the list holds the new search, no rows and isLoading cleared, with
        // hasMore still set.
        QCOMPARE(describe(s.spareParts()), QStringLiteral("0/0/1/0/olio"));
        QCOMPARE(seen.last(), QStringLiteral("0/0/1/0/olio")); // views learn that loading stopped
        // The next attempt runs the query again.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, s.loadMoreSpareParts());
        t.db().execute("ALTER TABLE spare_parts_away RENAME TO spare_parts");
        // With the table back, the next page of the "olio" search loads from offset 0, leaving
        // offset at 50.
        s.loadMoreSpareParts();
        QVERIFY(!s.spareParts().isLoading);
        QCOMPARE(s.spareParts().offset, 50);
        QVERIFY(!s.spareParts().rows.isEmpty());
        // Every row matches the search, in its name or its code, ignoring case.
        for (const SparePart &part : s.spareParts().rows)
            QVERIFY(part.name.contains("olio", Qt::CaseInsensitive) || part.code.contains("olio", Qt::CaseInsensitive));
    }

    void completedJobsFilter_data()
    {
        // Each filter: an invalid value is "not given".
        QTest::addColumn<QVariant>("paymentMethod");
        QTest::addColumn<QVariant>("year");
        QTest::addColumn<QVariant>("month");
        QTest::addColumn<QVariant>("search");
        QTest::addColumn<QString>("expected"); // month year method | search
        QTest::addColumn<QStringList>("jobs");

        // An invalid QVariant stands for "not given" in every column.
        const QVariant none;
        // Clearing the month leaves 2025, cash and the "AB" plate of Rossi's car. That selects
        // q-done (March) and q-may (May), with the later one first; q-old is from 2024 and q-card
        // was paid by card.
        QTest::newRow("month 0 clears the month")
            << none << none << QVariant(0) << none << "- 2025 Contanti|AB" << QStringList {"q-may", "q-done"};
        // Without a year, the March cash jobs on the AB plate are q-done in 2025 and q-old in
        // 2024.
        QTest::newRow("year 0 clears the year")
            << none << QVariant(0) << none << none << "3 - Contanti|AB" << QStringList {"q-done", "q-old"};
        // Without a payment method, March 2025 on the AB plate gives q-card (20 March) before
        // q-done (8 March).
        QTest::newRow("Tutti clears the payment method")
            << QVariant("Tutti") << none << none << none << "3 2025 -|AB" << QStringList {"q-card", "q-done"};
        // The search matches the customer name: "Bianchi" finds q-mar on her car. The month, year
        // and method stay as they were.
        QTest::newRow("a search alone keeps the filters")
            << none << none << none << QVariant("Bianchi") << "3 2025 Contanti|Bianchi" << QStringList {"q-mar"};
        QTest::newRow("nothing given keeps everything")
            << none << none << none << none << "3 2025 Contanti|AB" << QStringList {"q-done"};
        // An empty search text replaces "AB", and card payment in March 2025 leaves only q-card.
        QTest::newRow("new values replace") << QVariant("Elettronico") << QVariant(2025) << QVariant(3) << QVariant("")
                                            << "3 2025 Elettronico|" << QStringList {"q-card"};
    }
    void completedJobsFilter()
    {
        QFETCH(QVariant, paymentMethod);
        QFETCH(QVariant, year);
        QFETCH(QVariant, month);
        QFETCH(QVariant, search);
        QFETCH(QString, expected);
        QFETCH(QStringList, jobs);

        TestDatabase t;
        DatabaseHelper &h = t.helper();
        fillShop(h);
        h.insertVehicleRow(Vehicle {"v3", "c2", "CC333CC", "Fiat", "Uno", "1990", {}}.toMap());
        // On Rossi's car: March 2025 by card, May 2025 and March 2024 cash; on Bianchi's: March 2025 cash.
        h.insertQuoteRow(Quote {"q-card", "v1", "2025-03-20T09:00:00.000", "Completato", 70.0, {}, 70.0, false, {},
            QStringLiteral("Elettronico"),
            {}}.toMap());
        h.insertQuoteRow(Quote {"q-mar", "v3", "2025-03-21T09:00:00.000", "Completato", 30.0, {}, 10.0, false, {},
            QStringLiteral("Contanti"),
            {}}.toMap());
        h.insertQuoteRow(Quote {"q-may", "v1", "2025-05-05T09:00:00.000", "Completato", 15.0, {}, 15.0, false, {},
            QStringLiteral("Contanti"),
            {}}.toMap());
        h.insertQuoteRow(Quote {"q-old", "v1", "2024-03-21T09:00:00.000", "Completato", 11.0, {}, 11.0, true, {},
            QStringLiteral("Contanti"),
            {}}.toMap());
        AppDataState s;
        // Every test row starts from this filter, which selects only q-done.
        s.setCompletedJobsFilter({.paymentMethod = "Contanti", .year = 2025, .month = 3, .search = "AB"});
        QCOMPARE(ids(s.completedJobs().rows), QStringList {"q-done"});

        // Fields not given stay unset in the filter, and the test expects the holder to keep its
        // previous values for them.
        CompletedJobsFilter filter;
        if (paymentMethod.isValid())
            filter.paymentMethod = paymentMethod.toString();
        if (year.isValid())
            filter.year = year.toInt();
        if (month.isValid())
            filter.month = month.toInt();
        if (search.isValid())
            filter.search = search.toString();
        s.setCompletedJobsFilter(filter);

        QCOMPARE(QStringLiteral("%1|%2").arg(section(s, "filters"), s.completedJobs().search), expected);
        QCOMPARE(ids(s.completedJobs().rows), jobs);
        // The sums follow the same filters as the list.
        const ColumnMap totals = h.queryCompletedJobsTotals(
            s.completedMonth(), s.completedPaymentMethod(), s.completedJobs().search, s.completedYear());
        QCOMPARE(s.totalBilled(), totals.value("totalBilled").toDouble());
        QCOMPARE(s.totalCollected(), totals.value("totalCollected").toDouble());
        // Every row selects at least one job, so the totals are above zero and the comparison
        // above has something to check.
        QVERIFY(s.totalBilled() > 0.0);
    }

    void completedTotalsOfNothingAreZero()
    {
        TestDatabase t;
        fillShop(t.helper());
        AppDataState s;
        s.setCompletedJobsFilter({});
        QCOMPARE(s.totalBilled(), 200.0);
        // No jobs exist in 1999. The totals over an empty set are 0, not missing.
        s.setCompletedJobsFilter({.year = 1999});
        QCOMPARE(s.totalBilled(), 0.0);
        QCOMPARE(s.totalCollected(), 0.0);
        QVERIFY(s.completedJobs().rows.isEmpty());
    }

    // Which parts each notification changes, in order, starting from the preloaded shop.
    void reloadOrder_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QStringList>("notifications");

        // A paged reload is expected to notify three times: reset, loading and loaded.
        const QStringList clients {"clients", "clients", "clients"};
        const QStringList parts {"parts", "parts", "parts"};
        // The three list notifications are followed by a reload of the dashboard figures.
        const QStringList invoices {"invoices", "invoices", "invoices", "figures"};
        const QStringList salaries {"salary", "salary", "salary", "figures"};
        const QStringList jobs {"jobs", "jobs", "jobs"};
        // The completed list resets, then its totals change, then it notifies loading and loaded.
        const QStringList done {"done", "totals", "done", "done"};
        // The vehicle's quotes are first emptied, then filled.
        const QStringList vehicle {"vehicle", "vehicle"};

        QTest::newRow("addClient") << "addClient" << clients;
        QTest::newRow("removeClient") << "removeClient" << clients;
        QTest::newRow("addSparePart") << "addSparePart" << parts;
        QTest::newRow("updateSparePart") << "updateSparePart" << parts;
        QTest::newRow("removeSparePart") << "removeSparePart" << parts;
        QTest::newRow("addPurchaseInvoice") << "addPurchaseInvoice" << invoices;
        QTest::newRow("applyPurchaseInvoicePayment") << "applyPurchaseInvoicePayment" << invoices;
        QTest::newRow("addSalaryRecord") << "addSalaryRecord" << salaries;
        QTest::newRow("removeSalaryRecord") << "removeSalaryRecord" << salaries;
        // The second notification changes no visible part; the employee's own salary list does not
        // appear in sections.
        QTest::newRow("addEmployeeSalaryRecord") << "addEmployeeSalaryRecord" << QStringList {"figures", "none"};
        QTest::newRow("storeEmployee") << "storeEmployee" << QStringList {"employees"};
        QTest::newRow("addOtherExpense") << "addOtherExpense" << QStringList {"figures"};
        // A change to a quote reloads the jobs in progress, the completed jobs, the vehicle's
        // quotes, then the figures; removeQuote starts with the vehicle.
        QTest::newRow("applyQuotePayment") << "applyQuotePayment" << jobs + done + vehicle + QStringList {"figures"};
        QTest::newRow("markQuoteDelivered") << "markQuoteDelivered" << jobs + done + vehicle + QStringList {"figures"};
        QTest::newRow("removeQuote") << "removeQuote" << vehicle + jobs + done + QStringList {"figures"};
    }
    void reloadOrder()
    {
        QFETCH(QString, operation);
        QFETCH(QStringList, notifications);
        TestDatabase t;
        fillShop(t.helper());
        AppDataState s;
        preload(s);
        // Built after preload, so only the operation's own notifications are logged.
        ChangeLog log(s);
        ::operation(operation)(s);
        QCOMPARE(log.entries(), notifications);
    }

    void quoteChangesReloadJobsWithoutSearch()
    {
        TestDatabase t;
        fillShop(t.helper());
        AppDataState s;
        preload(s);
        // Still holds preload's search, which finds nothing.
        QCOMPARE(s.jobsInProgress().search, QStringLiteral("zzz"));
        s.applyQuotePayment(storedQuote("q-done"), "Elettronico", 30.0);
        // The reload drops the search: one row, q-open, and the list is complete.
        QCOMPARE(describe(s.jobsInProgress()), QStringLiteral("1/0/0/50/"));
        QCOMPARE(ids(s.jobsInProgress().rows), QStringList {"q-open"});
        // The 30 payment adds to the 50 already paid: 80.
        QCOMPARE(s.vehicleQuotes().first().paidAmount, 80.0);
        // The completed totals include q-done's new paid amount.
        QCOMPARE(s.totalCollected(), 80.0);
    }

    // With no screen of the lists on screen, a change of a quote reloads only the vehicle's quotes; the rest
    // is loaded, as the change would have left it, when a screen that shows it comes on screen.
    void quoteChangesLeaveHiddenPartsStale_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("applyQuotePayment") << "applyQuotePayment";
        QTest::newRow("markQuoteDelivered") << "markQuoteDelivered";
        QTest::newRow("removeQuote") << "removeQuote";
    }
    void quoteChangesLeaveHiddenPartsStale()
    {
        QFETCH(QString, operation);
        TestDatabase t;
        fillShop(t.helper());
        AppDataState s;
        preload(s);
        // With no view shown, changes leave parts stale instead of reloading them.
        s.notShowing(kAllDataViews);
        const QList<ColumnMap> jobsBefore = s.jobsInProgress().rows;
        const QList<ColumnMap> doneBefore = s.completedJobs().rows;
        const double billedBefore = s.billed();
        // After preload nothing is stale.
        QCOMPARE(s.staleViews(), DataViews());

        ::operation(operation)(s);
        // Every part the change touches is now stale, the figures included.
        QCOMPARE(s.staleViews(), kAllDataViews);
        QCOMPARE(s.jobsInProgress().rows, jobsBefore);
        QCOMPARE(s.jobsInProgress().search, QStringLiteral("zzz"));
        QCOMPARE(s.completedJobs().rows, doneBefore);
        QCOMPARE(s.billed(), billedBefore);
        // The vehicle's history, where the change was made, follows at once; so does the month.
        const Rows vehicle = t.helper().queryQuotesOfVehicle("v1");
        QCOMPARE(s.vehicleQuotes().size(), vehicle.size());
        QCOMPARE(s.vehicleQuotes().first().paidAmount, Quote::fromMap(vehicle.first()).paidAmount);
        // The month is cleared at once, even though the figures themselves are not reloaded.
        QVERIFY(!s.selectedMonth());

        // The completed-jobs screen comes on screen: its list and sums load, the others stay stale.
        s.showing(DataView::CompletedJobs);
        QCOMPARE(s.staleViews(), DataViews(DataView::JobsInProgress) | DataView::Figures);
        // Offset 0 with no month, method or year, and an empty search: the filters preload set.
        const Rows done = t.helper().queryCompletedJobsPage(0, std::nullopt, std::nullopt, QString(), std::nullopt);
        QCOMPARE(s.completedJobs().rows, QList<ColumnMap>(done.cbegin(), done.cend()));
        const ColumnMap totals
            = t.helper().queryCompletedJobsTotals(std::nullopt, std::nullopt, QString(), std::nullopt);
        QCOMPARE(s.totalBilled(), totals.value("totalBilled").toDouble());

        // Asked to be fresh: the figures of the whole year, the jobs without a search.
        s.ensureFresh(kAllDataViews);
        QCOMPARE(s.staleViews(), DataViews());
        QCOMPARE(s.billed(), t.helper().getDashboardTotals(2025).value("billed").toDouble());
        QCOMPARE(s.collected(), t.helper().getDashboardTotals(2025).value("collected").toDouble());
        QCOMPARE(s.jobsInProgress().search, QString());
        const Rows jobs = t.helper().queryJobsInProgressPage(0, QString());
        QCOMPARE(s.jobsInProgress().rows, QList<ColumnMap>(jobs.cbegin(), jobs.cend()));
    }

    // A part on screen reloads at once; showing it twice and hiding it once keeps it on screen; a reload
    // asked for directly makes a stale part fresh.
    void shownPartsReloadAtOnce()
    {
        TestDatabase t;
        fillShop(t.helper());
        AppDataState s;
        preload(s);
        s.notShowing(kAllDataViews);
        // Showing is counted. Two shows and one hide leave Figures shown, so it reloads at once
        // while the lists become stale.
        s.showing(DataView::Figures);
        s.showing(DataView::Figures);
        s.notShowing(DataView::Figures);
        QCOMPARE(s.shownViews(), DataViews(DataView::Figures));
        s.markQuoteDelivered(storedQuote("q-open"), "Contanti", 100.0);
        QCOMPARE(s.staleViews(), DataViews(DataView::JobsInProgress) | DataView::CompletedJobs);
        QCOMPARE(s.billed(), t.helper().getDashboardTotals(2025).value("billed").toDouble());
        // 300 is q-done's 200 plus the 100 of q-open now delivered, over the whole of 2025.
        QCOMPARE(s.billed(), 300.0);

        // Setting a filter loads the completed list, which makes it fresh.
        s.setCompletedJobsFilter({.year = 2025});
        QCOMPARE(s.staleViews(), DataViews(DataView::JobsInProgress));
        // Loading the jobs directly makes them fresh, even with a search.
        s.loadJobsInProgress("Rossi");
        QCOMPARE(s.staleViews(), DataViews());
        // Nothing stale: coming on screen loads nothing.
        ChangeLog log(s);
        s.showing(kAllDataViews);
        QVERIFY(log.entries().isEmpty());
    }

    void changesKeepTheSearchOfTheirList()
    {
        TestDatabase t;
        fillShop(t.helper());
        AppDataState s;
        // "Ross" matches Rossi Mario only.
        s.loadClients("Ross");
        s.addClient(Client {"c3", "Rossini Ugo", "3", {}, {}, {}});
        QCOMPARE(s.clients().search, QStringLiteral("Ross"));
        // The reload keeps "Ross", which now matches Rossi Mario and Rossini Ugo.
        QCOMPARE(s.clients().rows.size(), 2);
        // Removing a customer starts the list again without its search.
        QVERIFY(s.removeClient("c3"));
        // Two clients remain, c1 and c2, with no search and the list complete.
        QCOMPARE(describe(s.clients()), QStringLiteral("2/0/0/50/"));
        QVERIFY(!t.helper().queryClientById("c3"));

        s.loadSpareParts("olio");
        const int oils = s.spareParts().rows.size();
        // "Olio cambio" matches "olio" ignoring case, so the list gains one row.
        s.addSparePart(SparePart {"sp-new", "Olio cambio", "OC1", {}, 5, 9, 1});
        QCOMPARE(s.spareParts().search, QStringLiteral("olio"));
        QCOMPARE(s.spareParts().rows.size(), oils + 1);
        s.removeSparePart("sp-new");
        QCOMPARE(s.spareParts().rows.size(), oils);
    }

    void theMonthAfterAChange_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("keepsMonth");
        QTest::newRow("addPurchaseInvoice") << "addPurchaseInvoice" << true;
        QTest::newRow("addSalaryRecord") << "addSalaryRecord" << true;
        QTest::newRow("removeSalaryRecord") << "removeSalaryRecord" << true;
        QTest::newRow("addEmployeeSalaryRecord") << "addEmployeeSalaryRecord" << true;
        QTest::newRow("addOtherExpense") << "addOtherExpense" << true;
        // An invoice payment clears the month, while adding an invoice keeps it.
        QTest::newRow("applyPurchaseInvoicePayment") << "applyPurchaseInvoicePayment" << false;
        QTest::newRow("applyQuotePayment") << "applyQuotePayment" << false;
        QTest::newRow("markQuoteDelivered") << "markQuoteDelivered" << false;
        QTest::newRow("removeQuote") << "removeQuote" << false;
    }
    void theMonthAfterAChange()
    {
        QFETCH(QString, operation);
        QFETCH(bool, keepsMonth);
        TestDatabase t;
        fillShop(t.helper());
        AppDataState s;
        preload(s);
        ::operation(operation)(s);
        // Only the operations marked true keep March; the rest leave no month selected.
        QCOMPARE(s.selectedMonth(), keepsMonth ? std::optional<int>(3) : std::nullopt);
        QCOMPARE(s.selectedYear(), 2025);
        // All six figures must match the helper's totals for the holder's own year and month.
        const ColumnMap expected = t.helper().getDashboardTotals(2025, s.selectedMonth());
        QCOMPARE(s.billed(), expected.value("billed").toDouble());
        QCOMPARE(s.collected(), expected.value("collected").toDouble());
        QCOMPARE(s.salaries(), expected.value("salaries").toDouble());
        QCOMPARE(s.otherExpenses(), expected.value("otherExpenses").toDouble());
        QCOMPARE(s.totalInvoices(), expected.value("totalInvoices").toDouble());
        QCOMPARE(s.paidInvoices(), expected.value("paidInvoices").toDouble());
    }

    void otherExpenseWithMarchThenQuotePayment()
    {
        TestDatabase t;
        fillShop(t.helper());
        AppDataState s;
        preload(s);
        const QDateTime date(QDate(2025, 3, 20), QTime(9, 30));
        s.addOtherExpense("Affitto", date, 500.0);
        QCOMPARE(s.selectedMonth(), std::optional<int>(3));
        // March only: the 20 already there plus the 500 added.
        QCOMPARE(s.otherExpenses(), 520.0); // March only: the May expense stays out
        // Only p1 is in March, so the invoice total is 300.
        QCOMPARE(s.totalInvoices(), 300.0);
        const Rows stored = t.db().rawQuery("SELECT * FROM other_expenses WHERE description = 'Affitto'");
        QCOMPARE(stored.size(), 1);
        // The date is stored as ISO text with milliseconds.
        QCOMPARE(stored.first().value("date").toString(), QStringLiteral("2025-03-20T09:30:00.000"));
        QCOMPARE(stored.first().value("amount").toDouble(), 500.0);
        // The new expense gets a random (version 4) UUID as its id.
        QVERIFY(QUuid::fromString(stored.first().value("id").toString()).version() == QUuid::Random);

        // A quote payment clears the month, so the figures become whole-year: expenses
        // 20+5+500=525, invoices 300+40=340, collected 50+30=80.
        s.applyQuotePayment(storedQuote("q-done"), "Contanti", 30.0);
        QVERIFY(!s.selectedMonth());
        QCOMPARE(s.otherExpenses(), 525.0);
        QCOMPARE(s.totalInvoices(), 340.0);
        QCOMPARE(s.collected(), 80.0);
    }

    void quotePaymentAddsTheAmount_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("paid");
        QTest::newRow("payment") << 30.0 << 80.0;
        // The amount is added with its sign: 50 minus 20 gives 30.
        QTest::newRow("refund") << -20.0 << 30.0;
    }
    void quotePaymentAddsTheAmount()
    {
        QFETCH(double, amount);
        QFETCH(double, paid);
        TestDatabase t;
        fillShop(t.helper());
        AppDataState s;
        const Quote before = storedQuote("q-done");
        // Called without preload. The vehicle's quotes are still filled afterwards for the quote's
        // vehicle.
        s.applyQuotePayment(before, "Elettronico", amount);
        Quote expected = before;
        expected.paidAmount = paid;
        expected.paymentMethod = QStringLiteral("Elettronico");
        QCOMPARE(storedQuote("q-done"), expected);
        QCOMPARE(s.vehicleQuotes().first(), expected);
    }

    void invoicePaymentAddsTheAmount()
    {
        TestDatabase t;
        fillShop(t.helper());
        AppDataState s;
        const PurchaseInvoice before = storedInvoice("p1");
        // 100 already paid plus 50 gives 150.
        s.applyPurchaseInvoicePayment(before, 50.0);
        PurchaseInvoice expected = before;
        expected.paidAmount = 150.0;
        QCOMPARE(storedInvoice("p1"), expected);
        // No month is selected without preload, so the figure covers the year; p2 adds nothing
        // paid.
        QCOMPARE(s.paidInvoices(), 150.0); // the whole year: p2 is unpaid
    }

    void markQuoteDelivered_data()
    {
        QTest::addColumn<QVariant>("number"); // invalid: none
        QTest::addColumn<QString>("expected");
        QTest::newRow("keeps its number") << QVariant("F-99") << "F-99";
        // With no number, the generated number is "INV-" followed by the clock's digits.
        QTest::newRow("no number") << QVariant() << "INV-12345";
        QTest::newRow("empty number") << QVariant("") << "INV-12345";
    }
    void markQuoteDelivered()
    {
        QFETCH(QVariant, number);
        QFETCH(QString, expected);
        TestDatabase t;
        fillShop(t.helper());
        AppDataState s;
        s.showing(kAllDataViews);
        Quote open = storedQuote("q-open");
        // The stored paid amount ends up at the amount given, 100, not at 40 plus 100.
        open.paidAmount = 40.0;
        if (number.isValid())
            open.invoiceNumber = number.toString();
        s.markQuoteDelivered(open, "Contanti", 100.0);

        const Quote stored = storedQuote("q-open");
        // Delivery marks the quote completed and delivered. It stores the payment method and, as
        // the delivery time, the clock's time as ISO text.
        const Quote delivered {"q-open", "v1", "2025-03-01T09:00:00.000", "Completato", 100.0, "tagliando", 100.0, true,
            expected, QStringLiteral("Contanti"), toIsoText(QDateTime::fromMSecsSinceEpoch(kNowMSecs))};
        QCOMPARE(stored, delivered);
        QVERIFY(ids(s.jobsInProgress().rows).isEmpty());
        // q-open, the newly delivered job, comes first in the completed list.
        QCOMPARE(ids(s.completedJobs().rows), QStringList({"q-open", "q-done"}));
    }

    void deliveryStepsPastTakenInvoiceNumbers_data()
    {
        QTest::addColumn<QStringList>("taken"); // numbers held by other quotes
        QTest::addColumn<QString>("expected");
        // The clock gives the digits 12345.
        QTest::newRow("free") << QStringList {"INV-12344", "INV-12346"} << "INV-12345";
        // A taken number moves the result on by one.
        QTest::newRow("taken once") << QStringList {"INV-12345"} << "INV-12346";
        QTest::newRow("a run of taken numbers") << QStringList {"INV-12345", "INV-12346", "INV-12347"} << "INV-12348";
        // Only "INV-" followed by exactly five digits counts as taken: longer digits, other
        // prefixes and lower case do not.
        QTest::newRow("other forms do not count") << QStringList {"INV-123456", "F-12345", "inv-1234"} << "INV-12345";
    }
    void deliveryStepsPastTakenInvoiceNumbers()
    {
        QFETCH(QStringList, taken);
        TestDatabase t;
        fillShop(t.helper());
        int n = 0;
        for (const QString &number : taken) {
            const QString id = QStringLiteral("old-%1").arg(n++);
            // The taken numbers sit on completed quotes of v2, so they do not touch q-open or v1's
            // lists.
            t.helper().insertQuoteRow(Quote {id, "v2", "2024-01-01T09:00:00.000", "Completato", 10.0, {}, 10.0, true,
                number, QStringLiteral("Contanti"), QStringLiteral("2024-01-02T09:00:00.000")}
                                          .toMap());
        }
        AppDataState s;
        s.markQuoteDelivered(storedQuote("q-open"), "Contanti", 100.0);
        // QTEST compares against the "expected" column of the current data row.
        QTEST(*storedQuote("q-open").invoiceNumber, "expected");
    }

    void invoiceNumbersWrapAtTheEnd()
    {
        TestDatabase t;
        fillShop(t.helper());
        // The ids equal their numbers, so the second check can pass a quote's own id.
        for (const QString &number : {QStringLiteral("INV-99998"), QStringLiteral("INV-99999")})
            t.helper().insertQuoteRow(Quote {number, "v2", "2024-01-01T09:00:00.000", "Completato", 10.0, {}, 0.0, true,
                number, {}, {}}.toMap());
        t.db().transaction([&] {
            // 99998 and 99999 are taken, so the search wraps past the top to INV-00000.
            QCOMPARE(t.helper().firstFreeInvoiceNumber(99998, QStringLiteral("q-open")), QStringLiteral("INV-00000"));
            // The quote's own number does not block it.
            QCOMPARE(
                t.helper().firstFreeInvoiceNumber(99999, QStringLiteral("INV-99999")), QStringLiteral("INV-99999"));
            // The digits are padded to five: 7 gives INV-00007.
            QCOMPARE(t.helper().firstFreeInvoiceNumber(7, QStringLiteral("q-open")), QStringLiteral("INV-00007"));
        });
    }

    void removeQuoteTakesItsLines()
    {
        TestDatabase t;
        fillShop(t.helper());
        AppDataState s;
        preload(s);
        s.removeQuote("q-done", "v1");
        // The lines of the removed quote are gone from the database as well.
        QVERIFY(t.helper().queryQuoteItems("q-done").isEmpty());
        QCOMPARE(s.vehicleQuotes().size(), 1);
        // q-done was the only completed job.
        QVERIFY(s.completedJobs().rows.isEmpty());
        QVERIFY(!s.selectedMonth());
    }

    void vehicleQuotesEmptyFirst()
    {
        TestDatabase t;
        fillShop(t.helper());
        AppDataState s;
        s.loadVehicleQuotes("v1");
        QList<qsizetype> sizes;
        QObject::connect(&s, &AppDataState::changed, [&] { sizes << s.vehicleQuotes().size(); });
        s.loadVehicleQuotes("v1");
        // Each load notifies twice: first with the list emptied, then with it filled.
        QCOMPARE(sizes, QList<qsizetype>({0, 2}));
        s.loadVehicleQuotes("v2");
        // v2 has no quotes, so both of its notifications show 0.
        QCOMPARE(sizes, QList<qsizetype>({0, 2, 0, 0}));
    }

    void removeClientWithVehicleIsRefused()
    {
        TestDatabase t;
        fillShop(t.helper());
        AppDataState s;
        s.loadClients("Ross");
        QSignalSpy spy(&s, &AppDataState::changed);
        // c1 still owns vehicles. The removal returns false, notifies nothing and leaves the list
        // as it was.
        QVERIFY(!s.removeClient("c1"));
        QCOMPARE(spy.count(), 0);
        QCOMPARE(describe(s.clients()), QStringLiteral("1/0/0/50/Ross"));
        QVERIFY(t.helper().queryClientById("c1").has_value());
    }

    void vehicleDeleteIsGuarded()
    {
        TestDatabase t;
        fillShop(t.helper());
        AppDataState s;
        QSignalSpy spy(&s, &AppDataState::changed);
        // v1 has quotes and stays; v2 has none and is deleted.
        QVERIFY(!s.deleteVehicleIfNoQuotes("v1"));
        QVERIFY(s.deleteVehicleIfNoQuotes("v2"));
        QCOMPARE(ids(t.helper().queryVehiclesOfClient("c1")), QStringList {"v1"});
        // Neither call notifies.
        QCOMPARE(spy.count(), 0);
    }

    void employeeSalaryLeavesTheSalaryList()
    {
        TestDatabase t;
        fillShop(t.helper());
        AppDataState s;
        preload(s);
        s.loadSalaryRecords();
        const QString before = describe(s.salaryRecords());
        QCOMPARE(before, QStringLiteral("1/0/0/50/"));
        // The salary list stays as it was, while the March salaries grow from 1000 to 1200.
        s.addEmployeeSalaryRecord(SalaryRecord {"r2", "e1", "marzo 2025", 200.0, 200.0, {}, 10.0, {}});
        QCOMPARE(describe(s.salaryRecords()), before);
        QCOMPARE(t.helper().querySalaryRecordsOfEmployee("e1").size(), 2);
        QCOMPARE(s.salaries(), 1200.0);
    }

    void storeEmployeeRefreshesThePicker()
    {
        TestDatabase t;
        fillShop(t.helper());
        AppDataState s;
        s.storeEmployee(Employee {"e2", "Bruni Ada", "Segretaria", {}, 1200.0}, true);
        QCOMPARE(s.employees().size(), 2);
        // Bruni sorts before Verdi.
        QCOMPARE(s.employees().first().name, QStringLiteral("Bruni Ada"));
        s.storeEmployee(Employee {"e2", "Zanardi Ada", "Segretaria", {}, 1300.0}, false);
        // Renamed Zanardi, the employee now sorts after Verdi.
        QCOMPARE(s.employees().last(), (Employee {"e2", "Zanardi Ada", "Segretaria", {}, 1300.0}));
    }

    void quoteItemsAreFetchedQuietly()
    {
        TestDatabase t;
        fillShop(t.helper());
        AppDataState s;
        QSignalSpy spy(&s, &AppDataState::changed);
        const QList<QuoteItem> items = s.fetchQuoteItems("q-done");
        QCOMPARE(items.size(), 1);
        // The null spare-part column comes back as std::nullopt.
        QCOMPARE(items.first(), (QuoteItem {"i1", "q-done", std::nullopt, "Pastiglie", 2.0, 35.0}));
        QVERIFY(s.fetchQuoteItems("q-open").isEmpty());
        QCOMPARE(spy.count(), 0);
    }

    void failedWriteSkipsTheReloads_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("addClient with a used id") << 0;
        QTest::newRow("addSparePart with a used id") << 1;
        QTest::newRow("addPurchaseInvoice of an unknown supplier") << 2;
        QTest::newRow("addSalaryRecord of an unknown employee") << 3;
        QTest::newRow("addEmployeeSalaryRecord of an unknown employee") << 4;
        QTest::newRow("storeEmployee with a used id") << 5;
        QTest::newRow("applyQuotePayment on an unknown vehicle") << 6;
        QTest::newRow("markQuoteDelivered on an unknown vehicle") << 7;
    }
    void failedWriteSkipsTheReloads()
    {
        QFETCH(int, which);
        TestDatabase t;
        fillShop(t.helper());
        AppDataState s;
        preload(s);
        const auto before = sections(s);
        QSignalSpy spy(&s, &AppDataState::changed);
        // "nessuno" matches no vehicle, so writes on this quote fail.
        Quote orphan = storedQuote("q-open");
        orphan.vehicleId = QStringLiteral("nessuno");
        const SalaryRecord unknownEmployee {"r9", "nessuno", "marzo 2025", 1.0, 1.0, {}, 0.0, {}};
        // Indexed by "which", in the same order as the data rows.
        const std::function<void()> writes[] = {
            [&] {
                s.addClient(Client {"c1", "Doppio", "0", {}, {}, {}});
            },
            [&] { s.addSparePart(s.spareParts().rows.first()); },
            [&] {
                s.addPurchaseInvoice(PurchaseInvoice {"p9", "nessuno", "X", "01/03/2025", "01/04/2025", 1, 0, {}});
            },
            [&] { s.addSalaryRecord(unknownEmployee); },
            [&] { s.addEmployeeSalaryRecord(unknownEmployee); },
            [&] {
                s.storeEmployee(Employee {"e1", "Doppio", {}, {}, 0}, true);
            },
            [&] { s.applyQuotePayment(orphan, "Contanti", 10.0); },
            [&] { s.markQuoteDelivered(orphan, "Contanti", 10.0); },
        };
        // Each write throws DatabaseError. Afterwards there must be no notification, every part
        // unchanged and March still selected.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, writes[which]());
        QCOMPARE(spy.count(), 0);
        QCOMPARE(sections(s), before);
        QCOMPARE(s.selectedMonth(), std::optional<int>(3));
    }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestAppDataState)
#include "tst_app_data_state.moc"
