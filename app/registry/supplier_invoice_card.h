#pragma once

#include "purchase_invoice_card.h"
#include "records.h"

// One invoice of one supplier's page: "Doc. <number>", its date and total and, until paid in full, what is
// still to pay. The edit button is "Modifica o Elimina".
class SupplierInvoiceCard : public InvoiceCardBase
{
    Q_OBJECT
public:
    explicit SupplierInvoiceCard(const PurchaseInvoice &invoice, QWidget *parent = nullptr);

    const PurchaseInvoice &invoice() const { return m_invoice; }

signals:
    void payRequested(const PurchaseInvoice &invoice);
    void editRequested(const PurchaseInvoice &invoice);

private:
    PurchaseInvoice m_invoice;
};
