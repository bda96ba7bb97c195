#pragma once

#include "form_dialog.h"
#include "records.h"

#include <QPointer>

class AppButton;
class AppTextField;
class InvoiceDateField;
class QPushButton;

// "Modifica Fattura" on the list of all purchase invoices: the supplier's name (fixed), the number, the total
// and the due date. "Elimina", for every role, closes the dialog with the result DeleteRequested, after which
// the page asks for the delete confirmations.
class EditPurchaseInvoiceDialog : public FormDialog
{
    Q_OBJECT
public:
    static constexpr int DeleteRequested = 2;

    EditPurchaseInvoiceDialog(const PurchaseInvoice &invoice, const QString &supplierName, QWidget *page);

    AppTextField *numberField() const { return m_number; }
    AppTextField *amountField() const { return m_amount; }
    InvoiceDateField *dueDateField() const { return m_dueDate; }
    QPushButton *deleteButton() const { return m_delete; }
    QPushButton *cancelButton() const { return m_cancel; }
    AppButton *saveButton() const { return m_save; }

    // Checks the amount, stores the changes, reloads the list without a search, then closes the dialog with a
    // success bar on the page.
    void updatePurchaseInvoice();

private:
    PurchaseInvoice m_invoice;
    QPointer<QWidget> m_page;
    AppTextField *m_number = nullptr;
    AppTextField *m_amount = nullptr;
    InvoiceDateField *m_dueDate = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_cancel = nullptr;
    AppButton *m_save = nullptr;
};
