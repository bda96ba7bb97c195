// Benchmarks of the loads of the supplier and purchase-invoice pages on the large shop database, each beside
// the same statements run directly through the SQLite C API (the floor):
//
//   - "suppliersPage": what the suppliers page reads when it opens (every supplier, by name, as records);
//   - "purchaseInvoicesPage/...": AppDataState::loadPurchaseInvoices, the first load of the page of all
//     invoices and every reload after a change (the suppliers of the new-invoice dialog, then the first 50
//     rows), without and with a search text;
//   - "supplierInvoices/...": one supplier's page (the supplier with most invoices) for a month and for a
//     whole year, read as records and summed as the page does.
//
//   ribolta_bench_suppliers [--db-folder=DIR] [Google Benchmark flags]
//
// The database is "ribolta.db" in DIR (default: RIBOLTA_BENCH_DB, else "large-db" next to this program); it
// is generated there when missing.

#include "app_data_state.h"
#include "bench_support.h"
#include "database_helper.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>

#include <functional>
#include <string>
#include <vector>

namespace {

sqlite3 *g_raw = nullptr;

// One raw statement with text arguments: prepared once, then bound, stepped and every column read per run.
struct RawStatement
{
    sqlite3_stmt *stmt = nullptr;
    std::vector<std::string> args;

    RawStatement(const std::string &sql, std::vector<std::string> arguments)
        : args(std::move(arguments))
    {
        if (sqlite3_prepare_v3(g_raw, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
            die("raw prepare: " + std::string(sqlite3_errmsg(g_raw)));
    }
    ~RawStatement() { sqlite3_finalize(stmt); }
    RawStatement(const RawStatement &) = delete;
    RawStatement &operator=(const RawStatement &) = delete;

    qint64 run()
    {
        for (size_t i = 0; i < args.size(); ++i)
            sqlite3_bind_text(stmt, int(i) + 1, args[i].data(), int(args[i].size()), SQLITE_STATIC);
        qint64 rows = 0;
        std::uint64_t sum = 0;
        const int columns = sqlite3_column_count(stmt);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < columns; ++c) {
                if (sqlite3_column_type(stmt, c) == SQLITE_TEXT)
                    sum += std::uint64_t(sqlite3_column_bytes(stmt, c));
                else
                    sum += std::uint64_t(sqlite3_column_double(stmt, c));
            }
        }
        benchmark::DoNotOptimize(sum);
        sqlite3_reset(stmt);
        return rows;
    }
};

struct RawSql
{
    std::string sql;
    std::vector<std::string> args;
};

void runRaw(benchmark::State &state, const std::vector<RawSql> &statements)
{
    std::vector<std::unique_ptr<RawStatement>> prepared;
    for (const RawSql &s : statements)
        prepared.push_back(std::make_unique<RawStatement>(s.sql, s.args));
    qint64 rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (auto &p : prepared)
            rows += p->run();
    }
    state.counters["rows"] = double(rows);
}

void runOurs(benchmark::State &state, const std::function<qsizetype()> &load)
{
    qsizetype rows = 0;
    for (auto _ : state)
        rows = load();
    state.counters["rows"] = double(rows);
}

std::string likePattern(const std::string &text)
{
    return "%" + text + "%";
}

const std::string kSuppliers = "SELECT * FROM \"suppliers\" ORDER BY name ASC";
const std::string kInvoicesPage = "SELECT p.*, s.name as supplierName FROM purchase_invoices p "
                                  "LEFT JOIN suppliers s ON p.supplierId = s.id";

void registerPair(const std::string &name, std::function<qsizetype()> ours, std::vector<RawSql> raw)
{
    benchmark::RegisterBenchmark(name.c_str(), [ours](benchmark::State &state) {
        runOurs(state, ours);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((name + "/raw").c_str(), [raw](benchmark::State &state) {
        runRaw(state, raw);
    })->Unit(benchmark::kMicrosecond);
}

void registerAll()
{
    registerPair("suppliersPage",
        [] {
            QList<Supplier> suppliers;
            for (const ColumnMap &row : helper().querySuppliers())
                suppliers << Supplier::fromMap(row);
            benchmark::DoNotOptimize(suppliers);
            return suppliers.size();
        },
        {{kSuppliers, {}}});

    static AppDataState data;
    for (const std::string &search : {std::string(), std::string("ricambi")}) {
        std::vector<RawSql> raw {{kSuppliers, {}}};
        if (search.empty())
            raw.push_back({kInvoicesPage + " ORDER BY p.rowid DESC LIMIT 50 OFFSET 0", {}});
        else
            raw.push_back({kInvoicesPage
                    + " WHERE s.name LIKE ? OR p.invoiceNumber LIKE ? ORDER BY p.rowid DESC "
                      "LIMIT 50 OFFSET 0",
                {likePattern(search), likePattern(search)}});
        registerPair(
            "purchaseInvoicesPage/" + (search.empty() ? std::string("all") : "search:" + search),
            [search] {
                data.loadPurchaseInvoices(QString::fromStdString(search));
                return data.purchaseInvoices().rows.size() + data.suppliers().size();
            },
            raw);
    }

    sqlite3_stmt *top = nullptr;
    sqlite3_prepare_v2(g_raw,
        "SELECT supplierId FROM purchase_invoices GROUP BY supplierId ORDER BY COUNT(*) DESC, supplierId LIMIT 1", -1,
        &top, nullptr);
    if (sqlite3_step(top) != SQLITE_ROW)
        die("no purchase invoices in the database");
    const QString supplierId = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(top, 0)));
    sqlite3_finalize(top);
    const std::string id = supplierId.toStdString();
    const std::string ofSupplier
        = "SELECT * FROM \"purchase_invoices\" WHERE supplierId = ? AND date LIKE ? ORDER BY rowid DESC";
    for (const std::optional<int> month : {std::optional<int>(3), std::optional<int>()}) {
        const std::string pattern = month ? "%/03/2025" : "%/%/2025";
        registerPair(month ? "supplierInvoices/month:3/year:2025" : "supplierInvoices/year:2025",
            [supplierId, month] {
                QList<PurchaseInvoice> invoices;
                double spent = 0.0;
                double toPay = 0.0;
                for (const ColumnMap &row : helper().queryPurchaseInvoicesOfSupplier(supplierId, month, 2025)) {
                    invoices << PurchaseInvoice::fromMap(row);
                    spent += invoices.last().totalAmount;
                    toPay += invoices.last().totalAmount - invoices.last().paidAmount;
                }
                benchmark::DoNotOptimize(spent + toPay);
                return invoices.size();
            },
            {{ofSupplier, {id, pattern}}});
    }
}

} // namespace

int main(int argc, char **argv)
{
    const QString folder = takeOption(argc, argv, "--db-folder");
    if (!initBenchmarks(argc, argv, false))
        return 1;
    QCoreApplication app(argc, argv);
    BenchDatabase database = openBenchDatabase(folder, "ribolta_bench_suppliers");
    g_raw = database.raw;

    registerAll();
    runBenchmarks(database);
    return 0;
}
