#pragma once

#include "progress_indicator.h"

#include <QColor>
#include <QString>

#include <functional>

class AppText;
class QDialog;
class QScrollArea;
class QVBoxLayout;
class QWidget;

// Pieces the staff pages build their lists from.

// A text on one line, cut with an ellipsis; taps go through it to the row or card beneath.
AppText *makeOneLineText(const QString &text, int fontSize, int weight, const QColor &color, QWidget *parent);
// A page showing `text` centred in grey, said instead of an empty list; `label` receives the text's view.
QWidget *makeEmptyListPage(const QString &text, AppText **label, QWidget *parent);
// A scrolling, frameless list of cards or rows, laid out from the top with `topMargin` above the first and room
// for the floating button under the last; `layout` receives the list's layout, which ends in a stretch.
QScrollArea *makeCardList(const QString &objectName, int topMargin, QVBoxLayout **layout, QWidget *parent);
// A round avatar `size` wide: the icon in `iconColor` on a disc of `background`; taps go through it.
QWidget *makeIconAvatar(
    const QString &icon, const QColor &iconColor, const QColor &background, int size, QWidget *parent);
// A dialog's form: a column with a grey note on top, wrapped; `column` receives the column's layout.
QWidget *makeNotedForm(const QString &note, QVBoxLayout **column);

// What a dialog does once its write went through: the page's list is read again (`reload`, when given), then, while
// the dialog and its page are still there, the dialog closes and the page shows `success` in a success bar.
void closeAfterWrite(QDialog *dialog, QWidget *page, const std::function<void()> &reload, const QString &success);
