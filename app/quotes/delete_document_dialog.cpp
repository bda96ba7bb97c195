/*
 * Asks for confirmation, then removes a quote through the shared AppDataState by its id and
 * vehicle id. The message is the dialog's content, which message() reads back. The confirm button
 * is red and calls removeDocument when pressed.
 */
#include "delete_document_dialog.h"

#include "app_button.h"
#include "app_colors.h"
#include "app_data_state.h"
#include "app_text.h"
#include "debug_log.h"
#include "holder_registry.h"
#include "message_bars.h"
#include "navigator.h"
#include "quote_editor_helpers.h"

#include <QPushButton>

#include <exception>

DeleteDocumentDialog::DeleteDocumentDialog(const Quote &quote, QWidget *page)
    : AppDialog(QStringLiteral("Elimina Documento"), static_cast<QWidget *>(nullptr), page)
    , m_quote(quote)
    , m_page(page)
{
    setObjectName(QStringLiteral("deleteDocumentDialog"));
    AppText::Style style;
    style.fontSize = 16;
    auto *text
        = new AppText(QStringLiteral("Sei sicuro di voler eliminare definitivamente questo preventivo/lavoro?\n\n"
                                     "L'operazione è irreversibile."),
            style);
    text->setObjectName(QStringLiteral("deleteMessage"));
    text->setWordWrap(true);
    setContent(text);

    QPushButton *cancel = QuoteEditorHelpers::cancelButton(this);
    m_confirm = new AppButton(QStringLiteral("SÌ, ELIMINA"));
    m_confirm->setObjectName(QStringLiteral("confirmDeleteButton"));
    m_confirm->setBackgroundColor(QColor(AppColors::red));
    m_confirm->setOnPressed([this] { removeDocument(); });
    setActions({cancel, m_confirm});
}

QString DeleteDocumentDialog::message() const
{
    // If the content is not an AppText, the result is an empty string.
    const auto *text = qobject_cast<const AppText *>(content());
    return text ? text->text() : QString();
}

void DeleteDocumentDialog::removeDocument()
{
    // On a failure the dialog stays open; nothing is shown.
    if (!runOrLogFailure(QStringLiteral("Errore nell'eliminazione del documento: "),
            [this] { holder<AppDataState>()->removeQuote(m_quote.id, m_quote.vehicleId); }))
        return;
    // The removal has already happened at this point. If the page is no longer shown, the dialog
    // is simply neither accepted nor followed by a confirmation.
    if (!stillShown(m_page))
        return;
    // The page is copied into a local before accept(), so the success bar's target no longer
    // depends on this dialog's members.
    const QPointer<QWidget> page = m_page;
    accept();
    showSuccessSnack(page, QStringLiteral("Documento eliminato con successo!"));
}
