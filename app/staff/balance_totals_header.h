#pragma once

#include "stat_cell.h"

// The three headline figures of the balance page on a dark band: "Fatturato", "Incassato" and "Utile Netto", the
// last in light cyan when it is 0 or more and in light red when it is below 0.
class BalanceTotalsHeader : public StatCellRow
{
    Q_OBJECT
public:
    static constexpr QRgb kProfitColor = 0xFF84FFFF; // light cyan
    static constexpr QRgb kLossColor = 0xFFFF8A80; // light red

    explicit BalanceTotalsHeader(QWidget *parent = nullptr);

    void setFigures(double billed, double collected, double netProfit);
    StatCell *billedCell() const { return m_billed; }
    StatCell *collectedCell() const { return m_collected; }
    StatCell *netProfitCell() const { return m_netProfit; }

private:
    StatCell *m_billed = nullptr;
    StatCell *m_collected = nullptr;
    StatCell *m_netProfit = nullptr;
};
