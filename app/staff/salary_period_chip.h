#pragma once

#include <QPushButton>

#include <optional>

class QLabel;
class SalaryPeriodFilterDialog;

// The period chip of the salary pages: a calendar icon and the period label in bold ("ANNO 2025", "MARZO 2025").
// A tap opens SalaryPeriodFilterDialog on a copy of the period shown; "APPLICA" there emits periodApplied().
class SalaryPeriodChip : public QPushButton
{
    Q_OBJECT
public:
    SalaryPeriodChip(int year, std::optional<int> month, QWidget *parent = nullptr);

    void setPeriod(int year, std::optional<int> month);
    // The period label shown ("ANNO 2025").
    QString label() const;
    int year() const { return m_year; }
    std::optional<int> month() const { return m_month; }

    SalaryPeriodFilterDialog *openFilter();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void periodApplied(int year, std::optional<int> month);

private:
    QLabel *m_text = nullptr;
    int m_year;
    std::optional<int> m_month;
};
