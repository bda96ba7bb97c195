/*
 * Builds the form for a new purchase invoice and stores it through the shared AppDataState. The
 * suppliers fill a combo box whose item data holds each supplier's id. layOutFormFields places the
 * fields in two pairs, and REGISTRA calls registerPurchaseInvoice. That method checks the input,
 * stores the invoice, reloads the invoices and the dashboard totals, and then closes the dialog. A
 * failed store, or a page that is no longer shown, ends it early. A failed reload is only logged,
 * and the dialog still closes.
 */
#include "new_purchase_invoice_dialog.h"

#include "amounts.h"
#include "app_button.h"
#include "app_colors.h"
#include "app_data_state.h"
#include "app_text.h"
#include "clock.h"
#include "debug_log.h"
#include "dialog_helpers.h"
#include "holder_registry.h"
#include "invoice_form_fields.h"
#include "message_bars.h"
#include "navigator.h"
#include "purchase_invoice_card.h"
#include "purchase_invoice_rules.h"
#include "uuid.h"

#include <QComboBox>
#include <QPushButton>
#include <QVBoxLayout>

using namespace PurchaseInvoiceRules;

NewPurchaseInvoiceDialog::NewPurchaseInvoiceDialog(const QList<Supplier> &suppliers, QWidget *page)
    : FormDialog(QStringLiteral("Nuova Fattura"), formDialogWidth(page), page)
    , m_invoiceId(newUuid())
    , m_page(page)
{
    setObjectName(QStringLiteral("newPurchaseInvoiceDialog"));
    auto *content = new QWidget;
    auto *supplierBox = new QWidget(content);
    auto *supplierColumn = new QVBoxLayout(supplierBox);
    supplierColumn->setContentsMargins(0, 0, 0, 0);
    supplierColumn->setSpacing(2);
    supplierColumn->addWidget(
        makeCardText(QStringLiteral("Fornitore"), 13, QFont::Normal, QColor(AppColors::grey700), supplierBox));
    m_supplier = new QComboBox(supplierBox);
    m_supplier->setObjectName(QStringLiteral("supplierChoice"));
    m_supplier->setAccessibleName(QStringLiteral("Fornitore"));
    m_supplier->setMinimumHeight(40);
    m_supplier->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_supplier->setMinimumContentsLength(10);
    for (const Supplier &supplier : suppliers)
        m_supplier->addItem(supplier.name, supplier.id);
    supplierColumn->addWidget(m_supplier);

    m_number = makeIconField(QStringLiteral("N. Fattura / Documento"), QStringLiteral("receipt"), QString(), content);
    m_amount = makeAmountField(QStringLiteral("Importo Totale (€) *"), content);
    m_amount->setObjectName(QStringLiteral("invoiceAmount"));
    // The due date is 30 days on, not one calendar month, and is counted from the moment the
    // dialog is built.
    const QDate due = Clock::now().date().addDays(30);
    // The picker always opens at today plus 30 days, whatever the field shows.
    m_dueDate = new InvoiceDateField(
        QStringLiteral("Scadenza Pagamento"), due.toString(InvoiceDateField::format()), due, content);

    layOutFormFields(content, isWideWindow(page), {{supplierBox, m_number}, {m_amount, m_dueDate}});
    setContent(content);

    m_cancel = makeTextButton(QStringLiteral("ANNULLA"), QColor(AppColors::grey700));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_register = new AppButton(QStringLiteral("REGISTRA"));
    m_register->setBackgroundColor(QColor(AppColors::teal));
    m_register->setOnPressed([this] { registerPurchaseInvoice(); });
    setActions({m_cancel, m_register});
}

void NewPurchaseInvoiceDialog::registerPurchaseInvoice()
{
    // An unreadable amount becomes 0.0 and is refused like zero and negative amounts. The negated
    // comparison also refuses NaN.
    const double amount = parseAmount(m_amount->text()).value_or(0.0);
    const QString supplierId = m_supplier->currentData().toString();
    if (supplierId.isEmpty() || !(amount > 0.0)) {
        showErrorSnack(this, QStringLiteral("Inserisci un importo valido!"));
        return;
    }
    PurchaseInvoice invoice;
    invoice.id = m_invoiceId;
    invoice.supplierId = supplierId;
    invoice.invoiceNumber = storedNumber(m_number->text());
    // The invoice date is taken when the invoice is registered, not when the dialog opened, in the
    // same format as the due date field.
    invoice.date = Clock::now().date().toString(InvoiceDateField::format());
    // The due date is stored as the field's text, exactly as the field shows it.
    invoice.dueDate = m_dueDate->text();
    invoice.totalAmount = amount;
    // A new invoice is stored with nothing paid.
    invoice.paidAmount = 0.0;
    AppDataState *data = holder<AppDataState>();
    if (!runOrLogFailure(
            QStringLiteral("Errore nella registrazione della fattura: "), [&] { data->addPurchaseInvoice(invoice); }))
        return;
    // When the page is gone, the invoice stays stored, but nothing is reloaded and the dialog is
    // not closed here.
    if (!stillShown(m_page))
        return;
    // The list starts again unfiltered while the search field keeps its text; the figures of the whole year.
    runOrLogFailure(QStringLiteral("Errore nel caricamento delle fatture: "), [&] {
        data->loadPurchaseInvoices();
        data->loadDashboardTotals(data->selectedYear());
    });
    // The page pointer is copied into a local before accept(), so the check after closing does not
    // read a member of the dialog.
    const QPointer<QWidget> page = m_page;
    accept();
    if (stillShown(page))
        showSuccessSnack(page, QStringLiteral("Fattura registrata con successo!"));
}
