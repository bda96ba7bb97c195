#pragma once

#include <QMargins>

class QScrollArea;
class QVBoxLayout;
class QWidget;

// The body of a page that reads as one column: a frameless vertically scrolling area whose content is a column at
// most `maxWidth` wide, centred, with `margins` around it. Widgets go into `layout` (no spacing, no margins).
struct ScrollingColumn
{
    QScrollArea *scroll = nullptr;
    QWidget *column = nullptr;
    QVBoxLayout *layout = nullptr;

    explicit ScrollingColumn(const QMargins &margins, int maxWidth = 800);
};
