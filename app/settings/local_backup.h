#pragma once

#include <QDateTime>
#include <QString>

// The file work of the local export and import of the database.
namespace LocalBackup {

// "backup_" + the date "yyyy-MM-dd" + "_" + hours "-" minutes + ".db": no character that Windows forbids in a name.
QString defaultExportName(const QDateTime &now);

// A file the import takes: its path ends with ".db", in small letters.
bool isBackupFileName(const QString &path);

// The file an export writes for the path chosen in the save dialog: ".db" is added when the name lacks it. Throws
// std::runtime_error (reason in Italian) when that is the database file or one of its "-wal" and "-shm" files.
QString exportTarget(const QString &chosenPath, const QString &databasePath);

// Checkpoints the open database and writes a copy of its file to the target: into a temporary file beside it,
// then renamed over it, so that a failed copy leaves whatever the target held. The connection stays open.
// Throws on any failure, the database unaffected.
void exportDatabaseTo(const QString &target);

} // namespace LocalBackup
