#include "quote_figures.h"

QuoteFigures QuoteFigures::of(const Quote &quote)
{
    // Amounts are kept in euros as binary fractions: 100 − 99.99 comes out a hair above 0.01, so the
    // comparisons allow for that rounding and a difference of one cent counts as settled.
    constexpr double kRounding = 1e-9;
    QuoteFigures figures;
    figures.difference = quote.total - quote.paidAmount;
    figures.inDebt = figures.difference > kTolerance + kRounding;
    figures.settled = !figures.inDebt;
    figures.overPaid = figures.difference < -kTolerance - kRounding;
    return figures;
}
