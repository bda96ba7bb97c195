/*
 * Date entry and layout pieces for the invoice dialogs. InvoiceDateField is read-only; a tap opens
 * DatePickerDialog, and an accepted date is written back as dd/MM/yyyy. layOutFormFields arranges
 * the fields by window shape, and makeAmountField gives the euro-prefixed decimal field.
 */
#include "invoice_form_fields.h"

#include "app_button.h"
#include "app_colors.h"
#include "dialog_helpers.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

DatePickerDialog::DatePickerDialog(const QDate &start, QWidget *parent)
    : AppDialog(QStringLiteral("Select date"), static_cast<QWidget *>(nullptr), parent)
{
    setObjectName(QStringLiteral("datePicker"));
    // The calendar in a box whose layout makes the dialog as tall as the calendar's whole month.
    auto *box = new QWidget;
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    m_calendar = new QCalendarWidget(box);
    boxLayout->addWidget(m_calendar);
    m_calendar->setObjectName(QStringLiteral("datePickerCalendar"));
    // The English US locale and Sunday as first day fix the calendar's headers whatever the system
    // locale is.
    m_calendar->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    m_calendar->setFirstDayOfWeek(Qt::Sunday);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setGridVisible(false);
    m_calendar->setDateRange(firstDate(), lastDate());
    // The start is clamped into range: a start in 2040 opens on 1 January 2035, and an invalid
    // start opens on 1 January 2020.
    m_calendar->setSelectedDate(qBound(firstDate(), start.isValid() ? start : firstDate(), lastDate()));
    m_calendar->setMinimumSize(320, 300);
    m_calendar->setAccessibleName(QStringLiteral("Calendar"));
    setContent(box);

    m_cancel = makeTextButton(QStringLiteral("CANCEL"), QColor(AppColors::blueGrey700));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_ok = makeTextButton(QStringLiteral("OK"), QColor(AppColors::blueGrey700));
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    // A double click on a day picks it at once.
    connect(m_calendar, &QCalendarWidget::activated, this, &QDialog::accept);
    setActions({m_cancel, m_ok});
}

QDate DatePickerDialog::selectedDate() const
{
    return m_calendar->selectedDate();
}

QDate InvoiceDateField::read(const QString &text)
{
    // Surrounding spaces are dropped first, so " 05/03/2024 " reads as 5 March 2024. Text in any
    // other form gives an invalid date.
    return QDate::fromString(text.trimmed(), format());
}

InvoiceDateField::InvoiceDateField(const QString &label, const QString &text, const QDate &pickerStart, QWidget *parent)
    : AppTextField(label, parent)
    , m_pickerStart(pickerStart)
{
    setPrefixIcon(QStringLiteral("calendar_today"));
    setReadOnly(true);
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setOnTap([this] { openPicker(); });
}

void InvoiceDateField::openPicker()
{
    // A picker that is already showing is kept instead of opening a second one.
    if (m_picker && m_picker->isVisible())
        return;
    // The picker always starts at m_pickerStart, not at the field's current text. The QPointer
    // goes null when the picker deletes itself on close.
    m_picker = new DatePickerDialog(m_pickerStart, this);
    m_picker->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_picker, &QDialog::accepted, this, [this] {
        // This is guarded because the picker may have been deleted by then.
        if (m_picker)
            setText(m_picker->selectedDate().toString(format()));
    });
    m_picker->open();
}

void layOutFormFields(QWidget *content, bool wide, const QList<QList<QWidget *>> &rows, int top)
{
    if (wide) {
        auto *grid = new QGridLayout(content);
        grid->setContentsMargins(0, top, 0, 0);
        grid->setHorizontalSpacing(16);
        grid->setVerticalSpacing(16);
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(1, 1);
        for (int r = 0; r < rows.size(); ++r) {
            const QList<QWidget *> &row = rows.at(r);
            for (int c = 0; c < row.size(); ++c) {
                if (row.at(c))
                    grid->addWidget(row.at(c), r, c, 1, row.size() == 1 ? 2 : 1, Qt::AlignBottom);
            }
        }
        return;
    }
    // On narrow windows every non-null field is stacked in order, and the row grouping is ignored.
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, top, 0, 0);
    column->setSpacing(16);
    for (const QList<QWidget *> &row : rows) {
        for (QWidget *field : row) {
            if (field)
                column->addWidget(field);
        }
    }
}

AppTextField *makeAmountField(const QString &label, QWidget *parent)
{
    auto *field = new AppTextField(label, parent);
    field->setPrefixIcon(QStringLiteral("euro"));
    field->setKeyboardType(AppTextField::KeyboardType::Decimal);
    return field;
}
