#pragma once

#include "stat_cell.h"

// The figures of the salaries page over the payments that pass the period filter: "Totale Erogato", "Dipendenti"
// (distinct employees) and "Mesi Registrati" (payments, not distinct months).
class SalariesTotalsHeader : public StatCellRow
{
    Q_OBJECT
public:
    explicit SalariesTotalsHeader(QWidget *parent = nullptr);

    void setFigures(double total, int employees, int records);
    StatCell *totalCell() const { return m_total; }
    StatCell *employeesCell() const { return m_employees; }
    StatCell *recordsCell() const { return m_records; }

private:
    StatCell *m_total = nullptr;
    StatCell *m_employees = nullptr;
    StatCell *m_records = nullptr;
};
