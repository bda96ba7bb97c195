#include "delete_document_dialog.h"

#include "app_button.h"
#include "app_colors.h"
#include "app_data_state.h"
#include "app_text.h"
#include "debug_log.h"
#include "holder_registry.h"
#include "message_bars.h"
#include "navigator.h"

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

    auto *cancel = new QPushButton(QStringLiteral("ANNULLA"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setFlat(true);
    cancel->setCursor(Qt::PointingHandCursor);
    cancel->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-weight: bold; padding: 8px 16px; }")
                              .arg(QColor(AppColors::grey700).name()));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_confirm = new AppButton(QStringLiteral("SÌ, ELIMINA"));
    m_confirm->setObjectName(QStringLiteral("confirmDeleteButton"));
    m_confirm->setBackgroundColor(QColor(AppColors::red));
    m_confirm->setOnPressed([this] { removeDocument(); });
    setActions({cancel, m_confirm});
}

QString DeleteDocumentDialog::message() const
{
    const auto *text = qobject_cast<const AppText *>(content());
    return text ? text->text() : QString();
}

void DeleteDocumentDialog::removeDocument()
{
    try {
        holder<AppDataState>()->removeQuote(m_quote.id, m_quote.vehicleId);
    } catch (const std::exception &error) {
        // The dialog stays open; nothing is shown.
        debugLog(QStringLiteral("Errore nell'eliminazione del documento: ") + QString::fromUtf8(error.what()));
        return;
    }
    if (!m_page || !stillShown(m_page))
        return;
    const QPointer<QWidget> page = m_page;
    accept();
    showSuccessSnack(page, QStringLiteral("Documento eliminato con successo!"));
}
