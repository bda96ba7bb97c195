/*
 * Edits the number, total and due date of a purchase invoice, writes them through DatabaseHelper
 * and refreshes the shared AppDataState list. The delete button only ends the dialog with
 * DeleteRequested; the deletion itself is left to whoever opened the dialog.
 */
#include "edit_purchase_invoice_dialog.h"

#include "amounts.h"
#include "app_button.h"
#include "app_colors.h"
#include "app_data_state.h"
#include "app_text.h"
#include "clock.h"
#include "database_helper.h"
#include "debug_log.h"
#include "dialog_helpers.h"
#include "holder_registry.h"
#include "invoice_form_fields.h"
#include "message_bars.h"
#include "navigator.h"
#include "purchase_invoice_card.h"
#include "purchase_invoice_rules.h"

#include <QPushButton>

using namespace PurchaseInvoiceRules;

EditPurchaseInvoiceDialog::EditPurchaseInvoiceDialog(
    const PurchaseInvoice &invoice, const QString &supplierName, QWidget *page)
    : FormDialog(QStringLiteral("Modifica Fattura"), formDialogWidth(page), page)
    , m_invoice(invoice)
    , m_page(page)
{
    setObjectName(QStringLiteral("editPurchaseInvoiceDialog"));
    auto *content = new QWidget;
    AppText *supplier = makeCardText(
        QStringLiteral("Fornitore: ") + supplierName, 17, QFont::Bold, QColor(AppColors::blueGrey), content);
    m_number = makeIconField(QStringLiteral("N. Fattura / Documento"), QStringLiteral("receipt"),
        numberForField(invoice.invoiceNumber), content);
    m_amount = makeAmountField(QStringLiteral("Importo Totale (€) *"), content);
    m_amount->setObjectName(QStringLiteral("invoiceAmount"));
    m_amount->setText(amountText(invoice.totalAmount));
    const QDate stored = InvoiceDateField::read(invoice.dueDate);
    // The picker opens on the stored due date, or on today when that text is not a dd/MM/yyyy
    // date.
    m_dueDate = new InvoiceDateField(QStringLiteral("Scadenza Pagamento"), invoice.dueDate,
        stored.isValid() ? stored : Clock::now().date(), content);

    // On a wide window the supplier takes a full row, number and amount share one, and the due
    // date sits left with an empty cell beside it.
    layOutFormFields(content, isWideWindow(page), {{supplier}, {m_number, m_amount}, {m_dueDate, nullptr}}, 0);
    setContent(content);

    m_delete = makeTextButton(QStringLiteral("Elimina"), QColor(AppColors::red));
    // DeleteRequested is 2, apart from Rejected (0) and Accepted (1), so the caller can tell a
    // delete from a save or a cancel.
    connect(m_delete, &QPushButton::clicked, this, [this] { done(DeleteRequested); });
    m_cancel = makeTextButton(QStringLiteral("ANNULLA"), QColor(AppColors::grey700));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_save = new AppButton(QStringLiteral("SALVA"));
    m_save->setOnPressed([this] { updatePurchaseInvoice(); });
    setActions({m_delete, nullptr, m_cancel, m_save});
}

void EditPurchaseInvoiceDialog::updatePurchaseInvoice()
{
    const std::optional<double> amount = parseAmount(m_amount->text());
    // The test is written as not-above-zero so that NaN is also refused. Entries of "0" or "-5"
    // show "Importo non valido!".
    if (!amount || !(*amount > 0.0)) {
        showErrorSnack(this, QStringLiteral("Importo non valido!"));
        return;
    }
    PurchaseInvoice invoice = m_invoice;
    invoice.invoiceNumber = storedNumber(m_number->text());
    invoice.dueDate = m_dueDate->text();
    invoice.totalAmount = *amount;
    // Every save leaves the notes empty.
    invoice.notes = QString();
    if (!runOrLogFailure(QStringLiteral("Errore nel salvataggio della fattura: "),
            [&] { DatabaseHelper::instance().updatePurchaseInvoiceRow(invoice.toMap()); }))
        return;
    // A failed write has already returned with the dialog open. Once the page is gone, the dialog
    // is left as it is after the write.
    if (!stillShown(m_page))
        return;
    // A reload failure is only logged, and the dialog still closes.
    runOrLogFailure(QStringLiteral("Errore nel caricamento delle fatture: "),
        [] { holder<AppDataState>()->loadPurchaseInvoices(); });
    // The pointer is copied before accept so the bar still reaches the page even if closing ends
    // this dialog.
    const QPointer<QWidget> page = m_page;
    accept();
    if (stillShown(page))
        showSuccessSnack(page, QStringLiteral("Fattura aggiornata!"));
}
