#include "database_helper.h"

#include "assets.h"
#include "build_settings.h"
#include "clock.h"
#include "debug_log.h"
#include "password_hash.h"
#include "uuid.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLocale>
#include <QSet>

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace {

QString &dataFolderOverride()
{
    static QString folder;
    return folder;
}

const char *const kCreateClients = "CREATE TABLE clients ("
                                   "id TEXT PRIMARY KEY, name TEXT NOT NULL, phone TEXT NOT NULL, "
                                   "email TEXT, address TEXT, taxCode TEXT)";
const char *const kCreateVehicles = "CREATE TABLE vehicles ("
                                    "id TEXT PRIMARY KEY, clientId TEXT NOT NULL, plate TEXT NOT NULL, "
                                    "brand TEXT NOT NULL, model TEXT NOT NULL, year TEXT NOT NULL, vin TEXT, "
                                    "FOREIGN KEY (clientId) REFERENCES clients (id) ON DELETE CASCADE)";
const char *const kCreateSpareParts = "CREATE TABLE spare_parts ("
                                      "id TEXT PRIMARY KEY, name TEXT NOT NULL, code TEXT, brand TEXT, "
                                      "priceBuy REAL, priceSell REAL, quantity INTEGER)";
const char *const kCreateQuotes = "CREATE TABLE quotes ("
                                  "id TEXT PRIMARY KEY, vehicleId TEXT NOT NULL, date TEXT NOT NULL, "
                                  "status TEXT NOT NULL, total REAL, notes TEXT, paidAmount REAL DEFAULT 0.0, "
                                  "isInvoice INTEGER DEFAULT 0, invoiceNumber TEXT, paymentMethod TEXT, "
                                  "deliveryDate TEXT, "
                                  "FOREIGN KEY (vehicleId) REFERENCES vehicles (id) ON DELETE CASCADE)";
const char *const kCreateQuoteItems = "CREATE TABLE quote_items ("
                                      "id TEXT PRIMARY KEY, quoteId TEXT NOT NULL, sparePartId TEXT, "
                                      "description TEXT NOT NULL, quantity REAL, unitPrice REAL, "
                                      "FOREIGN KEY (quoteId) REFERENCES quotes (id) ON DELETE CASCADE)";
const char *const kCreateSettings = "CREATE TABLE settings ("
                                    "id INTEGER PRIMARY KEY, shopName TEXT NOT NULL, address TEXT, phone TEXT, "
                                    "email TEXT, vatRate REAL, taxCode TEXT, logoPath TEXT NOT NULL, "
                                    "requireLogin INTEGER DEFAULT 0)";
const char *const kCreateUsers = "CREATE TABLE users ("
                                 "username TEXT PRIMARY KEY, password TEXT NOT NULL, name TEXT, surname TEXT, "
                                 "role TEXT NOT NULL DEFAULT 'mechanic')";
const char *const kCreateStandardJobs = "CREATE TABLE standard_jobs (id TEXT PRIMARY KEY, name TEXT NOT NULL)";
const char *const kCreateStandardJobItems
    = "CREATE TABLE standard_job_items ("
      "id TEXT PRIMARY KEY, jobId TEXT NOT NULL, name TEXT NOT NULL, price REAL, quantity REAL, "
      "FOREIGN KEY (jobId) REFERENCES standard_jobs (id) ON DELETE CASCADE)";
const char *const kCreateSuppliers = "CREATE TABLE suppliers ("
                                     "id TEXT PRIMARY KEY, name TEXT NOT NULL, phone TEXT, contactPerson TEXT, "
                                     "email TEXT)";
const char *const kCreatePurchaseInvoices
    = "CREATE TABLE purchase_invoices ("
      "id TEXT PRIMARY KEY, supplierId TEXT NOT NULL, invoiceNumber TEXT NOT NULL, date TEXT NOT NULL, "
      "dueDate TEXT NOT NULL, totalAmount REAL, paidAmount REAL DEFAULT 0.0, notes TEXT, "
      "FOREIGN KEY (supplierId) REFERENCES suppliers (id) ON DELETE RESTRICT)";
const char *const kCreateEmployees = "CREATE TABLE employees ("
                                     "id TEXT PRIMARY KEY, name TEXT NOT NULL, role TEXT, phone TEXT, "
                                     "baseSalary REAL)";
const char *const kCreateSalaryRecords
    = "CREATE TABLE salary_records ("
      "id TEXT PRIMARY KEY, employeeId TEXT NOT NULL, monthYear TEXT NOT NULL, totalAmount REAL, "
      "paidAmount REAL DEFAULT 0.0, notes TEXT, workedHours REAL DEFAULT 0.0, dueDate TEXT, "
      "FOREIGN KEY (employeeId) REFERENCES employees (id) ON DELETE RESTRICT)";
const char *const kCreateOtherExpenses = "CREATE TABLE other_expenses ("
                                         "id TEXT PRIMARY KEY, date TEXT NOT NULL, description TEXT NOT NULL, "
                                         "amount REAL NOT NULL)";
const char *const kCreateNotifications = "CREATE TABLE IF NOT EXISTS notifications ("
                                         "id INTEGER PRIMARY KEY AUTOINCREMENT, title TEXT, message TEXT, "
                                         "timestamp TEXT, scheduled_at TEXT, is_read INTEGER DEFAULT 0)";
const char *const kCreateAppointment = "CREATE TABLE IF NOT EXISTS appointment ("
                                       "id INTEGER PRIMARY KEY AUTOINCREMENT, date_time TEXT NOT NULL, "
                                       "text TEXT NOT NULL, time_remainder TEXT NOT NULL)";

void executeAll(SqliteConnection &db, std::initializer_list<const char *> statements)
{
    for (const char *sql : statements)
        db.execute(QString::fromUtf8(sql));
}

// Runs the statements of one upgrade step in order; the first failure ends the step, is logged, and the
// upgrade goes on with the next step.
void upgradeStep(SqliteConnection &db, std::initializer_list<const char *> statements, const QString &failureLine)
{
    try {
        executeAll(db, statements);
    } catch (const std::exception &e) {
        if (!failureLine.isEmpty())
            debugLog(failureLine + QString::fromUtf8(e.what()));
    }
}

QJsonArray readSeedArray(const QString &asset)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(Assets::read(asset), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        throw std::runtime_error(("FormatException: " + parseError.errorString()).toStdString());
    if (!doc.isArray())
        throw std::runtime_error("the list is not a JSON array");
    return doc.array();
}

// A JSON value as the database takes it: a missing key or null becomes NULL, whole numbers stay whole.
QVariant jsonToColumn(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double d = value.toDouble();
        const qint64 whole = qint64(d);
        if (double(whole) == d && value.toVariant().typeId() != QMetaType::Double)
            return QVariant(whole);
        return QVariant(d);
    }
    if (value.isUndefined() || value.isNull())
        return {};
    return value.toVariant();
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

const QString kIdWhere = QStringLiteral("id = ?");

// The ISO-8601 texts of a year, or of one month of it, as a half-open range of text: from "2025-03-" up to
// "2025-03." ('.' follows '-'), which holds exactly the texts that begin with "2025-03-". Written as a range, the
// test is served by an index on the date instead of being evaluated on every row.
QVariantList isoPeriod(int year, std::optional<int> month)
{
    QString prefix = QString::number(year) + QLatin1Char('-');
    if (month)
        prefix += twoDigits(*month) + QLatin1Char('-');
    QString end = prefix;
    end.back() = QLatin1Char('.');
    return {prefix, end};
}

// The date that places a job in a period: its delivery date, or its own date while it has none.
const QString kJobDate = QStringLiteral("COALESCE(q.deliveryDate, q.date)");
const QString kJobInPeriod
    = QStringLiteral(" AND ") + kJobDate + QStringLiteral(" >= ? AND ") + kJobDate + QStringLiteral(" < ?");

// The completed jobs: delivered, or invoiced.
const QString kCompletedJobsWhere = QStringLiteral("WHERE (q.status = 'Completato' OR q.isInvoice = 1)");
// The order of the completed-jobs page. Equal dates in the order of insertion, as the delivery-date index gives them
// without a sort.
const QString kCompletedJobsOrder = QStringLiteral(" ORDER BY ") + kJobDate + QStringLiteral(" DESC, q.rowid ASC");

// The where clause and parameters shared by the completed-jobs page and its totals.
void completedJobsFilter(QString &sql, QVariantList &args, std::optional<int> month,
    const std::optional<QString> &paymentMethod, const QString &search, std::optional<int> year)
{
    if (!search.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND (v.plate LIKE ? OR c.name LIKE ?)");
        const QString pattern = likePattern(search.trimmed());
        args << pattern << pattern;
    }
    if (year) {
        // The year, or the month of that year: a range of the date text.
        sql += kJobInPeriod;
        args << isoPeriod(*year, month);
    } else if (month) {
        // A month of every year.
        sql += QStringLiteral(" AND strftime('%m', ") + kJobDate + QStringLiteral(") = ?");
        args << twoDigits(*month);
    }
    if (paymentMethod) {
        sql += QStringLiteral(" AND q.paymentMethod = ?");
        args << *paymentMethod;
    }
}

// The year and month of a purchase invoice's "dd/MM/yyyy" date, as its period indexes hold them: the last four
// characters and the two before the last slash. Counted from the end, so that every date that a pattern
// "%/MM/yyyy" or "%/yyyy" matches has these keys.
const QString kInvoiceYear = QStringLiteral("substr(date, -4)");
const QString kInvoiceMonth = QStringLiteral("substr(date, -7, 2)");

// The conditions on those keys for a year, or a month of it; their values by invoicePeriodArgs.
QString invoicePeriodKeys(std::optional<int> month)
{
    QString sql = kInvoiceYear + QStringLiteral(" = ?");
    if (month)
        sql += QStringLiteral(" AND ") + kInvoiceMonth + QStringLiteral(" = ?");
    return sql;
}

QVariantList invoicePeriodArgs(int year, std::optional<int> month)
{
    QVariantList args {QString::number(year)};
    if (month)
        args << twoDigits(*month);
    return args;
}

// " INDEXED BY <index> " when `indexed`, else a blank: a table of a join read along its lookup index.
QString indexedBy(bool indexed, const char *index)
{
    return indexed ? QStringLiteral(" INDEXED BY ") + QLatin1String(index) + QLatin1Char(' ') : QStringLiteral(" ");
}

double sumOrZero(const ColumnMap &row, const QString &key)
{
    const QVariant v = row.value(key);
    return v.isValid() && !v.isNull() ? v.toDouble() : 0.0;
}

} // namespace

QString likePattern(const QString &text)
{
    return QLatin1Char('%') + text + QLatin1Char('%');
}

DatabaseHelper &DatabaseHelper::instance()
{
    static DatabaseHelper helper;
    return helper;
}

void DatabaseHelper::setDataFolderOverride(const QString &folder)
{
    dataFolderOverride() = folder;
}

QString DatabaseHelper::dataFolder()
{
    const QString executableFolder = QCoreApplication::applicationDirPath();
    const QString folder = dataFolderOverride().isEmpty() ? QDir(executableFolder).filePath(QStringLiteral("data"))
                                                          : dataFolderOverride();
    std::error_code error;
    const std::filesystem::path path(folder.toStdString());
    if (!std::filesystem::is_directory(path, error)) {
        std::filesystem::create_directories(path, error);
        if (error) {
            debugLog(QStringLiteral("Errore creazione cartella data: ") + QString::fromStdString(error.message()));
            return executableFolder;
        }
    }
    return folder;
}

SqliteConnection &DatabaseHelper::database()
{
    if (!m_connection) {
        m_lookupSchema.reset();
        m_periodJobs.reset();
        m_connection = initDatabase();
    }
    return *m_connection;
}

void DatabaseHelper::close()
{
    m_periodJobs.reset();
    m_connection.reset();
    m_lookupSchema.reset();
}

bool DatabaseHelper::hasLookupIndexes()
{
    // Whether the file has the two lookup indexes of a quote's vehicle and customer. Read again only when the schema
    // has changed since.
    SqliteConnection &db = database();
    const int schema = db.scalar(QStringLiteral("PRAGMA schema_version")).toInt();
    if (m_lookupSchema != schema) {
        m_lookupIndexes = db.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND "
                                                   "name IN ('idx_vehicles_lookup', 'idx_clients_lookup')"))
                              .toInt()
            == 2;
        m_lookupSchema = schema;
    }
    return m_lookupIndexes;
}

QString DatabaseHelper::quoteJoins()
{
    // The joins of a quote to its vehicle and its customer. Through the two lookup indexes when the file has them:
    // each quote then costs one step of each index instead of a step of the primary key's index and a read of the
    // row, which is what a search over a period's jobs spends its time on; SQLite would take the primary keys by
    // itself.
    const bool indexed = hasLookupIndexes();
    return QStringLiteral("LEFT JOIN vehicles v") + indexedBy(indexed, "idx_vehicles_lookup")
        + QStringLiteral("ON q.vehicleId = v.id LEFT JOIN clients c") + indexedBy(indexed, "idx_clients_lookup")
        + QStringLiteral("ON v.clientId = c.id ");
}

QString DatabaseHelper::searchedVehicles()
{
    // The vehicles whose plate matches the first pattern, and those of the customers whose name matches the second:
    // the same vehicles as "v.plate LIKE ? OR c.name LIKE ?" over the joins of quoteJoins (an identifier names one
    // vehicle and one customer). Every plate and every name is read once, along the lookup indexes when the file
    // has them; the customers come first, each match then finds its vehicles by the customer's index.
    const bool indexed = hasLookupIndexes();
    return QStringLiteral("SELECT v.id FROM vehicles v") + indexedBy(indexed, "idx_vehicles_lookup")
        + QStringLiteral("WHERE v.plate LIKE ? UNION ALL SELECT v.id FROM clients c")
        + indexedBy(indexed, "idx_clients_lookup")
        + QStringLiteral("CROSS JOIN vehicles v ON v.clientId = c.id WHERE c.name LIKE ?");
}

QString DatabaseHelper::joinedQuotesSelect()
{
    // A quote with its customer's name, its plate and its customer, as the job lists read them.
    return QStringLiteral("SELECT q.*, c.name AS clientName, v.plate AS vehiclePlate, v.clientId AS clientId "
                          "FROM quotes q ")
        + quoteJoins();
}

void DatabaseHelper::writeSnapshot(const QString &path)
{
    SqliteConnection copy(path);
    database().backupInto(copy);
}

QString DatabaseHelper::automaticBackupObstacle(const QString &path)
{
    try {
        SqliteConnection file(path);
        const QString check = file.scalar(QStringLiteral("PRAGMA quick_check")).toString();
        if (check != QLatin1String("ok"))
            return QStringLiteral("il database è danneggiato (") + check + QLatin1Char(')');
        const qint64 rows
            = file.scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM clients) + (SELECT COUNT(*) FROM quotes)"))
                  .toLongLong();
        if (rows == 0)
            return QStringLiteral("il database non contiene clienti né preventivi");
        return QString();
    } catch (const DatabaseError &error) {
        return QStringLiteral("il database non si può leggere (") + error.message() + QLatin1Char(')');
    }
}

std::unique_ptr<SqliteConnection> DatabaseHelper::initDatabase()
{
    const QString folder = dataFolder();
    debugLog(QStringLiteral(">>> MODE: RELEASE - Salvataggio portatile in: ") + folder);

    auto db = std::make_unique<SqliteConnection>(QDir(folder).filePath(databaseFileName()));
    onConfigureDatabase(*db);
    if (db->userVersion() != kSchemaVersion) {
        db->transaction(
            [&] {
                const int version = db->userVersion();
                if (version == 0)
                    onCreateDatabase(*db, kSchemaVersion);
                else if (version < kSchemaVersion)
                    onUpgradeDatabase(*db, version, kSchemaVersion);
                db->setUserVersion(kSchemaVersion);
            },
            true);
    }
    ensureIndexes(*db);
    return db;
}

void DatabaseHelper::onConfigureDatabase(SqliteConnection &db)
{
    db.execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    // 64 MB of page cache, enough for the working set of a shop's database after years (SQLite's default: 2 MB).
    db.execute(QStringLiteral("PRAGMA cache_size = -65536"));
}

void DatabaseHelper::onCreateDatabase(SqliteConnection &db, int /*version*/)
{
    executeAll(
        db, {kCreateClients, kCreateVehicles, kCreateSpareParts, kCreateQuotes, kCreateQuoteItems, kCreateSettings});
    db.insert(QStringLiteral("settings"),
        ColumnMap {
            {QStringLiteral("id"), 1},
            {QStringLiteral("shopName"), QStringLiteral("La Mia Officina")},
            {QStringLiteral("address"), QStringLiteral("Via Roma 1")},
            {QStringLiteral("phone"), QStringLiteral("000 000000")},
            {QStringLiteral("email"), QString(QLatin1String(""))},
            {QStringLiteral("vatRate"), 22.0},
            {QStringLiteral("logoPath"), QString(QLatin1String(""))},
            {QStringLiteral("requireLogin"), 0},
        });
    executeAll(db, {kCreateUsers, kCreateStandardJobs, kCreateStandardJobItems});
    db.insert(QStringLiteral("users"),
        ColumnMap {
            {QStringLiteral("username"), QStringLiteral("admin")},
            {QStringLiteral("password"), hashPassword(QString::fromUtf8(BuildSettings::initialAdminPassword))},
            {QStringLiteral("name"), QStringLiteral("Amministratore")},
            {QStringLiteral("surname"), QStringLiteral("Sistema")},
            {QStringLiteral("role"), QStringLiteral("admin")},
        });
    executeAll(db,
        {kCreateSuppliers, kCreatePurchaseInvoices, kCreateEmployees, kCreateSalaryRecords, kCreateOtherExpenses,
            kCreateNotifications, kCreateAppointment});
    seedSpareParts(db);
    seedStandardJobs(db);
}

void DatabaseHelper::onUpgradeDatabase(SqliteConnection &db, int oldVersion, int /*newVersion*/)
{
    if (oldVersion < 2)
        upgradeStep(db, {"ALTER TABLE settings ADD COLUMN logoPath TEXT"},
            QStringLiteral("Colonna logoPath forse già presente: "));
    if (oldVersion < 3)
        upgradeStep(db,
            {"ALTER TABLE quotes ADD COLUMN paymentMethod TEXT", "ALTER TABLE quotes ADD COLUMN deliveryDate TEXT"},
            QStringLiteral("Colonne già presenti: "));
    if (oldVersion < 4)
        upgradeStep(db,
            {"ALTER TABLE users ADD COLUMN name TEXT", "ALTER TABLE users ADD COLUMN surname TEXT",
                "ALTER TABLE users ADD COLUMN role TEXT NOT NULL DEFAULT 'admin'"},
            QStringLiteral("Colonne utenti forse già presenti: "));
    if (oldVersion < 5)
        upgradeStep(db, {kCreateNotifications, kCreateAppointment}, QString());
}

void DatabaseHelper::ensureIndexes(SqliteConnection &db)
{
    // None of them changes the rows or the order that a query gives. Equal keys of an index follow the rowid,
    // as a table scan does: the lookups by parent keep the insertion order, and the parts page in name order
    // keeps equal names in the order of the sort without the index. The two job lists read their dates
    // newest first, so those indexes are declared DESC: equal dates then still come in insertion order, as
    // from the sort. The figures read only the rows of their period: the completed jobs through a covering
    // index of their period date (every column the sums, the filters and the search's join read, the rows of the
    // completed or invoiced quotes only), the other expenses through one of their date; the order of addition is the
    // index's, which moves a sum by a few units of its last binary digit, never by a cent. The customers page
    // reads its rows along the name index, but a search keeps to the table (see queryClientsPage). A free invoice
    // number is looked up along the numbers in order. The purchase invoices of a period are found by the year and
    // month of their "dd/MM/yyyy" text, with the expressions the queries use (invoicePeriodKeys): for the figures
    // covering the sums, for one supplier's page under the supplier; the salaries of the figures by the year at the
    // end of their "MMMM yyyy" text, covering. The lookups of a quote's vehicle and customer hold the columns the job
    // lists read and search (see quoteJoins).
    static const char *const kIndexes[] = {
        "CREATE INDEX IF NOT EXISTS idx_vehicles_clientId ON vehicles (clientId)",
        "CREATE INDEX IF NOT EXISTS idx_quotes_vehicleId ON quotes (vehicleId)",
        "CREATE INDEX IF NOT EXISTS idx_quotes_date ON quotes (date DESC)",
        "CREATE INDEX IF NOT EXISTS idx_quotes_delivered ON quotes (COALESCE(deliveryDate, date) DESC)",
        "CREATE INDEX IF NOT EXISTS idx_quote_items_quoteId ON quote_items (quoteId)",
        "CREATE INDEX IF NOT EXISTS idx_standard_job_items_jobId ON standard_job_items (jobId)",
        "CREATE INDEX IF NOT EXISTS idx_purchase_invoices_supplierId ON purchase_invoices (supplierId)",
        "CREATE INDEX IF NOT EXISTS idx_salary_records_employeeId ON salary_records (employeeId)",
        "CREATE INDEX IF NOT EXISTS idx_spare_parts_name ON spare_parts (name)",
        "CREATE INDEX IF NOT EXISTS idx_quotes_completed_jobs ON quotes (COALESCE(deliveryDate, date), "
        "paymentMethod, total, paidAmount, deliveryDate, date, status, isInvoice, vehicleId) "
        "WHERE status = 'Completato' OR isInvoice = 1",
        // its earlier form, without the vehicle
        "DROP INDEX IF EXISTS idx_quotes_completed_period",
        "CREATE INDEX IF NOT EXISTS idx_vehicles_lookup ON vehicles (id, plate, clientId)",
        "CREATE INDEX IF NOT EXISTS idx_clients_lookup ON clients (id, name)",
        "CREATE INDEX IF NOT EXISTS idx_other_expenses_date ON other_expenses (date, amount)",
        "CREATE INDEX IF NOT EXISTS idx_quotes_invoiceNumber ON quotes (invoiceNumber, id)",
        "CREATE INDEX IF NOT EXISTS idx_clients_name ON clients (name)",
        "CREATE INDEX IF NOT EXISTS idx_purchase_invoices_period ON purchase_invoices "
        "(substr(date, -4), substr(date, -7, 2), date, totalAmount, paidAmount)",
        "CREATE INDEX IF NOT EXISTS idx_purchase_invoices_supplier_period ON purchase_invoices "
        "(supplierId, substr(date, -4), substr(date, -7, 2))",
        "CREATE INDEX IF NOT EXISTS idx_salary_records_period ON salary_records "
        "(substr(monthYear, -4), monthYear, paidAmount)",
    };
    for (const char *sql : kIndexes) {
        try {
            db.execute(QString::fromUtf8(sql));
        } catch (const std::exception &e) {
            // A file of another schema (a table or column missing) still opens, without this index.
            debugLog(QStringLiteral("Indice non creato: ") + QString::fromUtf8(e.what()));
        }
    }
}

void DatabaseHelper::seedSpareParts(SqliteConnection &db)
{
    try {
        const QJsonArray parts = readSeedArray(QStringLiteral("assets/initial_parts.json"));
        for (const QJsonValue &element : parts) {
            const QJsonObject part = element.toObject();
            db.insert(QStringLiteral("spare_parts"),
                ColumnMap {
                    {QStringLiteral("id"), newUuid()},
                    {QStringLiteral("name"), jsonToColumn(part.value("name"))},
                    {QStringLiteral("code"), jsonToColumn(part.value("code"))},
                    {QStringLiteral("priceBuy"), jsonToColumn(part.value("priceBuy"))},
                    {QStringLiteral("priceSell"), jsonToColumn(part.value("priceSell"))},
                    {QStringLiteral("quantity"), jsonToColumn(part.value("quantity"))},
                });
        }
    } catch (const std::exception &e) {
        debugLog(QStringLiteral("Errore nel caricamento dei ricambi: ") + QString::fromUtf8(e.what()));
    }
}

void DatabaseHelper::seedStandardJobs(SqliteConnection &db)
{
    try {
        const QJsonArray jobs = readSeedArray(QStringLiteral("assets/initial_jobs.json"));
        for (const QJsonValue &element : jobs) {
            const QJsonObject job = element.toObject();
            const QString jobId = newUuid();
            db.insert(QStringLiteral("standard_jobs"),
                ColumnMap {
                    {QStringLiteral("id"), jobId},
                    {QStringLiteral("name"), jsonToColumn(job.value("name"))},
                });
            const QJsonValue items = job.value(QStringLiteral("items"));
            if (!items.isArray())
                throw std::runtime_error("\"items\" is not a list");
            for (const QJsonValue &itemValue : items.toArray()) {
                const QJsonObject item = itemValue.toObject();
                db.insert(QStringLiteral("standard_job_items"),
                    ColumnMap {
                        {QStringLiteral("id"), newUuid()},
                        {QStringLiteral("jobId"), jobId},
                        {QStringLiteral("name"), jsonToColumn(item.value("name"))},
                        {QStringLiteral("price"), jsonToColumn(item.value("price"))},
                        {QStringLiteral("quantity"), jsonToColumn(item.value("quantity"))},
                    });
            }
        }
    } catch (const std::exception &e) {
        debugLog(QStringLiteral("Errore nel caricamento dei Kit: ") + QString::fromUtf8(e.what()));
    }
}

// ---- clients

Rows DatabaseHelper::queryClientsPage(int limit, const QString &search, int offset)
{
    if (search.isEmpty()) {
        // Read along the name index: only the rows of the page.
        return database().query(QStringLiteral("clients"), {QString(), {}, QStringLiteral("name ASC"), limit, offset});
    }
    // A search reads every customer either way; walking the name index to skip the sort would fetch each row out
    // of order, several times slower for a text that few names hold. The table is scanned and the matches sorted.
    return database().rawQuery(QStringLiteral("SELECT * FROM clients NOT INDEXED WHERE name LIKE ? OR phone LIKE ? "
                                              "ORDER BY name ASC LIMIT ? OFFSET ?"),
        {likePattern(search), likePattern(search), limit, offset});
}

std::optional<ColumnMap> DatabaseHelper::queryClientById(const QString &id)
{
    const Rows rows = database().query(QStringLiteral("clients"), {kIdWhere, {id}});
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

qint64 DatabaseHelper::insertClientRow(const ColumnMap &row)
{
    return database().insert(QStringLiteral("clients"), row);
}

int DatabaseHelper::updateClientRow(const ColumnMap &row)
{
    return database().update(QStringLiteral("clients"), row, kIdWhere, {row.value(QStringLiteral("id"))});
}

int DatabaseHelper::countVehiclesOfClient(const QString &clientId)
{
    return database()
        .scalar(QStringLiteral("SELECT COUNT(*) as count FROM vehicles WHERE clientId = ?"), {clientId})
        .toInt();
}

int DatabaseHelper::deleteClientRow(const QString &id)
{
    return database().remove(QStringLiteral("clients"), kIdWhere, {id});
}

// ---- vehicles

Rows DatabaseHelper::queryVehiclesOfClient(const QString &clientId)
{
    return database().query(QStringLiteral("vehicles"), {QStringLiteral("clientId = ?"), {clientId}});
}

Rows DatabaseHelper::queryVehiclesByPlate(const QString &text)
{
    return database().query(QStringLiteral("vehicles"), {QStringLiteral("plate LIKE ?"), {likePattern(text)}});
}

qint64 DatabaseHelper::insertVehicleRow(const ColumnMap &row)
{
    return database().insert(QStringLiteral("vehicles"), row);
}

int DatabaseHelper::updateVehicleRow(const ColumnMap &row)
{
    return database().update(QStringLiteral("vehicles"), row, kIdWhere, {row.value(QStringLiteral("id"))});
}

bool DatabaseHelper::deleteVehicleIfNoQuotes(const QString &id)
{
    SqliteConnection &db = database();
    const int count
        = db.scalar(QStringLiteral("SELECT COUNT(*) as count FROM quotes WHERE vehicleId = ?"), {id}).toInt();
    if (count > 0)
        return false;
    db.remove(QStringLiteral("vehicles"), kIdWhere, {id});
    return true;
}

// ---- quotes

Rows DatabaseHelper::queryQuotesOfVehicle(const QString &vehicleId)
{
    TableQuery q {QStringLiteral("vehicleId = ?"), {vehicleId}, QStringLiteral("COALESCE(deliveryDate, date) DESC")};
    return database().query(QStringLiteral("quotes"), q);
}

Rows DatabaseHelper::queryJobsInProgressPage(int offset, const QString &search)
{
    QString sql = joinedQuotesSelect() + QStringLiteral("WHERE (q.status != 'Completato' AND q.isInvoice = 0)");
    QVariantList args;
    if (!search.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND (v.plate LIKE ? OR c.name LIKE ?)");
        args << likePattern(search) << likePattern(search);
    }
    sql += QStringLiteral(" ORDER BY q.date DESC LIMIT ? OFFSET ?");
    args << kPageSize << offset;
    return database().rawQuery(sql, args);
}

qint64 DatabaseHelper::insertQuoteRow(const ColumnMap &row)
{
    return database().insert(QStringLiteral("quotes"), row);
}

int DatabaseHelper::updateQuoteRow(const ColumnMap &row)
{
    return database().update(QStringLiteral("quotes"), row, kIdWhere, {row.value(QStringLiteral("id"))});
}

void DatabaseHelper::deleteQuoteRow(const QString &id)
{
    database().remove(QStringLiteral("quotes"), kIdWhere, {id});
}

Rows DatabaseHelper::queryQuoteItems(const QString &quoteId)
{
    return database().query(QStringLiteral("quote_items"), {QStringLiteral("quoteId = ?"), {quoteId}});
}

qint64 DatabaseHelper::insertQuoteItemRow(const ColumnMap &row)
{
    return database().insert(QStringLiteral("quote_items"), row);
}

QString DatabaseHelper::firstFreeInvoiceNumber(int digits, const QString &quoteId)
{
    // The numbers held by other quotes are read in order along the invoice-number index, a few at a time from
    // the candidate on, until one is missing: a run of taken numbers costs a step of the index each, never a read
    // of every quote. Texts of other forms that sort among them ("INV-12345a") are passed over.
    constexpr int kNumbers = 100000;
    constexpr int kBatch = 64;
    auto numberText = [](int number) { return QStringLiteral("INV-%1").arg(number, 5, 10, QLatin1Char('0')); };
    const QString last = numberText(kNumbers - 1);
    int number = ((digits % kNumbers) + kNumbers) % kNumbers;
    QString candidate = numberText(number);
    int stepped = 0;
    SqliteConnection &db = database();
    QString from = candidate;
    bool fromIncluded = true;
    while (true) {
        const Rows rows = db.rawQuery(QStringLiteral("SELECT invoiceNumber FROM quotes WHERE invoiceNumber ")
                + (fromIncluded ? QStringLiteral(">=") : QStringLiteral(">"))
                + QStringLiteral(" ? AND invoiceNumber <= ? AND id <> ? ORDER BY invoiceNumber LIMIT ?"),
            {from, last, quoteId, kBatch});
        bool wrapped = false;
        for (const ColumnMap &row : rows) {
            const QString held = row.value(QStringLiteral("invoiceNumber")).toString();
            if (held < candidate)
                continue; // another form, or the same number held twice
            if (held > candidate)
                return candidate;
            if (++stepped == kNumbers)
                throw std::runtime_error("every invoice number INV-00000 to INV-99999 is taken");
            number = (number + 1) % kNumbers;
            candidate = numberText(number);
            if (number == 0) {
                wrapped = true;
                break;
            }
        }
        if (wrapped) {
            from = candidate;
            fromIncluded = true;
        } else if (rows.size() < kBatch) {
            return candidate; // nothing held from the candidate to the end
        } else {
            from = rows.last().value(QStringLiteral("invoiceNumber")).toString();
            fromIncluded = false;
        }
    }
}

void DatabaseHelper::deleteQuoteItemsOfQuote(const QString &quoteId)
{
    database().remove(QStringLiteral("quote_items"), QStringLiteral("quoteId = ?"), {quoteId});
}

// ---- spare parts

Rows DatabaseHelper::querySparePartsPage(int offset, const QString &search)
{
    TableQuery q;
    if (!search.isEmpty()) {
        q.where = QStringLiteral("name LIKE ? OR code LIKE ?");
        q.whereArgs = {likePattern(search), likePattern(search)};
    }
    q.orderBy = QStringLiteral("name ASC");
    q.limit = kPageSize;
    q.offset = offset;
    return database().query(QStringLiteral("spare_parts"), q);
}

Rows DatabaseHelper::searchSpareParts(const QString &search)
{
    TableQuery q;
    if (!search.trimmed().isEmpty()) {
        q.where = QStringLiteral("name LIKE ? OR code LIKE ?");
        q.whereArgs = {likePattern(search), likePattern(search)};
    } else {
        q.orderBy = QStringLiteral("name ASC");
    }
    q.limit = kPageSize;
    return database().query(QStringLiteral("spare_parts"), q);
}

qint64 DatabaseHelper::insertSparePartRow(const ColumnMap &row)
{
    return database().insert(QStringLiteral("spare_parts"), row);
}

int DatabaseHelper::updateSparePartRow(const ColumnMap &row)
{
    return database().update(QStringLiteral("spare_parts"), row, kIdWhere, {row.value(QStringLiteral("id"))});
}

int DatabaseHelper::deleteSparePartRow(const QString &id)
{
    return database().remove(QStringLiteral("spare_parts"), kIdWhere, {id});
}

// ---- standard job kits

Rows DatabaseHelper::queryStandardJobs()
{
    return database().query(QStringLiteral("standard_jobs"), {QString(), {}, QStringLiteral("name ASC")});
}

qint64 DatabaseHelper::insertStandardJobRow(const ColumnMap &row)
{
    return database().insert(QStringLiteral("standard_jobs"), row);
}

int DatabaseHelper::updateStandardJobRow(const ColumnMap &row)
{
    return database().update(QStringLiteral("standard_jobs"), row, kIdWhere, {row.value(QStringLiteral("id"))});
}

int DatabaseHelper::deleteStandardJobRow(const QString &id)
{
    return database().remove(QStringLiteral("standard_jobs"), kIdWhere, {id});
}

Rows DatabaseHelper::queryStandardJobItems(const QString &jobId)
{
    return database().query(QStringLiteral("standard_job_items"), {QStringLiteral("jobId = ?"), {jobId}});
}

qint64 DatabaseHelper::insertStandardJobItemRow(const ColumnMap &row)
{
    return database().insert(QStringLiteral("standard_job_items"), row);
}

int DatabaseHelper::updateStandardJobItemRow(const ColumnMap &row)
{
    return database().update(QStringLiteral("standard_job_items"), row, kIdWhere, {row.value(QStringLiteral("id"))});
}

int DatabaseHelper::deleteStandardJobItemRow(const QString &id)
{
    return database().remove(QStringLiteral("standard_job_items"), kIdWhere, {id});
}

// ---- suppliers and purchase invoices

Rows DatabaseHelper::querySuppliers()
{
    return database().query(QStringLiteral("suppliers"), {QString(), {}, QStringLiteral("name ASC")});
}

qint64 DatabaseHelper::insertSupplierRow(const ColumnMap &row)
{
    return database().insert(QStringLiteral("suppliers"), row);
}

int DatabaseHelper::updateSupplierRow(const ColumnMap &row)
{
    return database().update(QStringLiteral("suppliers"), row, kIdWhere, {row.value(QStringLiteral("id"))});
}

int DatabaseHelper::deleteSupplierRow(const QString &id)
{
    return database().remove(QStringLiteral("suppliers"), kIdWhere, {id});
}

Rows DatabaseHelper::queryPurchaseInvoicesPage(int offset, const QString &search)
{
    QString sql = QStringLiteral(
        "SELECT p.*, s.name as supplierName FROM purchase_invoices p LEFT JOIN suppliers s ON p.supplierId = s.id");
    QVariantList args;
    if (!search.isEmpty()) {
        sql += QStringLiteral(" WHERE s.name LIKE ? OR p.invoiceNumber LIKE ?");
        args << likePattern(search) << likePattern(search);
    }
    sql += QStringLiteral(" ORDER BY p.rowid DESC LIMIT ? OFFSET ?");
    args << kPageSize << offset;
    return database().rawQuery(sql, args);
}

Rows DatabaseHelper::queryPurchaseInvoicesOfSupplier(
    const QString &supplierId, std::optional<int> month, std::optional<int> year)
{
    TableQuery q {QStringLiteral("supplierId = ?"), {supplierId}, QStringLiteral("rowid DESC")};
    if (year) {
        // The period's keys of the supplier's index, then the pattern itself (which implies them). The order is
        // left to a sort of the period's rows ("+rowid"), else the index of the supplier alone, which gives the
        // order without one, would read every invoice the supplier ever had.
        q.orderBy = QStringLiteral("+rowid DESC");
        q.where += QStringLiteral(" AND ") + invoicePeriodKeys(month);
        q.whereArgs << invoicePeriodArgs(*year, month);
        q.where += QStringLiteral(" AND date LIKE ?");
        q.whereArgs << (month ? QStringLiteral("%/") + twoDigits(*month) + QLatin1Char('/') + QString::number(*year)
                              : QStringLiteral("%/%/") + QString::number(*year));
    }
    return database().query(QStringLiteral("purchase_invoices"), q);
}

qint64 DatabaseHelper::insertPurchaseInvoiceRow(const ColumnMap &row)
{
    return database().insert(QStringLiteral("purchase_invoices"), row);
}

int DatabaseHelper::updatePurchaseInvoiceRow(const ColumnMap &row)
{
    return database().update(QStringLiteral("purchase_invoices"), row, kIdWhere, {row.value(QStringLiteral("id"))});
}

int DatabaseHelper::deletePurchaseInvoiceRow(const QString &id)
{
    return database().remove(QStringLiteral("purchase_invoices"), kIdWhere, {id});
}

// ---- employees, salaries, other expenses

Rows DatabaseHelper::queryEmployees()
{
    return database().query(QStringLiteral("employees"), {QString(), {}, QStringLiteral("name ASC")});
}

qint64 DatabaseHelper::insertEmployeeRow(const ColumnMap &row)
{
    return database().insert(QStringLiteral("employees"), row);
}

int DatabaseHelper::updateEmployeeRow(const ColumnMap &row)
{
    return database().update(QStringLiteral("employees"), row, kIdWhere, {row.value(QStringLiteral("id"))});
}

int DatabaseHelper::deleteEmployeeRow(const QString &id)
{
    return database().remove(QStringLiteral("employees"), kIdWhere, {id});
}

Rows DatabaseHelper::querySalaryRecordsPage(int offset, const QString &search)
{
    QString sql = QStringLiteral(
        "SELECT sr.*, e.name as employeeName FROM salary_records sr LEFT JOIN employees e ON sr.employeeId = e.id");
    QVariantList args;
    if (!search.isEmpty()) {
        sql += QStringLiteral(" WHERE e.name LIKE ? OR sr.monthYear LIKE ?");
        args << likePattern(search) << likePattern(search);
    }
    sql += QStringLiteral(" ORDER BY sr.rowid DESC LIMIT ? OFFSET ?");
    args << kPageSize << offset;
    return database().rawQuery(sql, args);
}

Rows DatabaseHelper::querySalaryRecordsOfEmployee(
    const QString &employeeId, const QString &monthName, const QString &yearText)
{
    TableQuery q {QStringLiteral("employeeId = ?"), {employeeId}, QStringLiteral("rowid DESC")};
    if (!yearText.isEmpty()) {
        q.where += QStringLiteral(" AND monthYear LIKE ?");
        q.whereArgs << likePattern(yearText);
    }
    if (!monthName.isEmpty()) {
        q.where += QStringLiteral(" AND monthYear LIKE ?");
        q.whereArgs << likePattern(monthName);
    }
    return database().query(QStringLiteral("salary_records"), q);
}

qint64 DatabaseHelper::insertSalaryRecordRow(const ColumnMap &row)
{
    return database().insert(QStringLiteral("salary_records"), row);
}

int DatabaseHelper::deleteSalaryRecordRow(const QString &id)
{
    return database().remove(QStringLiteral("salary_records"), kIdWhere, {id});
}

qint64 DatabaseHelper::insertOtherExpenseRow(const ColumnMap &row)
{
    return database().insert(QStringLiteral("other_expenses"), row);
}

// ---- accounts

Rows DatabaseHelper::queryUsers()
{
    return database().query(QStringLiteral("users"), {QString(), {}, QStringLiteral("role ASC, username ASC")});
}

std::optional<ColumnMap> DatabaseHelper::findUser(const QString &username, const QString &password)
{
    SqliteConnection &db = database();
    const Rows rows = db.query(QStringLiteral("users"), {QStringLiteral("username = ?"), {username}});
    if (rows.isEmpty()) {
        // As long as a wrong password takes: the time of the answer does not tell which names exist.
        spendPasswordCheck(password);
        return std::nullopt;
    }
    ColumnMap row = rows.first();
    const QString stored = row.value(QStringLiteral("password")).toString();
    if (!verifyPassword(password, stored))
        return std::nullopt;
    if (!isPasswordHash(stored)) {
        const QString hashed = hashPassword(password);
        db.update(QStringLiteral("users"), ColumnMap {{QStringLiteral("password"), hashed}},
            QStringLiteral("username = ?"), {username});
        row.insert(QStringLiteral("password"), hashed);
    }
    return row;
}

namespace {
// An account row as stored: the password as its hash, or left out when none is given on an update.
ColumnMap storedUserRow(const ColumnMap &row, bool keepEmptyPassword)
{
    ColumnMap stored = row;
    const QString password = row.value(QStringLiteral("password")).toString();
    if (keepEmptyPassword && password.isEmpty())
        stored.remove(QStringLiteral("password"));
    else
        stored.insert(QStringLiteral("password"), hashPassword(password));
    return stored;
}
} // namespace

qint64 DatabaseHelper::insertUserRow(const ColumnMap &row)
{
    return database().insert(QStringLiteral("users"), storedUserRow(row, false));
}

int DatabaseHelper::updateUserRow(const ColumnMap &row)
{
    return database().update(QStringLiteral("users"), storedUserRow(row, true), QStringLiteral("username = ?"),
        {row.value(QStringLiteral("username"))});
}

int DatabaseHelper::deleteUserRow(const QString &username)
{
    if (username.toLower() == QLatin1String("admin"))
        return 0;
    return database().remove(QStringLiteral("users"), QStringLiteral("username = ?"), {username});
}

int DatabaseHelper::updateAdminPassword(const QString &newPassword)
{
    return database().update(QStringLiteral("users"),
        ColumnMap {{QStringLiteral("password"), hashPassword(newPassword)}}, QStringLiteral("username = ?"),
        {QStringLiteral("admin")});
}

// ---- settings

ShopSettings DatabaseHelper::querySettings()
{
    const Rows rows = database().query(QStringLiteral("settings"), {QStringLiteral("id = 1")});
    if (rows.isEmpty()) {
        ShopSettings fallback = ShopSettings::initial();
        fallback.shopName = QStringLiteral("Officina");
        return fallback;
    }
    return ShopSettings::fromMap(rows.first());
}

int DatabaseHelper::updateSettingsRow(const ShopSettings &settings)
{
    return database().update(QStringLiteral("settings"), settings.toMap(), QStringLiteral("id = 1"), {});
}

// ---- backups

void DatabaseHelper::checkpointDatabase()
{
    const Rows rows = database().rawQuery(QStringLiteral("PRAGMA wal_checkpoint(FULL)"));
    // The first column is 1 when another connection kept the checkpoint from finishing.
    if (!rows.isEmpty() && rows.first().value(QStringLiteral("busy")).toInt() != 0)
        throw std::runtime_error("il database è occupato, riprova tra poco");
}

// ---- agenda

QList<Appointment> DatabaseHelper::queryAppointmentsOfMonth(int year, int month)
{
    const Rows rows = database().query(QStringLiteral("appointment"),
        {QStringLiteral("date_time LIKE ?"),
            {QString::number(year) + QLatin1Char('-') + twoDigits(month) + QStringLiteral("-%")},
            QStringLiteral("date_time ASC")});
    QList<Appointment> appointments;
    appointments.reserve(rows.size());
    for (const ColumnMap &row : rows)
        appointments.append(Appointment::fromMap(row));
    return appointments;
}

qint64 DatabaseHelper::insertAppointmentRow(const Appointment &appointment)
{
    return database().insert(QStringLiteral("appointment"), appointment.toMap(), ConflictRule::Replace);
}

int DatabaseHelper::updateAppointmentRow(const Appointment &appointment)
{
    const ColumnMap row = appointment.toMap();
    return database().update(QStringLiteral("appointment"), row, kIdWhere, {row.value(QStringLiteral("id"))});
}

void DatabaseHelper::deleteAppointmentRow(qint64 id)
{
    database().remove(QStringLiteral("appointment"), kIdWhere, {id});
}

// ---- notifications

Rows DatabaseHelper::queryDueNotifications()
{
    return database().query(QStringLiteral("notifications"),
        {QStringLiteral("scheduled_at <= ?"), {nowIsoText()}, QStringLiteral("timestamp DESC")});
}

void DatabaseHelper::insertNotificationRow(const QString &title, const QString &message, const QString &scheduledAt)
{
    SqliteConnection &db = database();
    db.insert(QStringLiteral("notifications"),
        ColumnMap {
            {QStringLiteral("title"), title},
            {QStringLiteral("message"), message},
            {QStringLiteral("timestamp"), nowIsoText()},
            {QStringLiteral("scheduled_at"), scheduledAt},
            {QStringLiteral("is_read"), 0},
        });
    // The list keeps the ten newest of the rows already due; a reminder still waiting for its time is never cut.
    const QString now = nowIsoText();
    db.execute(
        QStringLiteral("DELETE FROM notifications WHERE scheduled_at <= ? AND id NOT IN "
                       "(SELECT id FROM notifications WHERE scheduled_at <= ? ORDER BY timestamp DESC LIMIT 10)"),
        {now, now});
}

void DatabaseHelper::markAllNotificationsRead()
{
    // Only what the list shows: a reminder not yet due stays unread, so it arrives with its red dot.
    database().update(QStringLiteral("notifications"), ColumnMap {{QStringLiteral("is_read"), 1}},
        QStringLiteral("is_read = ? AND scheduled_at <= ?"), {0, nowIsoText()});
}

int DatabaseHelper::deletePendingNotificationRows(
    const QString &title, const QString &message, const QString &scheduledAt)
{
    return database().remove(QStringLiteral("notifications"),
        QStringLiteral("title = ? AND message = ? AND scheduled_at = ? AND is_read = 0 AND scheduled_at > ?"),
        {title, message, scheduledAt, nowIsoText()});
}

void DatabaseHelper::deleteNotificationRow(qint64 id)
{
    database().remove(QStringLiteral("notifications"), kIdWhere, {id});
}

// ---- figures of a period

ColumnMap DatabaseHelper::getDashboardTotals(int year, std::optional<int> month)
{
    const QString y = QString::number(year);
    const QVariantList isoRange = isoPeriod(year, month);
    const QString invoicePattern
        = month ? QStringLiteral("%/") + twoDigits(*month) + QLatin1Char('/') + y : QStringLiteral("%/") + y;
    const QString salaryPattern = month
        ? QLocale(QLocale::Italian, QLocale::Italy).toString(QDate(year, *month, 1), QStringLiteral("MMMM"))
            + QLatin1Char(' ') + y
        : QStringLiteral("%") + y;

    // The quotes and the other expenses are read through their date indexes, only the rows of the period.
    SqliteConnection &db = database();
    const Rows quotes
        = db.rawQuery(QStringLiteral("SELECT SUM(total) as billed, SUM(paidAmount) as collected FROM quotes q ")
                + kCompletedJobsWhere + kJobInPeriod,
            isoRange);
    // The salaries through the index of the year that ends their "MMMM yyyy" text; every text the pattern matches
    // ends with the year, and the pattern still decides.
    const Rows salaries = db.rawQuery(QStringLiteral("SELECT SUM(paidAmount) as salariesPaid FROM salary_records "
                                                     "WHERE substr(monthYear, -4) = ? AND monthYear LIKE ?"),
        {y, salaryPattern});
    const Rows other = db.rawQuery(
        QStringLiteral("SELECT SUM(amount) as totalOther FROM other_expenses WHERE date >= ? AND date < ?"), isoRange);
    // The purchase invoices through the index of their date's year and month; the pattern, which implies those
    // keys, still decides.
    const Rows invoices
        = db.rawQuery(QStringLiteral("SELECT SUM(totalAmount) as totalInvoices, SUM(paidAmount) as paidInvoices "
                                     "FROM purchase_invoices WHERE ")
                + invoicePeriodKeys(month) + QStringLiteral(" AND date LIKE ?"),
            invoicePeriodArgs(year, month) << invoicePattern);
    return ColumnMap {
        {QStringLiteral("billed"), sumOrZero(quotes.value(0), QStringLiteral("billed"))},
        {QStringLiteral("collected"), sumOrZero(quotes.value(0), QStringLiteral("collected"))},
        {QStringLiteral("salaries"), sumOrZero(salaries.value(0), QStringLiteral("salariesPaid"))},
        {QStringLiteral("otherExpenses"), sumOrZero(other.value(0), QStringLiteral("totalOther"))},
        {QStringLiteral("totalInvoices"), sumOrZero(invoices.value(0), QStringLiteral("totalInvoices"))},
        {QStringLiteral("paidInvoices"), sumOrZero(invoices.value(0), QStringLiteral("paidInvoices"))},
    };
}

DatabaseHelper::FileState DatabaseHelper::fileState()
{
    SqliteConnection &db = database();
    return {db.totalChanges(), db.scalar(QStringLiteral("PRAGMA data_version")).toLongLong(),
        db.scalar(QStringLiteral("PRAGMA schema_version")).toLongLong()};
}

const PeriodJobs *DatabaseHelper::searchedPeriodJobs(std::optional<int> month,
    const std::optional<QString> &paymentMethod, const QString &search, std::optional<int> year,
    PeriodJobs::Search &filter)
{
    // Kept only while the file is as it was when they were read: any write through this connection, any commit of
    // another, a change of the schema, a new connection drops them. Never read inside a transaction, which could
    // still roll back what they would hold.
    const QString text = search.trimmed();
    if (text.isEmpty() || !year)
        return nullptr;
    SqliteConnection &db = database();
    filter.pattern = likePattern(text).toStdString();
    if (db.inTransaction() || filter.pattern.size() > std::size_t(db.likePatternLengthLimit()))
        return nullptr;
    filter.paymentMethod = paymentMethod ? std::optional<std::string>(paymentMethod->toStdString()) : std::nullopt;
    // The state is read before the jobs: a commit of another connection in between makes the next search read them
    // again.
    const FileState state = fileState();
    if (m_periodJobs && m_periodJobs->year == *year && m_periodJobs->month == month && m_periodJobs->state == state)
        return &m_periodJobs->jobs;
    m_periodJobs.reset();
    auto kept = std::make_unique<KeptPeriodJobs>(KeptPeriodJobs {*year, month, state, {}});
    // In the order of the covering index of the completed jobs, as the sums read them, without a sort: the page's
    // order is made in memory.
    QString sql = QStringLiteral("SELECT q.rowid, ") + kJobDate
        + QStringLiteral(", v.plate, c.name, q.paymentMethod, q.total, q.paidAmount FROM quotes q ") + quoteJoins()
        + kCompletedJobsWhere;
    QVariantList args;
    completedJobsFilter(sql, args, month, std::nullopt, QString(), year);
    const auto textOf = [](const SqliteRow &row, int column) {
        return row.isNull(column) ? std::nullopt : std::optional<std::string_view>(row.text(column));
    };
    const auto amountOf = [](const SqliteRow &row, int column) {
        return row.isNull(column) ? std::nullopt : std::optional<double>(row.real(column));
    };
    db.forEachRow(sql, args, [&](const SqliteRow &row) {
        // A payment method that is not text (a blob) equals no text, so it counts as none.
        kept->jobs.append(row.integer(0), row.text(1), textOf(row, 2), textOf(row, 3),
            row.isText(4) ? std::optional<std::string_view>(row.text(4)) : std::nullopt, amountOf(row, 5),
            amountOf(row, 6));
    });
    kept->jobs.finish();
    m_periodJobs = std::move(kept);
    return &m_periodJobs->jobs;
}

Rows DatabaseHelper::queryCompletedJobsPage(int offset, std::optional<int> month,
    const std::optional<QString> &paymentMethod, const QString &search, std::optional<int> year)
{
    // A search within a year or a month of it: the period's jobs filtered in memory (searchedPeriodJobs), then the
    // page's rows read by their rowids, joined as the statement below joins them and in its order.
    PeriodJobs::Search filter;
    if (const PeriodJobs *jobs = searchedPeriodJobs(month, paymentMethod, search, year, filter)) {
        const std::vector<qint64> rowids = jobs->rowids(filter, std::size_t(std::max(offset, 0)), kPageSize);
        if (rowids.empty())
            return {};
        // Always kPageSize parameters, so that every page runs one prepared statement; a NULL matches no rowid.
        QVariantList args;
        for (const qint64 rowid : rowids)
            args << rowid;
        while (args.size() < kPageSize)
            args << QVariant();
        const QString sql = joinedQuotesSelect() + QStringLiteral("WHERE q.rowid IN (?")
            + QStringLiteral(", ?").repeated(kPageSize - 1) + QLatin1Char(')') + kCompletedJobsOrder;
        return database().rawQuery(sql, args);
    }
    QString sql = joinedQuotesSelect() + kCompletedJobsWhere;
    QVariantList args;
    completedJobsFilter(sql, args, month, paymentMethod, search, year);
    sql += kCompletedJobsOrder + QStringLiteral(" LIMIT ? OFFSET ?");
    args << kPageSize << offset;
    return database().rawQuery(sql, args);
}

ColumnMap DatabaseHelper::queryCompletedJobsTotals(std::optional<int> month,
    const std::optional<QString> &paymentMethod, const QString &search, std::optional<int> year)
{
    // The joins only serve the search; without one the sums read the period's rows of the quotes alone. A search
    // within a year or a month of it adds the period's jobs that it matches, kept in memory (searchedPeriodJobs), in
    // the order they were read. Otherwise, with a period (a month of every year, or inside a transaction) each of the
    // period's jobs looks up its vehicle and its customer. Over all time every job would, so the matching vehicles
    // are found first (every plate and every name read once) and only their quotes are read, by the vehicle's index.
    // The amounts are then added vehicle by vehicle instead of in date order, which moves a sum by a few units of its
    // last binary digit, never by a cent.
    const ColumnMap zeros {{QStringLiteral("totalBilled"), 0.0}, {QStringLiteral("totalCollected"), 0.0}};
    PeriodJobs::Search filter;
    if (const PeriodJobs *jobs = searchedPeriodJobs(month, paymentMethod, search, year, filter)) {
        const PeriodJobs::Totals totals = jobs->totals(filter);
        if (!totals.billed)
            return zeros;
        return ColumnMap {{QStringLiteral("totalBilled"), *totals.billed},
            {QStringLiteral("totalCollected"), totals.collected ? QVariant(*totals.collected) : QVariant()}};
    }
    SqliteConnection &db = database();
    QString sql
        = QStringLiteral("SELECT SUM(q.total) as totalBilled, SUM(q.paidAmount) as totalCollected FROM quotes q ");
    const bool searching = !search.trimmed().isEmpty();
    const bool matchFirst = searching && !year && !month;
    if (searching && !matchFirst)
        sql += quoteJoins();
    sql += kCompletedJobsWhere;
    QVariantList args;
    if (matchFirst) {
        sql += QStringLiteral(" AND q.vehicleId IN (") + searchedVehicles() + QLatin1Char(')');
        const QString pattern = likePattern(search.trimmed());
        args << pattern << pattern;
    }
    completedJobsFilter(sql, args, month, paymentMethod, matchFirst ? QString() : search, year);
    const Rows rows = db.rawQuery(sql, args);
    if (!rows.isEmpty() && !rows.first().isNull(QStringLiteral("totalBilled")))
        return rows.first();
    return zeros;
}
