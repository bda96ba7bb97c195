#pragma once

#include "records.h"

#include <QColor>
#include <QString>

// What the purchase-invoice pages agree on: the stored number of an invoice registered without one, the
// reading of a typed number, the payment states and their looks, and the open-debt test of a delete.
namespace PurchaseInvoiceRules {

// The number stored for an invoice registered without one.
inline const QString kNoNumber = QStringLiteral("Senza Numero");
// Amounts closer than this are the same amount: far below a cent, above the error of a few summed payments.
inline constexpr double kSameAmount = 1e-6;

// The number to store for what the field holds: the trimmed text, or "Senza Numero" when nothing but blanks
// was typed.
QString storedNumber(const QString &typed);
// What the number field shows for a stored number: empty for "Senza Numero".
QString numberForField(const QString &stored);

enum class PaymentState { Settled, PartlyPaid, Unpaid };

// The state on the list of all invoices: settled while less than a tenth of a cent is open.
PaymentState listState(double totalAmount, double paidAmount);
// The state on one supplier's page: settled when what was paid reaches the total.
PaymentState supplierState(double totalAmount, double paidAmount);
// The open-debt test of the delete confirmations: unless what was paid reaches the total.
bool hasOpenDebt(const PurchaseInvoice &invoice);

QString stateIconName(PaymentState state);
QColor stateColor(PaymentState state);

} // namespace PurchaseInvoiceRules
