/*
 * Builds the account delete question around the username in quotes, for example "...per l'utente
 * 'admin'?", on the shared delete confirmation.
 */
#include "delete_user_dialog.h"

DeleteUserDialog::DeleteUserDialog(const QString &username, QWidget *parent)
    : ConfirmDeleteDialog(QStringLiteral("Elimina Utente"),
        QStringLiteral("Sei sicuro di voler eliminare definitivamente l'accesso per l'utente '") + username
            + QStringLiteral("'?"),
        parent)
{
    setObjectName(QStringLiteral("deleteUserDialog"));
}
