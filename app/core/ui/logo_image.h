#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class QIODevice;

// The one reader of the shop's logo (and of the picture that stands in for it): every place that shows the logo
// reads it here at the size it draws it at. A photo from a camera is far larger than any of them, and decoded
// whole it can be larger than the memory Qt lets one picture take; read scaled, a JPEG is decoded at a fraction
// of its size and never needs that memory.
namespace LogoImage {

// The picture fitted into `bound` pixels (aspect ratio kept; one already smaller keeps its size), upright as its
// orientation tag says. Throws std::runtime_error with the reason in Italian when it cannot be read: not a
// picture, damaged, or too large to be decoded at all.
QImage read(QIODevice *device, const QSize &bound);
QImage read(const QString &path, const QSize &bound);

} // namespace LogoImage
