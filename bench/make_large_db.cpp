// make_large_db [--quotes=N] [--years=N] <output folder>: writes the large shop database "ribolta.db" into the folder.
// --quotes=N makes a younger or a busier shop: the customers, vehicles, quotes, quote lines, purchase invoices and
// other expenses scaled by N / 100,000 (the catalogue, kits, suppliers, staff and salaries stay as they are).
// --years=N spreads the dates over N years ending in 2026 instead of ten: with --quotes scaled alike, an older shop
// as busy as the default one (the salary records follow the months, 25 a month).

#include "assets.h"
#include "database_helper.h"
#include "large_database.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <exception>

namespace {

// The value of "--name=N" when the argument is that option: a positive number, or 0 when it is not one.
// Answers -1 when the argument is another one.
int positiveOption(const QString &argument, QLatin1String name)
{
    if (!argument.startsWith(name + QLatin1Char('=')))
        return -1;
    bool ok = false;
    const int value = argument.mid(name.size() + 1).toInt(&ok);
    return ok && value > 0 ? value : 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    LargeDatabaseSizes sizes;
    while (args.size() > 2) {
        const int quotes = positiveOption(args.at(1), QLatin1String("--quotes"));
        const int years = positiveOption(args.at(1), QLatin1String("--years"));
        if (quotes == 0 || years == 0) {
            std::fprintf(
                stderr, "make_large_db: %s needs a positive number\n", qPrintable(args.at(1).section('=', 0, 0)));
            return 2;
        }
        if (quotes > 0) {
            const auto scaled
                = [quotes](int rows) { return int(qint64(rows) * quotes / LargeDatabaseSizes {}.quotes); };
            sizes.clients = scaled(sizes.clients);
            sizes.vehicles = std::max(sizes.clients, scaled(sizes.vehicles));
            sizes.quoteItems = scaled(sizes.quoteItems);
            sizes.purchaseInvoices = scaled(sizes.purchaseInvoices);
            sizes.otherExpenses = scaled(sizes.otherExpenses);
            sizes.quotes = quotes;
        } else if (years > 0) {
            const LargeDatabaseSizes defaults;
            sizes.salaryRecords = int(qint64(defaults.salaryRecords) * years / defaults.years);
            sizes.years = years;
        } else {
            break;
        }
        args.removeAt(1);
    }
    if (args.size() != 2 || args.at(1).startsWith(QLatin1Char('-'))) {
        std::fprintf(stderr, "usage: make_large_db [--quotes=N] [--years=N] <output folder>\n");
        return 2;
    }
    const QString folder = QDir(args.at(1)).absolutePath();
    Assets::setRoot(QStringLiteral(RIBOLTA_SOURCE_DIR));

    QElapsedTimer timer;
    timer.start();
    try {
        writeLargeDatabase(folder, sizes);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "make_large_db: %s\n", e.what());
        return 1;
    }
    const qint64 elapsed = timer.elapsed();

    SqliteConnection &db = DatabaseHelper::instance().database();
    std::printf("%s written in %.1f s\n", qPrintable(QDir(folder).filePath(DatabaseHelper::databaseFileName())),
        elapsed / 1000.0);
    for (const char *table : {"clients", "vehicles", "quotes", "quote_items", "spare_parts", "standard_jobs",
             "standard_job_items", "suppliers", "purchase_invoices", "employees", "salary_records", "other_expenses"}) {
        const QString name = QString::fromLatin1(table);
        std::printf("  %-20s %8lld\n", table,
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + quoteIdentifier(name)).toLongLong());
    }
    DatabaseHelper::instance().close();
    return 0;
}
