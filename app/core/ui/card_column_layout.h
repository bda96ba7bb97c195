#pragma once

#include <QVBoxLayout>

#include <functional>

// The column of a list of cards: its widgets one under the other, each as tall as it asks for at the column's width
// and as wide as the column (a stretch item takes no room: what is left stays empty under the last widget).
//
// A box layout shares the column's height out among all its items every time it is laid out, and a widget shown in
// a visible column lays the column out at once; a page that adds fifty cards to a list of a hundred thus laid out
// the whole list fifty times. This layout asks each item for its height, which the item keeps until its widget
// changes, and moves only the widgets whose place changed: laying out a long list again costs little, and the
// cards above the new ones are left alone.
class CardColumnLayout : public QVBoxLayout
{
public:
    explicit CardColumnLayout(QWidget *parent = nullptr);

    void setGeometry(const QRect &rect) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    QSize maximumSize() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    int minimumHeightForWidth(int width) const override;
    void invalidate() override;

private:
    // The room between two shown items.
    int gap() const;
    // The height of `item` in a column `width` wide (the width inside the margins).
    static int itemHeight(QLayoutItem *item, int width);
    void measure() const;
    // Walks the shown items down `column` (its top, left and width), handing each with its rectangle to `place`
    // (when given); returns the bottom of the last.
    int stack(const QRect &column, const std::function<void(QLayoutItem *, const QRect &)> &place) const;

    mutable bool m_measured = false;
    mutable QSize m_hint;
    mutable QSize m_minimum;
    mutable bool m_heightForWidth = false;
    mutable int m_hfwWidth = -1;
    mutable int m_hfwHeight = 0;
};
