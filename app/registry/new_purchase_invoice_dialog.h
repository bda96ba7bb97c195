#pragma once

#include "form_dialog.h"
#include "records.h"

#include <QPointer>

class AppButton;
class AppTextField;
class InvoiceDateField;
class QComboBox;
class QPushButton;

// "Nuova Fattura" on the list of all purchase invoices: the supplier (from the suppliers taken when the
// dialog opens, the first one selected), the number, the total and the due date (today plus 30 days).
// The invoice's own date is the day it is registered.
class NewPurchaseInvoiceDialog : public FormDialog
{
    Q_OBJECT
public:
    NewPurchaseInvoiceDialog(const QList<Supplier> &suppliers, QWidget *page);

    QComboBox *supplierChoice() const { return m_supplier; }
    AppTextField *numberField() const { return m_number; }
    AppTextField *amountField() const { return m_amount; }
    InvoiceDateField *dueDateField() const { return m_dueDate; }
    QPushButton *cancelButton() const { return m_cancel; }
    AppButton *registerButton() const { return m_register; }

    // Checks the amount, stores the invoice, reloads the list without a search and the figures of the selected
    // year, then closes the dialog with a success bar on the page.
    void registerPurchaseInvoice();

    // The id the invoice is stored under: one per opening, so a second press after a failed reload cannot
    // store it twice.
    QString invoiceId() const { return m_invoiceId; }

private:
    QString m_invoiceId;
    QPointer<QWidget> m_page;
    QComboBox *m_supplier = nullptr;
    AppTextField *m_number = nullptr;
    AppTextField *m_amount = nullptr;
    InvoiceDateField *m_dueDate = nullptr;
    QPushButton *m_cancel = nullptr;
    AppButton *m_register = nullptr;
};
