/*
 * Builds the customer form and writes it. The constructor fills five fields from the given
 * customer, lays them in a grid on wide windows and in a column otherwise, and adds the action
 * buttons. saveClient checks the two required fields and builds a Client from trimmed texts. It
 * then writes through AppDataState for a new customer, or straight to the database for an edit.
 * The dialog closes only when the write succeeded and both the dialog and its page still exist.
 */
#include "client_dialog.h"

#include "app_button.h"
#include "app_colors.h"
#include "app_data_state.h"
#include "app_text_field.h"
#include "database_helper.h"
#include "debug_log.h"
#include "dialog_helpers.h"
#include "holder_registry.h"
#include "message_bars.h"
#include "navigator.h"
#include "session_state.h"
#include "uuid.h"

#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

ClientDialog::ClientDialog(const std::optional<Client> &client, QWidget *page)
    : FormDialog(
        client ? QStringLiteral("Modifica Cliente") : QStringLiteral("Nuovo Cliente"), formDialogWidth(page), page)
    , m_client(client)
    , m_newClientId(client ? QString() : newUuid())
    , m_page(page)
{
    setObjectName(QStringLiteral("clientDialog"));
    // For a new customer the fields start from a default-built Client.
    const Client shown = client.value_or(Client {});
    auto *content = new QWidget;
    m_name = makeIconField(
        QStringLiteral("Nome e Cognome / Ragione Sociale *"), QStringLiteral("person"), shown.name, content);
    m_name->setTextCapitalization(AppTextField::Capitalization::Words);
    m_phone = makeIconField(QStringLiteral("Telefono *"), QStringLiteral("phone"), shown.phone, content);
    m_phone->setKeyboardType(AppTextField::KeyboardType::Phone);
    m_email = makeIconField(QStringLiteral("Email (Opzionale)"), QStringLiteral("email"), shown.email, content);
    m_email->setKeyboardType(AppTextField::KeyboardType::Email);
    m_taxCode = makeIconField(
        QStringLiteral("Cod. Fiscale / P.IVA (Opz)"), QStringLiteral("receipt"), shown.taxCode, content);
    m_taxCode->setTextCapitalization(AppTextField::Capitalization::Characters);
    m_address = makeIconField(QStringLiteral("Indirizzo (Opz)"), QStringLiteral("home"), shown.address, content);
    m_address->setTextCapitalization(AppTextField::Capitalization::Words);

    if (isWideWindow(page)) {
        // Name and phone side by side, then e-mail and tax code, then the address across the width.
        auto *grid = new QGridLayout(content);
        grid->setContentsMargins(0, 8, 0, 0);
        grid->setHorizontalSpacing(16);
        grid->setVerticalSpacing(16);
        grid->addWidget(m_name, 0, 0);
        grid->addWidget(m_phone, 0, 1);
        grid->addWidget(m_email, 1, 0);
        grid->addWidget(m_taxCode, 1, 1);
        grid->addWidget(m_address, 2, 0, 1, 2);
    } else {
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 8, 0, 0);
        column->setSpacing(16);
        // In the column the address comes before the tax code, unlike the grid order.
        for (QWidget *w : {m_name, m_phone, m_email, m_address, m_taxCode})
            column->addWidget(w);
    }
    setContent(content);

    const SessionState *session = holder<SessionState>();
    // A null session counts like a non-administrator, so no delete button is made.
    const FormActions actions = setEditDialogActions(this, client && session && session->isAdmin(), DeleteRequested);
    m_delete = actions.remove;
    m_cancel = actions.cancel;
    m_save = actions.save;
    connect(m_save, &QPushButton::clicked, this, &ClientDialog::saveClient);
    m_name->setTakeFocus(true);
}

void ClientDialog::saveClient()
{
    const QString name = m_name->text().trimmed();
    const QString phone = m_phone->text().trimmed();
    if (name.isEmpty() || phone.isEmpty()) {
        showWarningSnack(this, QStringLiteral("Nome e Telefono sono obbligatori!"));
        return;
    }
    Client client;
    client.id = m_client ? m_client->id : m_newClientId;
    client.name = name;
    client.phone = phone;
    client.email = m_email->text().trimmed();
    client.address = m_address->text().trimmed();
    // The tax code is stored upper-cased whatever was typed, e.g. "abc12" becomes "ABC12".
    client.taxCode = m_taxCode->text().trimmed().toUpper();

    // Guards against the dialog being deleted during the write; the check after the write relies
    // on it.
    const QPointer<ClientDialog> self(this);
    AppDataState *data = holder<AppDataState>();
    const bool stored = runOrLogFailure(QStringLiteral("Errore nel salvataggio del cliente: "), [&] {
        if (!m_client) {
            data->addClient(client);
        } else {
            DatabaseHelper::instance().updateClientRow(client.toMap());
            // The list starts again from the top, unfiltered, while the search field keeps its text.
            if (stillShown(m_page))
                data->loadClients();
        }
    });
    // On a failure the dialog stays as it is, with what was typed.
    if (!stored)
        return;
    // If the dialog or the page is gone after a successful write, the customer stays stored but
    // nothing closes and no bar is shown.
    if (!self || !stillShown(m_page))
        return;
    // Both values are read before accept(), since closing can delete a dialog opened with
    // delete-on-close.
    const bool added = !m_client;
    QWidget *page = m_page;
    accept();
    // The bar goes to the page, because the dialog has just closed.
    showSuccessSnack(page, added ? QStringLiteral("Cliente salvato!") : QStringLiteral("Cliente aggiornato!"));
}
