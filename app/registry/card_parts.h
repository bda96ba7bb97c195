#pragma once

#include <QColor>
#include <QString>

class AppText;
class QLabel;
class QWidget;

// Pieces the cards of the register pages share.
namespace CardParts {

// The leading icon of a card on a small tinted square (44 pixels, corner radius 8).
QLabel *iconBadge(const QString &iconName, const QColor &color, const QColor &background, QWidget *parent);
// A text of a card that lets taps through to the card: `size`, `weight` (QFont::Weight), `color` (invalid: the
// inherited one); with `maxLines` the text is cut with an ellipsis after that many lines.
AppText *cardText(const QString &text, int size, int weight, const QColor &color, QWidget *parent, int maxLines = 0);

} // namespace CardParts
