#pragma once

#include "scaffold.h"

#include <optional>

class AppButton;
class AppText;
class BalancePeriodDialog;
class BalanceTotalsHeader;
class ExpenseStatTile;
class OtherExpenseDialog;
class PeriodChip;

// "Resoconto Bilancio Officina": the figures of a year or of one month kept by AppDataState (what was billed and
// collected, what went out for paid spare-part invoices, salaries and other expenses, what is still owed to
// suppliers, and the net profit), the choice of the period and the registration of an other expense. It opens on
// the current month, and shows the figures again whenever AppDataState changes them.
class BalanceReportScreen : public Scaffold
{
    Q_OBJECT
public:
    explicit BalanceReportScreen(QWidget *parent = nullptr);

    // The period chip's label: "Anno 2025" for a whole year, "MARZO 2025" for a month.
    static QString periodLabel(int year, std::optional<int> month);

    BalanceTotalsHeader *totalsHeader() const { return m_header; }
    PeriodChip *periodChip() const { return m_chip; }
    ExpenseStatTile *paidPartsTile() const { return m_paidParts; }
    ExpenseStatTile *salariesTile() const { return m_salaries; }
    ExpenseStatTile *supplierDebtsTile() const { return m_supplierDebts; }
    ExpenseStatTile *otherExpensesTile() const { return m_otherExpenses; }
    AppText *detailHeading() const { return m_heading; }
    AppText *noteText() const { return m_note; }
    AppButton *otherExpenseButton() const { return m_otherExpense; }

    BalancePeriodDialog *openPeriodDialog();
    OtherExpenseDialog *openOtherExpenseDialog();

private:
    void rebuild();

    BalanceTotalsHeader *m_header = nullptr;
    PeriodChip *m_chip = nullptr;
    AppText *m_heading = nullptr;
    ExpenseStatTile *m_paidParts = nullptr;
    ExpenseStatTile *m_salaries = nullptr;
    ExpenseStatTile *m_supplierDebts = nullptr;
    ExpenseStatTile *m_otherExpenses = nullptr;
    AppText *m_note = nullptr;
    AppButton *m_otherExpense = nullptr;
};
