#include "salary_period_chip.h"

#include "app_colors.h"
#include "icons.h"
#include "salary_helpers.h"
#include "salary_period_filter_dialog.h"

SalaryPeriodChip::SalaryPeriodChip(int year, std::optional<int> month, QWidget *parent)
    : QPushButton(parent)
    , m_year(year)
    , m_month(month)
{
    setObjectName(QStringLiteral("salaryPeriodChip"));
    setIcon(Icons::icon(QStringLiteral("calendar_today"), QColor(AppColors::blueGrey700), 18));
    setIconSize(QSize(18, 18));
    setCursor(Qt::PointingHandCursor);
    setAutoDefault(false);
    setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; font-weight: bold; font-size: 15px; "
                                 "border: 1px solid %3; border-radius: 16px; padding: 6px 14px; }"
                                 "QPushButton:hover { background: %4; }")
                      .arg(QColor(AppColors::blueGrey50).name(), QColor(AppColors::blueGrey900).name(),
                          QColor(AppColors::blueGrey100).name(), QColor(AppColors::blueGrey100).name()));
    connect(this, &QPushButton::clicked, this, [this] { openFilter(); });
    setPeriod(year, month);
}

void SalaryPeriodChip::setPeriod(int year, std::optional<int> month)
{
    m_year = year;
    m_month = month;
    setText(SalaryHelpers::periodLabel(year, month));
    setAccessibleName(text());
}

SalaryPeriodFilterDialog *SalaryPeriodChip::openFilter()
{
    auto *dialog = new SalaryPeriodFilterDialog(m_year, m_month, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &SalaryPeriodFilterDialog::applied, this, [this](int year, std::optional<int> month) {
        setPeriod(year, month);
        emit periodApplied(year, month);
    });
    dialog->open();
    return dialog;
}
