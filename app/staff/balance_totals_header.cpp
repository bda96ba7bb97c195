/*
 * Shows the balance page's three headline cells on a dark StatCellRow. setFigures formats each
 * amount as euro text and recolours the net profit cell by the sign of the rounded figure.
 */
#include "balance_totals_header.h"

#include "amounts.h"
#include "app_colors.h"
#include "salary_helpers.h"

BalanceTotalsHeader::BalanceTotalsHeader(QWidget *parent)
    : StatCellRow(parent, Look::Dark)
{
    setObjectName(QStringLiteral("balanceTotalsHeader"));
    m_billed = addCell(QStringLiteral("Fatturato"), QColor(AppColors::white));
    m_collected = addCell(QStringLiteral("Incassato"), QColor(AppColors::white));
    // Starts in the profit colour; setFigures switches it as the figure changes.
    m_netProfit = addCell(QStringLiteral("Utile Netto"), QColor(kProfitColor));
    // Fills every cell with €0.00 so the header is never blank before data arrives.
    setFigures(0.0, 0.0, 0.0);
}

void BalanceTotalsHeader::setFigures(double billed, double collected, double netProfit)
{
    m_billed->setValue(euroText(billed));
    m_collected->setValue(euroText(collected));
    m_netProfit->setValue(euroText(netProfit));
    // The colour follows the figure shown: a loss below half a cent shows as €0.00, in cyan.
    m_netProfit->setColor(QColor(roundToCent(netProfit) < 0 ? kLossColor : kProfitColor));
}
