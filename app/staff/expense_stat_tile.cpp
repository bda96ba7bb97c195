/*
 * Paints a stat tile itself instead of using child widgets. setAmount formats the amount, puts the
 * label and amount into the accessible name and asks for a repaint. paintEvent then draws the
 * rounded white frame, the tinted icon, the elided label and the amount, whose font shrinks to the
 * inner width. sizeHint and minimumSizeHint add up the same padding, icon, gap and text heights
 * that paintEvent steps through.
 */
#include "expense_stat_tile.h"

#include "accessible_role.h"
#include "amounts.h"
#include "app_colors.h"
#include "app_text.h"
#include "icons.h"
#include "salary_helpers.h"
#include "stat_cell.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kGap = 8;
constexpr int kRadius = 12;

} // namespace

ExpenseStatTile::ExpenseStatTile(const QString &label, const QString &icon, const QColor &color, QWidget *parent)
    : QWidget(parent)
    , m_label(label)
    , m_icon(icon)
    , m_color(color)
{
    setAccessibleRole(this, QAccessible::StaticText);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Starting at zero gives m_value and the accessible name text before any amount arrives.
    setAmount(0.0);
}

void ExpenseStatTile::setAmount(double amount)
{
    m_value = euroText(amount);
    setAccessibleName(m_label + QStringLiteral(": ") + m_value);
    update();
}

QFont ExpenseStatTile::labelFont() const
{
    return captionFontOf(font(), kLabelSize);
}

QFont ExpenseStatTile::valueFont(qreal size) const
{
    return figureFontOf(font(), size);
}

int ExpenseStatTile::textWidth() const
{
    // Clamped at zero: a tile 20 px wide gives 20 - 32 = -12, taken as 0.
    return qMax(0, width() - 2 * kPadding);
}

qreal ExpenseStatTile::valueFontSize() const
{
    return fittedFontSize(valueFont(kValueSize), kValueSize, m_value, textWidth());
}

QSize ExpenseStatTile::sizeHint() const
{
    const int w = qMax(QFontMetrics(labelFont()).horizontalAdvance(m_label),
        QFontMetrics(valueFont(kValueSize)).horizontalAdvance(m_value));
    // The wider of the label and the full-size amount, plus padding: widths 100 and 120 give 152.
    return {w + 2 * kPadding, minimumSizeHint().height()};
}

QSize ExpenseStatTile::minimumSizeHint() const
{
    // The height steps match paintEvent: 16 + 28 + 8, the label line, 4, the value line and the
    // bottom 16.
    return {2 * kPadding + kIconSize,
        2 * kPadding + kIconSize + kGap + QFontMetrics(labelFont()).height() + 4
            + QFontMetrics(valueFont(kValueSize)).height()};
}

void ExpenseStatTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // Inset by half a pixel so the 1 px border falls on pixel centres and is not cut off at the
    // widget's edge.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    painter.fillPath(shape, Qt::white);
    painter.setPen(QPen(QColor(AppColors::grey300), 1));
    painter.drawPath(shape);

    int y = kPadding;
    painter.drawPixmap(QRect(kPadding, y, kIconSize, kIconSize), Icons::pixmap(m_icon, m_color, kIconSize));
    y += kIconSize + kGap;

    const QFont label = labelFont();
    const QFontMetrics labelMetrics(label);
    painter.setFont(label);
    painter.setPen(QColor(AppColors::grey700));
    painter.drawText(QRect(kPadding, y, textWidth(), labelMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        labelMetrics.elidedText(m_label, Qt::ElideRight, textWidth()));
    y += labelMetrics.height() + 4;

    // The amount keeps its line's height and shrinks its font to the width, as a fitted box would.
    const int valueHeight = QFontMetrics(valueFont(kValueSize)).height();
    painter.setFont(valueFont(valueFontSize()));
    painter.setPen(QColor(AppColors::darkText));
    painter.drawText(QRect(kPadding, y, textWidth(), valueHeight), Qt::AlignLeft | Qt::AlignVCenter, m_value);
}
