#pragma once

#include "salary_period_filter_dialog.h"

class AppDataState;

// "Seleziona Periodo Bilancio": the year (the current one and the nine before it) and the month ("Tutto l'anno" or
// one of the twelve), starting from the period of AppDataState's figures. "APPLICA" loads the figures of the chosen
// period (without waiting for them) and closes the dialog; closing it in any other way changes nothing.
class BalancePeriodDialog : public SalaryPeriodFilterDialog
{
    Q_OBJECT
public:
    BalancePeriodDialog(AppDataState *state, QWidget *parent = nullptr);
};
