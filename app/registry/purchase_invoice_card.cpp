#include "purchase_invoice_card.h"

#include "app_button.h"
#include "app_colors.h"
#include "app_text.h"
#include "icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace PurchaseInvoiceRules;

QWidget *makeInvoiceStateIcon(PaymentState state, const QColor &tint, QWidget *parent)
{
    QLabel *box = Icons::label(stateIconName(state), stateColor(state), 26, parent);
    box->setFixedSize(42, 42);
    box->setAlignment(Qt::AlignCenter);
    box->setStyleSheet(QStringLiteral("background-color: %1; border-radius: 8px;").arg(tint.name()));
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    return box;
}

AppText *makeCardText(const QString &text, int size, int weight, const QColor &color, QWidget *parent)
{
    AppText::Style style;
    style.fontSize = size;
    style.fontWeight = weight;
    if (color.isValid())
        style.color = color;
    auto *view = new AppText(text, style, parent);
    view->setWordWrap(true);
    return view;
}

namespace {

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
    : AppCard(nullptr, QColor(AppColors::grey300), parent)
    , m_row(row)
{
    const PurchaseInvoice invoice = PurchaseInvoice::fromMap(row);
    m_state = listState(invoice.totalAmount, invoice.paidAmount);
    const QString supplierName = row.value(QStringLiteral("supplierName")).toString();

    auto *content = new QWidget;
    auto *layout = new QHBoxLayout(content);
    layout->setContentsMargins(16, 10, 8, 10);
    layout->setSpacing(16);
    layout->addWidget(makeInvoiceStateIcon(m_state, lightShade(m_state), content), 0, Qt::AlignVCenter);

    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    m_title = makeCardText((supplierName.isEmpty() ? QStringLiteral("Fornitore Ignoto") : supplierName)
            + QStringLiteral(" - Fatt. ") + invoice.invoiceNumber,
        17, QFont::Bold, QColor(), content);
    column->addWidget(m_title);
    m_lines << makeCardText(
        QStringLiteral("Registrata il: ") + invoice.date, 18, QFont::Medium, QColor(AppColors::blueGrey), content);
    m_lines << makeCardText(QStringLiteral("Scadenza: ") + invoice.dueDate + QStringLiteral(" | Totale: €")
            + twoDecimals(invoice.totalAmount),
        18, QFont::Normal, QColor(), content);
    if (m_state != PaymentState::Settled) {
        m_open = makeCardText(QStringLiteral("DA PAGARE: €") + twoDecimals(invoice.totalAmount - invoice.paidAmount),
            18, QFont::Bold, stateColor(m_state), content);
        m_lines << m_open;
    }
    for (AppText *line : std::as_const(m_lines))
        column->addWidget(line);
    layout->addLayout(column, 1);

    if (m_state == PaymentState::Settled) {
        m_settled = makeCardText(QStringLiteral("SALDATA"), 16, QFont::Bold, QColor(AppColors::green), content);
        layout->addWidget(m_settled, 0, Qt::AlignVCenter);
    } else {
        m_pay = new AppButton(QStringLiteral("PAGA"), content);
        connect(m_pay, &QPushButton::clicked, this, [this] { emit payRequested(m_row); });
        layout->addWidget(m_pay, 0, Qt::AlignVCenter);
    }
    m_edit = Icons::toolButton(QStringLiteral("edit"), QColor(AppColors::blueGrey), 22,
        QStringLiteral("Modifica o Elimina Fattura"), 40, content);
    connect(m_edit, &QToolButton::clicked, this, [this] { emit editRequested(m_row); });
    layout->addWidget(m_edit, 0, Qt::AlignVCenter);
    setChild(content);
    setAccessibleName(m_title->text());
}

QString PurchaseInvoiceCard::title() const
{
    return m_title->text();
}

QStringList PurchaseInvoiceCard::lines() const
{
    QStringList texts;
    for (const AppText *line : m_lines)
        texts << line->text();
    return texts;
}
