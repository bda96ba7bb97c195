/*
 * Builds a confirm dialog from the caller's title, text, style and label. A grey text button
 * rejects it and a red filled AppButton accepts it, so the caller acts only on an accepted result.
 */
#include "warning_confirm_dialog.h"

#include "app_button.h"
#include "app_colors.h"
#include "app_text.h"
#include "dialog_helpers.h"

#include <QPushButton>

WarningConfirmDialog::WarningConfirmDialog(
    const QString &title, const QString &text, TextStyle style, const QString &confirmLabel, QWidget *parent)
    : AppDialog(title, nullptr, parent)
{
    AppText::Style textStyle;
    textStyle.fontSize = 16;
    // Plain keeps only the 16px size; BoldRed also makes the text bold and red for the gravest
    // warnings.
    if (style == TextStyle::BoldRed) {
        textStyle.fontWeight = QFont::Bold;
        textStyle.color = QColor(AppColors::red);
    }
    auto *content = new AppText(text, textStyle);
    content->setWordWrap(true);
    setContent(content);
    m_cancel = makeTextButton(QStringLiteral("ANNULLA"), QColor(AppColors::grey700));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A filled button rather than a text button, so the irreversible choice stands out from
    // "ANNULLA".
    m_confirm = new AppButton(confirmLabel);
    m_confirm->setBackgroundColor(QColor(AppColors::red));
    connect(m_confirm, &QPushButton::clicked, this, &QDialog::accept);
    setActions({m_cancel, m_confirm});
}
