/*
 * Small builders shared by the form dialogs: a window-shape test that picks the form width, a flat
 * text button, an icon text field and the action row of an add or edit dialog.
 * setEditDialogActions makes its buttons with makeTextButton and AppButton, wires delete and
 * cancel to close the dialog, and hands the list to setActions, leaving the save button for the
 * caller to connect.
 */
#include "dialog_helpers.h"

#include "app_button.h"
#include "app_colors.h"
#include "app_text_field.h"
#include "root_window.h"
#include "rounded_dialog.h"

#include <QPushButton>
#include <QWidget>

bool isWideWindow(QWidget *context)
{
    // With no root window the test is false, so formDialogWidth falls back to 500; a square window
    // also counts as not wide.
    const QWidget *window = rootWindow(context);
    return window && window->width() > window->height();
}

int formDialogWidth(QWidget *context)
{
    return isWideWindow(context) ? 700 : 500;
}

QPushButton *makeTextButton(const QString &label, const QColor &color, QWidget *parent)
{
    auto *button = new QPushButton(label, parent);
    button->setFlat(true);
    // Neither auto-default nor default, so Enter pressed in a field of the dialog does not trigger
    // this button.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    button->setAccessibleName(label);
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-weight: bold; border: none; padding: 8px 12px; "
                                         "background: transparent; border-radius: 12px; }"
                                         "QPushButton:hover { background: rgba(0, 0, 0, 12); }")
                              .arg(color.name()));
    return button;
}

AppTextField *makeIconField(const QString &label, const QString &icon, const QString &text, QWidget *parent)
{
    auto *field = new AppTextField(label, parent);
    field->setPrefixIcon(icon);
    field->setText(text);
    return field;
}

FormActions setEditDialogActions(ContentDialog *dialog, bool canDelete, int deleteResult)
{
    FormActions buttons;
    QList<QWidget *> actions;
    if (canDelete) {
        buttons.remove = makeTextButton(QStringLiteral("Elimina"), QColor(AppColors::red));
        QObject::connect(
            buttons.remove, &QPushButton::clicked, dialog, [dialog, deleteResult] { dialog->done(deleteResult); });
        // The null entry after Elimina goes to setActions as part of the list, ahead of ANNULLA
        // and SALVA.
        actions << buttons.remove << nullptr;
    }
    buttons.cancel = makeTextButton(QStringLiteral("ANNULLA"), QColor(AppColors::grey700));
    QObject::connect(buttons.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    // SALVA gets no connection here; the caller connects buttons.save to its own save.
    buttons.save = new AppButton(QStringLiteral("SALVA"));
    actions << buttons.cancel << buttons.save;
    dialog->setActions(actions);
    return buttons;
}
