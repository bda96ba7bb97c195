#pragma once

#include "warning_confirm_dialog.h"

// "ATTENZIONE: Sovrascrittura Dati": the last question before a backup replaces the database and the program
// closes. "ANNULLA" closes it rejected, "SÌ, RIPRISTINA E CHIUDI" accepted; any other way of closing it counts as no.
class LocalRestoreConfirmDialog : public WarningConfirmDialog
{
    Q_OBJECT
public:
    explicit LocalRestoreConfirmDialog(QWidget *parent = nullptr);
};
