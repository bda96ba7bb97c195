#include "logo_image.h"

#include <QFile>
#include <QImageReader>

#include <stdexcept>

namespace {

// Whether Qt refuses to decode a picture of this size and format whole (its allocation limit, in megabytes).
bool exceedsAllocationLimit(const QSize &size, QImage::Format format)
{
    const int limit = QImageReader::allocationLimit();
    if (limit <= 0 || size.isEmpty())
        return false;
    const int bitsPerPixel = format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
    const qint64 bytes = qint64(size.width()) * size.height() * bitsPerPixel / 8;
    return bytes > qint64(limit) * 1024 * 1024;
}

} // namespace

QImage LogoImage::read(QIODevice *device, const QSize &bound)
{
    QImageReader reader(device);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    const QImage::Format format = reader.imageFormat();
    if (stored.isValid()) {
        // The scaled size applies to the picture as stored, before it is turned upright.
        QSize box = bound;
        if (reader.transformation() & QImageIOHandler::TransformationRotate90)
            box.transpose();
        if (stored.width() > box.width() || stored.height() > box.height())
            reader.setScaledSize(stored.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    }
    const QImage image = reader.read();
    if (!image.isNull())
        return image;
    // Some pictures are decoded whole even when asked for scaled (an interlaced PNG, say). One whose whole size is
    // beyond Qt's limit most likely failed for that, but Qt does not tell it from damaged data.
    if (stored.isValid() && exceedsAllocationLimit(stored, format))
        throw std::runtime_error(QStringLiteral("l'immagine non si può leggere (%1 × %2 pixel): è troppo grande o "
                                                "danneggiata")
                                     .arg(stored.width())
                                     .arg(stored.height())
                                     .toStdString());
    throw std::runtime_error("il file non è un'immagine valida o è danneggiato");
}

QImage LogoImage::read(const QString &path, const QSize &bound)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            (QStringLiteral("impossibile aprire ") + path + QStringLiteral(": ") + file.errorString()).toStdString());
    return read(&file, bound);
}
