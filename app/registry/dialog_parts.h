#pragma once

#include <QString>

#include <functional>

class QDialog;
class QGridLayout;
class QWidget;

// The end of a dialog's write on a page that keeps its own list: runs `write` (a failure is logged after
// `failureText` and leaves the dialog open), then, while `page` is shown, runs `reload` and closes `dialog`.
// The answer tells whether the dialog was closed.
bool writeReloadAndClose(QDialog *dialog, QWidget *page, const QString &failureText, const std::function<void()> &write,
    const std::function<void()> &reload);

// The grid of a form dialog's fields on `content`: two columns of equal width, 16 apart across and down.
QGridLayout *twoColumnFormGrid(QWidget *content);
