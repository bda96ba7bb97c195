#pragma once

#include <QString>

// How many rows of each table the large shop database holds: a busy shop after ten years.
struct LargeDatabaseSizes
{
    int clients = 20000;
    int vehicles = 30000;
    int quotes = 100000;
    int quoteItems = 400000;
    // Totals of the table, the rows seeded by a new database included.
    int spareParts = 5000;
    int standardJobs = 200;
    int suppliers = 300;
    int purchaseInvoices = 20000;
    int employees = 30;
    int salaryRecords = 3000;
    int otherExpenses = 5000;
    // How many years the dates span, ending with kLargeDatabaseLastYear.
    int years = 10;
};

// The last year of the generated dates; the first is kLargeDatabaseLastYear - years + 1.
constexpr int kLargeDatabaseLastYear = 2026;

// Writes a new database file "ribolta.db" into the folder (replacing the one that is there) through
// DatabaseHelper: the program's own create step, then every generated row in one transaction.
// The content depends only on the sizes (fixed seed); the administrator's password hash has a random
// salt, as in every new file. The asset root must point at the program's assets (for the seed lists).
// Leaves DatabaseHelper closed and pointed at the folder. Throws DatabaseError or std::runtime_error.
void writeLargeDatabase(const QString &folder, const LargeDatabaseSizes &sizes = {});
