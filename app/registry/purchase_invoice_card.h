#pragma once

#include "app_card.h"
#include "column_map.h"
#include "purchase_invoice_rules.h"

#include <functional>

class AppButton;
class AppText;
class QToolButton;

// What the invoice cards of both invoice pages share: the payment state's icon in a tinted box, a bold title,
// the lines under it, then "PAGA" while money is open or "SALDATA" once settled, and the edit button.
class InvoiceCardBase : public AppCard
{
    Q_OBJECT
public:
    PurchaseInvoiceRules::PaymentState state() const { return m_state; }
    QString title() const;
    // The lines under the title, top to bottom.
    QStringList lines() const;
    // "PAGA" while money is open, else null.
    AppButton *payButton() const { return m_pay; }
    // "SALDATA" once settled, else null.
    AppText *settledLabel() const { return m_settled; }
    QToolButton *editButton() const { return m_edit; }

protected:
    explicit InvoiceCardBase(QWidget *parent);
    // Fills the card; `lines` are (text, weight, colour) from the top.
    struct Line
    {
        QString text;
        int weight;
        QColor color;
    };
    void build(PurchaseInvoiceRules::PaymentState state, const QColor &tint, const QString &title,
        const QList<Line> &lines, const QString &editToolTip, std::function<void()> onPay,
        std::function<void()> onEdit);

private:
    PurchaseInvoiceRules::PaymentState m_state = PurchaseInvoiceRules::PaymentState::Unpaid;
    AppText *m_title = nullptr;
    QList<AppText *> m_lines;
    AppButton *m_pay = nullptr;
    AppText *m_settled = nullptr;
    QToolButton *m_edit = nullptr;
};

// One invoice of the list of all purchase invoices: "<supplier> - Fatt. <number>", the registration day, due
// date and total, and while more than a tenth of a cent is open what is still to pay. The edit button is
// "Modifica o Elimina Fattura".
class PurchaseInvoiceCard : public InvoiceCardBase
{
    Q_OBJECT
public:
    explicit PurchaseInvoiceCard(const ColumnMap &row, QWidget *parent = nullptr);

    const ColumnMap &row() const { return m_row; }

signals:
    void payRequested(const ColumnMap &row);
    void editRequested(const ColumnMap &row);

private:
    ColumnMap m_row;
};

// A text of the invoice cards and dialogs.
AppText *makeCardText(const QString &text, int size, int weight, const QColor &color, QWidget *parent);
