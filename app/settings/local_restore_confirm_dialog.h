#pragma once

#include "app_dialog.h"

class AppButton;
class QPushButton;

// "ATTENZIONE: Sovrascrittura Dati": the last question before a backup replaces the database and the program
// closes. "ANNULLA" closes it rejected, "SÌ, RIPRISTINA E CHIUDI" accepted; any other way of closing it counts as no.
class LocalRestoreConfirmDialog : public AppDialog
{
    Q_OBJECT
public:
    explicit LocalRestoreConfirmDialog(QWidget *parent = nullptr);

    QPushButton *cancelButton() const { return m_cancel; }
    AppButton *confirmButton() const { return m_confirm; }

private:
    QPushButton *m_cancel = nullptr;
    AppButton *m_confirm = nullptr;
};
