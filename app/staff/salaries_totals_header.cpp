/*
 * Row of three stat cells for the salaries page: the total paid, the number of employees and the
 * number of payments. setFigures writes all three as text, the total through euroText.
 */
#include "salaries_totals_header.h"

#include "amounts.h"
#include "app_colors.h"
#include "salary_helpers.h"

SalariesTotalsHeader::SalariesTotalsHeader(QWidget *parent)
    : StatCellRow(parent)
{
    setObjectName(QStringLiteral("salariesTotalsHeader"));
    m_total = addCell(QStringLiteral("Totale Erogato"), QColor(AppColors::green700));
    m_employees = addCell(QStringLiteral("Dipendenti"), QColor(AppColors::blue800));
    m_records = addCell(QStringLiteral("Mesi Registrati"), QColor(AppColors::orange800));
    // The cells show zero figures from the start, before the first rebuild of the page supplies
    // real ones.
    setFigures(0.0, 0, 0);
}

void SalariesTotalsHeader::setFigures(double total, int employees, int records)
{
    m_total->setValue(euroText(total));
    m_employees->setValue(QString::number(employees));
    m_records->setValue(QString::number(records));
}
