/*
 * Builds the small widgets used on list cards: round icon avatars painted by hand, icon and text
 * badges, text views that let clicks pass through, and a pair of edit and open tool buttons added
 * to a row. Each function creates a new widget under the given parent and returns it, and the
 * caller places it.
 */
#include "card_parts.h"

#include "app_colors.h"
#include "app_text.h"
#include "icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace {

class RoundAvatar : public QWidget
{
public:
    RoundAvatar(const QString &iconName, int iconSize, const QColor &iconColor, const QColor &background, int side,
        QWidget *parent)
        : QWidget(parent)
        , m_iconName(iconName)
        , m_iconSize(iconSize)
        , m_iconColor(iconColor)
        , m_background(background)
    {
        setFixedSize(side, side);
        // Presses fall through to the widget beneath, so tapping the avatar acts on the card.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_background);
        painter.drawEllipse(rect());
        // Centres the icon: on side 44 an icon of 24 sits at (10, 10).
        const QRect icon((width() - m_iconSize) / 2, (height() - m_iconSize) / 2, m_iconSize, m_iconSize);
        painter.drawPixmap(icon, Icons::pixmap(m_iconName, m_iconColor, m_iconSize));
    }

private:
    QString m_iconName;
    int m_iconSize;
    QColor m_iconColor;
    QColor m_background;
};

} // namespace

namespace CardParts {

QWidget *roundAvatar(const QString &iconName, int iconSize, QWidget *parent)
{
    // The short form paints a blueGrey700 icon on a blueGrey100 disc 44 pixels across.
    return roundAvatar(iconName, iconSize, QColor(AppColors::blueGrey700), QColor(AppColors::blueGrey100), 44, parent);
}

QWidget *roundAvatar(
    const QString &iconName, int iconSize, const QColor &iconColor, const QColor &background, int side, QWidget *parent)
{
    return new RoundAvatar(iconName, iconSize, iconColor, background, side, parent);
}

QLabel *iconBadge(const QString &iconName, const QColor &color, const QColor &background, QWidget *parent)
{
    // rgb() keeps only red, green and blue, so the badge background is fully opaque whatever alpha
    // the given colour has.
    return Icons::badge(iconName, color, 26, QColor(background.rgb()), 44, 8, parent);
}

QLabel *textBadge(const QString &text, const QColor &color, QWidget *parent)
{
    // 1-pixel border, corner radius 5, 3 pixels above and below the text, 11 and 12 on its sides.
    QLabel *badge
        = Icons::roundedLabel(AppColors::withOpacity(color, 0.10), 5, AppColors::withOpacity(color, 0.5), parent);
    badge->setText(text);
    QFont font = badge->font();
    font.setPixelSize(11);
    font.setBold(true);
    badge->setFont(font);
    badge->setContentsMargins(12, 4, 13, 4);
    // The text is drawn in the full colour, while the label's fill and edge use it at opacities
    // 0.10 and 0.5.
    QPalette palette = badge->palette();
    palette.setColor(QPalette::WindowText, color);
    badge->setPalette(palette);
    return badge;
}

AppText *cardText(const QString &text, int size, int weight, const QColor &color, QWidget *parent, int maxLines)
{
    AppText::Style style;
    style.fontSize = size;
    style.fontWeight = weight;
    style.color = color;
    // A maxLines of zero or less leaves the style's own overflow and line limit; a positive value
    // cuts the text with an ellipsis after that many lines.
    if (maxLines > 0) {
        style.overflow = AppText::Overflow::Ellipsis;
        style.maxLines = maxLines;
    }
    auto *view = new AppText(text, style, parent);
    // Clicks pass through the text to the card under it.
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    return view;
}

void addEditAndOpenButtons(QHBoxLayout *row, const QString &editName, const QString &openName, QToolButton **edit,
    QToolButton **open, QWidget *parent)
{
    *edit = Icons::toolButton(QStringLiteral("edit"), QColor(AppColors::blueGrey), 22, editName, 40, parent);
    *open
        = Icons::toolButton(QStringLiteral("arrow_forward_ios"), QColor(AppColors::grey600), 22, openName, 40, parent);
    // Edit comes before open, both centred vertically in the row, and both are also handed back
    // through the two pointers.
    row->addWidget(*edit, 0, Qt::AlignVCenter);
    row->addWidget(*open, 0, Qt::AlignVCenter);
}

} // namespace CardParts
