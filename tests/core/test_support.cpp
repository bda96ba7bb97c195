#include "test_support.h"

#include "assets.h"
#include "password_hash.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

TestDatabase::TestDatabase()
{
    initTestEnvironment();
    DatabaseHelper::instance().close();
    DatabaseHelper::setDataFolderOverride(m_dir.path());
}

TestDatabase::~TestDatabase()
{
    DatabaseHelper::instance().close();
    DatabaseHelper::setDataFolderOverride(QString());
}

QString TestDatabase::filePath() const
{
    return QDir(m_dir.path()).filePath(DatabaseHelper::databaseFileName());
}

void TestDatabase::reopen()
{
    DatabaseHelper::instance().close();
}

void initTestEnvironment()
{
    Assets::setRoot(QStringLiteral(RIBOLTA_SOURCE_DIR));
    // Every new database hashes the administrator's password; the full work factor is exercised by its own test.
    setPasswordHashIterations(1000);
}

DebugLogCapture::DebugLogCapture()
{
    m_path = QDir(m_dir.path()).filePath(QStringLiteral("stdout.txt"));
    std::fflush(stdout);
    m_savedStdout = dup(STDOUT_FILENO);
    const int fd = ::open(m_path.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, STDOUT_FILENO);
    ::close(fd);
}

DebugLogCapture::~DebugLogCapture()
{
    const QString captured = text();
    dup2(m_savedStdout, STDOUT_FILENO);
    ::close(m_savedStdout);
    // What went to standard output meanwhile (a failing check's report among it) is shown after all.
    const QByteArray bytes = captured.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

QString DebugLogCapture::text()
{
    std::fflush(stdout);
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}
