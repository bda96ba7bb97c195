#include "card_parts.h"

#include "app_text.h"
#include "icons.h"

#include <QLabel>

namespace CardParts {

QLabel *iconBadge(const QString &iconName, const QColor &color, const QColor &background, QWidget *parent)
{
    auto *badge = Icons::label(iconName, color, 26, parent);
    badge->setFixedSize(44, 44);
    badge->setAlignment(Qt::AlignCenter);
    badge->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: 8px; }").arg(background.name()));
    return badge;
}

AppText *cardText(const QString &text, int size, int weight, const QColor &color, QWidget *parent, int maxLines)
{
    AppText::Style style;
    style.fontSize = size;
    style.fontWeight = weight;
    style.color = color;
    if (maxLines > 0) {
        style.overflow = AppText::Overflow::Ellipsis;
        style.maxLines = maxLines;
    }
    auto *view = new AppText(text, style, parent);
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    return view;
}

} // namespace CardParts
