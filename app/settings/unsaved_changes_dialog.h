#pragma once

#include "app_dialog.h"

class QPushButton;

// "Modifiche non salvate": asked before the settings page is left with changes not saved. "RIMANI" closes it
// rejected, "ESCI E IGNORA MODIFICHE" accepted; any other way of closing it counts as staying.
class UnsavedChangesDialog : public AppDialog
{
    Q_OBJECT
public:
    explicit UnsavedChangesDialog(QWidget *parent = nullptr);

    QPushButton *stayButton() const { return m_stay; }
    QPushButton *leaveButton() const { return m_leave; }

private:
    QPushButton *m_stay = nullptr;
    QPushButton *m_leave = nullptr;
};
