#pragma once

#include "stat_cell.h"

// The figures of an employee's salary sheet: "Totale Erogato" ("€1500.00") and
// "Mesi Registrati" (the number of payments shown).
class EmployeeSalaryHeader : public StatCellRow
{
    Q_OBJECT
public:
    explicit EmployeeSalaryHeader(QWidget *parent = nullptr);

    void setFigures(double totalPaid, int records);
    StatCell *totalCell() const { return m_total; }
    StatCell *recordsCell() const { return m_records; }

private:
    StatCell *m_total = nullptr;
    StatCell *m_records = nullptr;
};
