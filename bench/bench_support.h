#pragma once

// What the benchmark programs share: a quiet standard output, their own command-line options and the large
// database they run on.

#include <QString>

// Sends standard output (where the program's debug log goes) to /dev/null while it lives, so that the log lines
// do not mix with the report.
class QuietStdout
{
public:
    QuietStdout();
    ~QuietStdout();
    QuietStdout(const QuietStdout &) = delete;
    QuietStdout &operator=(const QuietStdout &) = delete;

private:
    int m_saved = -1;
};

// Takes "--name" or "--name=value" out of the arguments (so that Google Benchmark does not see it) and gives the
// value; `present` tells whether it was there.
QString takeOption(int &argc, char **argv, const char *name, bool *present = nullptr);

// The folder of the large database: `folder` when given, else the one named by RIBOLTA_BENCH_DB, else "large-db"
// next to the program; the database is written there first when it is missing (`program` names the writer in the
// message). Needs the asset root set (for the seed lists).
QString largeDatabaseFolder(const QString &folder, const char *program);
