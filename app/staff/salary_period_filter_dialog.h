#pragma once

#include "app_dialog.h"

#include <optional>

class AppButton;
class QComboBox;

// "Filtra per Periodo": a choice of the year (the current one and the nine before it) and of the month
// ("Tutti i mesi" or one of the twelve, in capitals), working on a copy of the page's period. "APPLICA" hands the
// copy over (applied()) and closes the dialog; closing it in any other way drops the copy.
class SalaryPeriodFilterDialog : public AppDialog
{
    Q_OBJECT
public:
    SalaryPeriodFilterDialog(int year, std::optional<int> month, QWidget *parent = nullptr);

    int year() const { return m_year; }
    std::optional<int> month() const { return m_month; }
    QComboBox *yearChoice() const { return m_yearChoice; }
    QComboBox *monthChoice() const { return m_monthChoice; }
    AppButton *applyButton() const { return m_apply; }

signals:
    void applied(int year, std::optional<int> month);

protected:
    // The same choice under another title, with `wholeYear` as the entry (and hint) of no month.
    SalaryPeriodFilterDialog(
        const QString &title, const QString &wholeYear, int year, std::optional<int> month, QWidget *parent);

private:
    int m_year;
    std::optional<int> m_month;
    QComboBox *m_yearChoice = nullptr;
    QComboBox *m_monthChoice = nullptr;
    AppButton *m_apply = nullptr;
};
