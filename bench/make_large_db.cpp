// make_large_db [--quotes=N] <output folder>: writes the large shop database "ribolta.db" into the folder.
// --quotes=N makes a younger shop: the customers, vehicles, quotes, quote lines, purchase invoices and other
// expenses scaled by N / 100,000 (the catalogue, kits, suppliers, staff and salaries stay as they are).

#include "assets.h"
#include "database_helper.h"
#include "large_database.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    LargeDatabaseSizes sizes;
    if (args.size() == 3 && args.at(1).startsWith(QLatin1String("--quotes="))) {
        bool ok = false;
        const int quotes = args.at(1).mid(9).toInt(&ok);
        if (!ok || quotes <= 0) {
            std::fprintf(stderr, "make_large_db: --quotes needs a positive number\n");
            return 2;
        }
        const auto scaled = [quotes](int rows) { return int(qint64(rows) * quotes / LargeDatabaseSizes {}.quotes); };
        sizes.clients = scaled(sizes.clients);
        sizes.vehicles = std::max(sizes.clients, scaled(sizes.vehicles));
        sizes.quoteItems = scaled(sizes.quoteItems);
        sizes.purchaseInvoices = scaled(sizes.purchaseInvoices);
        sizes.otherExpenses = scaled(sizes.otherExpenses);
        sizes.quotes = quotes;
        args.removeAt(1);
    }
    if (args.size() != 2 || args.at(1).startsWith(QLatin1Char('-'))) {
        std::fprintf(stderr, "usage: make_large_db [--quotes=N] <output folder>\n");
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
