// Benchmarks of the figures, of the reloads after a change of a quote and of the search with the program's
// own LIKE, on the large shop database.
//
//   ribolta_bench_figures [--db-folder=DIR] [Google Benchmark flags]
//
// DIR holds "ribolta.db" (default: the folder named by RIBOLTA_BENCH_DB, else "large-db" next to this program;
// generated there when missing). The reload benchmarks deliver a quote again and again: run them on a copy.
//
// - figures: getDashboardTotals and queryCompletedJobsTotals for a month, a year and all time;
// - reload: markQuoteDelivered with its reloads, as the vehicle's history calls it on the UI thread, with no
//   list screen on screen (only the vehicle's quotes reload) and with every part on screen (everything
//   reloads at once, as every change did before);
// - search: the customers page with an accented and with a plain text, beside the same statement run on a
//   second connection with SQLite's own LIKE ("/sqlite-like"), which is how the search ran before.

#include "app_data_state.h"
#include "assets.h"
#include "database_helper.h"
#include "large_database.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

QString g_folder;
sqlite3 *g_raw = nullptr;

DatabaseHelper &helper()
{
    return DatabaseHelper::instance();
}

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
    if (rows.isEmpty()) {
        std::fprintf(stderr, "ribolta_bench_figures: no invoice to deliver\n");
        std::exit(1);
    }
    return Quote::fromMap(rows.first());
}

void reloadAfterDelivery(benchmark::State &state, bool everythingShown)
{
    AppDataState data;
    // What the screens had loaded before: the lists, the figures of a month, the vehicle's history.
    const Quote invoice = sampleInvoice();
    data.loadJobsInProgress();
    data.setCompletedJobsFilter({});
    data.loadDashboardTotals(2025, 3);
    data.loadVehicleQuotes(invoice.vehicleId);
    if (everythingShown)
        data.showing(kAllDataViews);
    for (auto _ : state)
        data.markQuoteDelivered(invoice, QStringLiteral("Contanti"), invoice.paidAmount);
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
            "SELECT * FROM \"clients\" WHERE name LIKE ? OR phone LIKE ? ORDER BY name ASC LIMIT ? OFFSET ?", -1, &stmt,
            nullptr)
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

QString takeOption(int &argc, char **argv, const char *name)
{
    const std::size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], name, length) != 0 || argv[i][length] != '=')
            continue;
        const QString value = QString::fromLocal8Bit(argv[i] + length + 1);
        for (int k = i; k + 1 < argc; ++k)
            argv[k] = argv[k + 1];
        --argc;
        return value;
    }
    return {};
}

} // namespace

int main(int argc, char **argv)
{
    QString folder = takeOption(argc, argv, "--db-folder");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QCoreApplication app(argc, argv);
    Assets::setRoot(QStringLiteral(RIBOLTA_SOURCE_DIR));
    if (folder.isEmpty())
        folder = qEnvironmentVariable("RIBOLTA_BENCH_DB");
    if (folder.isEmpty())
        folder = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("large-db"));
    g_folder = QDir(folder).absolutePath();
    const QString path = QDir(g_folder).filePath(DatabaseHelper::databaseFileName());
    if (!QFile::exists(path)) {
        std::fprintf(stderr, "ribolta_bench_figures: writing the large database into %s\n", qPrintable(g_folder));
        writeLargeDatabase(g_folder);
    }
    DatabaseHelper::setDataFolderOverride(g_folder);
    helper().database(); // the open, with the indexes, before any measure
    if (sqlite3_open_v2(path.toUtf8().constData(), &g_raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return 1;
    sqlite3_exec(g_raw, "PRAGMA cache_size = -65536", nullptr, nullptr, nullptr);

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
    benchmark::RegisterBenchmark("reloadAfterDelivery/nothing-shown", reloadAfterDelivery, false)->Unit(ms);
    benchmark::RegisterBenchmark("reloadAfterDelivery/everything-shown", reloadAfterDelivery, true)->Unit(ms);
    for (const QString &search : {QStringLiteral("nicolò"), QStringLiteral("rossi")}) {
        const std::string name = "queryClientsPage/search:" + search.toStdString();
        benchmark::RegisterBenchmark(name.c_str(), clientsSearch, search)->Unit(ms);
        benchmark::RegisterBenchmark((name + "/sqlite-like").c_str(), clientsSearchSqliteLike, search)->Unit(ms);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    sqlite3_close_v2(g_raw);
    helper().close();
    return 0;
}
