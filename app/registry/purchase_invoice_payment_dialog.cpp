/*
 * Builds the "Registra Pagamento" form that both invoice pages share, and records a payment
 * through AppDataState. The base constructor lays out a column for the invoice lines, a divider
 * and the amount field, which starts with what is still open. Each subclass adds its own lines
 * with addLine and decides in pay() which inputs it refuses. An accepted amount goes to
 * applyPayment, which writes it and runs the page's follow-up only while the page is still shown.
 * It then closes the dialog and shows the success message on the page.
 */
#include "purchase_invoice_payment_dialog.h"

#include "amounts.h"
#include "app_button.h"
#include "app_colors.h"
#include "app_data_state.h"
#include "app_text.h"
#include "app_text_field.h"
#include "debug_log.h"
#include "dialog_helpers.h"
#include "holder_registry.h"
#include "invoice_form_fields.h"
#include "message_bars.h"
#include "navigator.h"
#include "purchase_invoice_card.h"
#include "purchase_invoice_rules.h"

#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

using namespace PurchaseInvoiceRules;

InvoicePaymentDialog::InvoicePaymentDialog(const PurchaseInvoice &invoice, QWidget *page, const QString &buttonLabel)
    : FormDialog(QStringLiteral("Registra Pagamento"), isWideWindow(page) ? 600 : 500, page)
    , m_invoice(invoice)
    , m_page(page)
{
    setObjectName(QStringLiteral("invoicePaymentDialog"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The subclasses' lines go into m_lines. texts() reads only the AppText children under it, so
    // the amount field below the divider is never among them.
    m_lines = new QWidget(content);
    auto *lines = new QVBoxLayout(m_lines);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(8);
    column->addWidget(m_lines);
    column->addSpacing(12);
    auto *divider = new QFrame(content);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(AppColors::grey300).name()));
    column->addWidget(divider);
    column->addSpacing(12);
    m_amount = makeAmountField(QStringLiteral("Importo da pagare ora (€) *"), content);
    m_amount->setObjectName(QStringLiteral("paymentAmount"));
    // The field starts with what is still open. A total of 100 with 30 paid shows amountText(70).
    m_amount->setText(amountText(invoice.totalAmount - invoice.paidAmount));
    column->addWidget(m_amount);
    setContent(content);

    m_cancel = makeTextButton(QStringLiteral("ANNULLA"), QColor(AppColors::grey700));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_pay = new AppButton(buttonLabel);
    m_pay->setObjectName(QStringLiteral("payButton"));
    // The lambda calls the virtual pay() when the button is pressed, so each subclass's own checks
    // run before applyPayment.
    m_pay->setOnPressed([this] { pay(); });
    setActions({m_cancel, m_pay});
    m_amount->setTakeFocus(true);
}

void InvoicePaymentDialog::addLine(QWidget *line)
{
    m_lines->layout()->addWidget(line);
}

QStringList InvoicePaymentDialog::texts() const
{
    QStringList found;
    // findChildren searches recursively, so a text nested inside a line widget is found as well.
    for (const AppText *text : m_lines->findChildren<AppText *>())
        found << text->text();
    return found;
}

void InvoicePaymentDialog::applyPayment(double amount, const std::function<void()> &afterPayment)
{
    // On a failure the dialog stays open with what was entered.
    if (!runOrLogFailure(QStringLiteral("Errore nella registrazione del pagamento: "),
            [&] { holder<AppDataState>()->applyPurchaseInvoicePayment(m_invoice, amount); }))
        return;
    // If the page went away while the payment was being written, nothing more happens and the
    // dialog is left open.
    if (!stillShown(m_page))
        return;
    // The page is kept in a local guard so that the success message after accept() does not read
    // the dialog's own members.
    const QPointer<QWidget> page = m_page;
    if (afterPayment)
        afterPayment();
    accept();
    // The page is checked again because afterPayment, such as a reload of the page, ran in
    // between.
    if (stillShown(page))
        showSuccessSnack(page, QStringLiteral("Pagamento registrato!"));
}

PurchaseInvoicePaymentDialog::PurchaseInvoicePaymentDialog(
    const PurchaseInvoice &invoice, const QString &supplierName, QWidget *page)
    : InvoicePaymentDialog(invoice, page, QStringLiteral("PAGA"))
{
    payButton()->setBackgroundColor(QColor(AppColors::green));
    addLine(makeCardText(
        QStringLiteral("Fornitore: ") + supplierName, 17, QFont::Bold, QColor(AppColors::blueGrey), nullptr));
    addLine(makeCardText(QStringLiteral("Totale: €") + amountText(invoice.totalAmount) + QStringLiteral(" | Pagato: €")
            + amountText(invoice.paidAmount),
        18, QFont::Normal, QColor(AppColors::green700), nullptr));
}

void PurchaseInvoicePaymentDialog::pay()
{
    // Empty or unparsable text becomes 0, so it is refused together with zero and negative
    // amounts.
    const double amount = parseAmount(amountField()->text()).value_or(0.0);
    // The test is written negated so that NaN is refused too, since every comparison with NaN is
    // false.
    if (!(amount > 0.0)) {
        showErrorSnack(this, QStringLiteral("Importo non valido!"));
        return;
    }
    applyPayment(amount);
}

SupplierInvoicePaymentDialog::SupplierInvoicePaymentDialog(
    const PurchaseInvoice &invoice, QWidget *page, std::function<void()> reloadPage)
    : InvoicePaymentDialog(invoice, page, QStringLiteral("CONFERMA"))
    , m_reloadPage(std::move(reloadPage))
{
    addLine(makeCardText(
        QStringLiteral("Fattura N: ") + invoice.invoiceNumber, 17, QFont::Bold, QColor(AppColors::blueGrey), nullptr));
    addLine(makeCardText(
        QStringLiteral("Totale Fattura: €") + amountText(invoice.totalAmount), 18, QFont::Normal, QColor(), nullptr));
    addLine(makeCardText(QStringLiteral("Già Pagato: €") + amountText(invoice.paidAmount), 18, QFont::Bold,
        QColor(AppColors::green700), nullptr));
}

void SupplierInvoicePaymentDialog::pay()
{
    const QString text = amountField()->text();
    // Blank text gets its own message here before parsing, while the list page reports it as an
    // invalid amount.
    if (text.trimmed().isEmpty()) {
        showErrorSnack(this, QStringLiteral("Inserisci un importo!"));
        return;
    }
    const double amount = parseAmount(text).value_or(0.0);
    if (!(amount > 0.0)) {
        showErrorSnack(this, QStringLiteral("ATTENZIONE: Importo non valido!"));
        return;
    }
    // m_reloadPage runs through applyPayment only after a successful write and while the page is
    // still shown.
    applyPayment(amount, m_reloadPage);
}
