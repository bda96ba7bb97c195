/*
 * Builds one invoice card: supplierState's payment state picks the tint, whether a line for the
 * amount due is added and that line's colour. InvoiceCardBase::build lays everything out and gets
 * the two callbacks that emit payRequested and editRequested with the stored invoice.
 */
#include "supplier_invoice_card.h"

#include "amounts.h"
#include "app_colors.h"

using namespace PurchaseInvoiceRules;

SupplierInvoiceCard::SupplierInvoiceCard(const PurchaseInvoice &invoice, QWidget *parent)
    : InvoiceCardBase(parent)
    , m_invoice(invoice)
{
    const PaymentState state = supplierState(invoice.totalAmount, invoice.paidAmount);
    const bool settled = state == PaymentState::Settled;
    QList<Line> lines {
        {QStringLiteral("Data: ") + invoice.date, QFont::Normal, QColor(AppColors::blueGrey)},
        {QStringLiteral("Totale: €") + amountText(invoice.totalAmount), QFont::Normal, QColor()},
    };
    // The due line is total minus paid: a total of 120 with 45 paid shows "DA PAGARE: €" followed
    // by amountText(75).
    if (!settled)
        lines.append({QStringLiteral("DA PAGARE: €") + amountText(invoice.totalAmount - invoice.paidAmount),
            QFont::Bold, stateColor(state)});
    build(
        state, QColor(settled ? AppColors::green50 : AppColors::red50), QStringLiteral("Doc. ") + invoice.invoiceNumber,
        lines, QStringLiteral("Modifica o Elimina"), [this] { emit payRequested(m_invoice); },
        [this] { emit editRequested(m_invoice); });
}
