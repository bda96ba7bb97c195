/*
 * Builds the leave-without-saving question from a 16px wrapped message and two text buttons. Their
 * clicks map onto reject and accept, so callers read the answer from the dialog's result.
 */
#include "unsaved_changes_dialog.h"

#include "app_colors.h"
#include "app_text.h"
#include "dialog_helpers.h"

#include <QPushButton>

UnsavedChangesDialog::UnsavedChangesDialog(QWidget *parent)
    : AppDialog(QStringLiteral("Modifiche non salvate"), nullptr, parent)
{
    setObjectName(QStringLiteral("unsavedChangesDialog"));
    AppText::Style style;
    style.fontSize = 16;
    auto *text = new AppText(
        QStringLiteral("Hai apportato delle modifiche alle impostazioni. Vuoi uscire senza salvare?"), style);
    text->setWordWrap(true);
    setContent(text);
    m_stay = makeTextButton(QStringLiteral("RIMANI"), QColor(AppColors::grey700));
    // Rejected means stay on the page.
    connect(m_stay, &QPushButton::clicked, this, &QDialog::reject);
    m_leave = makeTextButton(QStringLiteral("ESCI E IGNORA MODIFICHE"), QColor(AppColors::red));
    // Accepted means leave and drop the edits.
    connect(m_leave, &QPushButton::clicked, this, &QDialog::accept);
    setActions({m_stay, m_leave});
}
