/*
 * Names, checks and writes the local export of the database file. exportTarget settles the final
 * name and refuses any name that would hit the live database or its side files. exportDatabaseTo
 * checkpoints the database and copies its main file through a QSaveFile.
 */
#include "local_backup.h"

#include "backup_copy.h"
#include "database_helper.h"

#include <QSaveFile>

#include <stdexcept>

QString LocalBackup::defaultExportName(const QDateTime &now)
{
    return QStringLiteral("backup_") + now.toString(QStringLiteral("yyyy-MM-dd_HH-mm")) + QStringLiteral(".db");
}

bool LocalBackup::isBackupFileName(const QString &path)
{
    return path.endsWith(QLatin1String(".db"));
}

QString LocalBackup::exportTarget(const QString &chosenPath, const QString &databasePath)
{
    // The test is case-sensitive: "archivio" becomes "archivio.db", and "copia.DB" becomes
    // "copia.DB.db".
    const QString target = isBackupFileName(chosenPath) ? chosenPath : chosenPath + QStringLiteral(".db");
    for (const QString &own :
        {databasePath, databasePath + QStringLiteral("-wal"), databasePath + QStringLiteral("-shm")}) {
        if (isSameFile(target, own))
            throw std::runtime_error(
                "la copia non può sostituire il database in uso: scegli un altro nome o un'altra cartella");
    }
    return target;
}

void LocalBackup::exportDatabaseTo(const QString &target)
{
    DatabaseHelper &helper = DatabaseHelper::instance();
    // Only the main file is copied, not "-wal", so the checkpoint comes first and brings the main
    // file up to date.
    helper.checkpointDatabase();
    const QString source = helper.database().path();
    QSaveFile copy(target);
    startCopy(source, copy);
    commitCopy(copy);
}
