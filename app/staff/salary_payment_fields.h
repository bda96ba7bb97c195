#pragma once

#include "records.h"

#include <QString>

class AppTextField;
class SalaryMonthField;
class QWidget;

// The three fields of a salary payment dialog: the month (today's month at the start), "Ore Lav." ("160" at the
// start) and "Importo Erogato (€)", the last two taking only digits, point and comma.
struct SalaryPaymentFields
{
    SalaryMonthField *month = nullptr;
    AppTextField *hours = nullptr;
    AppTextField *amount = nullptr;

    SalaryPaymentFields(const QString &monthLabel, const QString &amount, QWidget *parent);

    double hoursValue() const;
    double amountValue() const;
    // The payment as typed, already paid in full, registered today: `id` and `employeeId` as given.
    SalaryRecord record(const QString &id, const QString &employeeId, const QString &notes) const;
};
