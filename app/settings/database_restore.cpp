#include "database_restore.h"

#include "backup_copy.h"
#include "database_helper.h"
#include "engine.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <stdexcept>

namespace {

void removeIfPresent(const QString &path)
{
    QFile file(path);
    if (file.exists() && !file.remove())
        throw std::runtime_error((QStringLiteral("impossibile eliminare ") + path + QStringLiteral(" (")
            + file.errorString() + QLatin1Char(')'))
                                     .toStdString());
}

} // namespace

void DatabaseRestore::replaceDatabaseWith(const QString &backupPath)
{
    DatabaseHelper &helper = DatabaseHelper::instance();
    const QString databasePath = helper.database().path();

    DatabaseHelper::checkRestorableDatabase(backupPath);
    // The copy goes to a temporary file beside the database; the database file itself changes only by the rename.
    QSaveFile copy(databasePath);
    startCopy(backupPath, copy);
    // The old file holds every committed change before it is closed, in case it has to be opened again.
    helper.checkpointDatabase();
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

void DatabaseRestore::endProgram()
{
    Engine::requestExit(0);
}
