#pragma once

#include <QString>

#include <exception>
#include <utility>

// Writes one line to standard output: the program's debug log, seen only where there is a console.
void debugLog(const QString &line);

// Runs `work`. When it throws, the error is written to the debug log after `failureText` (which ends in ": ")
// and the answer is false, so the caller stops where it is; otherwise true.
template<class Work> bool runOrLogFailure(const QString &failureText, Work &&work)
{
    try {
        std::forward<Work>(work)();
        return true;
    } catch (const std::exception &error) {
        debugLog(failureText + QString::fromUtf8(error.what()));
        return false;
    }
}
