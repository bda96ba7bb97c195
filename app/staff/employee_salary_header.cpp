/*
 * Shows a salary sheet's two figures in a StatCellRow: the constructor adds the total cell, then
 * the count cell, and shows zeros until setFigures passes the loaded values.
 */
#include "employee_salary_header.h"

#include "amounts.h"
#include "app_colors.h"
#include "salary_helpers.h"

EmployeeSalaryHeader::EmployeeSalaryHeader(QWidget *parent)
    : StatCellRow(parent)
{
    setObjectName(QStringLiteral("employeeSalaryHeader"));
    m_total = addCell(QStringLiteral("Totale Erogato"), QColor(AppColors::green700));
    m_records = addCell(QStringLiteral("Mesi Registrati"), QColor(AppColors::blue800));
    setFigures(0.0, 0);
}

void EmployeeSalaryHeader::setFigures(double totalPaid, int records)
{
    m_total->setValue(euroText(totalPaid));
    m_records->setValue(QString::number(records));
}
