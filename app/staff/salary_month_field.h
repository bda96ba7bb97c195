#pragma once

#include "app_text_field.h"

class SalaryMonthPicker;

// The month field of the salary dialogs: read-only, with a calendar icon, holding the stored form of a month
// ("marzo 2025"). A tap opens SalaryMonthPicker; a month chosen there replaces the text, a picker closed without a
// choice leaves it as it was.
class SalaryMonthField : public AppTextField
{
    Q_OBJECT
public:
    SalaryMonthField(const QString &label, const QString &text, QWidget *parent = nullptr);

    // Opens the picker (what a tap does).
    SalaryMonthPicker *openPicker();
};
