#pragma once

#include <QString>

// Puts a backup in the place of the shop's database: checked first, and whole or not at all. The local import
// and the cloud-drive restore both go through it, then end the program so that the next start opens the file.
namespace DatabaseRestore {

// Where the backup comes from. A file that the user picked may have its write-ahead log beside it, which holds
// part of its data; a download is the file alone, and whatever lies beside it in the temporary folder is no part
// of it.
enum class BackupSource { PickedFile, Download };

// 1. Checkpoints the open database, so that its file holds every committed change (the backup may be that very
//    file); 2. for a picked file with a "-wal" beside it, copies both into a private folder and writes the log
//    into the copy, which is then the file restored (the backup and its folder stay as they are); 3. checks the
//    file: an SQLite database that passes the quick check and holds every table and column of its schema version,
//    not a newer version than the program's; 4. writes its copy beside the database file, not yet in place;
//    5. closes the connection; 6. deletes the database's "-wal" and "-shm" files, so that no write-ahead log of
//    the old database is applied to the new one; 7. renames the copy over the database file.
// Throws std::runtime_error with the reason in Italian. Up to step 5 nothing has changed; when a later step fails
// the old database is opened again before the error is thrown, so the program goes on with it.
void replaceDatabaseWith(const QString &backupPath, BackupSource source = BackupSource::PickedFile);

// Deletes the private folders that a restore killed midway left in the temporary folder (each may hold a whole
// copy of a shop's data).
void removeLeftoverCopies();

// Ends the program with exit code 0 (a restored database is in place).
void endProgram();

} // namespace DatabaseRestore
