/*
 * Builds the leave-confirmation dialog: a fixed warning text shown in an AppText and two actions
 * wired straight to QDialog::accept and reject, so the outcome is read as the dialog's result
 * code.
 */
#include "unsaved_quote_dialog.h"

#include "app_button.h"
#include "app_colors.h"
#include "app_text.h"
#include "quote_editor_helpers.h"

#include <QPushButton>

UnsavedQuoteDialog::UnsavedQuoteDialog(QWidget *parent)
    : AppDialog(QStringLiteral("Attenzione!"), static_cast<QWidget *>(nullptr), parent)
    , m_message(QStringLiteral("Hai inserito dei ricambi ma non hai salvato il preventivo.\n\n"
                               "Se esci ora, perderai tutto il lavoro fatto. Vuoi davvero uscire?"))
{
    setObjectName(QStringLiteral("unsavedQuoteDialog"));
    AppText::Style style;
    style.fontSize = 16;
    // The text kept in m_message is what message() returns, so the shown text and the getter
    // always match.
    setContent(new AppText(m_message, style));

    m_leave = QuoteEditorHelpers::textButton(QStringLiteral("ESCI SENZA SALVARE"), QColor(AppColors::red700));
    connect(m_leave, &QPushButton::clicked, this, &QDialog::accept);
    m_stay = new AppButton(QStringLiteral("CONTINUA A LAVORARE"));
    connect(m_stay, &AppButton::clicked, this, &QDialog::reject);
    setActions({m_leave, m_stay});
}
