/*
 * Read-only text field that holds the stored form of a salary month. A tap opens
 * SalaryMonthPicker, and a month chosen there is written back as monthYearText of its first day.
 */
#include "salary_month_field.h"

#include "salary_helpers.h"
#include "salary_month_picker.h"

SalaryMonthField::SalaryMonthField(const QString &label, const QString &text, QWidget *parent)
    : AppTextField(label, parent)
{
    setPrefixIcon(QStringLiteral("calendar_today"));
    // Being read-only stops typing, so the text only ever changes through the picker or the
    // constructor.
    setReadOnly(true);
    setCursor(Qt::PointingHandCursor);
    setText(text);
    setOnTap([this] { openPicker(); });
}

SalaryMonthPicker *SalaryMonthField::openPicker()
{
    return SalaryMonthPicker::pick(
        this, [this](const QDate &firstDay) { setText(SalaryHelpers::monthYearText(firstDay)); });
}
