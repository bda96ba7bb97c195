#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>
#include <QtEndian>

// Pictures as large as a camera's photos, made in a moment and in little memory, for the tests of the logo.
namespace LargePictures {

namespace detail {

inline QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Where the segment with the marker starts in a JPEG file (its 0xFF byte), or -1.
inline qsizetype jpegSegment(const QByteArray &jpeg, uchar marker)
{
    qsizetype at = 2;
    while (at + 4 <= jpeg.size() && uchar(jpeg[at]) == 0xFF) {
        if (uchar(jpeg[at + 1]) == marker)
            return at;
        at += 2 + qFromBigEndian<quint16>(jpeg.constData() + at + 2);
    }
    return -1;
}

inline quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= uchar(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

} // namespace detail

// A valid JPEG of one colour at the given size (each side a multiple of 16): Qt encodes one block of 16 × 16
// pixels, and the file repeats it with a restart marker after each, so every block decodes alike.
inline QByteArray uniformJpeg(const QSize &size, const QColor &color)
{
    QImage block(16, 16, QImage::Format_RGB32);
    block.fill(color);
    const QByteArray one = detail::encoded(block, "JPEG");
    const qsizetype frame = detail::jpegSegment(one, 0xC0);
    const qsizetype scan = detail::jpegSegment(one, 0xDA);
    if (frame < 0 || scan < 0 || size.width() % 16 != 0 || size.height() % 16 != 0)
        return {};
    const qsizetype data = scan + 2 + qFromBigEndian<quint16>(one.constData() + scan + 2);
    const QByteArray blockData = one.mid(data, one.size() - 2 - data); // up to the end-of-image marker

    QByteArray header = one.left(scan);
    qToBigEndian<quint16>(quint16(size.height()), header.data() + frame + 5);
    qToBigEndian<quint16>(quint16(size.width()), header.data() + frame + 7);
    header += QByteArray::fromHex("ffdd00040001"); // a restart after every block
    QByteArray jpeg = header + one.mid(scan, data - scan);
    const qint64 blocks = qint64(size.width() / 16) * (size.height() / 16);
    jpeg.reserve(jpeg.size() + blocks * (blockData.size() + 2) + 2);
    for (qint64 i = 0; i < blocks; ++i) {
        if (i > 0) {
            jpeg += char(0xFF);
            jpeg += char(0xD0 + (i - 1) % 8);
        }
        jpeg += blockData;
    }
    jpeg += QByteArray::fromHex("ffd9");
    return jpeg;
}

// An interlaced PNG whose header says it has the given size, over the pixels of a small one. A reader decodes an
// interlaced picture whole even when asked for it scaled, so at a camera's size it needs more memory than Qt lets
// one picture take, and the header alone shows it.
inline QByteArray interlacedPngDeclaring(const QSize &size)
{
    QImage small(8, 8, QImage::Format_RGB32);
    small.fill(Qt::blue);
    QByteArray png = detail::encoded(small, "PNG");
    // The signature (8 bytes), then IHDR: length, type, width, height, depth, colour type, compression, filter,
    // interlace, and its checksum over type and data.
    qToBigEndian<quint32>(quint32(size.width()), png.data() + 16);
    qToBigEndian<quint32>(quint32(size.height()), png.data() + 20);
    png[28] = 1; // Adam7
    qToBigEndian<quint32>(detail::crc32(png.mid(12, 4 + 13)), png.data() + 29);
    return png;
}

} // namespace LargePictures
