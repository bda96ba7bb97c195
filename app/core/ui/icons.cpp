/*
 * Turns SVG icons from the resource tree into tinted pixmaps, icons and labels. A name resolves to
 * a resource path through splitName and pathOf; renderTinted draws the file and floods its shape
 * with one colour, and cachedPixmap keeps each result in QPixmapCache, keyed by path, colour,
 * pixel size and ratio. TintedSvgIconEngine renders through the same cache at paint time, so a
 * QIcon follows the painter's device ratio and fades itself in the disabled mode. The remaining
 * helpers build labels and tool buttons from these pieces.
 */
#include "icons.h"

#include "assets.h"

#include <QFile>
#include <QGuiApplication>
#include <QIconEngine>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmapCache>
#include <QSet>
#include <QSvgRenderer>
#include <QToolButton>

namespace {

struct IconRef
{
    QString name;
    QString style;
};

// A style written before the first slash wins over `style`: "outlined/home" gives name "home" and
// style "outlined". A slash at position 0 is no split, so "/x" stays whole; without a prefix an
// empty style becomes "filled".
IconRef splitName(const QString &name, const QString &style)
{
    const qsizetype slash = name.indexOf(QLatin1Char('/'));
    if (slash > 0)
        return {name.mid(slash + 1), name.left(slash)};
    return {name, style.isEmpty() ? QStringLiteral("filled") : style};
}

QString pathOf(const IconRef &ref)
{
    // Example: name "home" with style "filled" gives ":/icons/filled/home.svg".
    return QStringLiteral(":/icons/%1/%2.svg").arg(ref.style, ref.name);
}

// Draws the SVG into a square of `pixels` device pixels and paints the colour through its shape.
QImage renderTinted(const QString &path, const QColor &color, int pixels)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    // The transparent fill leaves everything outside the drawn shape clear, which the tint step
    // below relies on.
    image.fill(Qt::transparent);
    if (!QFile::exists(path)) {
        // A missing file gives a fully transparent square; the set of paths already reported makes
        // the warning appear once per path, not at every paint.
        static QSet<QString> reported;
        if (!reported.contains(path)) {
            reported.insert(path);
            qWarning("Icons: no icon at %s", qPrintable(path));
        }
        return image;
    }
    QSvgRenderer renderer(path);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    renderer.render(&painter, QRectF(0, 0, pixels, pixels));
    // SourceIn keeps the drawn alpha and replaces every colour with `color`, so a many-coloured
    // SVG comes out as one flat tint.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    painter.end();
    return image;
}

// The ratio is part of the key and set before the pixmap is cached, so that callers never detach a copy.
QPixmap cachedPixmap(const QString &path, const QColor &color, int pixels, qreal ratio)
{
    // The colour goes into the key with its alpha, so a faded disabled tint is cached apart from
    // the full one.
    const QString key
        = QStringLiteral("ribolta-icon|%1|%2|%3|%4").arg(path).arg(color.rgba(), 8, 16).arg(pixels).arg(ratio);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = QPixmap::fromImage(renderTinted(path, color, pixels));
    pixmap.setDevicePixelRatio(ratio);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QColor disabledColor(const QColor &color)
{
    QColor c = color;
    // 0.38 of the existing alpha: an opaque colour ends at about 97 of 255.
    c.setAlphaF(color.alphaF() * 0.38);
    return c;
}

class TintedSvgIconEngine : public QIconEngine
{
public:
    TintedSvgIconEngine(const QString &path, const QColor &color, int size)
        : m_path(path)
        , m_color(color)
        , m_size(size)
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        // The ratio comes from the painter's device so that a dense screen gets a pixmap in real
        // device pixels; with no device 1.0 is used.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const int side = qMin(rect.width(), rect.height());
        if (side <= 0)
            return;
        // Example: a 24×20 rect at ratio 2 gives side 20 and a 40-pixel render, drawn into a 20×20
        // square 2 in from the left.
        const QPixmap pm = cachedPixmap(m_path, colorFor(mode), qRound(side * ratio), ratio);
        const QRect target(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2, side, side);
        painter->drawPixmap(target, pm);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        const int side = qMin(size.width(), size.height());
        if (side <= 0)
            return {};
        // The ratio is fixed at 1 here, so the requested side is taken as device pixels.
        return cachedPixmap(m_path, colorFor(mode), side, 1.0);
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = qMin(size.width(), size.height());
        return QSize(side, side);
    }

    // Only the size given at creation is reported, though paint and pixmap render whatever size is
    // asked for.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {QSize(m_size, m_size)}; }
    QString key() const override { return QStringLiteral("RiboltaTintedSvg"); }
    QIconEngine *clone() const override { return new TintedSvgIconEngine(m_path, m_color, m_size); }
    // The icon counts as null while its file is missing.
    bool isNull() override { return !QFile::exists(m_path); }

private:
    QColor colorFor(QIcon::Mode mode) const { return mode == QIcon::Disabled ? disabledColor(m_color) : m_color; }

    QString m_path;
    QColor m_color;
    int m_size;
};

// A label painted on a rounded rectangle of its own colour, with a 1-pixel border inside its edge when it has one.
class BadgeLabel : public QLabel
{
public:
    BadgeLabel(const QColor &background, int radius, const QColor &border, QWidget *parent)
        : QLabel(parent)
        , m_background(background)
        , m_border(border)
        , m_radius(radius)
    {
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        {
            // The painter lives in its own block so it has ended before QLabel::paintEvent opens
            // its own on the same widget.
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setBrush(m_background);
            // With a border the rectangle is inset half a pixel, so the 1-pixel pen lies wholly
            // inside the widget instead of half outside its edge.
            if (m_border.isValid()) {
                painter.setPen(QPen(m_border, 1));
                painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
            } else {
                painter.setPen(Qt::NoPen);
                painter.drawRoundedRect(rect(), m_radius, m_radius);
            }
        }
        // The label's own pixmap or text is painted over the rounded background.
        QLabel::paintEvent(event);
    }

private:
    QColor m_background;
    QColor m_border;
    int m_radius;
};

} // namespace

namespace Icons {

QString resourcePath(const QString &name, const QString &style)
{
    return pathOf(splitName(name, style));
}

bool exists(const QString &name, const QString &style)
{
    return QFile::exists(resourcePath(name, style));
}

QPixmap pixmap(const QString &name, const QColor &color, int size, const QString &style, qreal devicePixelRatio)
{
    if (size <= 0)
        return {};
    qreal ratio = devicePixelRatio;
    // A ratio of zero or less means the application's ratio, or 1.0 when there is no application
    // object.
    if (ratio <= 0)
        ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    // Example: size 24 at ratio 1.5 renders 36 device pixels, shown as 24 logical ones.
    return cachedPixmap(resourcePath(name, style), color, qRound(size * ratio), ratio);
}

QIcon icon(const QString &name, const QColor &color, int size, const QString &style)
{
    return QIcon(new TintedSvgIconEngine(resourcePath(name, style), color, size));
}

QLabel *label(const QString &name, const QColor &color, int size, QWidget *parent, const QString &style)
{
    auto *l = new QLabel(parent);
    l->setPixmap(pixmap(name, color, size, style));
    l->setFixedSize(size, size);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QLabel *roundedLabel(const QColor &background, int radius, const QColor &border, QWidget *parent)
{
    return new BadgeLabel(background, radius, border, parent);
}

QLabel *badge(const QString &name, const QColor &color, int iconSize, const QColor &background, int side, int radius,
    QWidget *parent)
{
    // The invalid QColor means the badge has no border.
    QLabel *l = roundedLabel(background, radius, QColor(), parent);
    l->setPixmap(pixmap(name, color, iconSize));
    l->setFixedSize(side, side);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QLabel *appIconLabel(int size, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setFixedSize(size, size);
    l->setAlignment(Qt::AlignCenter);
    l->setAccessibleName(QStringLiteral("Ribolta"));
    const QImage image(Assets::path(QStringLiteral("assets/icon/app_icon_128.png")));
    // If the image fails to load, the label stays empty but keeps its size and accessible name.
    if (!image.isNull()) {
        // The image is scaled to the label's device pixels and tagged with its ratio, so it fills
        // `size` logical pixels.
        const qreal ratio = l->devicePixelRatioF();
        const int pixels = qRound(size * ratio);
        QPixmap pixmap
            = QPixmap::fromImage(image.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        pixmap.setDevicePixelRatio(ratio);
        l->setPixmap(pixmap);
    }
    return l;
}

QToolButton *toolButton(
    const QString &name, const QColor &color, int iconSize, const QString &toolTip, int buttonSize, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    // The icon uses the tinting engine, so it is rendered at the button's own ratio and faded when
    // the button is disabled.
    button->setIcon(icon(name, color, iconSize));
    button->setIconSize(QSize(iconSize, iconSize));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    // A buttonSize of zero or less leaves the button to size itself.
    if (buttonSize > 0)
        button->setFixedSize(buttonSize, buttonSize);
    return button;
}

} // namespace Icons
