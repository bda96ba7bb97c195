#include "balance_period_dialog.h"

#include "app_data_state.h"
#include "debug_log.h"

#include <QPointer>

BalancePeriodDialog::BalancePeriodDialog(AppDataState *state, QWidget *parent)
    : SalaryPeriodFilterDialog(QStringLiteral("Seleziona Periodo Bilancio"), QStringLiteral("Tutto l'anno"),
        state->selectedYear(), state->selectedMonth(), parent)
{
    setObjectName(QStringLiteral("balancePeriodDialog"));
    const QPointer<AppDataState> data(state);
    connect(this, &SalaryPeriodFilterDialog::applied, this, [data](int year, std::optional<int> month) {
        if (!data)
            return;
        // A failed read leaves the figures of the period shown before; the dialog closes all the same.
        runOrLogFailure(
            QStringLiteral("Errore nel caricamento del bilancio: "), [&] { data->loadDashboardTotals(year, month); });
    });
}
