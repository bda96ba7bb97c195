/*
 * Turns a picked picture into a logo file in the data folder and back again. copyPicked builds the
 * name from the given time and the picked file's extension, checks it with isLogoFileName and then
 * copies. fileNameOf recovers a logo name from a stored path. deleteLogo removes only files whose
 * name passes the same check. Every file is placed through fullPath.
 */
#include "shop_logo.h"

#include "database_helper.h"
#include "debug_log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <stdexcept>

bool ShopLogo::isLogoFileName(const QString &name)
{
    // Built once and anchored at both ends, so "shop_logo_1.png.bak" or "old_shop_logo_1.png" fail
    // while "shop_logo_1700000000000.PNG" matches.
    static const QRegularExpression pattern(QStringLiteral("^shop_logo_[0-9]+\\.(?i:jpg|jpeg|png)$"));
    return pattern.match(name).hasMatch();
}

QString ShopLogo::fileNameOf(const QString &logoPath)
{
    // A stored full path (either separator) still names its file in the data folder.
    const QString name = logoPath.section(QRegularExpression(QStringLiteral("[/\\\\]")), -1);
    // Example: "C:\data\shop_logo_5.jpg" gives "shop_logo_5.jpg"; "notes.txt" or an empty path
    // gives an empty string.
    return isLogoFileName(name) ? name : QString();
}

QString ShopLogo::fullPath(const QString &fileName)
{
    return QDir(DatabaseHelper::dataFolder()).filePath(fileName);
}

QString ShopLogo::copyPicked(const QString &pickedPath, qint64 msSinceEpoch)
{
    // A picked file with no suffix gives just ".", and a negative time gives a "-"; either way the
    // name fails the check below.
    const QString extension = QStringLiteral(".") + QFileInfo(pickedPath).suffix();
    const QString name = QStringLiteral("shop_logo_") + QString::number(msSinceEpoch) + extension;
    // Checked before copying, so an unsupported picture never reaches the data folder.
    if (!isLogoFileName(name))
        throw std::runtime_error("formato non supportato, scegli un'immagine jpg, jpeg o png");
    const QString target = fullPath(name);
    QFile picked(pickedPath);
    if (!picked.copy(target)) {
        // QFile::copy does not overwrite, so a name already taken for that millisecond also ends
        // here.
        QFile::remove(target);
        throw std::runtime_error((picked.errorString()).toStdString());
    }
    return name;
}

bool ShopLogo::deleteLogo(const QString &fileName)
{
    if (!isLogoFileName(fileName))
        return false;
    QFile file(fullPath(fileName));
    // A missing file counts as gone, so deleting the same name twice returns true both times.
    if (!file.exists() || file.remove())
        return true;
    debugLog(QStringLiteral("Errore nell'eliminazione del logo: ") + file.errorString());
    return false;
}
