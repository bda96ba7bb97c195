#pragma once

#include "app_card.h"
#include "purchase_invoice_rules.h"
#include "records.h"

class AppButton;
class AppText;
class QToolButton;

// One invoice of one supplier's page: the payment state's icon, "Doc. <number>", its date and total and, until
// paid in full, what is still to pay with "PAGA"; "SALDATA" once paid. The edit button ("Modifica o Elimina")
// asks for the edit dialog.
class SupplierInvoiceCard : public AppCard
{
    Q_OBJECT
public:
    explicit SupplierInvoiceCard(const PurchaseInvoice &invoice, QWidget *parent = nullptr);

    const PurchaseInvoice &invoice() const { return m_invoice; }
    PurchaseInvoiceRules::PaymentState state() const { return m_state; }
    QString title() const;
    QStringList lines() const;
    AppButton *payButton() const { return m_pay; }
    AppText *settledLabel() const { return m_settled; }
    QToolButton *editButton() const { return m_edit; }

signals:
    void payRequested(const PurchaseInvoice &invoice);
    void editRequested(const PurchaseInvoice &invoice);

private:
    PurchaseInvoice m_invoice;
    PurchaseInvoiceRules::PaymentState m_state;
    AppText *m_title = nullptr;
    QList<AppText *> m_lines;
    AppButton *m_pay = nullptr;
    AppText *m_settled = nullptr;
    QToolButton *m_edit = nullptr;
};
