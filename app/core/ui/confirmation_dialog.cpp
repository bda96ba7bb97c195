/*
 * Builds a delete confirmation from AppText, AppDialog and two buttons, and wires the cancel
 * button to reject and the yes button to accept. The finished signal carries the result to onYes.
 * open() returns at once instead of blocking as exec() would, so callers get the dialog back while
 * it is still showing.
 */
#include "confirmation_dialog.h"

#include "app_button.h"
#include "app_colors.h"
#include "app_dialog.h"
#include "app_text.h"
#include "dialog_helpers.h"

#include <QPushButton>

AppDialog *openDeleteConfirmation(
    QWidget *over, const QString &title, const QString &text, const QString &yesLabel, std::function<void()> onYes)
{
    AppText::Style style;
    style.fontSize = 16;
    auto *message = new AppText(text, style);
    message->setWordWrap(true);
    auto *confirmation = new AppDialog(title, message, over);
    confirmation->setAttribute(Qt::WA_DeleteOnClose);
    auto *cancel = makeTextButton(QStringLiteral("ANNULLA"), QColor(AppColors::grey700));
    QObject::connect(cancel, &QPushButton::clicked, confirmation, &QDialog::reject);
    auto *yes = new AppButton(yesLabel);
    yes->setBackgroundColor(QColor(AppColors::red));
    QObject::connect(yes, &QPushButton::clicked, confirmation, &QDialog::accept);
    confirmation->setActions({cancel, yes});
    // finished is emitted for accept and reject alike, so checking the result here covers every
    // way of closing. An empty onYes is skipped.
    QObject::connect(confirmation, &QDialog::finished, confirmation, [onYes = std::move(onYes)](int result) {
        if (result == QDialog::Accepted && onYes)
            onYes();
    });
    confirmation->open();
    return confirmation;
}
