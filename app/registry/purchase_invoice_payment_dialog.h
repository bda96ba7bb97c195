#pragma once

#include "form_dialog.h"
#include "records.h"

#include <QPointer>

#include <functional>

class AppButton;
class AppTextField;
class QPushButton;

// "Registra Pagamento" on a purchase invoice: a few lines about the invoice, a divider and the amount to pay
// now, which starts as what is still open. The two invoice pages each show their own lines and messages.
class InvoicePaymentDialog : public FormDialog
{
    Q_OBJECT
public:
    AppTextField *amountField() const { return m_amount; }
    QPushButton *cancelButton() const { return m_cancel; }
    AppButton *payButton() const { return m_pay; }
    // The texts shown above the amount, top to bottom.
    QStringList texts() const;

    // The pay button: checks the amount and adds it to what was paid.
    virtual void pay() = 0;

protected:
    InvoicePaymentDialog(const PurchaseInvoice &invoice, QWidget *page, const QString &buttonLabel);
    // Adds the checked amount to what was paid through AppDataState; `afterPayment` runs while the page is still
    // shown, before the dialog closes with "Pagamento registrato!".
    void applyPayment(double amount, const std::function<void()> &afterPayment = {});
    void addLine(QWidget *line);

    PurchaseInvoice m_invoice;
    QPointer<QWidget> m_page;

private:
    QWidget *m_lines = nullptr;
    AppTextField *m_amount = nullptr;
    QPushButton *m_cancel = nullptr;
    AppButton *m_pay = nullptr;
};

// The payment of the list of all invoices: "Fornitore: ", then total and paid on one line; the green "PAGA".
class PurchaseInvoicePaymentDialog : public InvoicePaymentDialog
{
    Q_OBJECT
public:
    PurchaseInvoicePaymentDialog(const PurchaseInvoice &invoice, const QString &supplierName, QWidget *page);
    void pay() override;
};

// The payment of one supplier's page: "Fattura N: ", then total and paid on two lines; "CONFERMA". After the
// payment the page's own list is loaded again (`reloadPage`).
class SupplierInvoicePaymentDialog : public InvoicePaymentDialog
{
    Q_OBJECT
public:
    SupplierInvoicePaymentDialog(const PurchaseInvoice &invoice, QWidget *page, std::function<void()> reloadPage);
    void pay() override;

private:
    std::function<void()> m_reloadPage;
};
