#include "supplier_totals_header.h"

#include "app_colors.h"
#include "app_text.h"
#include "purchase_invoice_rules.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr int kRadius = 20;

AppText *cell(const QString &label, QHBoxLayout *row, QWidget *parent)
{
    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    AppText::Style labelStyle;
    labelStyle.fontSize = 11;
    labelStyle.fontWeight = QFont::Bold;
    labelStyle.color = QColor::fromRgbF(1, 1, 1, 0.6);
    labelStyle.textAlign = Qt::AlignCenter;
    auto *caption = new AppText(label.toUpper(), labelStyle, parent);
    AppText::Style amountStyle;
    amountStyle.fontSize = 20;
    amountStyle.fontWeight = QFont::Black;
    amountStyle.textAlign = Qt::AlignCenter;
    amountStyle.overflow = AppText::Overflow::Ellipsis;
    amountStyle.maxLines = 1;
    auto *amount = new AppText(QString(), amountStyle, parent);
    column->addWidget(caption);
    column->addWidget(amount);
    row->addLayout(column, 1);
    return amount;
}

} // namespace

SupplierTotalsHeader::SupplierTotalsHeader(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("supplierTotalsHeader"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(20, 16, 20, 16);
    row->setSpacing(12);
    m_totalSpent = cell(QStringLiteral("Totale Spese"), row, this);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::VLine);
    line->setFixedWidth(1);
    line->setStyleSheet(QStringLiteral("background-color: rgba(255, 255, 255, 60); border: none;"));
    row->addWidget(line);
    m_toPay = cell(QStringLiteral("Da Saldare"), row, this);
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(12);
    shadow->setOffset(0, 4);
    shadow->setColor(QColor::fromRgbF(0, 0, 0, 0.2));
    setGraphicsEffect(shadow);
    setTotals(0, 0);
}

void SupplierTotalsHeader::setTotals(double totalSpent, double toPay)
{
    using PurchaseInvoiceRules::twoDecimals;
    m_totalSpent->setText(QStringLiteral("€") + twoDecimals(totalSpent));
    m_totalSpent->setColor(QColor(AppColors::lightBlue));
    m_toPay->setText(QStringLiteral("€") + twoDecimals(toPay));
    m_toPay->setColor(QColor(toPay > 0 ? AppColors::redAccent : AppColors::green));
    m_totalSpent->setAccessibleName(QStringLiteral("Totale Spese: ") + m_totalSpent->text());
    m_toPay->setAccessibleName(QStringLiteral("Da Saldare: ") + m_toPay->text());
}

void SupplierTotalsHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, QColor(AppColors::blueGrey700));
    gradient.setColorAt(1, QColor(AppColors::blueGrey900));
    QPainterPath path;
    path.addRoundedRect(rect(), kRadius, kRadius);
    painter.fillPath(path, gradient);
}
