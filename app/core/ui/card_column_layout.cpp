/*
 * Stacks the shown items of a vertical layout top to bottom, each as wide as the column and as
 * tall as its height for that width (or its hint height), bounded by its own minimum and maximum,
 * with one gap between neighbours. measure() caches the size hint, minimum size and
 * height-for-width flag, and heightForWidth() caches one width with its height. invalidate()
 * clears both caches. stack() is the one walk shared by heightForWidth(), which only adds up
 * heights, and setGeometry(), which also moves items.
 */
#include "card_column_layout.h"

#include <QWidget>

CardColumnLayout::CardColumnLayout(QWidget *parent)
    : QVBoxLayout(parent)
{
}

int CardColumnLayout::gap() const
{
    // spacing() can be negative; it is read as no gap so items never overlap.
    return qMax(0, spacing());
}

int CardColumnLayout::itemHeight(QLayoutItem *item, int width)
{
    const int height = item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
    // Example: an item asking 120 at this width, with minimum 40 and maximum 100, gets 100.
    return qBound(item->minimumSize().height(), height, item->maximumSize().height());
}

void CardColumnLayout::measure() const
{
    if (m_measured)
        return;
    // Widths take the widest item; heights add each item plus a gap before every shown item but
    // the first, so items 30 and 50 high with gap 6 give 86 before the margins.
    int hintWidth = 0;
    int hintHeight = 0;
    int minimumWidth = 0;
    int minimumHeight = 0;
    bool heightForWidth = false;
    bool first = true;
    for (int i = 0; i < count(); ++i) {
        QLayoutItem *item = itemAt(i);
        // A hidden item takes neither height nor a gap.
        if (item->isEmpty())
            continue;
        const int room = first ? 0 : gap();
        first = false;
        const QSize hint = item->sizeHint();
        const QSize minimum = item->minimumSize();
        hintWidth = qMax(hintWidth, hint.width());
        hintHeight += room + hint.height();
        minimumWidth = qMax(minimumWidth, minimum.width());
        minimumHeight += room + minimum.height();
        heightForWidth = heightForWidth || item->hasHeightForWidth();
    }
    const QMargins margins = contentsMargins();
    const QSize around(margins.left() + margins.right(), margins.top() + margins.bottom());
    m_hint = QSize(hintWidth, hintHeight) + around;
    m_minimum = QSize(minimumWidth, minimumHeight) + around;
    m_heightForWidth = heightForWidth;
    m_measured = true;
}

QSize CardColumnLayout::sizeHint() const
{
    measure();
    return m_hint;
}

QSize CardColumnLayout::minimumSize() const
{
    measure();
    return m_minimum;
}

QSize CardColumnLayout::maximumSize() const
{
    return QSize(QLAYOUTSIZE_MAX, QLAYOUTSIZE_MAX);
}

bool CardColumnLayout::hasHeightForWidth() const
{
    measure();
    return m_heightForWidth;
}

int CardColumnLayout::stack(const QRect &column, const std::function<void(QLayoutItem *, const QRect &)> &place) const
{
    int y = column.top();
    bool first = true;
    for (int i = 0; i < count(); ++i) {
        QLayoutItem *item = itemAt(i);
        if (item->isEmpty())
            continue;
        if (!first)
            y += gap();
        first = false;
        const QRect rect(column.left(), y, column.width(), itemHeight(item, column.width()));
        if (place)
            place(item, rect);
        y += rect.height();
    }
    return y;
}

int CardColumnLayout::heightForWidth(int width) const
{
    // Only the last width asked is remembered; the stored height is returned until invalidate()
    // resets m_hfwWidth to -1.
    if (width == m_hfwWidth)
        return m_hfwHeight;
    const QMargins margins = contentsMargins();
    const QRect column(0, 0, width - margins.left() - margins.right(), 0);
    m_hfwWidth = width;
    // The column starts at top 0, so stack() returns the stacked height, and the top and bottom
    // margins are added around it.
    m_hfwHeight = margins.top() + stack(column, {}) + margins.bottom();
    return m_hfwHeight;
}

int CardColumnLayout::minimumHeightForWidth(int width) const
{
    // The minimum is the full stacked height, so the column never asks to be shorter than its
    // items.
    return heightForWidth(width);
}

void CardColumnLayout::invalidate()
{
    // Both caches must be dropped here, or sizes measured before an item changed would still be
    // served.
    m_measured = false;
    m_hfwWidth = -1;
    QVBoxLayout::invalidate();
}

void CardColumnLayout::setGeometry(const QRect &rect)
{
    // Stores the rectangle first so contentsRect() gives the area inside the margins that stack()
    // walks.
    QLayout::setGeometry(rect);
    // Only a widget whose place changed is moved: the cards above an insertion stay as they are.
    stack(contentsRect(), [](QLayoutItem *item, const QRect &place) {
        if (item->geometry() != place)
            item->setGeometry(place);
    });
}
