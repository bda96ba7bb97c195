#pragma once

#include "form_dialog.h"
#include "records.h"

#include <QPointer>

#include <functional>

class AppButton;
class AppTextField;
class InvoiceDateField;
class QPushButton;

// The invoice form of one supplier's page: "Data Fattura", "N. Fattura / Documento" and the total.
class SupplierInvoiceFormDialog : public FormDialog
{
    Q_OBJECT
public:
    InvoiceDateField *dateField() const { return m_date; }
    AppTextField *numberField() const { return m_number; }
    AppTextField *amountField() const { return m_amount; }
    QPushButton *cancelButton() const { return m_cancel; }
    AppButton *saveButton() const { return m_save; }

protected:
    // `reloadPage` loads the page's own list again after a write.
    SupplierInvoiceFormDialog(const QString &title, const QString &date, const QDate &pickerStart,
        const QString &number, const QString &amount, QWidget *page, std::function<void()> reloadPage);
    // The actions: an optional "Elimina" at the left, "ANNULLA", and the save button with its label.
    void setFormActions(QPushButton *deleteButton, const QString &saveLabel, std::function<void()> onSave);
    // Stores the invoice with `write`, reloads the list of all invoices and the page's list, then closes the
    // dialog with `successText` on the page.
    void store(const PurchaseInvoice &invoice, const std::function<void(const ColumnMap &)> &write,
        const QString &successText);

    QPointer<QWidget> m_page;
    std::function<void()> m_reloadPage;

private:
    InvoiceDateField *m_date = nullptr;
    AppTextField *m_number = nullptr;
    AppTextField *m_amount = nullptr;
    QPushButton *m_cancel = nullptr;
    AppButton *m_save = nullptr;
};

// "Nuova Spesa": an invoice of this supplier with its own date (today unless picked) and no due date.
class NewSupplierInvoiceDialog : public SupplierInvoiceFormDialog
{
    Q_OBJECT
public:
    NewSupplierInvoiceDialog(const Supplier &supplier, QWidget *page, std::function<void()> reloadPage);
    void registerSupplierInvoice();

private:
    Supplier m_supplier;
};

// "Modifica Fattura" of one supplier's page: date, number and total; "Elimina" for administrators only, which
// closes the dialog with the result DeleteRequested.
class EditSupplierInvoiceDialog : public SupplierInvoiceFormDialog
{
    Q_OBJECT
public:
    static constexpr int DeleteRequested = 2;

    EditSupplierInvoiceDialog(const PurchaseInvoice &invoice, QWidget *page, std::function<void()> reloadPage);
    // Null unless the user is an administrator.
    QPushButton *deleteButton() const { return m_delete; }
    void updateSupplierInvoice();

private:
    PurchaseInvoice m_invoice;
    QPushButton *m_delete = nullptr;
};
