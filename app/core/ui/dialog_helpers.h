#pragma once

#include <QColor>
#include <QString>

class AppButton;
class AppTextField;
class ContentDialog;
class QPushButton;
class QWidget;

// True when the main window of `context` is wider than it is tall: the form dialogs then ask for 700 and lay
// their fields out in two columns.
bool isWideWindow(QWidget *context);
// The width a form dialog asks for: 700 on a window wider than tall, 500 otherwise.
int formDialogWidth(QWidget *context);

// A flat text button of a dialog's action row: "ANNULLA" in grey, "Elimina" in red.
QPushButton *makeTextButton(const QString &label, const QColor &color, QWidget *parent = nullptr);

// A plain text field of a form dialog with an icon in front, holding `text`.
AppTextField *makeIconField(const QString &label, const QString &icon, const QString &text, QWidget *parent = nullptr);

// The buttons of an add or edit dialog's action row.
struct FormActions
{
    QPushButton *remove = nullptr; // only when the dialog may delete
    QPushButton *cancel = nullptr;
    AppButton *save = nullptr;
};
// Gives `dialog` the action row of an add or edit dialog: "Elimina" in red on the left when `canDelete` (it closes
// the dialog with `deleteResult`), then "ANNULLA" in grey (closes it with no result) and "SALVA", which the dialog
// connects to its save.
FormActions setEditDialogActions(ContentDialog *dialog, bool canDelete, int deleteResult);
