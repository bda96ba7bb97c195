#include "backup_copy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

} // namespace

void startCopy(const QString &source, QSaveFile &target)
{
    target.setDirectWriteFallback(false);
    if (!target.open(QIODevice::WriteOnly))
        throw failure(QStringLiteral("impossibile scrivere ") + target.fileName(), target.errorString());
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        throw failure(QStringLiteral("impossibile leggere ") + source, input.errorString());
    QByteArray chunk;
    while (!(chunk = input.read(kChunkSize)).isEmpty()) {
        if (target.write(chunk) != chunk.size())
            throw failure(QStringLiteral("impossibile scrivere ") + target.fileName(), target.errorString());
    }
    if (input.error() != QFileDevice::NoError)
        throw failure(QStringLiteral("impossibile leggere ") + source, input.errorString());
}

void commitCopy(QSaveFile &target)
{
    if (!target.commit())
        throw failure(QStringLiteral("impossibile scrivere ") + target.fileName(), target.errorString());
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
