#pragma once

#include <QColor>
#include <QString>

class QPushButton;
class QWidget;

// A flat text button of a dialog's action row: "ANNULLA" in grey, "Elimina" in red.
QPushButton *makeTextButton(const QString &label, const QColor &color, QWidget *parent = nullptr);

// A dialog width of 700 when the main window of `context` is wider than it is tall, else 500.
int formDialogWidth(QWidget *context);
