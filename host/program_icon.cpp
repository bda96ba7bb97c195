#include "program_icon.h"

#include <QDir>
#include <QIconEngine>
#include <QImageReader>
#include <QPixmap>
#include <QThread>

#include <memory>

namespace {

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128};

QList<QImage> readImages(const QString &folder)
{
    QList<QImage> images;
    const QDir iconFolder(folder);
    for (int size : kSizes) {
        QImageReader reader(iconFolder.filePath(QStringLiteral("app_icon_%1.png").arg(size)), "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull())
            images.append(image);
    }
    return images;
}

class FileReading : public QThread
{
public:
    explicit FileReading(const QString &folder)
        : m_folder(folder)
    {
    }
    QList<QImage> images()
    {
        wait();
        return m_images;
    }

protected:
    void run() override { m_images = readImages(m_folder); }

private:
    const QString m_folder;
    QList<QImage> m_images;
};

// The icon's files are read on another thread as soon as the icon is made; its pixmaps are made from them, on the
// GUI thread, the first time something asks for the icon's sizes or pictures: most often the window that shows it
// in its title bar, once the program's first frame is drawn. The copies of an icon share what was read.
class ReadAheadIconEngine : public QIconEngine
{
public:
    explicit ReadAheadIconEngine(const QString &folder)
        : m_read(std::make_shared<Read>())
    {
        m_read->reading = std::make_unique<FileReading>(folder);
        m_read->reading->start();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return icon().isNull(); }
    QIconEngine *clone() const override { return new ReadAheadIconEngine(m_read); }
    QString key() const override { return QStringLiteral("ReadAheadIconEngine"); }

private:
    struct Read
    {
        ~Read()
        {
            if (reading)
                reading->wait();
        }
        std::unique_ptr<FileReading> reading;
        QIcon icon;
    };

    explicit ReadAheadIconEngine(std::shared_ptr<Read> read)
        : m_read(std::move(read))
    {
    }

    const QIcon &icon()
    {
        if (m_read->reading) {
            for (const QImage &image : m_read->reading->images())
                m_read->icon.addPixmap(QPixmap::fromImage(image));
            m_read->reading.reset();
        }
        return m_read->icon;
    }

    std::shared_ptr<Read> m_read;
};

} // namespace

QIcon programIcon(const QString &folder)
{
    return QIcon(new ReadAheadIconEngine(folder));
}
