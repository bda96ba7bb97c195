#pragma once

#include "app_dialog.h"

class AppButton;
class QPushButton;

// Offered when no mail program could take the support request: the support address to write to by hand, a
// "CHIUDI" that closes the dialog and "COPIA EMAIL", which puts the address on the clipboard and then closes it.
// A clipboard that does not take the address leaves the dialog open.
class EmailNotConfiguredDialog : public AppDialog
{
    Q_OBJECT
public:
    explicit EmailNotConfiguredDialog(const QString &address, QWidget *parent = nullptr);

    QString address() const { return m_address; }
    QString message() const;
    QPushButton *closeButton() const { return m_close; }
    AppButton *copyButton() const { return m_copy; }

    // Puts the address on the clipboard; true when the clipboard holds it afterwards.
    bool copyAddress();

private:
    QString m_address;
    AppText *m_message = nullptr;
    QPushButton *m_close = nullptr;
    AppButton *m_copy = nullptr;
};
