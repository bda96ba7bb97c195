#pragma once

#include "column_map.h"
#include "period_jobs.h"
#include "records.h"
#include "sqlite_connection.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The single owner of the shop's database: where the file lies, how it is opened, created and upgraded,
// and every per-table operation of the program. Errors of the database reach the caller as DatabaseError.
class DatabaseHelper
{
public:
    static constexpr int kSchemaVersion = 5;
    static constexpr int kPageSize = 50;

    static DatabaseHelper &instance();

    // The folder that holds "ribolta.db": "data" next to the executable, created when missing, or the
    // executable's own folder when it cannot be created. Tests point it elsewhere.
    static QString dataFolder();
    static void setDataFolderOverride(const QString &folder);
    static QString databaseFileName() { return QStringLiteral("ribolta.db"); }

    // The open connection; opens the file at its first use. A failed open caches nothing.
    SqliteConnection &database();
    bool isOpen() const { return m_connection != nullptr; }
    // Closes the connection (before a restore, and between tests); the next use opens the file again.
    void close();

    static std::unique_ptr<SqliteConnection> initDatabase();
    static void onConfigureDatabase(SqliteConnection &db);
    static void onCreateDatabase(SqliteConnection &db, int version);
    static void onUpgradeDatabase(SqliteConnection &db, int oldVersion, int newVersion);
    // Creates the indexes that the queries need when they are missing; run on every open, so that new,
    // upgraded and restored files all have them. An index that cannot be made is logged and skipped.
    static void ensureIndexes(SqliteConnection &db);
    static void seedSpareParts(SqliteConnection &db);
    static void seedStandardJobs(SqliteConnection &db);

    // A copy of the whole open database written into a new file at `path` through SQLite's online backup, so
    // that writes of the program during the copy never tear it. Throws DatabaseError.
    void writeSnapshot(const QString &path);
    // Why a database file is not worth an automatic backup: it fails "PRAGMA quick_check", or it holds no
    // customer and no quote (a fresh, empty database). Empty when it is worth one.
    static QString automaticBackupObstacle(const QString &path);

    // clients
    Rows queryClientsPage(int limit, const QString &search, int offset = 0);
    std::optional<ColumnMap> queryClientById(const QString &id);
    qint64 insertClientRow(const ColumnMap &row);
    int updateClientRow(const ColumnMap &row);
    int countVehiclesOfClient(const QString &clientId);
    int deleteClientRow(const QString &id);

    // vehicles
    Rows queryVehiclesOfClient(const QString &clientId);
    Rows queryVehiclesByPlate(const QString &text);
    qint64 insertVehicleRow(const ColumnMap &row);
    int updateVehicleRow(const ColumnMap &row);
    // Deletes the vehicle only while it has no quote; false when refused.
    bool deleteVehicleIfNoQuotes(const QString &id);

    // quotes and their lines
    Rows queryQuotesOfVehicle(const QString &vehicleId);
    Rows queryJobsInProgressPage(int offset, const QString &search);
    qint64 insertQuoteRow(const ColumnMap &row);
    int updateQuoteRow(const ColumnMap &row);
    void deleteQuoteRow(const QString &id);
    Rows queryQuoteItems(const QString &quoteId);
    qint64 insertQuoteItemRow(const ColumnMap &row);
    void deleteQuoteItemsOfQuote(const QString &quoteId);
    // The first invoice number "INV-" + five digits, from `digits` on (wrapping from 99999 to 00000), that no
    // quote other than `quoteId` holds. Call it inside the transaction that stores the number.
    QString firstFreeInvoiceNumber(int digits, const QString &quoteId);

    // spare parts
    Rows querySparePartsPage(int offset, const QString &search);
    Rows searchSpareParts(const QString &search);
    qint64 insertSparePartRow(const ColumnMap &row);
    int updateSparePartRow(const ColumnMap &row);
    int deleteSparePartRow(const QString &id);

    // standard job kits
    Rows queryStandardJobs();
    qint64 insertStandardJobRow(const ColumnMap &row);
    int updateStandardJobRow(const ColumnMap &row);
    int deleteStandardJobRow(const QString &id);
    Rows queryStandardJobItems(const QString &jobId);
    qint64 insertStandardJobItemRow(const ColumnMap &row);
    int updateStandardJobItemRow(const ColumnMap &row);
    int deleteStandardJobItemRow(const QString &id);

    // suppliers and their invoices
    Rows querySuppliers();
    qint64 insertSupplierRow(const ColumnMap &row);
    int updateSupplierRow(const ColumnMap &row);
    int deleteSupplierRow(const QString &id);
    Rows queryPurchaseInvoicesPage(int offset, const QString &search);
    Rows queryPurchaseInvoicesOfSupplier(
        const QString &supplierId, std::optional<int> month = std::nullopt, std::optional<int> year = std::nullopt);
    qint64 insertPurchaseInvoiceRow(const ColumnMap &row);
    int updatePurchaseInvoiceRow(const ColumnMap &row);
    int deletePurchaseInvoiceRow(const QString &id);

    // employees, salaries, other expenses
    Rows queryEmployees();
    qint64 insertEmployeeRow(const ColumnMap &row);
    int updateEmployeeRow(const ColumnMap &row);
    int deleteEmployeeRow(const QString &id);
    Rows querySalaryRecordsPage(int offset, const QString &search);
    Rows querySalaryRecordsOfEmployee(
        const QString &employeeId, const QString &monthName = QString(), const QString &yearText = QString());
    qint64 insertSalaryRecordRow(const ColumnMap &row);
    int deleteSalaryRecordRow(const QString &id);
    qint64 insertOtherExpenseRow(const ColumnMap &row);

    // accounts
    Rows queryUsers();
    // The account row when the password is right; a password stored in the clear is rewritten as a hash.
    std::optional<ColumnMap> findUser(const QString &username, const QString &password);
    qint64 insertUserRow(const ColumnMap &row);
    int updateUserRow(const ColumnMap &row);
    int deleteUserRow(const QString &username);
    int updateAdminPassword(const QString &newPassword);

    // settings
    ShopSettings querySettings();
    int updateSettingsRow(const ShopSettings &settings);

    // backups
    // Copies every change committed in the write-ahead log into the database file ("PRAGMA wal_checkpoint(FULL)"),
    // so that a copy of the file holds them; throws when the checkpoint could not finish.
    void checkpointDatabase();
    // Opens the file read-only and checks that it can take the place of the shop's database: an SQLite database
    // that passes "PRAGMA quick_check", of a schema version from 1 to this program's, holding every table and
    // column of its version (the upgrade steps bring an older one up to date). Throws std::runtime_error with the
    // reason in Italian when it cannot: a file that is not a backup of the program, or one of a newer version.
    // A "-wal" beside the file is not read: absorbWriteAheadLog first brings what it holds into the file.
    static void checkRestorableDatabase(const QString &path);
    // Writes into a copied backup what the "-wal" beside it holds, and empties the log: the file alone then holds
    // every committed change. Throws std::runtime_error with the reason in Italian when that cannot be done.
    static void absorbWriteAheadLog(const QString &path);
    // Every table of the given schema version with its columns (in the order the versions brought them), as the
    // creation and upgrade steps make them.
    static QMap<QString, QStringList> schemaOfVersion(int version);

    // agenda
    QList<Appointment> queryAppointmentsOfMonth(int year, int month);
    qint64 insertAppointmentRow(const Appointment &appointment);
    int updateAppointmentRow(const Appointment &appointment);
    void deleteAppointmentRow(qint64 id);

    // in-app notifications
    Rows queryDueNotifications();
    void insertNotificationRow(const QString &title, const QString &message, const QString &scheduledAt);
    // Marks read the unread rows that are already due.
    void markAllNotificationsRead();
    // Deletes the unread rows of one reminder (same title, message and due time) that are not due yet.
    int deletePendingNotificationRows(const QString &title, const QString &message, const QString &scheduledAt);
    void deleteNotificationRow(qint64 id);

    // figures of a period
    ColumnMap getDashboardTotals(int year, std::optional<int> month = std::nullopt);
    Rows queryCompletedJobsPage(int offset, std::optional<int> month, const std::optional<QString> &paymentMethod,
        const QString &search, std::optional<int> year);
    ColumnMap queryCompletedJobsTotals(std::optional<int> month, const std::optional<QString> &paymentMethod,
        const QString &search, std::optional<int> year);

private:
    DatabaseHelper() = default;
    bool hasLookupIndexes();
    QString quoteJoins();
    QString searchedVehicles();
    QString joinedQuotesSelect();
    // For a search text within a year or a month of it: the period's delivered jobs, those kept from an earlier
    // search when nothing has been written since, else read now and kept, and in `filter` what to filter them with.
    // None when the filter runs as a statement: no search text, no year (all time, a month of every year), inside a
    // transaction, a pattern longer than the connection takes.
    const PeriodJobs *searchedPeriodJobs(std::optional<int> month, const std::optional<QString> &paymentMethod,
        const QString &search, std::optional<int> year, PeriodJobs::Search &filter);

    // What tells whether the file may have changed: the writes of this connection, the commits of others, the
    // schema.
    struct FileState
    {
        qint64 totalChanges = 0;
        qint64 dataVersion = 0;
        qint64 schemaVersion = 0;
        bool operator==(const FileState &) const = default;
    };
    FileState fileState();

    // The delivered jobs of the last period a search asked for, as the file was when they were read.
    struct KeptPeriodJobs
    {
        int year;
        std::optional<int> month;
        FileState state;
        PeriodJobs jobs;
    };

    std::unique_ptr<SqliteConnection> m_connection;
    std::unique_ptr<KeptPeriodJobs> m_periodJobs;
    // The schema version at which the lookup indexes of the job lists were last looked for, and whether they were
    // there.
    std::optional<int> m_lookupSchema;
    bool m_lookupIndexes = false;
};

// The LIKE pattern of a search text: "%" + text + "%".
QString likePattern(const QString &text);
