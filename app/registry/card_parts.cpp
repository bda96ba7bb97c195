/*
 * Makes the two widgets the register cards share: a tinted icon badge, and a text that passes
 * mouse events through so taps reach the card beneath.
 */
#include "card_parts.h"

#include "app_text.h"
#include "icons.h"

#include <QLabel>

namespace CardParts {

QLabel *iconBadge(const QString &iconName, const QColor &color, const QColor &background, QWidget *parent)
{
    // Rebuilding the colour from rgb() drops the background's alpha, so the square is drawn
    // opaque.
    return Icons::badge(iconName, color, 26, QColor(background.rgb()), 44, 8, parent);
}

AppText *cardText(const QString &text, int size, int weight, const QColor &color, QWidget *parent, int maxLines)
{
    AppText::Style style;
    style.fontSize = size;
    style.fontWeight = weight;
    style.color = color;
    // A maxLines of 0 or less leaves overflow and the line limit at the style's defaults.
    if (maxLines > 0) {
        style.overflow = AppText::Overflow::Ellipsis;
        style.maxLines = maxLines;
    }
    auto *view = new AppText(text, style, parent);
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    return view;
}

} // namespace CardParts
