// Benchmarks of the two job pages on the large shop database: what each page waits for when it opens, and what
// a tap on one of its rows reads before the vehicle's history is pushed. The list statements themselves are
// measured one by one in bench_database.cpp; here they are measured as the pages run them, through
// AppDataState (the completed jobs read their sums and their first page). The row lookup (the customer's
// vehicles, then the customer) is measured beside the same two statements run directly through SQLite.
//
//   ribolta_bench_jobs [--db-folder=DIR] [Google Benchmark flags]
//
// The database is "ribolta.db" in DIR (default: the folder named by RIBOLTA_BENCH_DB, else "large-db" next to
// this program); it is generated there when missing.

#include "app_data_state.h"
#include "bench_support.h"
#include "database_helper.h"
#include "job_rows.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>

#include <string>

namespace {

sqlite3 *g_raw = nullptr;
ColumnMap g_row; // the first row of the jobs in progress

void jobsInProgressFirstLoad(benchmark::State &state)
{
    AppDataState data;
    for (auto _ : state) {
        data.loadJobsInProgress();
        benchmark::DoNotOptimize(data.jobsInProgress().rows.size());
    }
}

void completedJobsFirstLoad(benchmark::State &state)
{
    // A month inside the generated years, every payment method, no search: the page as it opens.
    AppDataState data;
    CompletedJobsFilter filter;
    filter.year = 2025;
    filter.month = 3;
    filter.paymentMethod = QStringLiteral("Tutti");
    filter.search = QString();
    for (auto _ : state) {
        data.setCompletedJobsFilter(filter);
        benchmark::DoNotOptimize(data.completedJobs().rows.size());
    }
}

void openJobRow(benchmark::State &state)
{
    const QString clientId = g_row.value(QStringLiteral("clientId")).toString();
    for (auto _ : state) {
        const std::optional<Vehicle> vehicle = JobRows::rowVehicle(g_row);
        const std::optional<ColumnMap> client = helper().queryClientById(clientId);
        if (!vehicle || !client)
            state.SkipWithError("the row's vehicle or customer was not found");
        benchmark::DoNotOptimize(vehicle);
    }
}

// Steps a prepared statement to its end, reading every column.
std::uint64_t stepAll(sqlite3_stmt *stmt)
{
    std::uint64_t sum = 0;
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i)
            sum += std::uint64_t(sqlite3_column_bytes(stmt, i));
    }
    sqlite3_reset(stmt);
    return sum;
}

void openJobRowRaw(benchmark::State &state)
{
    const std::string clientId = g_row.value(QStringLiteral("clientId")).toString().toStdString();
    sqlite3_stmt *vehicles = nullptr;
    sqlite3_stmt *client = nullptr;
    if (sqlite3_prepare_v3(
            g_raw, "SELECT * FROM \"vehicles\" WHERE clientId = ?", -1, SQLITE_PREPARE_PERSISTENT, &vehicles, nullptr)
            != SQLITE_OK
        || sqlite3_prepare_v3(
               g_raw, "SELECT * FROM \"clients\" WHERE id = ?", -1, SQLITE_PREPARE_PERSISTENT, &client, nullptr)
            != SQLITE_OK)
        die(sqlite3_errmsg(g_raw));
    sqlite3_bind_text(vehicles, 1, clientId.data(), int(clientId.size()), SQLITE_STATIC);
    sqlite3_bind_text(client, 1, clientId.data(), int(clientId.size()), SQLITE_STATIC);
    for (auto _ : state)
        benchmark::DoNotOptimize(stepAll(vehicles) + stepAll(client));
    sqlite3_finalize(vehicles);
    sqlite3_finalize(client);
}

} // namespace

int main(int argc, char **argv)
{
    const QString folder = takeOption(argc, argv, "--db-folder");
    if (!initBenchmarks(argc, argv, false))
        return 1;
    QCoreApplication app(argc, argv);

    BenchDatabase database = openBenchDatabase(folder, "ribolta_bench_jobs");
    g_raw = database.raw;
    const Rows firstPage = helper().queryJobsInProgressPage(0, QString());
    if (firstPage.isEmpty())
        die("the database has no jobs in progress");
    g_row = firstPage.first();

    benchmark::RegisterBenchmark("jobsInProgressFirstLoad", jobsInProgressFirstLoad)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("completedJobsFirstLoad", completedJobsFirstLoad)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("openJobRow", openJobRow)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("openJobRow/raw", openJobRowRaw)->Unit(benchmark::kMicrosecond);

    runBenchmarks(database);
    return 0;
}
