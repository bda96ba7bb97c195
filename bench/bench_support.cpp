#include "bench_support.h"

#include "database_helper.h"
#include "large_database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

QuietStdout::QuietStdout()
{
    std::fflush(stdout);
    m_saved = dup(STDOUT_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    ::close(null);
}

QuietStdout::~QuietStdout()
{
    std::fflush(stdout);
    dup2(m_saved, STDOUT_FILENO);
    ::close(m_saved);
}

QString takeOption(int &argc, char **argv, const char *name, bool *present)
{
    QString value;
    const size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], name, length) != 0 || (argv[i][length] != '=' && argv[i][length] != '\0'))
            continue;
        if (argv[i][length] == '=')
            value = QString::fromLocal8Bit(argv[i] + length + 1);
        if (present)
            *present = true;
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
    if (!QFile::exists(QDir(chosen).filePath(DatabaseHelper::databaseFileName()))) {
        std::fprintf(stderr, "%s: writing the large database into %s\n", program, qPrintable(chosen));
        QuietStdout quiet;
        writeLargeDatabase(chosen);
    }
    return chosen;
}
