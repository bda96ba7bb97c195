#pragma once

#include <QColor>
#include <QString>

class QPushButton;
class QWidget;

// True when the main window of `context` is wider than it is tall: the form dialogs then ask for 700 and lay
// their fields out in two columns.
bool isWideWindow(QWidget *context);
// The width a form dialog asks for: 700 on a window wider than tall, 500 otherwise.
int formDialogWidth(QWidget *context);

// A flat text button of a dialog's action row: "ANNULLA" in grey, "Elimina" in red.
QPushButton *makeTextButton(const QString &label, const QColor &color, QWidget *parent = nullptr);
