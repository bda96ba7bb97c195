#pragma once

#include "records.h"

// What a document's stored figures say (the total is stored without VAT): difference = total − paid; in debt
// above 0.01, settled at 0.01 or below, over-paid below −0.01 (an over-paid document is settled too).
struct QuoteFigures
{
    static constexpr double kTolerance = 0.01;

    double difference = 0.0;
    bool inDebt = false;
    bool settled = true;
    bool overPaid = false;

    static QuoteFigures of(const Quote &quote);
};
