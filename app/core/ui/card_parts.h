#pragma once

#include <QColor>
#include <QString>

class AppText;
class QHBoxLayout;
class QLabel;
class QToolButton;
class QWidget;

// Pieces the cards of the list pages share.
namespace CardParts {

// The round avatar of a card (44 pixels, light blue grey) with the icon `iconName` (`iconSize`, dark blue grey)
// in its centre; taps go through it to the card.
QWidget *roundAvatar(const QString &iconName, int iconSize, QWidget *parent);
// The same with its own colours and side.
QWidget *roundAvatar(const QString &iconName, int iconSize, const QColor &iconColor, const QColor &background, int side,
    QWidget *parent);

// The leading icon of a card on a small tinted square (44 pixels, corner radius 8).
QLabel *iconBadge(const QString &iconName, const QColor &color, const QColor &background, QWidget *parent);
// A small bold text (11 pixels) in `color` on a rounded tag tinted with it (a tenth of the colour, a border at half),
// as a card shows a status. Painted by the label itself, which costs far less than a style sheet per card.
QLabel *textBadge(const QString &text, const QColor &color, QWidget *parent);
// A text of a card that lets taps through to the card: `size`, `weight` (QFont::Weight), `color` (invalid: the
// inherited one); with `maxLines` the text is cut with an ellipsis after that many lines.
AppText *cardText(const QString &text, int size, int weight, const QColor &color, QWidget *parent, int maxLines = 0);

// The two buttons that end a card's row, added to `row`: a pencil that edits (named `editName`) and an arrow that
// opens what the card stands for (named `openName`); `edit` and `open` receive them.
void addEditAndOpenButtons(QHBoxLayout *row, const QString &editName, const QString &openName, QToolButton **edit,
    QToolButton **open, QWidget *parent);

} // namespace CardParts
