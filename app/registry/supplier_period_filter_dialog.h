#pragma once

#include "app_dialog.h"

#include <optional>

class AppButton;
class QComboBox;

// "Filtra per Periodo": the year (this year and the nine before) and the month ("Tutti i mesi" for the whole
// year) of one supplier's page. "APPLICA" accepts the dialog with the choice; any other way out changes
// nothing.
class SupplierPeriodFilterDialog : public AppDialog
{
    Q_OBJECT
public:
    SupplierPeriodFilterDialog(int year, std::optional<int> month, QWidget *parent);

    int year() const;
    std::optional<int> month() const;
    QComboBox *yearChoice() const { return m_year; }
    QComboBox *monthChoice() const { return m_month; }
    AppButton *applyButton() const { return m_apply; }

    // A month's Italian name in capitals: 1 → "GENNAIO".
    static QString monthName(int month);

private:
    QComboBox *m_year = nullptr;
    QComboBox *m_month = nullptr;
    AppButton *m_apply = nullptr;
};
