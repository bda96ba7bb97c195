#pragma once

#include <QString>

class QSaveFile;

// Writes the whole of the source file into the save file (a temporary file beside its target): the target keeps
// its old content until commitCopy renames the copy over it, and a save file dropped without commitCopy leaves
// nothing behind. Both throw std::runtime_error with the reason in Italian.
void startCopy(const QString &source, QSaveFile &target);
void commitCopy(QSaveFile &target);

// Copies the source into a new file at the target path (a file of the program's own, such as a private copy).
// Throws std::runtime_error with the reason in Italian, the system's cause included (for a full disk: "No space
// left on device"); a target that already exists is refused.
void copyFile(const QString &source, const QString &target);

// True when both paths name the same file (the folder compared as the system resolves it; names without letter
// case on Windows), whether or not the second one exists.
bool isSameFile(const QString &path, const QString &other);
