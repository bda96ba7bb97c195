// Benchmarks of DatabaseHelper on the large shop database. Each operation is measured twice in the same run:
// "<name>" through DatabaseHelper, "<name>/raw" as the same SQL statement run directly through the SQLite C API
// (prepared once, bound, stepped, every column read): the floor, so that the overhead of our layer is a ratio.
//
//   ribolta_bench [--db-folder=DIR] [--drop-indexes] [--pragma=NAME=VALUE ...] [Google Benchmark flags]
//
// The database is "ribolta.db" in DIR (default: the folder named by RIBOLTA_BENCH_DB, else "large-db" next to
// this program); it is generated there when missing. --drop-indexes removes the program's indexes after the
// open, to measure the queries without them (the next normal open creates them again). --pragma runs
// "PRAGMA NAME=VALUE" on both connections after the open (e.g. --pragma=cache_size=-65536), to measure a
// setting of the connection; the open benchmark does not keep it.

#include "bench_support.h"
#include "database_helper.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDate>
#include <QLocale>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace {

QString g_path; // the database file
bool g_dropIndexes = false;
// PRAGMA statements run on both connections after the open (--pragma=...), to try settings of the connection.
QStringList g_pragmas;
// The second connection, for the raw statements.
sqlite3 *g_raw = nullptr;

// ---- the raw side

// A value bound to a raw statement: NULL, a number or a text.
using RawArg = std::variant<std::monostate, qint64, std::string>;

struct RawSql
{
    std::string sql;
    std::vector<RawArg> args;
};

RawArg text(const QString &value)
{
    return value.toStdString();
}

class RawStatement
{
public:
    explicit RawStatement(RawSql sql)
        : m_sql(std::move(sql))
    {
        if (sqlite3_prepare_v3(g_raw, m_sql.sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr) != SQLITE_OK)
            die("raw prepare: " + std::string(sqlite3_errmsg(g_raw)) + " in " + m_sql.sql);
    }
    ~RawStatement() { sqlite3_finalize(m_stmt); }
    RawStatement(const RawStatement &) = delete;
    RawStatement &operator=(const RawStatement &) = delete;

    // Binds, steps to the end and reads every column of every row; the sum keeps the reads from being dropped.
    std::uint64_t run(qint64 *rowCount = nullptr)
    {
        bind();
        std::uint64_t sum = 0;
        qint64 rows = 0;
        const int columns = sqlite3_column_count(m_stmt);
        int rc;
        while ((rc = sqlite3_step(m_stmt)) == SQLITE_ROW) {
            ++rows;
            for (int i = 0; i < columns; ++i) {
                switch (sqlite3_column_type(m_stmt, i)) {
                case SQLITE_INTEGER:
                    sum += std::uint64_t(sqlite3_column_int64(m_stmt, i));
                    break;
                case SQLITE_FLOAT:
                    sum += std::uint64_t(sqlite3_column_double(m_stmt, i));
                    break;
                case SQLITE_TEXT:
                case SQLITE_BLOB: {
                    const unsigned char *bytes = sqlite3_column_text(m_stmt, i);
                    sum += std::uint64_t(sqlite3_column_bytes(m_stmt, i)) + (bytes ? bytes[0] : 0);
                    break;
                }
                default:
                    break;
                }
            }
        }
        if (rc != SQLITE_DONE)
            die("raw step: " + std::string(sqlite3_errmsg(g_raw)));
        sqlite3_reset(m_stmt);
        if (rowCount)
            *rowCount = rows;
        return sum;
    }

    // The rows as values of the types our layer gives (for the check that both sides run the same statement).
    QList<QVariantList> rows()
    {
        bind();
        QList<QVariantList> result;
        const int columns = sqlite3_column_count(m_stmt);
        while (sqlite3_step(m_stmt) == SQLITE_ROW) {
            QVariantList row;
            for (int i = 0; i < columns; ++i) {
                switch (sqlite3_column_type(m_stmt, i)) {
                case SQLITE_INTEGER:
                    row.append(qlonglong(sqlite3_column_int64(m_stmt, i)));
                    break;
                case SQLITE_FLOAT:
                    row.append(sqlite3_column_double(m_stmt, i));
                    break;
                case SQLITE_TEXT:
                    row.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, i)),
                        sqlite3_column_bytes(m_stmt, i)));
                    break;
                default:
                    row.append(QVariant());
                    break;
                }
            }
            result.append(row);
        }
        sqlite3_reset(m_stmt);
        return result;
    }

private:
    void bind()
    {
        for (size_t i = 0; i < m_sql.args.size(); ++i) {
            const int index = int(i) + 1;
            if (std::holds_alternative<std::monostate>(m_sql.args[i]))
                sqlite3_bind_null(m_stmt, index);
            else if (const auto *number = std::get_if<qint64>(&m_sql.args[i]))
                sqlite3_bind_int64(m_stmt, index, *number);
            else {
                const std::string &value = std::get<std::string>(m_sql.args[i]);
                sqlite3_bind_text(m_stmt, index, value.data(), int(value.size()), SQLITE_STATIC);
            }
        }
    }

    RawSql m_sql;
    sqlite3_stmt *m_stmt = nullptr;
};

std::string rawQueryText(const char *sql)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(g_raw, sql, -1, &stmt, nullptr) != SQLITE_OK)
        die(sqlite3_errmsg(g_raw));
    std::string value;
    if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
        value = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    return value;
}

// The index statements that every open runs, as they are stored in the file.
std::vector<std::string> indexStatements()
{
    std::vector<std::string> statements;
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(g_raw,
        "SELECT sql FROM sqlite_master WHERE type = 'index' AND name LIKE 'idx\\_%' ESCAPE '\\' ORDER BY rowid", -1,
        &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        std::string sql = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
        sql.insert(std::strlen("CREATE INDEX "), "IF NOT EXISTS ");
        statements.push_back(sql);
    }
    sqlite3_finalize(stmt);
    return statements;
}

// ---- the cases

struct Case
{
    std::string name;
    // The operation through DatabaseHelper; the rows it gives (a single map for the figures).
    std::function<Rows()> call;
    // The statements it runs, in order, with their arguments.
    std::vector<RawSql> raw;
    // The rows of a row query are compared with those of the raw statement before the run.
    bool compareRows = true;
    // Run before each call of ours, out of the timing.
    std::function<void()> before;
};

const std::string kQuoteJoins = "LEFT JOIN vehicles v INDEXED BY idx_vehicles_lookup ON q.vehicleId = v.id "
                                "LEFT JOIN clients c INDEXED BY idx_clients_lookup ON v.clientId = c.id ";
const std::string kJoinedQuotes
    = "SELECT q.*, c.name AS clientName, v.plate AS vehiclePlate, v.clientId AS clientId FROM quotes q " + kQuoteJoins;
const std::string kCompletedTotals = "SELECT SUM(q.total) as totalBilled, SUM(q.paidAmount) as totalCollected "
                                     "FROM quotes q ";
const std::string kCompletedTotalsJoins = kQuoteJoins;
// The vehicles that a search matches, found before the jobs when the totals cover all time.
const std::string kSearchedVehicles = "SELECT v.id FROM vehicles v INDEXED BY idx_vehicles_lookup WHERE v.plate LIKE ? "
                                      "UNION ALL SELECT v.id FROM clients c INDEXED BY idx_clients_lookup "
                                      "CROSS JOIN vehicles v ON v.clientId = c.id WHERE c.name LIKE ?";
const std::string kCompletedWhere = "WHERE (q.status = 'Completato' OR q.isInvoice = 1)";
const std::string kJobInPeriod = " AND COALESCE(q.deliveryDate, q.date) >= ? AND COALESCE(q.deliveryDate, q.date) < ?";

// The range of ISO texts of a year, or of a month of it: "2025-03-" up to "2025-03.".
std::vector<RawArg> isoRange(int year, std::optional<int> month)
{
    std::string prefix = std::to_string(year) + "-";
    if (month)
        prefix += QStringLiteral("%1").arg(*month, 2, 10, QLatin1Char('0')).toStdString() + "-";
    std::string end = prefix;
    end.back() = '.';
    return {prefix, end};
}

// The digits that the clock gives for the new invoice number (the last five of the milliseconds).
constexpr int kInvoiceDigits = 12345;

// The first of the statements that finding a free invoice number runs: the numbers held from the candidate on,
// along the index (the next ones follow only when all of these are taken).
std::vector<RawSql> freeInvoiceNumberSql()
{
    return {{"SELECT invoiceNumber FROM quotes WHERE invoiceNumber >= ? AND invoiceNumber <= ? AND id <> ? "
             "ORDER BY invoiceNumber LIMIT ?",
        {std::string("INV-") + std::to_string(kInvoiceDigits), std::string("INV-99999"), std::string(), qint64(64)}}};
}

std::string offsetName(int offset)
{
    return "/offset:" + std::to_string(offset);
}

std::string searchName(const QString &search)
{
    return search.isEmpty() ? std::string("/all") : "/search:" + search.toStdString();
}

struct Samples
{
    QString vehicleId; // the vehicle with most quotes
    QString clientId; // the customer with most vehicles
    QString quoteId; // the quote with most lines
    QString jobId; // the kit with most items
    QString supplierId; // the supplier with most invoices
    QString employeeId; // the employee with most salary records
};

Samples samples()
{
    auto top = [](const char *sql) { return QString::fromStdString(rawQueryText(sql)); };
    return {
        top("SELECT vehicleId FROM quotes GROUP BY vehicleId ORDER BY COUNT(*) DESC, vehicleId LIMIT 1"),
        top("SELECT clientId FROM vehicles GROUP BY clientId ORDER BY COUNT(*) DESC, clientId LIMIT 1"),
        top("SELECT quoteId FROM quote_items GROUP BY quoteId ORDER BY COUNT(*) DESC, quoteId LIMIT 1"),
        top("SELECT jobId FROM standard_job_items GROUP BY jobId ORDER BY COUNT(*) DESC, jobId LIMIT 1"),
        top("SELECT supplierId FROM purchase_invoices GROUP BY supplierId ORDER BY COUNT(*) DESC, supplierId LIMIT 1"),
        top("SELECT employeeId FROM salary_records GROUP BY employeeId ORDER BY COUNT(*) DESC, employeeId LIMIT 1"),
    };
}

std::vector<Case> cases()
{
    std::vector<Case> list;
    const qint64 page = DatabaseHelper::kPageSize;

    // clients
    for (const QString &search : {QString(), QStringLiteral("rossi")}) {
        for (int offset : {0, 10000}) {
            std::string sql = "SELECT * FROM \"clients\"";
            std::vector<RawArg> args;
            if (!search.isEmpty()) {
                sql = "SELECT * FROM clients NOT INDEXED WHERE name LIKE ? OR phone LIKE ?";
                args = {text(likePattern(search)), text(likePattern(search))};
            }
            sql += " ORDER BY name ASC LIMIT ? OFFSET ?";
            args.insert(args.end(), {page, qint64(offset)});
            list.push_back({"queryClientsPage" + searchName(search) + offsetName(offset),
                [=] { return helper().queryClientsPage(int(page), search, offset); }, {{sql, args}}});
        }
    }

    // jobs in progress
    for (const QString &search : {QString(), QStringLiteral("rossi")}) {
        for (int offset : {0, 10000}) {
            std::string sql = kJoinedQuotes + "WHERE (q.status != 'Completato' AND q.isInvoice = 0)";
            std::vector<RawArg> args;
            if (!search.isEmpty()) {
                sql += " AND (v.plate LIKE ? OR c.name LIKE ?)";
                args = {text(likePattern(search)), text(likePattern(search))};
            }
            sql += " ORDER BY q.date DESC LIMIT ? OFFSET ?";
            args.insert(args.end(), {page, qint64(offset)});
            list.push_back({"queryJobsInProgressPage" + searchName(search) + offsetName(offset),
                [=] { return helper().queryJobsInProgressPage(offset, search); }, {{sql, args}}});
        }
    }

    // spare parts: 5,000 rows, so the deepest page starts at 4,950
    for (const QString &search : {QString(), QStringLiteral("filtro")}) {
        for (int offset : {0, 4950}) {
            std::string sql = "SELECT * FROM \"spare_parts\"";
            std::vector<RawArg> args;
            if (!search.isEmpty()) {
                sql += " WHERE name LIKE ? OR code LIKE ?";
                args = {text(likePattern(search)), text(likePattern(search))};
            }
            sql += " ORDER BY name ASC LIMIT ? OFFSET ?";
            args.insert(args.end(), {page, qint64(offset)});
            list.push_back({"querySparePartsPage" + searchName(search) + offsetName(offset),
                [=] { return helper().querySparePartsPage(offset, search); }, {{sql, args}}});
        }
    }
    list.push_back({"searchSpareParts/all", [] { return helper().searchSpareParts(QString()); },
        {{"SELECT * FROM \"spare_parts\" ORDER BY name ASC LIMIT ?", {page}}}});
    list.push_back(
        {"searchSpareParts/search:filtro", [] { return helper().searchSpareParts(QStringLiteral("filtro")); },
            {{"SELECT * FROM \"spare_parts\" WHERE name LIKE ? OR code LIKE ? LIMIT ?",
                {text(QStringLiteral("%filtro%")), text(QStringLiteral("%filtro%")), page}}}});

    // purchase invoices
    for (const QString &search : {QString(), QStringLiteral("ricambi")}) {
        for (int offset : {0, 10000}) {
            std::string sql = "SELECT p.*, s.name as supplierName FROM purchase_invoices p "
                              "LEFT JOIN suppliers s ON p.supplierId = s.id";
            std::vector<RawArg> args;
            if (!search.isEmpty()) {
                sql += " WHERE s.name LIKE ? OR p.invoiceNumber LIKE ?";
                args = {text(likePattern(search)), text(likePattern(search))};
            }
            sql += " ORDER BY p.rowid DESC LIMIT ? OFFSET ?";
            args.insert(args.end(), {page, qint64(offset)});
            list.push_back({"queryPurchaseInvoicesPage" + searchName(search) + offsetName(offset),
                [=] { return helper().queryPurchaseInvoicesPage(offset, search); }, {{sql, args}}});
        }
    }

    // salaries: 3,000 rows, so the deepest page starts at 2,950
    for (const QString &search : {QString(), QStringLiteral("marzo")}) {
        for (int offset : {0, 2950}) {
            std::string sql = "SELECT sr.*, e.name as employeeName FROM salary_records sr "
                              "LEFT JOIN employees e ON sr.employeeId = e.id";
            std::vector<RawArg> args;
            if (!search.isEmpty()) {
                sql += " WHERE e.name LIKE ? OR sr.monthYear LIKE ?";
                args = {text(likePattern(search)), text(likePattern(search))};
            }
            sql += " ORDER BY sr.rowid DESC LIMIT ? OFFSET ?";
            args.insert(args.end(), {page, qint64(offset)});
            list.push_back({"querySalaryRecordsPage" + searchName(search) + offsetName(offset),
                [=] { return helper().querySalaryRecordsPage(offset, search); }, {{sql, args}}});
        }
    }

    // completed jobs, without filters and with each kind of filter
    struct Filter
    {
        std::string name;
        std::optional<int> month;
        std::optional<QString> method;
        QString search;
        std::optional<int> year;
    };
    const std::vector<Filter> filters = {
        {"/all", std::nullopt, std::nullopt, QString(), std::nullopt},
        {"/search:rossi", std::nullopt, std::nullopt, QStringLiteral("rossi"), std::nullopt},
        {"/year:2025", std::nullopt, std::nullopt, QString(), 2025},
        {"/year:2025/search:rossi", std::nullopt, std::nullopt, QStringLiteral("rossi"), 2025},
        {"/year:2025/month:3/search:rossi", 3, std::nullopt, QStringLiteral("rossi"), 2025},
        {"/year:2025/month:3/method:Contanti", 3, QStringLiteral("Contanti"), QString(), 2025},
    };
    auto filterSql = [](const Filter &f, std::string &sql, std::vector<RawArg> &args) {
        if (!f.search.trimmed().isEmpty()) {
            sql += " AND (v.plate LIKE ? OR c.name LIKE ?)";
            args.push_back(text(likePattern(f.search.trimmed())));
            args.push_back(text(likePattern(f.search.trimmed())));
        }
        if (f.year) {
            sql += kJobInPeriod;
            const std::vector<RawArg> range = isoRange(*f.year, f.month);
            args.insert(args.end(), range.begin(), range.end());
        } else if (f.month) {
            sql += " AND strftime('%m', COALESCE(q.deliveryDate, q.date)) = ?";
            args.push_back(QStringLiteral("%1").arg(*f.month, 2, 10, QLatin1Char('0')).toStdString());
        }
        if (f.method) {
            sql += " AND q.paymentMethod = ?";
            args.push_back(text(*f.method));
        }
    };
    for (const Filter &f : filters) {
        for (int offset : {0, 10000}) {
            if (offset && f.name != "/all" && f.name != "/search:rossi")
                continue;
            std::string sql = kJoinedQuotes + "WHERE (q.status = 'Completato' OR q.isInvoice = 1)";
            std::vector<RawArg> args;
            filterSql(f, sql, args);
            sql += " ORDER BY COALESCE(q.deliveryDate, q.date) DESC, q.rowid ASC LIMIT ? OFFSET ?";
            args.insert(args.end(), {page, qint64(offset)});
            list.push_back({"queryCompletedJobsPage" + f.name + offsetName(offset),
                [=] { return helper().queryCompletedJobsPage(offset, f.month, f.method, f.search, f.year); },
                {{sql, args}}});
        }
    }
    for (const Filter &f : filters) {
        // With a search over all time the matching vehicles come first; with a period each job joins its own.
        const bool searching = !f.search.trimmed().isEmpty();
        const bool matchFirst = searching && !f.year && !f.month;
        std::string sql
            = kCompletedTotals + (searching && !matchFirst ? kCompletedTotalsJoins : std::string()) + kCompletedWhere;
        std::vector<RawArg> args;
        if (matchFirst) {
            sql += " AND q.vehicleId IN (" + kSearchedVehicles + ")";
            args.push_back(text(likePattern(f.search.trimmed())));
            args.push_back(text(likePattern(f.search.trimmed())));
        }
        Filter rest = f;
        if (matchFirst)
            rest.search.clear();
        filterSql(rest, sql, args);
        list.push_back({"queryCompletedJobsTotals" + f.name,
            [=] { return Rows {helper().queryCompletedJobsTotals(f.month, f.method, f.search, f.year)}; },
            {{sql, args}}, false});
    }

    // A search within a year reads the year's delivered jobs once, with the joins, and filters them in memory while
    // nothing is written (the cases above, which repeat the call, measure that); the first search after a write reads
    // them again ("/cold": a write of one row before each call, out of the timing). Their floor is the reading of the
    // year's jobs, and for the page the page's rows read by their rowids.
    const Filter yearSearch = *std::find_if(
        filters.begin(), filters.end(), [](const Filter &f) { return f.name == "/year:2025/search:rossi"; });
    const std::string periodJobs = "SELECT q.rowid, COALESCE(q.deliveryDate, q.date), v.plate, c.name, "
                                   "q.paymentMethod, q.total, q.paidAmount FROM quotes q "
        + kQuoteJoins + kCompletedWhere + kJobInPeriod;
    std::vector<RawArg> pageRowids;
    {
        std::string sql = "SELECT q.rowid FROM quotes q " + kQuoteJoins + kCompletedWhere;
        std::vector<RawArg> args;
        filterSql(yearSearch, sql, args);
        sql += " ORDER BY COALESCE(q.deliveryDate, q.date) DESC, q.rowid ASC LIMIT ?";
        args.push_back(page);
        for (const QVariantList &row : RawStatement({sql, args}).rows())
            pageRowids.push_back(qint64(row.value(0).toLongLong()));
        pageRowids.resize(std::size_t(page));
    }
    std::string pageByRowid = kJoinedQuotes + "WHERE q.rowid IN (?";
    for (qint64 i = 1; i < page; ++i)
        pageByRowid += ", ?";
    pageByRowid += ") ORDER BY COALESCE(q.deliveryDate, q.date) DESC, q.rowid ASC";
    const auto write
        = [] { helper().database().execute(QStringLiteral("UPDATE quotes SET notes = notes WHERE rowid = 1")); };
    const Filter f = yearSearch;
    list.push_back({"queryCompletedJobsTotals" + f.name + "/cold",
        [=] { return Rows {helper().queryCompletedJobsTotals(f.month, f.method, f.search, f.year)}; },
        {{periodJobs, isoRange(*f.year, f.month)}}, false, write});
    list.push_back({"queryCompletedJobsPage" + f.name + offsetName(0) + "/cold",
        [=] { return helper().queryCompletedJobsPage(0, f.month, f.method, f.search, f.year); },
        {{periodJobs, isoRange(*f.year, f.month)}, {pageByRowid, pageRowids}}, false, write});
    list.push_back({"queryCompletedJobsPage" + f.name + offsetName(0) + "/byRowid",
        [=] { return helper().queryCompletedJobsPage(0, f.month, f.method, f.search, f.year); },
        {{pageByRowid, pageRowids}}});

    // figures of a period
    auto dashboard = [](int year, std::optional<int> month) {
        const std::string y = std::to_string(year);
        const std::string m = month ? QStringLiteral("%1").arg(*month, 2, 10, QLatin1Char('0')).toStdString() : "";
        const std::string invoice = month ? "%/" + m + "/" + y : "%/" + y;
        const std::string salary = month ? QLocale(QLocale::Italian, QLocale::Italy)
                                               .toString(QDate(year, *month, 1), QStringLiteral("MMMM"))
                                               .toStdString()
                + " " + y
                                         : "%" + y;
        return std::vector<RawSql> {
            {"SELECT SUM(total) as billed, SUM(paidAmount) as collected FROM quotes q "
             "WHERE (status = 'Completato' OR isInvoice = 1)"
                    + kJobInPeriod,
                isoRange(year, month)},
            {"SELECT SUM(paidAmount) as salariesPaid FROM salary_records WHERE substr(monthYear, -4) = ? AND "
             "monthYear LIKE ?",
                {y, salary}},
            {"SELECT SUM(amount) as totalOther FROM other_expenses WHERE date >= ? AND date < ?",
                isoRange(year, month)},
            {"SELECT SUM(totalAmount) as totalInvoices, SUM(paidAmount) as paidInvoices FROM purchase_invoices "
             "WHERE substr(date, -4) = ?"
                    + std::string(month ? " AND substr(date, -7, 2) = ?" : "") + " AND date LIKE ?",
                month ? std::vector<RawArg> {y, m, invoice} : std::vector<RawArg> {y, invoice}},
        };
    };
    list.push_back({"getDashboardTotals/year:2025", [] { return Rows {helper().getDashboardTotals(2025)}; },
        dashboard(2025, std::nullopt), false});
    list.push_back({"getDashboardTotals/year:2025/month:3", [] { return Rows {helper().getDashboardTotals(2025, 3)}; },
        dashboard(2025, 3), false});

    // the number of a new invoice: the first "INV-" number from the given digits on that no other quote holds
    list.push_back({"firstFreeInvoiceNumber",
        [] {
            return Rows {{{QStringLiteral("number"), helper().firstFreeInvoiceNumber(kInvoiceDigits, QString())}}};
        },
        freeInvoiceNumberSql(), false});

    // rows of one parent
    const Samples s = samples();
    list.push_back({"queryQuotesOfVehicle", [=] { return helper().queryQuotesOfVehicle(s.vehicleId); },
        {{"SELECT * FROM \"quotes\" WHERE vehicleId = ? ORDER BY COALESCE(deliveryDate, date) DESC",
            {text(s.vehicleId)}}}});
    list.push_back({"queryVehiclesOfClient", [=] { return helper().queryVehiclesOfClient(s.clientId); },
        {{"SELECT * FROM \"vehicles\" WHERE clientId = ?", {text(s.clientId)}}}});
    list.push_back(
        {"queryVehiclesByPlate/search:AB1", [] { return helper().queryVehiclesByPlate(QStringLiteral("AB1")); },
            {{"SELECT * FROM \"vehicles\" WHERE plate LIKE ?", {text(QStringLiteral("%AB1%"))}}}});
    list.push_back({"queryQuoteItems", [=] { return helper().queryQuoteItems(s.quoteId); },
        {{"SELECT * FROM \"quote_items\" WHERE quoteId = ?", {text(s.quoteId)}}}});
    list.push_back({"queryStandardJobItems", [=] { return helper().queryStandardJobItems(s.jobId); },
        {{"SELECT * FROM \"standard_job_items\" WHERE jobId = ?", {text(s.jobId)}}}});
    list.push_back({"queryPurchaseInvoicesOfSupplier/year:2025",
        [=] { return helper().queryPurchaseInvoicesOfSupplier(s.supplierId, std::nullopt, 2025); },
        {{"SELECT * FROM \"purchase_invoices\" WHERE supplierId = ? AND substr(date, -4) = ? AND date LIKE ? "
          "ORDER BY +rowid DESC",
            {text(s.supplierId), std::string("2025"), std::string("%/%/2025")}}}});
    list.push_back({"querySalaryRecordsOfEmployee/month:marzo/year:2025",
        [=] {
            return helper().querySalaryRecordsOfEmployee(s.employeeId, QStringLiteral("marzo"), QStringLiteral("2025"));
        },
        {{"SELECT * FROM \"salary_records\" WHERE employeeId = ? AND monthYear LIKE ? AND monthYear LIKE ? "
          "ORDER BY rowid DESC",
            {text(s.employeeId), std::string("%2025%"), std::string("%marzo%")}}}});
    return list;
}

// Both sides must run the same statement: the same rows, values and order.
void checkSameRows(const Case &c)
{
    const Rows ours = c.call();
    QList<QVariantList> raw;
    for (const RawSql &sql : c.raw)
        raw += RawStatement(sql).rows();
    if (!c.compareRows)
        return;
    if (ours.size() != raw.size())
        die(c.name + ": " + std::to_string(ours.size()) + " rows, raw " + std::to_string(raw.size()));
    for (qsizetype i = 0; i < ours.size(); ++i) {
        if (ours.at(i).values() != raw.at(i))
            die(c.name + ": row " + std::to_string(i) + " differs from the raw statement");
    }
}

void runOurs(benchmark::State &state, const Case &c)
{
    qsizetype rows = 0;
    for (auto _ : state) {
        if (c.before) {
            state.PauseTiming();
            c.before();
            state.ResumeTiming();
        }
        const Rows result = c.call();
        rows = result.size();
        benchmark::DoNotOptimize(result);
    }
    state.counters["rows"] = double(rows);
}

void runRaw(benchmark::State &state, const Case &c)
{
    std::vector<std::unique_ptr<RawStatement>> statements;
    for (const RawSql &sql : c.raw)
        statements.push_back(std::make_unique<RawStatement>(sql));
    qint64 rows = 0;
    for (auto _ : state) {
        qint64 total = 0;
        for (auto &statement : statements) {
            qint64 n = 0;
            benchmark::DoNotOptimize(statement->run(&n));
            total += n;
        }
        rows = total;
    }
    state.counters["rows"] = double(rows);
}

// The first use of the database on an existing large file: open, configure, version check, indexes.
void openOurs(benchmark::State &state)
{
    if (g_dropIndexes) {
        state.SkipWithError("not measured with --drop-indexes (the open creates the indexes again)");
        return;
    }
    QuietStdout quiet;
    for (auto _ : state) {
        helper().close();
        benchmark::DoNotOptimize(&helper().database());
    }
}

void openRaw(benchmark::State &state)
{
    if (g_dropIndexes) {
        state.SkipWithError("not measured with --drop-indexes");
        return;
    }
    const std::string path = g_path.toStdString();
    const std::vector<std::string> indexes = indexStatements();
    for (auto _ : state) {
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(
                path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr)
            != SQLITE_OK)
            die("raw open");
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, 5000);
        sqlite3_exec(db, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
        sqlite3_stmt *version = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &version, nullptr);
        sqlite3_step(version);
        benchmark::DoNotOptimize(sqlite3_column_int(version, 0));
        sqlite3_finalize(version);
        for (const std::string &sql : indexes)
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close_v2(db);
    }
}

void dropIndexes()
{
    SqliteConnection &db = helper().database();
    const Rows names = db.rawQuery(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE 'idx\\_%' ESCAPE '\\'"));
    for (const ColumnMap &row : names)
        db.execute(QStringLiteral("DROP INDEX ") + quoteIdentifier(row.value(QStringLiteral("name")).toString()));
    std::fprintf(stderr, "ribolta_bench: %lld indexes dropped\n", qlonglong(names.size()));
}

} // namespace

int main(int argc, char **argv)
{
    QString folder = takeOption(argc, argv, "--db-folder");
    takeOption(argc, argv, "--drop-indexes", &g_dropIndexes);
    for (QString pragma; !(pragma = takeOption(argc, argv, "--pragma")).isEmpty();)
        g_pragmas << QStringLiteral("PRAGMA ") + pragma;
    if (!initBenchmarks(argc, argv, false))
        return 1;
    QCoreApplication app(argc, argv);

    // The connections keep SQLite's default page cache unless --pragma sets one.
    BenchDatabase database = openBenchDatabase(folder, "ribolta_bench", false);
    g_path = database.path;
    g_raw = database.raw;
    if (g_dropIndexes)
        dropIndexes();
    for (const QString &pragma : std::as_const(g_pragmas)) {
        helper().database().rawQuery(pragma);
        if (sqlite3_exec(g_raw, pragma.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            die(pragma.toStdString() + ": " + sqlite3_errmsg(g_raw));
    }

    static const std::vector<Case> all = cases();
    for (const Case &c : all) {
        checkSameRows(c);
        benchmark::RegisterBenchmark(c.name.c_str(), [&c](benchmark::State &state) {
            runOurs(state, c);
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((c.name + "/raw").c_str(), [&c](benchmark::State &state) {
            runRaw(state, c);
        })->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("openDatabase", openOurs)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("openDatabase/raw", openRaw)->Unit(benchmark::kMicrosecond);

    runBenchmarks(database);
    return 0;
}
