/*
 * Draws the totals head of a supplier page: two cells, each a caption over an amount, split by a
 * thin line on a rounded blue-grey gradient with a shadow. setTotals writes the euro texts and
 * colours, then fits each amount's font to its cell. The header filters the resize events of both
 * amounts, so the fit is redone whenever a cell changes width.
 */
#include "supplier_totals_header.h"

#include "amounts.h"
#include "app_colors.h"
#include "app_text.h"
#include "purchase_invoice_rules.h"

#include <QEvent>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr int kRadius = 20;
constexpr int kAmountSize = 20;

// Adds a caption and an amount as a column with stretch 1 to the row and returns the amount, the
// only part that changes later.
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
    amountStyle.fontSize = kAmountSize;
    amountStyle.fontWeight = QFont::Black;
    amountStyle.textAlign = Qt::AlignCenter;
    amountStyle.overflow = AppText::Overflow::Clip;
    amountStyle.maxLines = 1;
    auto *amount = new AppText(QString(), amountStyle, parent);
    // The two cells share the width equally, whatever their amounts; the amount then fits its font to the cell.
    amount->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The parent filters the amount's events; eventFilter refits only m_totalSpent and m_toPay, so
    // the parent passed here must be the header.
    amount->installEventFilter(parent);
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
    // Both amounts start at 0, and so have text and a first fit before the page's first setTotals;
    // 0 to pay shows green.
    setTotals(0, 0);
}

void SupplierTotalsHeader::setTotals(double totalSpent, double toPay)
{
    m_totalSpent->setText(euroText(totalSpent));
    m_totalSpent->setColor(QColor(AppColors::lightBlue));
    m_toPay->setText(euroText(toPay));
    // The colour is chosen on the amount rounded to cents, so a tiny floating remainder left by
    // the page's subtraction shows green; negative amounts also show green.
    m_toPay->setColor(QColor(roundToCent(toPay) > 0 ? AppColors::redAccent : AppColors::green));
    m_totalSpent->setAccessibleName(QStringLiteral("Totale Spese: ") + m_totalSpent->text());
    m_toPay->setAccessibleName(QStringLiteral("Da Saldare: ") + m_toPay->text());
    // Fitting follows the text change because the width needed depends on the new text.
    fitAmount(m_totalSpent);
    fitAmount(m_toPay);
}

void SupplierTotalsHeader::fitAmount(AppText *amount)
{
    // Before layout the width can be 0; fitting is then skipped and redone by the resize event.
    const int width = amount->contentsRect().width();
    if (width <= 0)
        return;
    // Whole pixel sizes, rounded down, so that the scaled text still fits.
    amount->setFontSize(qMax(1, int(fittedFontSize(amount->font(), kAmountSize, amount->text(), width))));
}

bool SupplierTotalsHeader::eventFilter(QObject *watched, QEvent *event)
{
    // Only resizes of the two amounts trigger a refit; every event then goes on to the base
    // handler, so none is swallowed.
    if (event->type() == QEvent::Resize && (watched == m_totalSpent || watched == m_toPay))
        fitAmount(static_cast<AppText *>(watched));
    return QWidget::eventFilter(watched, event);
}

void SupplierTotalsHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The gradient runs from the top-left to the bottom-right corner and fills only the rounded
    // path of radius 20, leaving the corners outside it unpainted.
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, QColor(AppColors::blueGrey700));
    gradient.setColorAt(1, QColor(AppColors::blueGrey900));
    QPainterPath path;
    path.addRoundedRect(rect(), kRadius, kRadius);
    painter.fillPath(path, gradient);
}
