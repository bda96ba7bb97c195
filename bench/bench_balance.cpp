// Benchmarks of the balance and accounts pages on the large shop database (see README.md).
//
//   ribolta_bench_balance [--db-folder=DIR] [Google Benchmark flags]
//
// The statements behind the figures are measured beside their raw floor in ribolta_bench
// (getDashboardTotals/*); what is measured here is the page as the user waits for it, offscreen:
// - "BalanceReportScreen/open": the page pushed on the program's window, its first frame, the figures of the
//   current month that follow it (AppDataState::loadDashboardTotals, which rebuilds the page), painted once;
// - "BalanceReportScreen/apply:<period>": "APPLICA" of the period dialog on the page shown, a month and a whole year:
//   the figures read and the page repainted; "BalanceReportScreen/paint" is the repaint alone;
// - "UsersScreen/open": the accounts page, read whole when it is made, painted once.
// The database is "ribolta.db" in DIR (default: RIBOLTA_BENCH_DB, else "large-db" next to this program), generated
// there when missing.

#include "app_data_state.h"
#include "assets.h"
#include "balance_report_screen.h"
#include "bench_pages.h"
#include "bench_support.h"
#include "clock.h"
#include "database_helper.h"
#include "holder_registry.h"
#include "navigator.h"
#include "users_screen.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QSignalSpy>

#include <optional>

namespace {

void openBalance(benchmark::State &state)
{
    Navigator *navigator = benchShopWindow();
    AppDataState *data = holder<AppDataState>();
    for (auto _ : state) {
        // Another period first, so that the load after the first frame has work to do.
        state.PauseTiming();
        data->loadDashboardTotals(2020);
        state.ResumeTiming();
        auto *page = new BalanceReportScreen;
        QSignalSpy firstFrame(page, &Scaffold::firstFrameDrawn);
        navigator->push(page);
        while (firstFrame.isEmpty())
            QCoreApplication::processEvents();
        benchmark::DoNotOptimize(navigator->window()->grab());
        takePageOff(navigator);
    }
}

void applyPeriod(benchmark::State &state, int year, std::optional<int> month)
{
    Navigator *navigator = benchShopWindow();
    AppDataState *data = holder<AppDataState>();
    auto *page = new BalanceReportScreen;
    navigator->push(page);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        data->loadDashboardTotals(year, month);
        benchmark::DoNotOptimize(navigator->window()->grab());
    }
    takePageOff(navigator);
}

// The repaint alone, the share of the two cases above that is not the figures.
void paintBalance(benchmark::State &state)
{
    Navigator *navigator = benchShopWindow();
    navigator->push(new BalanceReportScreen);
    QCoreApplication::processEvents();
    for (auto _ : state)
        benchmark::DoNotOptimize(navigator->window()->grab());
    takePageOff(navigator);
}

void openUsers(benchmark::State &state)
{
    Navigator *navigator = benchShopWindow();
    int cards = 0;
    for (auto _ : state) {
        auto *page = new UsersScreen;
        navigator->push(page);
        cards = int(page->cards().size());
        benchmark::DoNotOptimize(navigator->window()->grab());
        takePageOff(navigator);
    }
    state.counters["cards"] = double(cards);
}

} // namespace

int main(int argc, char **argv)
{
    QString folder = takeOption(argc, argv, "--db-folder");
    if (!initBenchmarks(argc, argv, true))
        return 1;
    QApplication app(argc, argv);

    Assets::setRoot(QStringLiteral(RIBOLTA_SOURCE_DIR));
    // The page opens on the current month: March 2025, a month in the middle of the database's years.
    Clock::setSource([] { return QDateTime(QDate(2025, 3, 15), QTime(10, 0)); });
    DatabaseHelper::setDataFolderOverride(largeDatabaseFolder(folder, "ribolta_bench_balance"));
    {
        QuietStdout quiet;
        DatabaseHelper::instance().database();
    }
    HolderRegistry holders;
    holders.registerHolder<AppDataState>();

    const auto ms = benchmark::kMillisecond;
    benchmark::RegisterBenchmark("BalanceReportScreen/open", openBalance)->Unit(ms);
    benchmark::RegisterBenchmark("BalanceReportScreen/apply:month", applyPeriod, 2025, 3)->Unit(ms);
    benchmark::RegisterBenchmark("BalanceReportScreen/apply:year", applyPeriod, 2025, std::nullopt)->Unit(ms);
    benchmark::RegisterBenchmark("BalanceReportScreen/paint", paintBalance)->Unit(ms);
    benchmark::RegisterBenchmark("UsersScreen/open", openUsers)->Unit(ms);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
