#pragma once

#include "app_dialog.h"

class AppButton;
class QPushButton;

// Asks before something is deleted: `title`, `text`, a grey "ANNULLA" that closes it and a red "ELIMINA" that emits
// confirmed() and leaves the dialog open, for the page to close once the delete went through (a failed delete
// keeps it open).
class ConfirmDeleteDialog : public AppDialog
{
    Q_OBJECT
public:
    ConfirmDeleteDialog(const QString &title, const QString &text, QWidget *parent = nullptr);

    QPushButton *cancelButton() const { return m_cancel; }
    AppButton *deleteButton() const { return m_delete; }

signals:
    void confirmed();

private:
    QPushButton *m_cancel = nullptr;
    AppButton *m_delete = nullptr;
};
