// The list pages as the user meets them on the large shop database (see README.md):
//
//   ribolta_bench_lists [--db-folder=DIR] [--screenshots=DIR] [Google Benchmark flags]
//
// For every list page: "<Page>/open" pushes the page on the program's window (1280 × 720, offscreen, with the
// program's theme), waits for its first page of cards and paints the window; "<Page>/append" scrolls the list
// to its end, which asks for the next page, and waits for the new cards and the paint; "<Page>/searchKey" types
// a key into the search field that leaves the results as they were (a trailing space after the word: the
// search is trimmed) and waits for the search to run and the paint. The time is the longest stretch in which the
// UI thread works without going back to wait for events (the benchmark's action included), measured in CPU time
// of that thread, so that the waits of a busy machine are not counted: what keeps the window from answering. The
// database is "ribolta.db" in DIR (default: RIBOLTA_BENCH_DB, else "large-db" next to this program), generated there
// when missing. --screenshots saves a picture of the window as each page opens.

#include "app_data_state.h"
#include "bench_pages.h"
#include "bench_support.h"
#include "clients_screen.h"
#include "clock.h"
#include "completed_jobs_screen.h"
#include "employees_screen.h"
#include "holder_registry.h"
#include "jobs_in_progress_screen.h"
#include "navigator.h"
#include "purchase_invoices_screen.h"
#include "salaries_screen.h"
#include "session_state.h"
#include "settings_state.h"
#include "spare_parts_screen.h"
#include "suppliers_screen.h"
#include "theme.h"

#include <benchmark/benchmark.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace {

double threadSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The stretches of work of the UI thread: the CPU time of the thread between two moments at which it is about to wait
// for events (sleeping costs none), or from the start of an action of the benchmark to the next such moment. Keeps
// the longest.
class StretchMeter
{
public:
    StretchMeter()
    {
        QObject::connect(
            QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, [this] { blocking(); });
    }

    void reset()
    {
        m_longest = 0;
        m_last = threadSeconds();
    }
    double longest() const { return m_longest; }

private:
    void blocking()
    {
        const double now = threadSeconds();
        if (qEnvironmentVariableIsSet("RIBOLTA_BENCH_TRACE") && now - m_last > 0.002)
            fprintf(stderr, "stretch %.2f ms\n", (now - m_last) * 1000);
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
    }

    double m_last = 0;
    double m_longest = 0;
};

StretchMeter *g_meter = nullptr;
QString g_screenshots; // a folder for a picture of each page as it opens, when given

// Runs the event loop for `ms` milliseconds, sleeping while nothing is due.
void runEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The page's scrolling list of cards: the scroll area that holds most widgets.
QScrollArea *listOf(QWidget *page)
{
    QScrollArea *best = nullptr;
    int most = -1;
    for (QScrollArea *area : page->findChildren<QScrollArea *>()) {
        if (!area->widget())
            continue;
        const int count = int(area->widget()->children().size());
        if (count > most) {
            most = count;
            best = area;
        }
    }
    return best;
}

// The cards shown: the list's direct child widgets, without its progress entry.
int cardCount(QWidget *page)
{
    QScrollArea *area = listOf(page);
    if (!area || !area->isVisible())
        return 0;
    int cards = 0;
    for (QWidget *child : area->widget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!child->isHidden() && !child->objectName().endsWith(QLatin1String("MoreEntry")))
            ++cards;
    return cards;
}

// Runs the event loop until the page shows more than `before` cards (or five seconds pass), then for a while
// longer, so that the cards are laid out and painted.
int waitForCards(QWidget *page, int before)
{
    QElapsedTimer timer;
    timer.start();
    while (cardCount(page) <= before && timer.elapsed() < 5000)
        runEventLoop(10);
    runEventLoop(150);
    return cardCount(page);
}

struct ListPage
{
    std::string name;
    std::function<QWidget *()> make;
    QString search; // a word that finds rows; empty: the page has no search field
    // Run once the page shows its cards, before the search: a period other than the one the page opens on. Such a
    // page is measured only for its search key.
    std::function<void()> period = {};
};

void openPage(benchmark::State &state, const ListPage &page)
{
    Navigator *navigator = benchShopWindow();
    int cards = 0;
    for (auto _ : state) {
        g_meter->reset();
        QWidget *widget = page.make();
        navigator->push(widget);
        cards = waitForCards(widget, 0);
        state.SetIterationTime(g_meter->longest());
        if (!g_screenshots.isEmpty())
            widget->window()->grab().save(
                QDir(g_screenshots).filePath(QString::fromStdString(page.name) + QStringLiteral(".png")));
        takePageOff(navigator);
        runEventLoop(50);
    }
    state.counters["cards"] = cards;
}

void appendPage(benchmark::State &state, const ListPage &page)
{
    Navigator *navigator = benchShopWindow();
    int added = 0;
    for (auto _ : state) {
        QWidget *widget = page.make();
        navigator->push(widget);
        const int before = waitForCards(widget, 0);
        QScrollBar *bar = listOf(widget)->verticalScrollBar();
        g_meter->reset();
        bar->setValue(bar->maximum());
        added = waitForCards(widget, before) - before;
        state.SetIterationTime(g_meter->longest());
        takePageOff(navigator);
        runEventLoop(50);
    }
    state.counters["added"] = added;
}

void searchKey(benchmark::State &state, const ListPage &page)
{
    Navigator *navigator = benchShopWindow();
    QWidget *widget = page.make();
    navigator->push(widget);
    waitForCards(widget, 0);
    // The page's search field: the only text field of a list page.
    auto *edit = widget->findChild<QLineEdit *>();
    if (!edit) {
        state.SkipWithError("no search field");
        takePageOff(navigator);
        return;
    }
    if (page.period) {
        page.period();
        runEventLoop(600);
    }
    edit->setText(page.search);
    runEventLoop(600);
    int cards = 0;
    for (auto _ : state) {
        g_meter->reset();
        edit->setText(page.search + QLatin1Char(' '));
        runEventLoop(600);
        state.SetIterationTime(g_meter->longest());
        cards = cardCount(widget);
        edit->setText(page.search);
        runEventLoop(600);
    }
    state.counters["cards"] = cards;
    edit->clear();
    runEventLoop(600);
    takePageOff(navigator);
}

} // namespace

int main(int argc, char **argv)
{
    QString folder = takeOption(argc, argv, "--db-folder");
    g_screenshots = takeOption(argc, argv, "--screenshots");
    if (!initBenchmarks(argc, argv, true))
        return 1;
    QApplication app(argc, argv);
    Theme::apply(app);

    // The pages of a period open on March 2025, a month in the middle of the database's years.
    Clock::setSource([] { return QDateTime(QDate(2025, 3, 15), QTime(10, 0)); });
    BenchDatabase database = openBenchDatabase(folder, "ribolta_bench_lists");
    StretchMeter meter;
    g_meter = &meter;
    HolderRegistry holders;
    holders.registerHolder<SessionState>();
    holders.registerHolder<SettingsState>();
    holders.registerHolder<AppDataState>();

    const std::vector<ListPage> pages = {
        {"ClientsScreen", [] { return new ClientsScreen; }, QStringLiteral("rossi")},
        {"JobsInProgressScreen", [] { return new JobsInProgressScreen; }, QStringLiteral("rossi")},
        {"CompletedJobsScreen", [] { return new CompletedJobsScreen; }, QStringLiteral("rossi")},
        {"SparePartsScreen", [] { return new SparePartsScreen; }, QStringLiteral("filtro")},
        {"SuppliersScreen", [] { return new SuppliersScreen; }, QString()},
        {"PurchaseInvoicesScreen", [] { return new PurchaseInvoicesScreen; }, QStringLiteral("ricambi")},
        {"EmployeesScreen", [] { return new EmployeesScreen; }, QString()},
        {"SalariesScreen", [] { return new SalariesScreen; }, QStringLiteral("marzo")},
        // The whole of 2025, as the period dialog sets it with every month.
        {"CompletedJobsScreen/year:2025", [] { return new CompletedJobsScreen; }, QStringLiteral("rossi"),
            [] {
                CompletedJobsFilter filter;
                filter.year = 2025;
                filter.month = 0;
                holder<AppDataState>()->setCompletedJobsFilter(filter);
            }},
    };
    const auto ms = benchmark::kMillisecond;
    for (const ListPage &page : pages) {
        if (page.period) {
            benchmark::RegisterBenchmark((page.name + "/searchKey").c_str(), searchKey, page)
                ->UseManualTime()
                ->Unit(ms)
                ->Iterations(3);
            continue;
        }
        benchmark::RegisterBenchmark((page.name + "/open").c_str(), openPage, page)
            ->UseManualTime()
            ->Unit(ms)
            ->Iterations(5);
        benchmark::RegisterBenchmark((page.name + "/append").c_str(), appendPage, page)
            ->UseManualTime()
            ->Unit(ms)
            ->Iterations(5);
        if (!page.search.isEmpty())
            benchmark::RegisterBenchmark((page.name + "/searchKey").c_str(), searchKey, page)
                ->UseManualTime()
                ->Unit(ms)
                ->Iterations(3);
    }
    runBenchmarks(database);
    return 0;
}
