/*
 * Passes the record's fields, month in capitals, to SalaryPaymentRow and keeps a copy for
 * record().
 */
#include "employee_salary_row.h"

EmployeeSalaryRow::EmployeeSalaryRow(const SalaryRecord &record, bool canDelete, QWidget *parent)
    : SalaryPaymentRow(record.monthYear.toUpper(), record.workedHours, record.dueDate, record.totalAmount,
        canDelete ? QStringLiteral("Elimina Scheda") : QString(), parent)
    , m_record(record)
{
}
