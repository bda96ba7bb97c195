/*
 * Salary text and number helpers built on an Italian locale (Italian, Italy) for month names. The
 * stored month form and the period filter use the same lower-case names, so isInPeriod can match a
 * stored "marzo 2025" against a chosen month 3 of 2025.
 */
#include "salary_helpers.h"

#include "amounts.h"

#include <QLocale>

#include <cmath>

namespace SalaryHelpers {

namespace {

QLocale italian()
{
    return QLocale(QLocale::Italian, QLocale::Italy);
}

} // namespace

QString monthName(int month)
{
    // Any fixed year and day 1 work here, since only the month's name is formatted.
    return italian().toString(QDate(2000, month, 1), QStringLiteral("MMMM")).toLower();
}

QString monthYearText(const QDate &date)
{
    return italian().toString(date, QStringLiteral("MMMM yyyy")).toLower();
}

QString periodLabel(int year, std::optional<int> month)
{
    // Example: no month gives "ANNO 2025"; month 3 gives "MARZO 2025".
    if (!month)
        return QStringLiteral("ANNO ") + QString::number(year);
    return monthName(*month).toUpper() + QLatin1Char(' ') + QString::number(year);
}

bool isInPeriod(const QString &monthYear, int year, std::optional<int> month)
{
    const QString text = monthYear.toLower();
    // Example: "Marzo 2025" with year 2025 and month 3 passes, because it becomes "marzo 2025".
    // With month 4 it fails, because the text does not contain "aprile".
    if (!text.contains(QString::number(year)))
        return false;
    return !month || text.contains(monthName(*month));
}

double typedNumber(const QString &text)
{
    // Text that parseAmount cannot read gives 0, and callers treat 0 as not valid.
    return parseAmount(text).value_or(0.0);
}

QString proposedAmount(const Employee &employee)
{
    return employee.baseSalary > 0 ? amountText(employee.baseSalary) : QStringLiteral("1500.00");
}

QString hoursText(double hours)
{
    // std::round sends halves away from zero, so 7.5 gives "8" and 7.4 gives "7".
    return QString::number(std::round(hours), 'f', 0);
}

QString paymentSubtitle(double workedHours, const QString &dueDate)
{
    return QStringLiteral("Ore Lavorate: ") + hoursText(workedHours) + QStringLiteral(" | Reg: ") + dueDate;
}

} // namespace SalaryHelpers
