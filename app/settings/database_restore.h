#pragma once

#include <QString>

// Puts a backup in the place of the shop's database: checked first, and whole or not at all. The local import
// and the cloud-drive restore both go through it, then end the program so that the next start opens the file.
namespace DatabaseRestore {

// 1. Opens the backup read-only and checks it (an SQLite database that passes the quick check and holds the
//    settings table); 2. writes its copy beside the database file, not yet in place; 3. checkpoints and closes
//    the connection; 4. deletes the database's "-wal" and "-shm" files, so that no write-ahead log of the old
//    database is applied to the new one; 5. renames the copy over the database file.
// Throws std::runtime_error with the reason in Italian. Up to step 3 nothing has changed; when a later step fails
// the old database is opened again before the error is thrown, so the program goes on with it.
void replaceDatabaseWith(const QString &backupPath);

// Ends the program with exit code 0 (a restored database is in place).
void endProgram();

} // namespace DatabaseRestore
