#pragma once

#include <QString>

// Writes one line to standard output: the program's debug log, seen only where there is a console.
void debugLog(const QString &line);
