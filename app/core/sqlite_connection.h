#pragma once

#include "column_map.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// An error of the database: the message of SQLite and its extended result code.
class DatabaseError : public std::runtime_error
{
public:
    DatabaseError(const QString &message, int extendedCode);
    int extendedCode() const { return m_extendedCode; }
    QString message() const { return QString::fromUtf8(what()); }
    bool isConstraintViolation() const;
    bool isForeignKeyViolation() const;
    // The file is not an SQLite database, or SQLite found it damaged.
    bool isNotADatabase() const;
    bool isCorrupt() const;

private:
    int m_extendedCode;
};

enum class ConflictRule { None, Replace, Ignore, Abort };

// One row of a statement while SqliteConnection::forEachRow steps through it: its columns read in place, without
// turning them into QVariants. Valid only during the call that receives it.
class SqliteRow
{
public:
    bool isNull(int column) const;
    bool isText(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    // The column's bytes as SQLite gives them as text (a number converted to text); empty for NULL.
    std::string_view text(int column) const;

private:
    friend class SqliteConnection;
    explicit SqliteRow(sqlite3_stmt *stmt)
        : m_stmt(stmt)
    {
    }
    sqlite3_stmt *m_stmt;
};

// Arguments of a table query: where clause with its positional arguments, order, limit and offset.
struct TableQuery
{
    QString where;
    QVariantList whereArgs;
    QString orderBy;
    std::optional<qint64> limit;
    std::optional<qint64> offset;
};

// One open SQLite database file. Statements are prepared once and kept for reuse; every value
// reaches SQLite as a bound parameter. Table and column names always come from the program itself.
class SqliteConnection
{
public:
    enum class OpenMode {
        ReadWriteCreate,
        // Read only, without locks and without reading or making any side file: for checking a file that no
        // program is writing (a backup), leaving it and its folder exactly as they are.
        ReadOnlySnapshot,
    };

    // Opens (and in the default mode creates when missing) the file; throws DatabaseError when it cannot be opened.
    explicit SqliteConnection(const QString &path, OpenMode mode = OpenMode::ReadWriteCreate);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection &) = delete;
    SqliteConnection &operator=(const SqliteConnection &) = delete;

    QString path() const { return m_path; }
    bool isOpen() const { return m_db != nullptr; }
    void close();

    // Runs a statement that gives no rows.
    void execute(const QString &sql, const QVariantList &args = {});
    Rows rawQuery(const QString &sql, const QVariantList &args = {});
    // Runs a query and hands each row to `visit` as it is stepped.
    void forEachRow(const QString &sql, const QVariantList &args, const std::function<void(const SqliteRow &)> &visit);
    // The first column of the first row, or an invalid value when there is no row.
    QVariant scalar(const QString &sql, const QVariantList &args = {});
    Rows query(const QString &table, const TableQuery &q = {});
    qint64 insert(const QString &table, const ColumnMap &values, ConflictRule conflict = ConflictRule::None);
    qint64 rawInsert(const QString &sql, const QVariantList &args = {});
    int update(const QString &table, const ColumnMap &values, const QString &where, const QVariantList &whereArgs);
    int remove(const QString &table, const QString &where, const QVariantList &whereArgs);

    int userVersion();
    void setUserVersion(int version);

    // Runs work inside one transaction: committed when it returns, rolled back when it throws.
    void transaction(const std::function<void()> &work, bool exclusive = false);
    bool inTransaction() const;

    int changes() const;
    // The rows inserted, updated or deleted through this connection since it was opened (a change rolled back
    // still counts): unchanged as long as this connection wrote nothing.
    qint64 totalChanges() const;
    qint64 lastInsertRowId() const;
    // The longest LIKE pattern, in bytes, that a statement of this connection accepts.
    int likePatternLengthLimit() const;

    // Copies the whole database into the destination through SQLite's online backup: a consistent picture of
    // every committed change, in the same file format, taken while this connection stays open.
    void backupInto(SqliteConnection &destination);

private:
    sqlite3_stmt *prepare(const QString &sql);
    void bind(sqlite3_stmt *stmt, const QVariantList &args);
    // Steps a prepared statement to its end, collecting the rows when asked.
    Rows run(const QString &sql, const QVariantList &args, bool collect);
    // Steps a prepared statement to its end; `visit`, when given, sees each row.
    void step(const QString &sql, const QVariantList &args, const std::function<void(sqlite3_stmt *)> &visit);
    [[noreturn]] void fail(const QString &context);

    sqlite3 *m_db = nullptr;
    QString m_path;
    QHash<QString, sqlite3_stmt *> m_statements;
};

QString quoteIdentifier(const QString &name);
