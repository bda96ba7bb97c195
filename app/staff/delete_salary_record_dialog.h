#pragma once

#include "app_dialog.h"

class AppButton;
class QPushButton;

// "Elimina Registrazione": asks before a salary payment is deleted, with the page's own warning text. "ANNULLA"
// closes it; "ELIMINA" emits confirmed() and leaves the dialog open, for the page to close once the payment is gone.
class DeleteSalaryRecordDialog : public AppDialog
{
    Q_OBJECT
public:
    DeleteSalaryRecordDialog(const QString &text, QWidget *parent = nullptr);

    QPushButton *cancelButton() const { return m_cancel; }
    AppButton *deleteButton() const { return m_delete; }

signals:
    void confirmed();

private:
    QPushButton *m_cancel = nullptr;
    AppButton *m_delete = nullptr;
};
