/*
 * Holds the setup shared by the benchmark programs. takeOption strips the program's own options
 * before initBenchmarks gives the rest to Google Benchmark. openBenchDatabase then picks the
 * database folder, writing the database there when it is missing, and opens it twice: once through
 * DatabaseHelper and once read-only through the SQLite C API. runBenchmarks closes both
 * connections, so it must come last. g_program holds the name that die() prints, and
 * openBenchDatabase sets it.
 */
#include "bench_support.h"

#include "assets.h"
#include "database_helper.h"
#include "large_database.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Name used by die() until openBenchDatabase stores the calling program's own.
const char *g_program = "ribolta_bench";

} // namespace

QuietStdout::QuietStdout()
{
    // Flushes first so that text buffered before the redirect still reaches the real standard
    // output.
    std::fflush(stdout);
    m_saved = dup(STDOUT_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    ::close(null);
}

QuietStdout::~QuietStdout()
{
    // Flushes before restoring, so log lines buffered while quiet go to /dev/null and not into the
    // report.
    std::fflush(stdout);
    dup2(m_saved, STDOUT_FILENO);
    ::close(m_saved);
}

bool initBenchmarks(int &argc, char **argv, bool offscreen)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return false;
    if (offscreen && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
}

QString takeOption(int &argc, char **argv, const char *name, bool *present)
{
    QString value;
    const size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i) {
        // Accepts the name only when '=' or the end of the argument follows it, so "--db-folder-x"
        // is not taken for "--db-folder".
        if (std::strncmp(argv[i], name, length) != 0 || (argv[i][length] != '=' && argv[i][length] != '\0'))
            continue;
        if (argv[i][length] == '=')
            value = QString::fromLocal8Bit(argv[i] + length + 1);
        if (present)
            *present = true;
        // Shifts the later arguments down over the match; only the first occurrence is removed.
        for (int k = i; k + 1 < argc; ++k)
            argv[k] = argv[k + 1];
        --argc;
        break;
    }
    return value;
}

QString largeDatabaseFolder(const QString &folder, const char *program)
{
    QString chosen = folder;
    if (chosen.isEmpty())
        chosen = qEnvironmentVariable("RIBOLTA_BENCH_DB");
    if (chosen.isEmpty())
        chosen = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("large-db"));
    chosen = QDir(chosen).absolutePath();
    // Only the main file's presence is checked; an existing file is reused as it is.
    if (!QFile::exists(QDir(chosen).filePath(DatabaseHelper::databaseFileName()))) {
        std::fprintf(stderr, "%s: writing the large database into %s\n", program, qPrintable(chosen));
        QuietStdout quiet;
        writeLargeDatabase(chosen);
    }
    return chosen;
}

BenchDatabase openBenchDatabase(const QString &folder, const char *program, bool programCache)
{
    g_program = program;
    Assets::setRoot(QStringLiteral(RIBOLTA_SOURCE_DIR));
    BenchDatabase database;
    database.folder = largeDatabaseFolder(folder, program);
    database.path = QDir(database.folder).filePath(DatabaseHelper::databaseFileName());
    DatabaseHelper::setDataFolderOverride(database.folder);
    {
        QuietStdout quiet;
        // Opening through the helper here makes the program's own open happen before any benchmark
        // is timed.
        helper().database();
    }
    if (sqlite3_open_v2(database.path.toUtf8().constData(), &database.raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        die("cannot open " + database.path.toStdString());
    if (programCache)
        sqlite3_exec(database.raw, "PRAGMA cache_size = -65536", nullptr, nullptr, nullptr);
    return database;
}

void runBenchmarks(BenchDatabase &database)
{
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The raw handle is closed only after Google Benchmark has shut down, since registered raw
    // runs use it.
    sqlite3_close_v2(database.raw);
    database.raw = nullptr;
    helper().close();
}

void die(const std::string &message)
{
    std::fprintf(stderr, "%s: %s\n", g_program, message.c_str());
    std::exit(1);
}

DatabaseHelper &helper()
{
    return DatabaseHelper::instance();
}
