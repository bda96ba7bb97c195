#pragma once

#include "column_map.h"
#include "salary_payment_row.h"

// One payment of the salaries page, from a joined row: "Mario Rossi - GENNAIO 2025" ("Dipendente Ignoto" when the
// row has no employee name), with the delete button "Elimina Registrazione" when `canDelete`.
class SalaryRecordRow : public SalaryPaymentRow
{
    Q_OBJECT
public:
    SalaryRecordRow(const ColumnMap &row, bool canDelete, QWidget *parent = nullptr);

    const ColumnMap &row() const { return m_row; }
    static QString titleText(const ColumnMap &row);

private:
    ColumnMap m_row;
};
