/*
 * Sets the title, bold red warning text and confirm label of the local restore question on a
 * WarningConfirmDialog.
 */
#include "local_restore_confirm_dialog.h"

// Everything beyond the wording, including the buttons and their results, comes from
// WarningConfirmDialog.
LocalRestoreConfirmDialog::LocalRestoreConfirmDialog(QWidget *parent)
    : WarningConfirmDialog(QStringLiteral("ATTENZIONE: Sovrascrittura Dati"),
        QStringLiteral("Il ripristino cancellerà TUTTI i dati attuali di questo tablet e li sostituirà con quelli del "
                       "backup.\n\n"
                       "L'applicazione verrà CHIUSA AUTOMATICAMENTE per completare l'operazione in sicurezza.\n\n"
                       "Vuoi davvero procedere?"),
        TextStyle::BoldRed, QStringLiteral("SÌ, RIPRISTINA E CHIUDI"), parent)
{
    setObjectName(QStringLiteral("localRestoreConfirmDialog"));
}
