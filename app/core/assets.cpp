/*
 * Builds asset paths from one root folder and reads asset files whole. The root is the "data"
 * folder beside the executable unless setRoot has stored another folder.
 */
#include "assets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <stdexcept>

namespace {
QString &overrideRoot()
{
    // An empty folder means no override, so setRoot with an empty string brings back the default.
    static QString folder;
    return folder;
}
} // namespace

QString Assets::root()
{
    if (!overrideRoot().isEmpty())
        return overrideRoot();
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data"));
}

void Assets::setRoot(const QString &folder)
{
    overrideRoot() = folder;
}

QString Assets::path(const QString &relativePath)
{
    return QDir(root()).filePath(relativePath);
}

QByteArray Assets::read(const QString &relativePath)
{
    QFile file(path(relativePath));
    // The exception text names the relative path and the file error reported by Qt.
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("Unable to load asset: \"%1\" (%2)").arg(relativePath, file.errorString()).toStdString());
    return file.readAll();
}
