/*
 * Builds the scroll area, its page with outer margins and the width-capped column whose layout
 * takes the widgets.
 */
#include "scrolling_column.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

ScrollingColumn::ScrollingColumn(const QMargins &margins, int maxWidth)
{
    scroll = new QScrollArea;
    // The page follows the viewport's width, so only maxWidth keeps the column narrower.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *page = new QWidget;
    auto *outer = new QHBoxLayout(page);
    outer->setContentsMargins(margins);
    column = new QWidget(page);
    column->setMaximumWidth(maxWidth);
    outer->addWidget(column);
    layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    scroll->setWidget(page);
}
