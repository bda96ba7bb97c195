#pragma once

#include "records.h"

#include <QDate>
#include <QString>

#include <optional>

// What the salary pages share: the Italian month names of the stored months, the period label and the period
// filter, and the texts and numbers of the payment dialogs and rows.
namespace SalaryHelpers {

// The Italian name of month 1-12 in lower case ("marzo").
QString monthName(int month);
// The stored form of a salary month: the Italian month name in lower case, a space and the year ("marzo 2025").
QString monthYearText(const QDate &date);
// "ANNO 2025" for a whole year, "MARZO 2025" for a month.
QString periodLabel(int year, std::optional<int> month);
// True when the stored month (any letter case) contains the year and, when a month is given, its Italian name.
bool isInPeriod(const QString &monthYear, int year, std::optional<int> month);

// A number typed in an hours or amount field, a comma standing for the point; 0 when it does not read as one.
double typedNumber(const QString &text);
// The amount a new payment proposes: the employee's base with two decimals, "1500.00" when the base is not above 0.
QString proposedAmount(const Employee &employee);
// Worked hours without decimals, halves rounded up (7.5 shows as 8).
QString hoursText(double hours);
// The line under a payment: "Ore Lavorate: 160 | Reg: 05/03/2025".
QString paymentSubtitle(double workedHours, const QString &dueDate);

} // namespace SalaryHelpers
