/*
 * Holds the payment rules shared by the purchase-invoice pages. They cover how a typed invoice
 * number is stored and shown back, which payment state an invoice is in, and each state's icon and
 * colour. The two pages settle with different margins: listState tolerates up to 0.001 still open,
 * while supplierState and hasOpenDebt tolerate only kSameAmount.
 */
#include "purchase_invoice_rules.h"

#include "app_colors.h"

namespace PurchaseInvoiceRules {

namespace {

// Paid reaches total, summed amounts being allowed their rounding error.
bool paidInFull(double totalAmount, double paidAmount)
{
    // With a total of 100, a paid amount of 99.9999995 counts as paid in full because it reaches
    // 100 - 1e-6. A paid amount of 99.99 does not.
    return paidAmount >= totalAmount - kSameAmount;
}

PaymentState openState(double paidAmount)
{
    // Any positive paid amount counts as partly paid. Zero or a negative amount counts as unpaid.
    return paidAmount > 0 ? PaymentState::PartlyPaid : PaymentState::Unpaid;
}

} // namespace

QString storedNumber(const QString &typed)
{
    const QString number = typed.trimmed();
    return number.isEmpty() ? kNoNumber : number;
}

QString numberForField(const QString &stored)
{
    return stored == kNoNumber ? QString() : stored;
}

PaymentState listState(double totalAmount, double paidAmount)
{
    // A total of 50 with 49.9995 paid leaves 0.0005 open. That is Settled here, but supplierState
    // gives PartlyPaid.
    return totalAmount - paidAmount <= 0.001 ? PaymentState::Settled : openState(paidAmount);
}

PaymentState supplierState(double totalAmount, double paidAmount)
{
    return paidInFull(totalAmount, paidAmount) ? PaymentState::Settled : openState(paidAmount);
}

bool hasOpenDebt(const PurchaseInvoice &invoice)
{
    return !paidInFull(invoice.totalAmount, invoice.paidAmount);
}

QString stateIconName(PaymentState state)
{
    switch (state) {
    case PaymentState::Settled:
        return QStringLiteral("check_circle");
    case PaymentState::PartlyPaid:
        return QStringLiteral("timelapse");
    case PaymentState::Unpaid:
        break;
    }
    // Unpaid, and any value outside the three named cases, ends at the warning icon.
    return QStringLiteral("warning");
}

QColor stateColor(PaymentState state)
{
    switch (state) {
    case PaymentState::Settled:
        return QColor(AppColors::green);
    case PaymentState::PartlyPaid:
        return QColor(AppColors::orange);
    case PaymentState::Unpaid:
        break;
    }
    return QColor(AppColors::red);
}

} // namespace PurchaseInvoiceRules
