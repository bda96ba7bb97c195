// Benchmarks of the staff pages on the large shop database, each beside its raw SQLite floor (the same
// statements prepared once on a second connection, bound, stepped, every column read).
//
//   ribolta_bench_staff [--db-folder=DIR] [Google Benchmark flags]
//
// The database is "ribolta.db" in DIR (default: the folder named by RIBOLTA_BENCH_DB, else "large-db" next to
// this program); it is generated there when missing.
//
// What the salaries page costs when its period filter finds nothing in the rows loaded: it then reads the next
// pages itself, one page per turn of the event loop, until rows pass or no page remains. The worst case is a period
// without payments, which reads every page: "salariesEveryPage" measures that whole walk through AppDataState
// (the employees read, each page read and converted, the filter run over all rows after each page), so the sum
// of the frames it spreads over; one page of it is "querySalaryRecordsPage" in ribolta_bench.

#include "app_data_state.h"
#include "bench_support.h"
#include "database_helper.h"
#include "salary_helpers.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QSet>

#include <string>

namespace {

sqlite3 *g_raw = nullptr;

// One statement of the floor: prepared once, then bound with text and whole-number arguments and stepped to the
// end with every column read.
class Floor
{
public:
    explicit Floor(const char *sql)
    {
        if (sqlite3_prepare_v3(g_raw, sql, -1, SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr) != SQLITE_OK)
            die(std::string("prepare: ") + sqlite3_errmsg(g_raw));
    }
    ~Floor() { sqlite3_finalize(m_stmt); }
    Floor(const Floor &) = delete;
    Floor &operator=(const Floor &) = delete;

    void bindText(int index, const std::string &value)
    {
        sqlite3_bind_text(m_stmt, index, value.data(), int(value.size()), SQLITE_TRANSIENT);
    }
    void bindNumber(int index, qint64 value) { sqlite3_bind_int64(m_stmt, index, value); }

    // Rows read.
    int run()
    {
        int rows = 0;
        const int columns = sqlite3_column_count(m_stmt);
        while (sqlite3_step(m_stmt) == SQLITE_ROW) {
            ++rows;
            for (int i = 0; i < columns; ++i) {
                if (sqlite3_column_type(m_stmt, i) == SQLITE_TEXT)
                    benchmark::DoNotOptimize(sqlite3_column_text(m_stmt, i));
                else
                    benchmark::DoNotOptimize(sqlite3_column_double(m_stmt, i));
            }
        }
        sqlite3_reset(m_stmt);
        return rows;
    }

private:
    sqlite3_stmt *m_stmt = nullptr;
};

// The employee with most salary records, whose sheet is the longest.
QString busiestEmployee()
{
    return helper()
        .database()
        .scalar(QStringLiteral("SELECT employeeId FROM salary_records GROUP BY employeeId "
                               "ORDER BY COUNT(*) DESC, employeeId LIMIT 1"))
        .toString();
}

// The salaries page with a period that has no payment: every page read, the filter run after each.
void salariesEveryPage(benchmark::State &state)
{
    AppDataState data;
    int passing = 0;
    for (auto _ : state) {
        data.loadSalaryRecords();
        while (true) {
            passing = 0;
            for (const ColumnMap &row : data.salaryRecords().rows) {
                if (SalaryHelpers::isInPeriod(row.value(QStringLiteral("monthYear")).toString(), 2030, 3))
                    ++passing;
            }
            if (!data.salaryRecords().hasMore)
                break;
            data.loadMoreSalaryRecords();
        }
    }
    state.counters["rows"] = double(data.salaryRecords().rows.size());
    state.counters["pages"] = double(data.salaryRecords().offset / DatabaseHelper::kPageSize);
    benchmark::DoNotOptimize(passing);
}

// One rebuild of the salaries page at the end of that walk: the period filter and the totals over all 3,000 rows
// (no floor: nothing of it is SQL).
void salariesFilterOfAllRows(benchmark::State &state)
{
    AppDataState data;
    data.loadSalaryRecords();
    while (data.salaryRecords().hasMore)
        data.loadMoreSalaryRecords();
    for (auto _ : state) {
        QSet<QString> employees;
        double total = 0.0;
        int passing = 0;
        for (const ColumnMap &row : data.salaryRecords().rows) {
            if (!SalaryHelpers::isInPeriod(row.value(QStringLiteral("monthYear")).toString(), 2025, 3))
                continue;
            ++passing;
            employees.insert(row.value(QStringLiteral("employeeId")).toString());
            total += row.value(QStringLiteral("totalAmount")).toDouble();
        }
        benchmark::DoNotOptimize(total);
        state.counters["passing"] = double(passing);
    }
    state.counters["rows"] = double(data.salaryRecords().rows.size());
}

void salariesEveryPageRaw(benchmark::State &state)
{
    Floor employees("SELECT * FROM \"employees\" ORDER BY name ASC");
    Floor page("SELECT sr.*, e.name as employeeName FROM salary_records sr "
               "LEFT JOIN employees e ON sr.employeeId = e.id ORDER BY sr.rowid DESC LIMIT ? OFFSET ?");
    int total = 0;
    for (auto _ : state) {
        employees.run();
        total = 0;
        for (qint64 offset = 0;; offset += DatabaseHelper::kPageSize) {
            page.bindNumber(1, DatabaseHelper::kPageSize);
            page.bindNumber(2, offset);
            const int rows = page.run();
            total += rows;
            if (rows < DatabaseHelper::kPageSize)
                break;
        }
    }
    state.counters["rows"] = double(total);
}

// The sheet as it opens (the whole current year of the busiest employee) and with a month.
void sheetOfYear(benchmark::State &state, const QString &month)
{
    const QString employee = busiestEmployee();
    qsizetype rows = 0;
    for (auto _ : state) {
        QList<SalaryRecord> records;
        for (const ColumnMap &row : helper().querySalaryRecordsOfEmployee(employee, month, QStringLiteral("2025")))
            records.append(SalaryRecord::fromMap(row));
        rows = records.size();
        benchmark::DoNotOptimize(records);
    }
    state.counters["rows"] = double(rows);
}

void sheetOfYearRaw(benchmark::State &state, const QString &month)
{
    const std::string employee = busiestEmployee().toStdString();
    Floor statement(month.isEmpty() ? "SELECT * FROM \"salary_records\" WHERE employeeId = ? AND monthYear LIKE ? "
                                      "ORDER BY rowid DESC"
                                    : "SELECT * FROM \"salary_records\" WHERE employeeId = ? AND monthYear LIKE ? "
                                      "AND monthYear LIKE ? ORDER BY rowid DESC");
    int rows = 0;
    for (auto _ : state) {
        statement.bindText(1, employee);
        statement.bindText(2, "%2025%");
        if (!month.isEmpty())
            statement.bindText(3, "%" + month.toStdString() + "%");
        rows = statement.run();
    }
    state.counters["rows"] = double(rows);
}

// The employees page as it opens.
void employeesPage(benchmark::State &state)
{
    qsizetype rows = 0;
    for (auto _ : state) {
        QList<Employee> employees;
        for (const ColumnMap &row : helper().queryEmployees())
            employees.append(Employee::fromMap(row));
        rows = employees.size();
        benchmark::DoNotOptimize(employees);
    }
    state.counters["rows"] = double(rows);
}

void employeesPageRaw(benchmark::State &state)
{
    Floor statement("SELECT * FROM \"employees\" ORDER BY name ASC");
    int rows = 0;
    for (auto _ : state)
        rows = statement.run();
    state.counters["rows"] = double(rows);
}

} // namespace

int main(int argc, char **argv)
{
    const QString folder = takeOption(argc, argv, "--db-folder");
    if (!initBenchmarks(argc, argv, false))
        return 1;
    QCoreApplication app(argc, argv);
    BenchDatabase database = openBenchDatabase(folder, "ribolta_bench_staff");
    g_raw = database.raw;

    benchmark::RegisterBenchmark("salariesEveryPage", salariesEveryPage)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("salariesEveryPage/raw", salariesEveryPageRaw)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("salariesFilterOfAllRows", salariesFilterOfAllRows)->Unit(benchmark::kMicrosecond);
    for (const QString &month : {QString(), QStringLiteral("marzo")}) {
        const std::string name = "employeeSheet/year:2025" + (month.isEmpty() ? std::string() : "/month:marzo");
        benchmark::RegisterBenchmark(name.c_str(), [month](benchmark::State &s) {
            sheetOfYear(s, month);
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((name + "/raw").c_str(), [month](benchmark::State &s) {
            sheetOfYearRaw(s, month);
        })->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("employeesPage", employeesPage)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("employeesPage/raw", employeesPageRaw)->Unit(benchmark::kMicrosecond);

    runBenchmarks(database);
    return 0;
}
