/*
 * Builds the shared delete question: the caller's title and wrapped text, a grey "ANNULLA" that
 * rejects, and a red "ELIMINA" wired to confirmed() instead of accept. The dialog therefore closes
 * only when the page closes it.
 */
#include "confirm_delete_dialog.h"

#include "app_button.h"
#include "app_colors.h"
#include "app_text.h"
#include "dialog_helpers.h"

#include <QPushButton>

ConfirmDeleteDialog::ConfirmDeleteDialog(const QString &title, const QString &text, QWidget *parent)
    : AppDialog(title, static_cast<QWidget *>(nullptr), parent)
{
    AppText::Style style;
    style.fontSize = 16;
    auto *body = new AppText(text, style);
    body->setWordWrap(true);
    setContent(body);
    m_cancel = makeTextButton(QStringLiteral("ANNULLA"), QColor(AppColors::grey700));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_delete = new AppButton(QStringLiteral("ELIMINA"));
    m_delete->setBackgroundColor(QColor(AppColors::red));
    connect(m_delete, &QPushButton::clicked, this, &ConfirmDeleteDialog::confirmed);
    setActions({m_cancel, m_delete});
}
