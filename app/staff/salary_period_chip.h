#pragma once

#include "period_chip.h"

#include <optional>

class SalaryPeriodFilterDialog;

// The period chip of the salary pages: a calendar icon and the period label in bold ("ANNO 2025", "MARZO 2025").
// A tap opens SalaryPeriodFilterDialog on a copy of the period shown; "APPLICA" there emits periodApplied().
class SalaryPeriodChip : public PeriodChip
{
    Q_OBJECT
public:
    SalaryPeriodChip(int year, std::optional<int> month, QWidget *parent = nullptr);

    void setPeriod(int year, std::optional<int> month);
    int year() const { return m_year; }
    std::optional<int> month() const { return m_month; }

    SalaryPeriodFilterDialog *openFilter();

signals:
    void periodApplied(int year, std::optional<int> month);

private:
    int m_year;
    std::optional<int> m_month;
};
