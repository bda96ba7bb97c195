#pragma once

#include "form_dialog.h"

#include <QPointer>

#include <functional>

class AppButton;
class AppTextField;
class QPushButton;
class StandardJobsScreen;

// What the new-kit and the rename dialogs share: a form dialog 500 wide with one field for the kit's name (words
// capitalised) and "ANNULLA", over the kits page that it reloads after a change.
class KitNameDialog : public FormDialog
{
    Q_OBJECT
public:
    AppTextField *nameField() const { return m_name; }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    KitNameDialog(const QString &title, const QString &label, const QString &name, StandardJobsScreen *page);

    // The typed name trimmed of surrounding blanks; empty after a warning bar with `emptyText` when nothing is left.
    QString nameOrWarn(const QString &emptyText);
    // Runs the write (its failure is logged after `failureText` and leaves the dialog open), reloads the kits and,
    // while the page is shown, closes the dialog; the answer tells whether it was closed.
    bool writeAndClose(const QString &failureText, const std::function<void()> &write);

    QPointer<StandardJobsScreen> m_page;

private:
    AppTextField *m_name = nullptr;
    QPushButton *m_cancel = nullptr;
};
