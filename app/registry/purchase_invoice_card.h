#pragma once

#include "app_card.h"
#include "column_map.h"
#include "purchase_invoice_rules.h"

class AppButton;
class AppText;
class QToolButton;

// One invoice of the list of all purchase invoices: the payment state's icon, "<supplier> - Fatt. <number>",
// the registration day, due date and total, and while money is open what is still to pay with "PAGA";
// "SALDATA" once settled. The edit button ("Modifica o Elimina Fattura") asks for the edit dialog.
class PurchaseInvoiceCard : public AppCard
{
    Q_OBJECT
public:
    explicit PurchaseInvoiceCard(const ColumnMap &row, QWidget *parent = nullptr);

    const ColumnMap &row() const { return m_row; }
    PurchaseInvoice invoice() const { return PurchaseInvoice::fromMap(m_row); }
    PurchaseInvoiceRules::PaymentState state() const { return m_state; }
    QString title() const;
    // The lines under the title, top to bottom.
    QStringList lines() const;
    AppText *openLine() const { return m_open; }
    // "PAGA" while money is open, else null.
    AppButton *payButton() const { return m_pay; }
    // "SALDATA" once settled, else null.
    AppText *settledLabel() const { return m_settled; }
    QToolButton *editButton() const { return m_edit; }

signals:
    void payRequested(const ColumnMap &row);
    void editRequested(const ColumnMap &row);

private:
    ColumnMap m_row;
    PurchaseInvoiceRules::PaymentState m_state;
    AppText *m_title = nullptr;
    QList<AppText *> m_lines;
    AppText *m_open = nullptr;
    AppButton *m_pay = nullptr;
    AppText *m_settled = nullptr;
    QToolButton *m_edit = nullptr;
};

// The state icon of the invoice cards: in a small box of corner radius 8, tinted with a light shade.
QWidget *makeInvoiceStateIcon(PurchaseInvoiceRules::PaymentState state, const QColor &tint, QWidget *parent);
// A text of the invoice cards.
AppText *makeCardText(const QString &text, int size, int weight, const QColor &color, QWidget *parent);
