// Benchmarks of the catalogue and kit pages on the large shop database (see README.md).
//
//   ribolta_bench_catalogue [--db-folder=DIR] [--no-theme] [Google Benchmark flags]
//
// "loadSpareParts/<search>" is what the catalogue page waits for on its first frame and on each keystroke: the
// page query of AppDataState with the rows turned into records; "/raw" beside it runs the same statement straight
// through the SQLite C API (every column of every row read), the floor. The "*Screen/open" cases build the page
// as the program shows it, offscreen: the page, its first load and its cards, laid out and painted once, with the
// program's theme (its style sheet costs every widget a polish); --no-theme leaves Qt's default look.
// The database is "ribolta.db" in DIR (default: RIBOLTA_BENCH_DB, else "large-db" next to this program), generated
// there when missing.

#include "app_data_state.h"
#include "bench_pages.h"
#include "bench_support.h"
#include "clients_screen.h"
#include "database_helper.h"
#include "holder_registry.h"
#include "kit_items_screen.h"
#include "navigator.h"
#include "spare_parts_screen.h"
#include "standard_jobs_screen.h"
#include "theme.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>

#include <functional>
#include <string>
#include <vector>

namespace {

sqlite3 *g_raw = nullptr;

// The searches of the catalogue page: none, the first keystroke of a word, a word, and a fragment of a code that
// no name contains (found when the benchmarks start).
struct Search
{
    std::string name;
    QString text;
};

std::vector<Search> searches()
{
    const Rows rows = helper().database().rawQuery(
        QStringLiteral("SELECT code FROM spare_parts WHERE length(code) >= 6 ORDER BY rowid LIMIT 1 OFFSET 2500"));
    const QString code = rows.isEmpty() ? QStringLiteral("1234") : rows.first().value("code").toString().right(4);
    return {{"all", QString()}, {"f", QStringLiteral("f")}, {"filtro", QStringLiteral("filtro")}, {"code", code}};
}

void loadSpareParts(benchmark::State &state, const QString &search)
{
    AppDataState *data = holder<AppDataState>();
    for (auto _ : state) {
        data->loadSpareParts(search);
        benchmark::DoNotOptimize(data->spareParts().rows.constData());
    }
    state.counters["rows"] = double(data->spareParts().rows.size());
}

// The same statement as querySparePartsPage at offset 0, run through the SQLite C API.
void loadSparePartsRaw(benchmark::State &state, const QString &search)
{
    std::string sql = "SELECT * FROM \"spare_parts\"";
    if (!search.isEmpty())
        sql += " WHERE name LIKE ?1 OR code LIKE ?1";
    sql += " ORDER BY name ASC LIMIT 50 OFFSET 0";
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v3(g_raw, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(g_raw));
        return;
    }
    const std::string pattern = likePattern(search).toStdString();
    qint64 rows = 0;
    for (auto _ : state) {
        if (!search.isEmpty())
            sqlite3_bind_text(stmt, 1, pattern.data(), int(pattern.size()), SQLITE_STATIC);
        std::uint64_t sum = 0;
        rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++rows;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                if (sqlite3_column_type(stmt, i) == SQLITE_TEXT)
                    sum += std::uint64_t(sqlite3_column_bytes(stmt, i)) + sqlite3_column_text(stmt, i)[0];
                else
                    sum += std::uint64_t(sqlite3_column_double(stmt, i));
            }
        }
        sqlite3_reset(stmt);
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_finalize(stmt);
    state.counters["rows"] = double(rows);
}

// Pushes `page` on the window until its first load is in (`loaded` gives its card count, 0 until then), paints
// the window once and takes the page off again.
template<class Page, class Make, class Loaded>
void openPage(benchmark::State &state, Make make, Loaded loaded, const std::function<void()> &reset = {})
{
    Navigator *navigator = benchShopWindow();
    int cards = 0;
    for (auto _ : state) {
        if (reset) {
            state.PauseTiming();
            reset();
            state.ResumeTiming();
        }
        Page *page = make();
        navigator->push(page);
        while (!(cards = loaded(page)))
            QCoreApplication::processEvents();
        benchmark::DoNotOptimize(navigator->window()->grab());
        takePageOff(navigator);
    }
    state.counters["cards"] = double(cards);
}

} // namespace

int main(int argc, char **argv)
{
    QString folder = takeOption(argc, argv, "--db-folder");
    bool bare = false;
    takeOption(argc, argv, "--no-theme", &bare);
    if (!initBenchmarks(argc, argv, true))
        return 1;
    QApplication app(argc, argv);
    if (!bare)
        Theme::apply(app); // the program's style, palette and style sheet, as its pages are drawn

    // The floor keeps SQLite's default page cache, as in the figures of README.md.
    BenchDatabase database = openBenchDatabase(folder, "ribolta_bench_catalogue", false);
    g_raw = database.raw;
    HolderRegistry holders;
    holders.registerHolder<AppDataState>();

    for (const Search &search : searches()) {
        benchmark::RegisterBenchmark(("loadSpareParts/" + search.name).c_str(),
            [text = search.text](benchmark::State &state) { loadSpareParts(state, text); });
        benchmark::RegisterBenchmark(("loadSpareParts/" + search.name + "/raw").c_str(),
            [text = search.text](benchmark::State &state) { loadSparePartsRaw(state, text); });
    }
    benchmark::RegisterBenchmark("SparePartsScreen/open", [](benchmark::State &state) {
        openPage<SparePartsScreen>(
            state, [] { return new SparePartsScreen; },
            // The first page of the unfiltered catalogue, not what an earlier search left in the list.
            [](SparePartsScreen *page) {
                const PagedList<SparePart> &parts = holder<AppDataState>()->spareParts();
                return parts.search.isEmpty() && !parts.isLoading && parts.offset > 0 ? int(page->cards().size()) : 0;
            },
            // A list that holds no rows, as after a search without a match.
            [] { holder<AppDataState>()->loadSpareParts(QStringLiteral("\x01")); });
    });
    benchmark::RegisterBenchmark("StandardJobsScreen/open", [](benchmark::State &state) {
        openPage<StandardJobsScreen>(
            state, [] { return new StandardJobsScreen; },
            [](StandardJobsScreen *page) { return int(page->cards().size()); });
    });
    benchmark::RegisterBenchmark("ClientsScreen/open", [](benchmark::State &state) {
        openPage<ClientsScreen>(
            state, [] { return new ClientsScreen; },
            [](ClientsScreen *page) {
                const PagedList<Client> &clients = holder<AppDataState>()->clients();
                return clients.search.isEmpty() && !clients.isLoading && clients.offset > 0 ? int(page->cards().size())
                                                                                            : 0;
            },
            [] { holder<AppDataState>()->loadClients(QStringLiteral("\x01")); });
    });
    // The kit with most items.
    const Rows biggest = helper().database().rawQuery(
        QStringLiteral("SELECT j.id, j.name FROM standard_jobs j JOIN standard_job_items i ON i.jobId = j.id "
                       "GROUP BY j.id ORDER BY COUNT(*) DESC, j.id LIMIT 1"));
    if (!biggest.isEmpty()) {
        const StandardJob kit = StandardJob::fromMap(biggest.first());
        benchmark::RegisterBenchmark("KitItemsScreen/open", [kit](benchmark::State &state) {
            openPage<KitItemsScreen>(
                state, [kit] { return new KitItemsScreen(kit); },
                [](KitItemsScreen *page) { return int(page->rows().size()); });
        });
    }

    runBenchmarks(database);
    return 0;
}
