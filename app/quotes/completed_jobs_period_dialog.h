#pragma once

#include "app_dialog.h"

class AppButton;
class QComboBox;

// "Filtra per Periodo": the year (the current one and the nine before it) and the month ("Tutti i mesi" or one
// of the twelve) of the completed jobs, starting from the filters AppDataState holds. "Applica" sets them and
// closes the dialog; a press outside it closes it without a change.
class CompletedJobsPeriodDialog : public AppDialog
{
    Q_OBJECT
public:
    explicit CompletedJobsPeriodDialog(QWidget *parent = nullptr);

    QComboBox *yearBox() const { return m_year; }
    QComboBox *monthBox() const { return m_month; }
    AppButton *applyButton() const { return m_apply; }

    // The month names as the drop-down shows them: "GENNAIO" … "DICEMBRE".
    static QString monthName(int month);

private:
    void apply();

    QComboBox *m_year = nullptr;
    QComboBox *m_month = nullptr;
    AppButton *m_apply = nullptr;
};
