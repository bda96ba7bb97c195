#pragma once

// What the benchmark programs share: a quiet standard output, their own command-line options and the large
// database they run on, opened through the program's layer and through the SQLite C API beside it.

#include <QString>

#include <string>

class DatabaseHelper;
struct sqlite3;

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

// Hands the remaining arguments to Google Benchmark; a program that shows widgets (`offscreen`) gets the offscreen
// platform unless one is chosen. False when an argument is unknown (Google Benchmark has said which).
bool initBenchmarks(int &argc, char **argv, bool offscreen);

// The folder of the large database: `folder` when given, else the one named by RIBOLTA_BENCH_DB, else "large-db"
// next to the program; the database is written there first when it is missing (`program` names the writer in the
// message). Needs the asset root set (for the seed lists).
QString largeDatabaseFolder(const QString &folder, const char *program);

// The large database of a benchmark program: the program's own connection (through DatabaseHelper) and a second,
// read-only one through the SQLite C API for the raw statements, the floor.
struct BenchDatabase
{
    QString folder;
    QString path; // "ribolta.db" in the folder
    sqlite3 *raw = nullptr;
};

// Sets the asset root to the source tree, picks the folder as largeDatabaseFolder does, opens it through
// DatabaseHelper (with the log quiet, so that the open and its indexes are done before any measure) and opens the
// second connection; `programCache` gives that one the page cache the program sets on its own connection.
// `program` names the program in its messages (see die()). Ends the program when the file cannot be opened.
BenchDatabase openBenchDatabase(const QString &folder, const char *program, bool programCache = true);

// Runs the benchmarks registered (and chosen by the flags), then closes both connections.
void runBenchmarks(BenchDatabase &database);

// Ends the program with "<program>: <message>" on standard error.
[[noreturn]] void die(const std::string &message);

// The program's database layer.
DatabaseHelper &helper();
