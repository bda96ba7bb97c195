/*
 * Makes the shared parts of list pages: a styled empty-list text and a scroll area that holds a
 * vertical column of cards.
 */
#include "list_page_parts.h"

#include "app_colors.h"
#include "app_text.h"

#include <QScrollArea>

AppText *makeEmptyListText(const QString &text, QWidget *parent)
{
    AppText::Style style;
    style.fontSize = 18;
    style.color = QColor(AppColors::grey);
    style.textAlign = Qt::AlignCenter;
    return new AppText(text, style, parent);
}

QScrollArea *makeCardListArea(const QString &objectName, QVBoxLayout **cards, QWidget *parent, int top)
{
    auto *area = new QScrollArea(parent);
    area->setObjectName(objectName);
    // A resizable widget follows the area's width, so the cards span the full width of the visible
    // area.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    auto *list = new QWidget;
    auto *layout = new QVBoxLayout(list);
    layout->setContentsMargins(0, top, 0, 88); // room for the floating button under the last card
    layout->setSpacing(0);
    // Cards must go in before this trailing stretch so they stack from the top while the spare
    // height collects below them.
    layout->addStretch(1);
    area->setWidget(list);
    *cards = layout;
    return area;
}
