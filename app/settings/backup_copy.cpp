#include "backup_copy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace {

constexpr qint64 kChunkSize = 1 << 20;

std::runtime_error failure(const QString &what, const QString &reason)
{
    return std::runtime_error((what + QStringLiteral(" (") + reason + QLatin1Char(')')).toStdString());
}

// The path as the system resolves it: the file itself when it exists, otherwise its folder with the name added.
QString resolvedPath(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? info.absoluteFilePath() : QDir(folder).filePath(info.fileName());
}

// Why a file operation failed. A short write or a failed commit can leave the device without an error of its
// own, and Qt then says "Unknown error": the system's own reason is taken instead.
QString reasonOf(const QFileDevice &file)
{
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    if (errno != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    return QStringLiteral("causa sconosciuta");
}

// Writes the whole source into the open target. A write may take only part of what it is given (a disk that
// fills up): the rest is written again, and the write that can take nothing says why.
void copyInto(const QString &source, QFileDevice &target)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        throw failure(QStringLiteral("impossibile leggere ") + source, input.errorString());
    QByteArray chunk;
    while (!(chunk = input.read(kChunkSize)).isEmpty()) {
        for (qsizetype written = 0; written < chunk.size();) {
            errno = 0;
            const qint64 step = target.write(chunk.constData() + written, chunk.size() - written);
            if (step <= 0)
                throw failure(QStringLiteral("impossibile scrivere ") + target.fileName(), reasonOf(target));
            written += step;
        }
    }
    if (input.error() != QFileDevice::NoError)
        throw failure(QStringLiteral("impossibile leggere ") + source, input.errorString());
}

} // namespace

void startCopy(const QString &source, QSaveFile &target)
{
    target.setDirectWriteFallback(false);
    // Unbuffered, so that every write reaches the system at once and a failure carries its cause.
    if (!target.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw failure(QStringLiteral("impossibile scrivere ") + target.fileName(), reasonOf(target));
    copyInto(source, target);
}

void commitCopy(QSaveFile &target)
{
    errno = 0;
    if (!target.commit())
        throw failure(QStringLiteral("impossibile scrivere ") + target.fileName(), reasonOf(target));
}

void copyFile(const QString &source, const QString &target)
{
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        throw failure(QStringLiteral("impossibile scrivere ") + target, reasonOf(file));
    copyInto(source, file);
    errno = 0;
    file.close();
    if (file.error() != QFileDevice::NoError)
        throw failure(QStringLiteral("impossibile scrivere ") + target, reasonOf(file));
}

bool isSameFile(const QString &path, const QString &other)
{
#ifdef Q_OS_WIN
    constexpr Qt::CaseSensitivity kCase = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity kCase = Qt::CaseSensitive;
#endif
    return resolvedPath(path).compare(resolvedPath(other), kCase) == 0;
}
