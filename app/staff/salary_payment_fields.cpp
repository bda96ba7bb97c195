/*
 * Three input widgets of a salary payment form, made under one parent, and the SalaryRecord built
 * from their text. The month field opens on the current month's text from
 * SalaryHelpers::monthYearText(); hours and amount share one decimal field setup. Numbers are
 * parsed anew from the typed text by SalaryHelpers::typedNumber() on each call, nothing is cached.
 */
#include "salary_payment_fields.h"

#include "app_text_field.h"
#include "clock.h"
#include "salary_helpers.h"
#include "salary_month_field.h"

namespace {

AppTextField *numberField(const QString &label, const QString &text, QWidget *parent)
{
    auto *field = new AppTextField(label, parent);
    field->setKeyboardType(AppTextField::KeyboardType::Decimal);
    // The amount filter limits what can be typed into both number fields.
    field->setInputFilters({AppTextField::amountCharacters()});
    field->setText(text);
    return field;
}

} // namespace

SalaryPaymentFields::SalaryPaymentFields(const QString &monthLabel, const QString &amountText, QWidget *parent)
    : month(new SalaryMonthField(monthLabel, SalaryHelpers::monthYearText(Clock::now().date()), parent))
    , hours(numberField(QStringLiteral("Ore Lav."), QStringLiteral("160"), parent))
    , amount(numberField(QStringLiteral("Importo Erogato (€)"), amountText, parent))
{
    // Fixed, distinct object names by which each field can be looked up.
    month->setObjectName(QStringLiteral("salaryMonthField"));
    hours->setObjectName(QStringLiteral("salaryHoursField"));
    amount->setObjectName(QStringLiteral("salaryAmountField"));
}

double SalaryPaymentFields::hoursValue() const
{
    return SalaryHelpers::typedNumber(hours->text());
}

double SalaryPaymentFields::amountValue() const
{
    return SalaryHelpers::typedNumber(amount->text());
}

SalaryRecord SalaryPaymentFields::record(const QString &id, const QString &employeeId, const QString &notes) const
{
    SalaryRecord r;
    r.id = id;
    r.employeeId = employeeId;
    // The month is stored as the field's text, not as a date.
    r.monthYear = month->text();
    r.totalAmount = amountValue();
    // Paid equals total: the record is always written as settled in full.
    r.paidAmount = r.totalAmount;
    r.notes = notes;
    r.workedHours = hoursValue();
    // Today as two-digit day, two-digit month and four-digit year, slash-separated.
    r.dueDate = Clock::now().date().toString(QStringLiteral("dd/MM/yyyy"));
    return r;
}
