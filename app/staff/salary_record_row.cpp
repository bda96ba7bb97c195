/*
 * Adapts a joined ColumnMap row to SalaryPaymentRow: hours, registration date and amount are read
 * from their columns, the title is built by titleText(), and a delete tooltip is passed only when
 * `canDelete`. The row is kept whole for row().
 */
#include "salary_record_row.h"

SalaryRecordRow::SalaryRecordRow(const ColumnMap &row, bool canDelete, QWidget *parent)
    : SalaryPaymentRow(titleText(row), row.value(QStringLiteral("workedHours")).toDouble(),
        row.value(QStringLiteral("dueDate")).toString(), row.value(QStringLiteral("totalAmount")).toDouble(),
        canDelete ? QStringLiteral("Elimina Registrazione") : QString(), parent)
    , m_row(row)
{
}

QString SalaryRecordRow::titleText(const ColumnMap &row)
{
    // An invalid QVariant gives the fallback; a valid one is used as text, even if empty.
    const QVariant name = row.value(QStringLiteral("employeeName"));
    return (name.isValid() ? name.toString() : QStringLiteral("Dipendente Ignoto")) + QStringLiteral(" - ")
        + row.value(QStringLiteral("monthYear")).toString().toUpper();
}
