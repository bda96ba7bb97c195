#include "database_restore.h"

#include "backup_copy.h"
#include "database_helper.h"
#include "engine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <optional>
#include <stdexcept>

namespace {

// The private folder of one restore, in the temporary folder: QTemporaryDir fills in the X's.
const QString kPrivateFolderPrefix = QStringLiteral("ribolta_restore_");

void removeIfPresent(const QString &path)
{
    QFile file(path);
    if (file.exists() && !file.remove())
        throw std::runtime_error((QStringLiteral("impossibile eliminare ") + path + QStringLiteral(" (")
            + file.errorString() + QLatin1Char(')'))
                                     .toStdString());
}

// A backup with a "-wal" beside it: the file alone lacks the changes that live only in the log. Both are copied
// into a folder of the program's own (readable by the user alone) and the copy takes the log in, leaving the
// backup and its folder as they were. The copy is the file to check and restore; it goes with the folder.
class PrivateBackupCopy
{
public:
    explicit PrivateBackupCopy(const QString &backupPath)
    {
        if (!m_folder.isValid())
            throw std::runtime_error(
                ("impossibile creare una cartella temporanea (" + m_folder.errorString() + ")").toStdString());
        m_path = m_folder.filePath(QStringLiteral("backup.db"));
        copyFile(backupPath, m_path);
        copyFile(backupPath + QStringLiteral("-wal"), m_path + QStringLiteral("-wal"));
        DatabaseHelper::absorbWriteAheadLog(m_path);
    }
    QString path() const { return m_path; }

private:
    QTemporaryDir m_folder {QDir::temp().filePath(kPrivateFolderPrefix + QStringLiteral("XXXXXX"))};
    QString m_path;
};

} // namespace

void DatabaseRestore::replaceDatabaseWith(const QString &backupPath, BackupSource source)
{
    DatabaseHelper &helper = DatabaseHelper::instance();
    const QString databasePath = helper.database().path();
    // The open database holds every committed change in its own file before anything is copied: the picked file
    // may be the database itself, and the old file may have to be opened again after a failure.
    helper.checkpointDatabase();

    std::optional<PrivateBackupCopy> withLog;
    if (source == BackupSource::PickedFile && QFile::exists(backupPath + QStringLiteral("-wal")))
        withLog.emplace(backupPath);
    const QString restored = withLog ? withLog->path() : backupPath;
    DatabaseHelper::checkRestorableDatabase(restored);
    // The copy goes to a temporary file beside the database; the database file itself changes only by the rename.
    QSaveFile copy(databasePath);
    startCopy(restored, copy);
    helper.close();
    try {
        removeIfPresent(databasePath + QStringLiteral("-wal"));
        removeIfPresent(databasePath + QStringLiteral("-shm"));
        commitCopy(copy);
    } catch (const std::exception &error) {
        try {
            helper.database();
        } catch (const std::exception &reopen) {
            throw std::runtime_error(std::string(error.what()) + "; il database non si riapre (" + reopen.what() + ")");
        }
        throw;
    }
}

void DatabaseRestore::removeLeftoverCopies()
{
    const QDir temporary = QDir::temp();
    const QStringList leftovers = temporary.entryList(
        {kPrivateFolderPrefix + QStringLiteral("??????")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : leftovers)
        QDir(temporary.filePath(name)).removeRecursively();
}

void DatabaseRestore::endProgram()
{
    Engine::requestExit(0);
}
