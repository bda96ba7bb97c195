#pragma once

#include "confirm_delete_dialog.h"

// "Elimina Registrazione": asks before a salary payment is deleted, with the page's own warning text. "ANNULLA"
// closes it; "ELIMINA" emits confirmed() and leaves the dialog open, for the page to close once the payment is gone.
class DeleteSalaryRecordDialog : public ConfirmDeleteDialog
{
    Q_OBJECT
public:
    DeleteSalaryRecordDialog(const QString &text, QWidget *parent = nullptr);
};
