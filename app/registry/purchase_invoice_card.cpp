/*
 * Draws invoice cards. makeCardText makes a word-wrapped text. InvoiceCardBase::build lays out a
 * state badge, a title over any number of lines, either the settled label or a pay button, and an
 * edit button. PurchaseInvoiceCard turns a stored row into those pieces and calls build once from
 * its constructor; title() and lines() then read back the texts build made. The original row is
 * kept so that both signals carry it back unchanged.
 */
#include "purchase_invoice_card.h"

#include "amounts.h"
#include "app_button.h"
#include "app_colors.h"
#include "app_text.h"
#include "icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace PurchaseInvoiceRules;

AppText *makeCardText(const QString &text, int size, int weight, const QColor &color, QWidget *parent)
{
    AppText::Style style;
    style.fontSize = size;
    style.fontWeight = weight;
    // An invalid colour, such as a default QColor(), leaves the style's own colour in place.
    if (color.isValid())
        style.color = color;
    auto *view = new AppText(text, style, parent);
    view->setWordWrap(true);
    return view;
}

// ---- InvoiceCardBase

InvoiceCardBase::InvoiceCardBase(QWidget *parent)
    : AppCard(nullptr, QColor(AppColors::grey300), parent)
{
}

void InvoiceCardBase::build(PaymentState state, const QColor &tint, const QString &title, const QList<Line> &lines,
    const QString &editToolTip, std::function<void()> onPay, std::function<void()> onEdit)
{
    m_state = state;
    auto *content = new QWidget;
    auto *layout = new QHBoxLayout(content);
    layout->setContentsMargins(16, 10, 8, 10);
    layout->setSpacing(16);
    // QColor(tint.rgb()) drops the tint's alpha, so the badge background is always opaque.
    QLabel *icon = Icons::badge(stateIconName(state), stateColor(state), 26, QColor(tint.rgb()), 42, 8, content);
    layout->addWidget(icon, 0, Qt::AlignVCenter);

    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    m_title = makeCardText(title, 17, QFont::Bold, QColor(), content);
    column->addWidget(m_title);
    for (const Line &line : lines) {
        m_lines << makeCardText(line.text, 18, line.weight, line.color, content);
        column->addWidget(m_lines.last());
    }
    layout->addLayout(column, 1);

    // Only one of the two is made. A settled card has no pay button, and its onPay is never
    // connected.
    if (state == PaymentState::Settled) {
        m_settled = makeCardText(QStringLiteral("SALDATA"), 16, QFont::Bold, QColor(AppColors::green), content);
        layout->addWidget(m_settled, 0, Qt::AlignVCenter);
    } else {
        m_pay = new AppButton(QStringLiteral("PAGA"), content);
        connect(m_pay, &QPushButton::clicked, this, std::move(onPay));
        layout->addWidget(m_pay, 0, Qt::AlignVCenter);
    }
    m_edit = Icons::toolButton(QStringLiteral("edit"), QColor(AppColors::blueGrey), 22, editToolTip, 40, content);
    connect(m_edit, &QToolButton::clicked, this, std::move(onEdit));
    layout->addWidget(m_edit, 0, Qt::AlignVCenter);
    setChild(content);
    setAccessibleName(title);
}

QString InvoiceCardBase::title() const
{
    // m_title and m_lines are filled by build, so title() and lines() give the card's texts only
    // after build has run.
    return m_title->text();
}

QStringList InvoiceCardBase::lines() const
{
    QStringList texts;
    for (const AppText *line : m_lines)
        texts << line->text();
    return texts;
}

// ---- PurchaseInvoiceCard

namespace {

// Unpaid falls out of the switch to the red shade. Any value outside the three cases gets the same
// red shade.
QColor lightShade(PaymentState state)
{
    switch (state) {
    case PaymentState::Settled:
        return QColor(AppColors::green50);
    case PaymentState::PartlyPaid:
        return QColor(AppColors::orange50);
    case PaymentState::Unpaid:
        break;
    }
    return QColor(AppColors::red50);
}

} // namespace

PurchaseInvoiceCard::PurchaseInvoiceCard(const ColumnMap &row, QWidget *parent)
    : InvoiceCardBase(parent)
    , m_row(row)
{
    const PurchaseInvoice invoice = PurchaseInvoice::fromMap(row);
    const PaymentState state = listState(invoice.totalAmount, invoice.paidAmount);
    const QString supplierName = row.value(QStringLiteral("supplierName")).toString();
    QList<Line> lines {
        {QStringLiteral("Registrata il: ") + invoice.date, QFont::Medium, QColor(AppColors::blueGrey)},
        {QStringLiteral("Scadenza: ") + invoice.dueDate + QStringLiteral(" | Totale: €")
                + amountText(invoice.totalAmount),
            QFont::Normal, QColor()},
    };
    // The amount due is the total minus the amount paid. For example, a total of 120.00 with 20.00
    // paid shows "DA PAGARE: €" followed by amountText(100.00).
    if (state != PaymentState::Settled)
        lines.append({QStringLiteral("DA PAGARE: €") + amountText(invoice.totalAmount - invoice.paidAmount),
            QFont::Bold, stateColor(state)});
    // An empty supplier name shows "Fornitore Ignoto", and " - Fatt. " is added even when the
    // number is empty. Both signals send m_row, the row as given, not the parsed invoice.
    build(
        state, lightShade(state),
        (supplierName.isEmpty() ? QStringLiteral("Fornitore Ignoto") : supplierName) + QStringLiteral(" - Fatt. ")
            + invoice.invoiceNumber,
        lines, QStringLiteral("Modifica o Elimina Fattura"), [this] { emit payRequested(m_row); },
        [this] { emit editRequested(m_row); });
}
