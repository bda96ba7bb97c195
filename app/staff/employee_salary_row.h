#pragma once

#include "records.h"
#include "salary_payment_row.h"

// One payment of an employee's salary sheet: the month in capitals ("MARZO
// 2025"), with the delete button "Elimina Scheda" when `canDelete`.
class EmployeeSalaryRow : public SalaryPaymentRow
{
    Q_OBJECT
public:
    EmployeeSalaryRow(const SalaryRecord &record, bool canDelete, QWidget *parent = nullptr);

    const SalaryRecord &record() const { return m_record; }

private:
    SalaryRecord m_record;
};
