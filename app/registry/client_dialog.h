#pragma once

#include "form_dialog.h"
#include "records.h"

#include <QPointer>

#include <optional>

class AppButton;
class AppTextField;
class QPushButton;

// "Nuovo Cliente" / "Modifica Cliente": the customer's name, phone, e-mail, tax code and address. "SALVA"
// runs saveClient; for an existing customer and an administrator, "Elimina" closes the dialog with the
// result DeleteRequested, after which the page asks for the delete confirmation.
class ClientDialog : public FormDialog
{
    Q_OBJECT
public:
    // The result of a dialog closed by "Elimina".
    static constexpr int DeleteRequested = 2;

    // `page`: the customers page the dialog is opened from (also its parent).
    ClientDialog(const std::optional<Client> &client, QWidget *page);

    bool isNew() const { return !m_client.has_value(); }
    const std::optional<Client> &editedClient() const { return m_client; }

    AppTextField *nameField() const { return m_name; }
    AppTextField *phoneField() const { return m_phone; }
    AppTextField *emailField() const { return m_email; }
    AppTextField *taxCodeField() const { return m_taxCode; }
    AppTextField *addressField() const { return m_address; }
    // Null unless an administrator edits an existing customer.
    QPushButton *deleteButton() const { return m_delete; }
    QPushButton *cancelButton() const { return m_cancel; }
    AppButton *saveButton() const { return m_save; }

    // Checks and stores the customer (a new one through AppDataState, an edited one directly, followed by an
    // unfiltered reload of the list), then closes the dialog with a success bar on the page.
    void saveClient();

private:
    std::optional<Client> m_client;
    // The key a new customer is stored under, fixed for the dialog: a second press after a save whose list
    // reload failed meets the stored row instead of storing the customer twice.
    QString m_newClientId;
    QPointer<QWidget> m_page;
    AppTextField *m_name = nullptr;
    AppTextField *m_phone = nullptr;
    AppTextField *m_email = nullptr;
    AppTextField *m_taxCode = nullptr;
    AppTextField *m_address = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_cancel = nullptr;
    AppButton *m_save = nullptr;
};
