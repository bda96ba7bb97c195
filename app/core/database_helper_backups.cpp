// The checks that a backup passes before it may take the place of the shop's database.

#include "database_helper.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <stdexcept>

namespace {

// The tables and columns that one schema version brought: version 1 for what the first files had, later
// versions for what their upgrade step adds. A table is part of every version from its first entry on.
struct SchemaStep
{
    int version;
    const char *table;
    const char *columns; // separated by spaces
};

// The schema, as the creation and the upgrade steps of the database make it.
constexpr SchemaStep kSchema[] = {
    {1, "clients", "id name phone email address taxCode"},
    {1, "vehicles", "id clientId plate brand model year vin"},
    {1, "spare_parts", "id name code brand priceBuy priceSell quantity"},
    {1, "quotes", "id vehicleId date status total notes paidAmount isInvoice invoiceNumber"},
    {1, "quote_items", "id quoteId sparePartId description quantity unitPrice"},
    {1, "settings", "id shopName address phone email vatRate taxCode requireLogin"},
    {1, "users", "username password"},
    {1, "standard_jobs", "id name"},
    {1, "standard_job_items", "id jobId name price quantity"},
    {1, "suppliers", "id name phone contactPerson email"},
    {1, "purchase_invoices", "id supplierId invoiceNumber date dueDate totalAmount paidAmount notes"},
    {1, "employees", "id name role phone baseSalary"},
    {1, "salary_records", "id employeeId monthYear totalAmount paidAmount notes workedHours dueDate"},
    {1, "other_expenses", "id date description amount"},
    {2, "settings", "logoPath"},
    {3, "quotes", "paymentMethod deliveryDate"},
    {4, "users", "name surname role"},
    {5, "notifications", "id title message timestamp scheduled_at is_read"},
    {5, "appointment", "id date_time text time_remainder"},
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
    for (const SchemaStep &step : kSchema) {
        if (step.version > version)
            continue;
        const QString table = QString::fromLatin1(step.table);
        if (!tables.contains(table.toLower()))
            return QStringLiteral("manca la tabella ") + table;
        QSet<QString> columns;
        for (const ColumnMap &row : file.rawQuery(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table}))
            columns.insert(row.value(QStringLiteral("name")).toString().toLower());
        for (const QString &column : QString::fromLatin1(step.columns).split(QLatin1Char(' '))) {
            if (!columns.contains(column.toLower()))
                return QStringLiteral("manca la colonna ") + column + QStringLiteral(" della tabella ") + table;
        }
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
    for (const SchemaStep &step : kSchema) {
        if (step.version <= version)
            schema[QString::fromLatin1(step.table)] += QString::fromLatin1(step.columns).split(QLatin1Char(' '));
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
