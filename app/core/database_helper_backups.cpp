// The checks that a backup passes before it may take the place of the shop's database.

#include "database_helper.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <stdexcept>

namespace {

// One column or table and the schema version that brought it: 1 for what the first files had, later versions
// for what their upgrade step adds.
struct SchemaItem
{
    const char *table;
    const char *column; // nullptr: the table itself
    int sinceVersion;
};

// Every table and column of the schema, as the creation and the upgrade steps of the database make them.
constexpr SchemaItem kSchema[] = {
    {"clients", nullptr, 1},
    {"clients", "id", 1},
    {"clients", "name", 1},
    {"clients", "phone", 1},
    {"clients", "email", 1},
    {"clients", "address", 1},
    {"clients", "taxCode", 1},
    {"vehicles", nullptr, 1},
    {"vehicles", "id", 1},
    {"vehicles", "clientId", 1},
    {"vehicles", "plate", 1},
    {"vehicles", "brand", 1},
    {"vehicles", "model", 1},
    {"vehicles", "year", 1},
    {"vehicles", "vin", 1},
    {"spare_parts", nullptr, 1},
    {"spare_parts", "id", 1},
    {"spare_parts", "name", 1},
    {"spare_parts", "code", 1},
    {"spare_parts", "brand", 1},
    {"spare_parts", "priceBuy", 1},
    {"spare_parts", "priceSell", 1},
    {"spare_parts", "quantity", 1},
    {"quotes", nullptr, 1},
    {"quotes", "id", 1},
    {"quotes", "vehicleId", 1},
    {"quotes", "date", 1},
    {"quotes", "status", 1},
    {"quotes", "total", 1},
    {"quotes", "notes", 1},
    {"quotes", "paidAmount", 1},
    {"quotes", "isInvoice", 1},
    {"quotes", "invoiceNumber", 1},
    {"quotes", "paymentMethod", 3},
    {"quotes", "deliveryDate", 3},
    {"quote_items", nullptr, 1},
    {"quote_items", "id", 1},
    {"quote_items", "quoteId", 1},
    {"quote_items", "sparePartId", 1},
    {"quote_items", "description", 1},
    {"quote_items", "quantity", 1},
    {"quote_items", "unitPrice", 1},
    {"settings", nullptr, 1},
    {"settings", "id", 1},
    {"settings", "shopName", 1},
    {"settings", "address", 1},
    {"settings", "phone", 1},
    {"settings", "email", 1},
    {"settings", "vatRate", 1},
    {"settings", "taxCode", 1},
    {"settings", "logoPath", 2},
    {"settings", "requireLogin", 1},
    {"users", nullptr, 1},
    {"users", "username", 1},
    {"users", "password", 1},
    {"users", "name", 4},
    {"users", "surname", 4},
    {"users", "role", 4},
    {"standard_jobs", nullptr, 1},
    {"standard_jobs", "id", 1},
    {"standard_jobs", "name", 1},
    {"standard_job_items", nullptr, 1},
    {"standard_job_items", "id", 1},
    {"standard_job_items", "jobId", 1},
    {"standard_job_items", "name", 1},
    {"standard_job_items", "price", 1},
    {"standard_job_items", "quantity", 1},
    {"suppliers", nullptr, 1},
    {"suppliers", "id", 1},
    {"suppliers", "name", 1},
    {"suppliers", "phone", 1},
    {"suppliers", "contactPerson", 1},
    {"suppliers", "email", 1},
    {"purchase_invoices", nullptr, 1},
    {"purchase_invoices", "id", 1},
    {"purchase_invoices", "supplierId", 1},
    {"purchase_invoices", "invoiceNumber", 1},
    {"purchase_invoices", "date", 1},
    {"purchase_invoices", "dueDate", 1},
    {"purchase_invoices", "totalAmount", 1},
    {"purchase_invoices", "paidAmount", 1},
    {"purchase_invoices", "notes", 1},
    {"employees", nullptr, 1},
    {"employees", "id", 1},
    {"employees", "name", 1},
    {"employees", "role", 1},
    {"employees", "phone", 1},
    {"employees", "baseSalary", 1},
    {"salary_records", nullptr, 1},
    {"salary_records", "id", 1},
    {"salary_records", "employeeId", 1},
    {"salary_records", "monthYear", 1},
    {"salary_records", "totalAmount", 1},
    {"salary_records", "paidAmount", 1},
    {"salary_records", "notes", 1},
    {"salary_records", "workedHours", 1},
    {"salary_records", "dueDate", 1},
    {"other_expenses", nullptr, 1},
    {"other_expenses", "id", 1},
    {"other_expenses", "date", 1},
    {"other_expenses", "description", 1},
    {"other_expenses", "amount", 1},
    {"notifications", nullptr, 5},
    {"notifications", "id", 5},
    {"notifications", "title", 5},
    {"notifications", "message", 5},
    {"notifications", "timestamp", 5},
    {"notifications", "scheduled_at", 5},
    {"notifications", "is_read", 5},
    {"appointment", nullptr, 5},
    {"appointment", "id", 5},
    {"appointment", "date_time", 5},
    {"appointment", "text", 5},
    {"appointment", "time_remainder", 5},
};

std::runtime_error notABackup(const QString &detail)
{
    return std::runtime_error(
        (QStringLiteral("il file non è un backup di Ribolta (") + detail + QLatin1Char(')')).toStdString());
}

// The first table or column that the version has and the file lacks, as the message names it; empty when none.
// SQLite compares names without letter case, and so does this.
QString firstMissing(SqliteConnection &file, int version)
{
    QSet<QString> tables;
    for (const ColumnMap &row : file.rawQuery(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
        tables.insert(row.value(QStringLiteral("name")).toString().toLower());
    QString columnsOf;
    QSet<QString> columns;
    for (const SchemaItem &item : kSchema) {
        if (item.sinceVersion > version)
            continue;
        const QString table = QString::fromLatin1(item.table);
        if (!item.column) {
            if (!tables.contains(table.toLower()))
                return QStringLiteral("manca la tabella ") + table;
            continue;
        }
        if (columnsOf != table) {
            columnsOf = table;
            columns.clear();
            for (const ColumnMap &row : file.rawQuery(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table}))
                columns.insert(row.value(QStringLiteral("name")).toString().toLower());
        }
        const QString column = QString::fromLatin1(item.column);
        if (!columns.contains(column.toLower()))
            return QStringLiteral("manca la colonna ") + column + QStringLiteral(" della tabella ") + table;
    }
    return QString();
}

// The reason in Italian of a failure of SQLite on a backup file.
std::runtime_error unreadable(const DatabaseError &error)
{
    if (error.isNotADatabase())
        return std::runtime_error("il file non è un database SQLite");
    if (error.isCorrupt())
        return std::runtime_error(("il database è danneggiato (" + error.message() + ")").toStdString());
    return std::runtime_error(("il file non si può leggere (" + error.message() + ")").toStdString());
}

} // namespace

QMap<QString, QStringList> DatabaseHelper::schemaOfVersion(int version)
{
    QMap<QString, QStringList> schema;
    for (const SchemaItem &item : kSchema) {
        if (item.sinceVersion > version)
            continue;
        QStringList &columns = schema[QString::fromLatin1(item.table)];
        if (item.column)
            columns.append(QString::fromLatin1(item.column));
    }
    return schema;
}

void DatabaseHelper::checkRestorableDatabase(const QString &path)
{
    if (!QFileInfo(path).isFile())
        throw std::runtime_error(("il file " + path + " non esiste").toStdString());
    try {
        SqliteConnection file(path, SqliteConnection::OpenMode::ReadOnlySnapshot);
        const QString check = file.scalar(QStringLiteral("PRAGMA quick_check")).toString();
        if (check != QLatin1String("ok"))
            throw std::runtime_error(("il database è danneggiato (" + check + ")").toStdString());
        // A file of a later version is read as one of this version: what it added does not count.
        const int version = file.userVersion();
        const QString missing = firstMissing(file, std::clamp(version, 1, kSchemaVersion));
        if (!missing.isEmpty())
            throw notABackup(missing);
        if (version < 1)
            throw notABackup(QStringLiteral("manca il numero di versione del database"));
        if (version > kSchemaVersion)
            throw std::runtime_error(
                QStringLiteral("il backup viene da una versione più recente di Ribolta (database versione %1, "
                               "questa versione del programma legge fino alla %2): aggiorna il programma per "
                               "ripristinarlo")
                    .arg(version)
                    .arg(kSchemaVersion)
                    .toStdString());
    } catch (const DatabaseError &error) {
        throw unreadable(error);
    }
}

void DatabaseHelper::absorbWriteAheadLog(const QString &path)
{
    if (!QFileInfo(path).isFile())
        throw std::runtime_error(("il file " + path + " non esiste").toStdString());
    try {
        SqliteConnection file(path);
        // Opening the file with its "-wal" beside it reads the log; the checkpoint writes what it holds into the
        // file and empties it. Columns: busy, frames in the log, frames written into the file.
        const Rows rows = file.rawQuery(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        const ColumnMap result = rows.value(0);
        if (result.value(QStringLiteral("busy")).toInt() != 0
            || result.value(QStringLiteral("log")).toInt() != result.value(QStringLiteral("checkpointed")).toInt())
            throw std::runtime_error("le modifiche del file -wal accanto al backup non si possono applicare");
        file.close();
    } catch (const DatabaseError &error) {
        throw unreadable(error);
    }
}
