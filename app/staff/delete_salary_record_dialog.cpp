/*
 * Names the shared delete confirmation for salary payments and passes the caller's warning text
 * through.
 */
#include "delete_salary_record_dialog.h"

DeleteSalaryRecordDialog::DeleteSalaryRecordDialog(const QString &text, QWidget *parent)
    : ConfirmDeleteDialog(QStringLiteral("Elimina Registrazione"), text, parent)
{
    setObjectName(QStringLiteral("deleteSalaryRecordDialog"));
}
