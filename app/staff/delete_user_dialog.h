#pragma once

#include "confirm_delete_dialog.h"

// "Elimina Utente": asks before an account is deleted. "ANNULLA" closes it; "ELIMINA" emits confirmed() and leaves
// the dialog open, for the page to close once the account is gone.
class DeleteUserDialog : public ConfirmDeleteDialog
{
    Q_OBJECT
public:
    DeleteUserDialog(const QString &username, QWidget *parent = nullptr);
};
