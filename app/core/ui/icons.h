#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QLabel;
class QToolButton;
class QWidget;

// The Material icons bundled with the program (assets/icons/<style>/<name>.svg, compiled into the view library),
// drawn in any colour. A name may carry its style ("outlined/add_circle_outline"), which then wins over the style
// argument. Styles: "filled" and "outlined".
namespace Icons {

// Resource path of an icon, whether or not it exists.
QString resourcePath(const QString &name, const QString &style = QStringLiteral("filled"));
bool exists(const QString &name, const QString &style = QStringLiteral("filled"));

// The icon drawn in `color` on a transparent square of `size` logical pixels. The pixmap carries the device
// pixel ratio (by default the application's), so it stays sharp on high-density screens. An unknown name gives
// a transparent square. Pixmaps are cached by name, style, colour, size and ratio.
QPixmap pixmap(const QString &name, const QColor &color, int size = 24, const QString &style = QStringLiteral("filled"),
    qreal devicePixelRatio = 0);

// An icon that renders the SVG at whatever size and ratio it is drawn at; its disabled look is the same colour
// at 38 % opacity. `size` is the size it reports as available.
QIcon icon(const QString &name, const QColor &color, int size = 24, const QString &style = QStringLiteral("filled"));

// A label showing the icon, for rows and cards that place an icon as a view.
QLabel *label(const QString &name, const QColor &color, int size = 24, QWidget *parent = nullptr,
    const QString &style = QStringLiteral("filled"));

// A label painted on `background` with its corners rounded by `radius`, and a 1-pixel `border` inside its edge when
// that colour is valid: a tinted tile or tag that needs no style sheet.
QLabel *roundedLabel(const QColor &background, int radius, const QColor &border = QColor(), QWidget *parent = nullptr);

// A label of `side` pixels square showing the icon (`iconSize`) centred on `background`, its corners rounded by
// `radius` (half the side gives a circle). Painted by the label itself: a style sheet per card costs far more.
QLabel *badge(const QString &name, const QColor &color, int iconSize, const QColor &background, int side, int radius,
    QWidget *parent = nullptr);

// A flat tool button showing the icon at `iconSize`, with a pointing-hand cursor; `toolTip` is also what screen
// readers read. With a `buttonSize` the button is that many pixels square.
QToolButton *toolButton(const QString &name, const QColor &color, int iconSize, const QString &toolTip,
    int buttonSize = 0, QWidget *parent = nullptr);

// The application icon (assets/icon/app_icon.png) as a label `size` logical pixels square, named "Ribolta" for
// screen readers; an empty square when the asset cannot be read.
QLabel *appIconLabel(int size, QWidget *parent = nullptr);

} // namespace Icons
