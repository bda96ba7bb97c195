/*
 * Holds three dialogs for a supplier's purchase invoices. SupplierInvoiceFormDialog holds the
 * shared date, number and amount form and builds its button row in setFormActions. Its store
 * method writes the row, reloads AppDataState's invoices, calls the page's reload and closes with
 * a success bar. NewSupplierInvoiceDialog starts from today's date and inserts a new row.
 * EditSupplierInvoiceDialog starts from the stored invoice, updates its row and, for the "admin"
 * role, offers "Elimina", which ends the dialog with DeleteRequested. The base builds no buttons,
 * so each subclass calls setFormActions in its constructor.
 */
#include "supplier_invoice_dialogs.h"

#include "amounts.h"
#include "app_button.h"
#include "app_colors.h"
#include "app_data_state.h"
#include "app_text_field.h"
#include "clock.h"
#include "database_helper.h"
#include "debug_log.h"
#include "dialog_helpers.h"
#include "holder_registry.h"
#include "invoice_form_fields.h"
#include "message_bars.h"
#include "navigator.h"
#include "purchase_invoice_rules.h"
#include "session_state.h"
#include "uuid.h"

#include <QPushButton>

using namespace PurchaseInvoiceRules;

SupplierInvoiceFormDialog::SupplierInvoiceFormDialog(const QString &title, const QString &date,
    const QDate &pickerStart, const QString &number, const QString &amount, QWidget *page,
    std::function<void()> reloadPage)
    : FormDialog(title, formDialogWidth(page), page)
    , m_page(page)
    , m_reloadPage(std::move(reloadPage))
{
    auto *content = new QWidget;
    m_date = new InvoiceDateField(QStringLiteral("Data Fattura"), date, pickerStart, content);
    m_number = makeIconField(QStringLiteral("N. Fattura / Documento"), QStringLiteral("receipt"), number, content);
    m_amount = makeAmountField(QStringLiteral("Importo Totale (€) *"), content);
    m_amount->setObjectName(QStringLiteral("invoiceAmount"));
    m_amount->setText(amount);
    // A wide window puts date and number side by side and the amount alone on the second row.
    layOutFormFields(content, isWideWindow(page), {{m_date, m_number}, {m_amount, nullptr}});
    setContent(content);
}

void SupplierInvoiceFormDialog::setFormActions(
    QPushButton *deleteButton, const QString &saveLabel, std::function<void()> onSave)
{
    QList<QWidget *> actions;
    // setActions gets a null entry after the delete button; without a delete button the list is
    // just cancel and save.
    if (deleteButton)
        actions << deleteButton << nullptr;
    m_cancel = makeTextButton(QStringLiteral("ANNULLA"), QColor(AppColors::grey700));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_save = new AppButton(saveLabel);
    m_save->setOnPressed(std::move(onSave));
    actions << m_cancel << m_save;
    setActions(actions);
}

void SupplierInvoiceFormDialog::store(
    const PurchaseInvoice &invoice, const std::function<void(const ColumnMap &)> &write, const QString &successText)
{
    // A failed write is logged and leaves the dialog open with what was typed; nothing below runs.
    if (!runOrLogFailure(QStringLiteral("Errore nel salvataggio della fattura: "), [&] { write(invoice.toMap()); }))
        return;
    if (stillShown(m_page))
        runOrLogFailure(QStringLiteral("Errore nel caricamento delle fatture: "),
            [] { holder<AppDataState>()->loadPurchaseInvoices(); });
    // Checked again because the reload above may have removed the page; then nothing else is
    // touched.
    if (!stillShown(m_page))
        return;
    // The page is held in a QPointer because reloadPage and accept may take it or this dialog
    // away, and the bar still needs it afterwards.
    const QPointer<QWidget> page = m_page;
    if (m_reloadPage)
        m_reloadPage();
    accept();
    if (stillShown(page))
        showSuccessSnack(page, successText);
}

// ---- NewSupplierInvoiceDialog

NewSupplierInvoiceDialog::NewSupplierInvoiceDialog(
    const Supplier &supplier, QWidget *page, std::function<void()> reloadPage)
    : SupplierInvoiceFormDialog(QStringLiteral("Nuova Spesa"), Clock::now().date().toString(InvoiceDateField::format()),
        Clock::now().date(), QString(), QString(), page, std::move(reloadPage))
    , m_supplier(supplier)
{
    setObjectName(QStringLiteral("newSupplierInvoiceDialog"));
    setFormActions(nullptr, QStringLiteral("REGISTRA FATTURA"), [this] { registerSupplierInvoice(); });
}

void NewSupplierInvoiceDialog::registerSupplierInvoice()
{
    // An empty field gets its own message; a value parseAmount rejects, or one that is zero or
    // negative such as "0", gets the other message.
    if (amountField()->text().trimmed().isEmpty()) {
        showErrorSnack(this, QStringLiteral("L'importo è obbligatorio!"));
        return;
    }
    const std::optional<double> amount = parseAmount(amountField()->text());
    // Written as !(x > 0.0), the test also rejects NaN, which a plain x <= 0.0 would let through.
    if (!amount || !(*amount > 0.0)) {
        showErrorSnack(this, QStringLiteral("ATTENZIONE: L'importo inserito non è un numero valido!"));
        return;
    }
    PurchaseInvoice invoice;
    invoice.id = newUuid();
    invoice.supplierId = m_supplier.id;
    invoice.invoiceNumber = storedNumber(numberField()->text());
    invoice.date = dateField()->text();
    invoice.totalAmount = *amount;
    store(
        invoice, [](const ColumnMap &row) { DatabaseHelper::instance().insertPurchaseInvoiceRow(row); },
        QStringLiteral("Fattura registrata per ") + m_supplier.name + QStringLiteral("!"));
}

// ---- EditSupplierInvoiceDialog

namespace {

// An unreadable stored date stays in the field as stored, but the picker opens on today.
QDate pickerStartFor(const QString &stored)
{
    const QDate date = InvoiceDateField::read(stored);
    return date.isValid() ? date : Clock::now().date();
}

} // namespace

EditSupplierInvoiceDialog::EditSupplierInvoiceDialog(
    const PurchaseInvoice &invoice, QWidget *page, std::function<void()> reloadPage)
    : SupplierInvoiceFormDialog(QStringLiteral("Modifica Fattura"), invoice.date, pickerStartFor(invoice.date),
        numberForField(invoice.invoiceNumber), amountText(invoice.totalAmount), page, std::move(reloadPage))
    , m_invoice(invoice)
{
    setObjectName(QStringLiteral("editSupplierInvoiceDialog"));
    const SessionState *session = holder<SessionState>();
    // Without a session or the "admin" role m_delete stays null, and setFormActions then adds no
    // delete entry.
    if (session && session->role() == QLatin1String("admin")) {
        m_delete = makeTextButton(QStringLiteral("Elimina"), QColor(AppColors::red));
        connect(m_delete, &QPushButton::clicked, this, [this] { done(DeleteRequested); });
    }
    setFormActions(m_delete, QStringLiteral("SALVA"), [this] { updateSupplierInvoice(); });
}

void EditSupplierInvoiceDialog::updateSupplierInvoice()
{
    // There is no separate empty check here: any amount not parsed to a value above zero gets
    // "Importo non valido!".
    const std::optional<double> amount = parseAmount(amountField()->text());
    if (!amount || !(*amount > 0.0)) {
        showErrorSnack(this, QStringLiteral("Importo non valido!"));
        return;
    }
    // Starts from the stored invoice so the id, the supplier and the paid amount are kept; only
    // number, date and total take new values, and the notes are emptied on every update.
    PurchaseInvoice invoice = m_invoice;
    invoice.invoiceNumber = storedNumber(numberField()->text());
    invoice.date = dateField()->text();
    invoice.totalAmount = *amount;
    invoice.notes = QString();
    store(
        invoice, [](const ColumnMap &row) { DatabaseHelper::instance().updatePurchaseInvoiceRow(row); },
        QStringLiteral("Fattura aggiornata!"));
}
