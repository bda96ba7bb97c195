/*
 * A chip holding a year and an optional month, labelled by SalaryHelpers::periodLabel(). A tap
 * opens a filter dialog seeded with the stored period; when it applies, the chip updates itself
 * before re-emitting periodApplied(), so listeners reading year() or month() see the new values.
 */
#include "salary_period_chip.h"

#include "salary_helpers.h"
#include "salary_period_filter_dialog.h"

SalaryPeriodChip::SalaryPeriodChip(int year, std::optional<int> month, QWidget *parent)
    : PeriodChip(parent)
    , m_year(year)
    , m_month(month)
{
    setObjectName(QStringLiteral("salaryPeriodChip"));
    connect(this, &QPushButton::clicked, this, [this] { openFilter(); });
    // Sets the first label; the members are already set by the initializers.
    setPeriod(year, month);
}

void SalaryPeriodChip::setPeriod(int year, std::optional<int> month)
{
    m_year = year;
    m_month = month;
    setLabel(SalaryHelpers::periodLabel(year, month));
}

SalaryPeriodFilterDialog *SalaryPeriodChip::openFilter()
{
    auto *dialog = new SalaryPeriodFilterDialog(m_year, m_month, this);
    // Each tap makes a new dialog, freed on close.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The chip as context drops the connection if the chip is destroyed first.
    connect(dialog, &SalaryPeriodFilterDialog::applied, this, [this](int year, std::optional<int> month) {
        setPeriod(year, month);
        emit periodApplied(year, month);
    });
    dialog->open();
    return dialog;
}
