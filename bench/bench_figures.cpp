// Benchmarks of the figures, of the reloads after a change of a quote and of the search with the program's
// own LIKE, on the large shop database.
//
//   ribolta_bench_figures [--db-folder=DIR] [Google Benchmark flags]
//
// DIR holds "ribolta.db" (default: the folder named by RIBOLTA_BENCH_DB, else "large-db" next to this program;
// generated there when missing). The reload benchmarks deliver a quote again and again: run them on a copy.
//
// - figures: getDashboardTotals and queryCompletedJobsTotals for a month, a year and all time;
// - delivery: markQuoteDelivered of a job without an invoice number (the free number is looked up, the row
//   written and committed, the lists reload), with no list on screen and with every part on screen;
// - reload: markQuoteDelivered with its reloads, as the vehicle's history calls it on the UI thread, with no
//   list screen on screen (only the vehicle's quotes reload) and with every part on screen (everything
//   reloads at once, as every change did before);
// - search: the customers page with an accented and with a plain text, beside the same statement run on a
//   second connection with SQLite's own LIKE ("/sqlite-like"), which is how the search ran before.

#include "app_data_state.h"
#include "bench_support.h"
#include "database_helper.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>

namespace {

sqlite3 *g_raw = nullptr;

void figures(
    benchmark::State &state, std::optional<int> year, std::optional<int> month, const QString &search, bool dashboard)
{
    for (auto _ : state) {
        if (dashboard)
            benchmark::DoNotOptimize(helper().getDashboardTotals(*year, month));
        else
            benchmark::DoNotOptimize(helper().queryCompletedJobsTotals(month, std::nullopt, search, year));
    }
}

// The delivered invoice of the vehicle with the most quotes, delivered again on every iteration.
Quote sampleInvoice()
{
    const Rows rows = helper().database().rawQuery(
        QStringLiteral("SELECT q.* FROM quotes q WHERE q.vehicleId = (SELECT vehicleId FROM quotes GROUP BY vehicleId "
                       "ORDER BY COUNT(*) DESC LIMIT 1) AND q.isInvoice = 1 LIMIT 1"));
    if (rows.isEmpty())
        die("no invoice to deliver");
    return Quote::fromMap(rows.first());
}

// What the screens had loaded before a delivery: the lists, the figures of a month, the vehicle's history; then
// every part on screen, or none but the vehicle's history.
void loadBeforeDelivery(AppDataState &data, const QString &vehicleId, bool everythingShown)
{
    data.loadJobsInProgress();
    data.setCompletedJobsFilter({});
    data.loadDashboardTotals(2025, 3);
    data.loadVehicleQuotes(vehicleId);
    if (everythingShown)
        data.showing(kAllDataViews);
}

void reloadAfterDelivery(benchmark::State &state, bool everythingShown)
{
    AppDataState data;
    const Quote invoice = sampleInvoice();
    loadBeforeDelivery(data, invoice.vehicleId, everythingShown);
    for (auto _ : state)
        data.markQuoteDelivered(invoice, QStringLiteral("Contanti"), invoice.paidAmount);
}

// The delivery of a job that has no invoice number yet, as "CONSEGNA" runs it: the number is found and the row
// written in one transaction (its commit included), then the lists and figures reload. Between iterations the
// job is put back as it was, out of the timing.
void deliverNewInvoice(benchmark::State &state, bool everythingShown)
{
    const Rows rows = helper().database().rawQuery(
        QStringLiteral("SELECT q.* FROM quotes q WHERE q.vehicleId = (SELECT vehicleId FROM quotes GROUP BY vehicleId "
                       "ORDER BY COUNT(*) DESC LIMIT 1) AND q.isInvoice = 0 AND q.status != 'Completato' LIMIT 1"));
    if (rows.isEmpty())
        die("no job in progress to deliver");
    const Quote job = Quote::fromMap(rows.first());
    AppDataState data;
    loadBeforeDelivery(data, job.vehicleId, everythingShown);
    for (auto _ : state) {
        data.markQuoteDelivered(job, QStringLiteral("Contanti"), job.total);
        state.PauseTiming();
        helper().updateQuoteRow(job.toMap());
        state.ResumeTiming();
    }
}

void clientsSearch(benchmark::State &state, const QString &search)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(helper().queryClientsPage(DatabaseHelper::kPageSize, search, 0));
}

// The same statement with SQLite's own LIKE (ASCII case folding only), every column read.
void clientsSearchSqliteLike(benchmark::State &state, const QString &search)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(g_raw,
            "SELECT * FROM clients NOT INDEXED WHERE name LIKE ? OR phone LIKE ? ORDER BY name ASC LIMIT ? OFFSET ?",
            -1, &stmt, nullptr)
        != SQLITE_OK) {
        state.SkipWithError("prepare");
        return;
    }
    const QByteArray pattern = likePattern(search).toUtf8();
    for (auto _ : state) {
        sqlite3_bind_text(stmt, 1, pattern.constData(), int(pattern.size()), SQLITE_STATIC);
        sqlite3_bind_text(stmt, 2, pattern.constData(), int(pattern.size()), SQLITE_STATIC);
        sqlite3_bind_int(stmt, 3, DatabaseHelper::kPageSize);
        sqlite3_bind_int(stmt, 4, 0);
        std::size_t bytes = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(stmt); ++i)
                bytes += std::size_t(sqlite3_column_bytes(stmt, i));
        }
        benchmark::DoNotOptimize(bytes);
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
}

} // namespace

int main(int argc, char **argv)
{
    const QString folder = takeOption(argc, argv, "--db-folder");
    if (!initBenchmarks(argc, argv, false))
        return 1;
    QCoreApplication app(argc, argv);
    BenchDatabase database = openBenchDatabase(folder, "ribolta_bench_figures");
    g_raw = database.raw;

    const auto ms = benchmark::kMillisecond;
    const std::optional<int> none;
    benchmark::RegisterBenchmark("getDashboardTotals/month", figures, 2025, 3, QString(), true)->Unit(ms);
    benchmark::RegisterBenchmark("getDashboardTotals/year", figures, 2025, none, QString(), true)->Unit(ms);
    benchmark::RegisterBenchmark("queryCompletedJobsTotals/month", figures, 2025, 3, QString(), false)->Unit(ms);
    benchmark::RegisterBenchmark("queryCompletedJobsTotals/year", figures, 2025, none, QString(), false)->Unit(ms);
    benchmark::RegisterBenchmark("queryCompletedJobsTotals/all", figures, none, none, QString(), false)->Unit(ms);
    benchmark::RegisterBenchmark(
        "queryCompletedJobsTotals/search:rossi", figures, none, none, QStringLiteral("rossi"), false)
        ->Unit(ms);
    benchmark::RegisterBenchmark(
        "queryCompletedJobsTotals/year/search:rossi", figures, 2025, none, QStringLiteral("rossi"), false)
        ->Unit(ms);
    benchmark::RegisterBenchmark("deliverNewInvoice/nothing-shown", deliverNewInvoice, false)->Unit(ms);
    benchmark::RegisterBenchmark("deliverNewInvoice/everything-shown", deliverNewInvoice, true)->Unit(ms);
    benchmark::RegisterBenchmark("reloadAfterDelivery/nothing-shown", reloadAfterDelivery, false)->Unit(ms);
    benchmark::RegisterBenchmark("reloadAfterDelivery/everything-shown", reloadAfterDelivery, true)->Unit(ms);
    for (const QString &search : {QStringLiteral("nicolò"), QStringLiteral("rossi")}) {
        const std::string name = "queryClientsPage/search:" + search.toStdString();
        benchmark::RegisterBenchmark(name.c_str(), clientsSearch, search)->Unit(ms);
        benchmark::RegisterBenchmark((name + "/sqlite-like").c_str(), clientsSearchSqliteLike, search)->Unit(ms);
    }
    runBenchmarks(database);
    return 0;
}
