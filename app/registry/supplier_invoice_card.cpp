#include "supplier_invoice_card.h"

#include "app_button.h"
#include "app_colors.h"
#include "app_text.h"
#include "icons.h"
#include "purchase_invoice_card.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

using namespace PurchaseInvoiceRules;

SupplierInvoiceCard::SupplierInvoiceCard(const PurchaseInvoice &invoice, QWidget *parent)
    : AppCard(nullptr, QColor(AppColors::grey300), parent)
    , m_invoice(invoice)
    , m_state(supplierState(invoice.totalAmount, invoice.paidAmount))
{
    const bool settled = m_state == PaymentState::Settled;
    auto *content = new QWidget;
    auto *layout = new QHBoxLayout(content);
    layout->setContentsMargins(16, 10, 8, 10);
    layout->setSpacing(16);
    layout->addWidget(makeInvoiceStateIcon(m_state, QColor(settled ? AppColors::green50 : AppColors::red50), content),
        0, Qt::AlignVCenter);

    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    m_title = makeCardText(QStringLiteral("Doc. ") + invoice.invoiceNumber, 17, QFont::Bold, QColor(), content);
    column->addWidget(m_title);
    m_lines << makeCardText(
        QStringLiteral("Data: ") + invoice.date, 18, QFont::Normal, QColor(AppColors::blueGrey), content);
    m_lines << makeCardText(
        QStringLiteral("Totale: €") + twoDecimals(invoice.totalAmount), 18, QFont::Normal, QColor(), content);
    if (!settled)
        m_lines << makeCardText(QStringLiteral("DA PAGARE: €") + twoDecimals(invoice.totalAmount - invoice.paidAmount),
            18, QFont::Bold, stateColor(m_state), content);
    for (AppText *line : std::as_const(m_lines))
        column->addWidget(line);
    layout->addLayout(column, 1);

    if (settled) {
        m_settled = makeCardText(QStringLiteral("SALDATA"), 16, QFont::Bold, QColor(AppColors::green), content);
        layout->addWidget(m_settled, 0, Qt::AlignVCenter);
    } else {
        m_pay = new AppButton(QStringLiteral("PAGA"), content);
        connect(m_pay, &QPushButton::clicked, this, [this] { emit payRequested(m_invoice); });
        layout->addWidget(m_pay, 0, Qt::AlignVCenter);
    }
    m_edit = Icons::toolButton(
        QStringLiteral("edit"), QColor(AppColors::blueGrey), 22, QStringLiteral("Modifica o Elimina"), 40, content);
    connect(m_edit, &QToolButton::clicked, this, [this] { emit editRequested(m_invoice); });
    layout->addWidget(m_edit, 0, Qt::AlignVCenter);
    setChild(content);
    setAccessibleName(m_title->text());
}

QString SupplierInvoiceCard::title() const
{
    return m_title->text();
}

QStringList SupplierInvoiceCard::lines() const
{
    QStringList texts;
    for (const AppText *line : m_lines)
        texts << line->text();
    return texts;
}
