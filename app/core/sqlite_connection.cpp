/*
 * Wraps one SQLite handle with a cache of prepared statements keyed by their SQL text, and turns
 * every SQLite failure into a DatabaseError that carries the extended result code. Every statement
 * runs through prepare, bind and step, which resets the statement afterwards so the cached copy
 * can be reused. Results come back either as ColumnMap rows built from each value's storage class,
 * or as a SqliteRow view over the live statement. Table helpers build INSERT, UPDATE, DELETE and
 * SELECT text with quoted identifiers and bound values. transaction() and backupInto() both build
 * on the same handle.
 */
#include "sqlite_connection.h"

#include "sqlite_like.h"

#include <QUrl>

#include <sqlite3.h>

namespace {

// Keeps the statement cache from growing without bound when statements are built with changing text.
constexpr qsizetype kMaxCachedStatements = 200;

// Resets the statement and clears its bindings when the step loop ends, even if it ends by
// throwing, so the next caller of the same cached SQL starts from the first row with no leftover
// values.
class StatementReset
{
public:
    explicit StatementReset(sqlite3_stmt *stmt)
        : m_stmt(stmt)
    {
    }
    ~StatementReset()
    {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }

private:
    sqlite3_stmt *m_stmt;
};

// Follows the storage class of this row's value, so one column can give a number in one row and
// text in another; SQL NULL becomes an invalid QVariant.
QVariant columnValue(sqlite3_stmt *stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(
            reinterpret_cast<const char *>(sqlite3_column_text(stmt, i)), sqlite3_column_bytes(stmt, i)));
    case SQLITE_BLOB:
        return QVariant(
            QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, i)), sqlite3_column_bytes(stmt, i)));
    default:
        return QVariant();
    }
}

// The leading space lets the clause follow "INSERT" directly, and None yields a plain INSERT.
QString conflictClause(ConflictRule rule)
{
    switch (rule) {
    case ConflictRule::Replace:
        return QStringLiteral(" OR REPLACE");
    case ConflictRule::Ignore:
        return QStringLiteral(" OR IGNORE");
    case ConflictRule::Abort:
        return QStringLiteral(" OR ABORT");
    case ConflictRule::None:
        break;
    }
    return {};
}

} // namespace

DatabaseError::DatabaseError(const QString &message, int extendedCode)
    : std::runtime_error(message.toStdString())
    , m_extendedCode(extendedCode)
{
}

bool DatabaseError::isConstraintViolation() const
{
    // The low byte of an extended code is its primary code, so SQLITE_CONSTRAINT_UNIQUE (2067) and
    // every other constraint variant reduce to SQLITE_CONSTRAINT (19).
    return (m_extendedCode & 0xff) == SQLITE_CONSTRAINT;
}

bool DatabaseError::isForeignKeyViolation() const
{
    // SQLite reports an ON DELETE RESTRICT refusal as a trigger constraint with the foreign-key message.
    return m_extendedCode == SQLITE_CONSTRAINT_FOREIGNKEY
        || (m_extendedCode == SQLITE_CONSTRAINT_TRIGGER && message().contains(QLatin1String("FOREIGN KEY")));
}

QString quoteIdentifier(const QString &name)
{
    // Doubles each embedded quote, so a"b becomes "a""b" and the name cannot close the identifier
    // early.
    QString escaped = name;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

bool DatabaseError::isNotADatabase() const
{
    return (m_extendedCode & 0xff) == SQLITE_NOTADB;
}

bool DatabaseError::isCorrupt() const
{
    return (m_extendedCode & 0xff) == SQLITE_CORRUPT;
}

SqliteConnection::SqliteConnection(const QString &path, OpenMode mode)
    : m_path(path)
{
    QByteArray name = path.toUtf8();
    // FULLMUTEX serializes calls on this handle across threads; CREATE makes a missing file into
    // an empty database.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (mode == OpenMode::ReadOnlySnapshot) {
        // A URI, so that any character of the path reaches SQLite percent-encoded.
        name = QUrl::fromLocalFile(path).toEncoded() + "?mode=ro&immutable=1";
        flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_FULLMUTEX;
    }
    // A handle can be allocated even when opening fails, so its message is preferred and then
    // released; sqlite3_close_v2 ignores a null pointer.
    const int rc = sqlite3_open_v2(name.constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
        const int code = m_db ? sqlite3_extended_errcode(m_db) : rc;
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw DatabaseError(QStringLiteral("open %1: %2").arg(path, message), code);
    }
    // Extended codes are what isForeignKeyViolation and the other checks above compare against.
    sqlite3_extended_result_codes(m_db, 1);
    // Waits up to 5000 ms for a lock held by another connection before reporting SQLITE_BUSY.
    sqlite3_busy_timeout(m_db, 5000);
    // LIKE ignores the case of accented letters too ("nicolò" finds "Nicolò").
    if (registerLikeFunction(m_db) != SQLITE_OK) {
        // The error is copied before close(), because close() frees the handle that holds the
        // message.
        const DatabaseError error(QString::fromUtf8(sqlite3_errmsg(m_db)), sqlite3_extended_errcode(m_db));
        close();
        throw error;
    }
}

SqliteConnection::~SqliteConnection()
{
    close();
}

void SqliteConnection::close()
{
    // Statements are finalized before the handle is closed; once m_db is null, a second call does
    // nothing.
    for (sqlite3_stmt *stmt : std::as_const(m_statements))
        sqlite3_finalize(stmt);
    m_statements.clear();
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

void SqliteConnection::fail(const QString &context)
{
    // Never returns; on a closed connection it reports SQLITE_MISUSE, and otherwise it appends the
    // context, e.g. "UNIQUE constraint failed: clients.id (INSERT ...)".
    const int code = m_db ? sqlite3_extended_errcode(m_db) : SQLITE_MISUSE;
    const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("database is closed");
    throw DatabaseError(
        context.isEmpty() ? message : message + QStringLiteral(" (") + context + QLatin1Char(')'), code);
}

sqlite3_stmt *SqliteConnection::prepare(const QString &sql)
{
    if (!m_db)
        throw DatabaseError(QStringLiteral("database is closed"), SQLITE_MISUSE);
    // A cache hit hands back the very statement other calls use, so equal SQL text always shares
    // one statement.
    if (sqlite3_stmt *cached = m_statements.value(sql))
        return cached;
    sqlite3_stmt *stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    const char *tail = nullptr;
    // PERSISTENT tells SQLite that the statement will be kept and reused many times.
    if (sqlite3_prepare_v3(m_db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &stmt, &tail)
        != SQLITE_OK)
        fail(sql);
    if (!stmt) // only white space or a comment
        throw DatabaseError(QStringLiteral("empty statement"), SQLITE_MISUSE);
    // Only white space may follow the first statement; "SELECT 1; DELETE ..." is refused rather
    // than having its second half silently dropped.
    if (tail && *tail && QByteArray(tail).trimmed().size() > 0) {
        sqlite3_finalize(stmt);
        throw DatabaseError(QStringLiteral("only one statement may run at a time: ") + sql, SQLITE_MISUSE);
    }
    // When the cache reaches 200 statements, all are finalized at once, so after this insert it
    // holds one.
    if (m_statements.size() >= kMaxCachedStatements) {
        for (sqlite3_stmt *old : std::as_const(m_statements))
            sqlite3_finalize(old);
        m_statements.clear();
    }
    m_statements.insert(sql, stmt);
    return stmt;
}

void SqliteConnection::bind(sqlite3_stmt *stmt, const QVariantList &args)
{
    const int expected = sqlite3_bind_parameter_count(stmt);
    // The counts must match exactly; for example, 2 values for 3 placeholders throws "2 values for
    // 3 parameters" with SQLITE_RANGE.
    if (expected != args.size())
        throw DatabaseError(QStringLiteral("%1 values for %2 parameters").arg(args.size()).arg(expected), SQLITE_RANGE);
    for (int i = 0; i < args.size(); ++i) {
        const QVariant &v = args.at(i);
        const int index = i + 1;
        int rc = SQLITE_OK;
        // Both invalid and null variants bind SQL NULL, which matches how fromMap reads NULL back.
        if (!v.isValid() || v.isNull()) {
            rc = sqlite3_bind_null(stmt, index);
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool:
                rc = sqlite3_bind_int(stmt, index, v.toBool() ? 1 : 0);
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::Short:
            case QMetaType::ULong:
            case QMetaType::ULongLong:
                // Every integer type is bound as a 64-bit integer; bool was handled above as 0 or
                // 1.
                rc = sqlite3_bind_int64(stmt, index, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(stmt, index, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray bytes = v.toByteArray();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the local
                // array dies when the case ends.
                rc = sqlite3_bind_blob64(
                    stmt, index, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                // Any other type is bound as its toString() text in UTF-8.
                const QByteArray text = v.toString().toUtf8();
                rc = sqlite3_bind_text64(
                    stmt, index, text.constData(), sqlite3_uint64(text.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
                break;
            }
            }
        }
        if (rc != SQLITE_OK)
            fail(QStringLiteral("bind"));
    }
}

void SqliteConnection::step(
    const QString &sql, const QVariantList &args, const std::function<void(sqlite3_stmt *)> &visit)
{
    // Prepare, reset guard, bind: the guard must exist before bind, so that a bind failure still
    // clears the values already bound.
    sqlite3_stmt *stmt = prepare(sql);
    StatementReset reset(stmt);
    bind(stmt, args);
    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE)
            break;
        // Any code other than ROW or DONE throws, with the SQL text as context.
        if (rc != SQLITE_ROW)
            fail(sql);
        // With no visitor, rows are stepped through and discarded, which is how execute runs
        // writes.
        if (visit)
            visit(stmt);
    }
}

Rows SqliteConnection::run(const QString &sql, const QVariantList &args, bool collect)
{
    if (!collect) {
        step(sql, args, {});
        return {};
    }
    Rows rows;
    QStringList names;
    step(sql, args, [&](sqlite3_stmt *stmt) {
        const int columns = sqlite3_column_count(stmt);
        // Column names are read from the first row and shared by every row; a query with no rows
        // returns an empty list and reads no names.
        if (names.isEmpty()) {
            names.reserve(columns);
            for (int i = 0; i < columns; ++i)
                names.append(QString::fromUtf8(sqlite3_column_name(stmt, i)));
        }
        QVariantList values;
        values.reserve(columns);
        for (int i = 0; i < columns; ++i)
            values.append(columnValue(stmt, i));
        rows.append(ColumnMap(names, std::move(values)));
    });
    return rows;
}

void SqliteConnection::forEachRow(
    const QString &sql, const QVariantList &args, const std::function<void(const SqliteRow &)> &visit)
{
    // The SqliteRow wraps the live statement, so it is only valid inside the callback.
    step(sql, args, [&](sqlite3_stmt *stmt) { visit(SqliteRow(stmt)); });
}

bool SqliteRow::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

bool SqliteRow::isText(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_TEXT;
}

qint64 SqliteRow::integer(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

double SqliteRow::real(int column) const
{
    return sqlite3_column_double(m_stmt, column);
}

std::string_view SqliteRow::text(int column) const
{
    // A NULL value gives a null pointer and therefore an empty view; the bytes belong to SQLite
    // and stay valid only until the next step or reset.
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return bytes ? std::string_view(bytes, std::size_t(sqlite3_column_bytes(m_stmt, column))) : std::string_view();
}

void SqliteConnection::execute(const QString &sql, const QVariantList &args)
{
    run(sql, args, false);
}

Rows SqliteConnection::rawQuery(const QString &sql, const QVariantList &args)
{
    return run(sql, args, true);
}

QVariant SqliteConnection::scalar(const QString &sql, const QVariantList &args)
{
    const Rows rows = rawQuery(sql, args);
    // Gives the first column of the first row; with no rows, as for a SELECT that matches nothing,
    // it returns an invalid QVariant.
    if (rows.isEmpty() || rows.first().isEmpty())
        return {};
    return rows.first().values().first();
}

Rows SqliteConnection::query(const QString &table, const TableQuery &q)
{
    QString sql = QStringLiteral("SELECT * FROM ") + quoteIdentifier(table);
    // The where-arguments go first because their placeholders come before the LIMIT and OFFSET
    // ones; limit 20 with offset 40 appends 20 and then 40.
    QVariantList args = q.whereArgs;
    if (!q.where.isEmpty())
        sql += QStringLiteral(" WHERE ") + q.where;
    if (!q.orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + q.orderBy;
    if (q.limit) {
        sql += QStringLiteral(" LIMIT ?");
        args.append(*q.limit);
        if (q.offset) {
            sql += QStringLiteral(" OFFSET ?");
            args.append(*q.offset);
        }
    } else if (q.offset) {
        // SQLite accepts OFFSET only after LIMIT, and LIMIT -1 means no limit at all.
        sql += QStringLiteral(" LIMIT -1 OFFSET ?");
        args.append(*q.offset);
    }
    return rawQuery(sql, args);
}

qint64 SqliteConnection::insert(const QString &table, const ColumnMap &values, ConflictRule conflict)
{
    QString sql
        = QStringLiteral("INSERT") + conflictClause(conflict) + QStringLiteral(" INTO ") + quoteIdentifier(table);
    // An empty map inserts a row made entirely of column defaults.
    if (values.isEmpty()) {
        sql += QStringLiteral(" DEFAULT VALUES");
    } else {
        QStringList columns;
        QStringList marks;
        // Column i is paired with value i of values(), so the map's key and value orders must
        // agree.
        for (const QString &key : values.keys()) {
            columns.append(quoteIdentifier(key));
            marks.append(QStringLiteral("?"));
        }
        sql += QStringLiteral(" (") + columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
            + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return rawInsert(sql, values.values());
}

qint64 SqliteConnection::rawInsert(const QString &sql, const QVariantList &args)
{
    run(sql, args, false);
    // Zero when no row changed, for example when OR IGNORE skipped a duplicate; otherwise the new
    // rowid.
    return sqlite3_changes(m_db) > 0 ? sqlite3_last_insert_rowid(m_db) : 0;
}

int SqliteConnection::update(
    const QString &table, const ColumnMap &values, const QString &where, const QVariantList &whereArgs)
{
    // An empty map returns 0 without touching the database.
    if (values.isEmpty())
        return 0;
    QStringList assignments;
    for (const QString &key : values.keys())
        assignments.append(quoteIdentifier(key) + QStringLiteral(" = ?"));
    QString sql = QStringLiteral("UPDATE ") + quoteIdentifier(table) + QStringLiteral(" SET ")
        + assignments.join(QStringLiteral(", "));
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    // Assignment values come before whereArgs, matching the order of the placeholders; an empty
    // where updates every row.
    run(sql, values.values() + whereArgs, false);
    return sqlite3_changes(m_db);
}

int SqliteConnection::remove(const QString &table, const QString &where, const QVariantList &whereArgs)
{
    QString sql = QStringLiteral("DELETE FROM ") + quoteIdentifier(table);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    // An empty where deletes every row of the table.
    run(sql, whereArgs, false);
    return sqlite3_changes(m_db);
}

int SqliteConnection::userVersion()
{
    return scalar(QStringLiteral("PRAGMA user_version")).toInt();
}

void SqliteConnection::setUserVersion(int version)
{
    // PRAGMA takes no bound parameter; the number is formatted by the program.
    execute(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

void SqliteConnection::transaction(const std::function<void()> &work, bool exclusive)
{
    // IMMEDIATE takes the write lock at BEGIN rather than at the first write; EXCLUSIVE also keeps
    // readers out. Because SQLite refuses a BEGIN inside an open transaction, calls cannot nest.
    execute(exclusive ? QStringLiteral("BEGIN EXCLUSIVE") : QStringLiteral("BEGIN IMMEDIATE"));
    try {
        work();
    } catch (...) {
        // Some errors make SQLite roll back by itself, so ROLLBACK is issued only while a
        // transaction is still open.
        if (inTransaction()) {
            try {
                execute(QStringLiteral("ROLLBACK"));
            } catch (const DatabaseError &) {
                // The original error is the one worth reporting.
            }
        }
        throw;
    }
    try {
        execute(QStringLiteral("COMMIT"));
    } catch (const DatabaseError &) {
        // A failed COMMIT, for example one that hit SQLITE_BUSY, can leave the transaction open,
        // so it is rolled back before the error is rethrown.
        if (inTransaction())
            execute(QStringLiteral("ROLLBACK"));
        throw;
    }
}

bool SqliteConnection::inTransaction() const
{
    // Autocommit is off exactly while a transaction is open.
    return m_db && sqlite3_get_autocommit(m_db) == 0;
}

int SqliteConnection::changes() const
{
    return m_db ? sqlite3_changes(m_db) : 0;
}

qint64 SqliteConnection::totalChanges() const
{
    return m_db ? sqlite3_total_changes64(m_db) : 0;
}

qint64 SqliteConnection::lastInsertRowId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

int SqliteConnection::likePatternLengthLimit() const
{
    // Passing -1 reads the current limit without changing it.
    return m_db ? sqlite3_limit(m_db, SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1) : 0;
}

void SqliteConnection::backupInto(SqliteConnection &destination)
{
    if (!m_db || !destination.m_db)
        throw DatabaseError(QStringLiteral("database is closed"), SQLITE_MISUSE);
    sqlite3_backup *backup = sqlite3_backup_init(destination.m_db, "main", m_db, "main");
    if (!backup)
        destination.fail(QStringLiteral("backup"));
    // A step of -1 copies every page in one call; finish runs even after a failed step, to release
    // the backup object.
    const int stepped = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    // Backup errors are recorded on the destination handle, so that is the handle whose message is
    // reported.
    if (stepped != SQLITE_DONE || finished != SQLITE_OK)
        destination.fail(QStringLiteral("backup"));
}
