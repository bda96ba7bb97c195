#pragma once

#include "app_dialog.h"
#include "app_text_field.h"

#include <QDate>
#include <QPointer>

class QCalendarWidget;
class QPushButton;

// The date picker of the invoice dialogs: a month calendar limited to 1 January 2020 through 1 January 2035,
// in English like the toolkit's own picker. "OK" accepts the date shown selected, "CANCEL" changes nothing.
class DatePickerDialog : public AppDialog
{
    Q_OBJECT
public:
    static QDate firstDate() { return QDate(2020, 1, 1); }
    static QDate lastDate() { return QDate(2035, 1, 1); }

    // A start outside the allowed range opens at its nearest end.
    DatePickerDialog(const QDate &start, QWidget *parent);

    QCalendarWidget *calendar() const { return m_calendar; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    QDate selectedDate() const;

private:
    QCalendarWidget *m_calendar = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

// A read-only date field with a calendar icon in front: a tap opens DatePickerDialog at the date the field was
// given for its picker, and a picked date replaces the text as "dd/MM/yyyy".
class InvoiceDateField : public AppTextField
{
    Q_OBJECT
public:
    static QString format() { return QStringLiteral("dd/MM/yyyy"); }
    // The text as stored, read as a date ("dd/MM/yyyy"); invalid when it is not such a date.
    static QDate read(const QString &text);

    InvoiceDateField(const QString &label, const QString &text, const QDate &pickerStart, QWidget *parent = nullptr);

    void setPickerStart(const QDate &start) { m_pickerStart = start; }
    QDate pickerStart() const { return m_pickerStart; }
    // Opens the picker (what a tap does); the picker open now, or null.
    void openPicker();
    DatePickerDialog *picker() const { return m_picker; }

private:
    QDate m_pickerStart;
    QPointer<DatePickerDialog> m_picker;
};

// Lays the fields of a form dialog out in `content`, 16 apart: on a window wider than tall each row side by side
// in two equal columns (a row of one field takes both, a null entry leaves its cell empty), otherwise every field
// under the one before.
void layOutFormFields(QWidget *content, bool wide, const QList<QList<QWidget *>> &rows, int top = 8);

// An amount field: only 0-9, point and comma can be typed.
AppTextField *makeAmountField(const QString &label, QWidget *parent = nullptr);
