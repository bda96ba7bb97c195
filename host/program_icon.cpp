#include "program_icon.h"

#include <QDir>
#include <QImageReader>
#include <QPixmap>

QIcon programIcon(const QString &folder)
{
    QIcon icon;
    const QDir iconFolder(folder);
    for (int size : {16, 24, 32, 48, 64, 128}) {
        QImageReader reader(iconFolder.filePath(QStringLiteral("app_icon_%1.png").arg(size)), "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}
