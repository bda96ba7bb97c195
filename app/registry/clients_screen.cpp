/*
 * Runs the customers page: a search field over a paged list of ClientCard, filled from
 * AppDataState's clients. AppDataState loads the clients after the first frame, again on each
 * keystroke, more at the end of the scroll bar, and again on return from a customer's vehicles.
 * The view is rebuilt from AppDataState's changed notification. Each card opens the edit dialog or
 * the vehicles page. A dialog closed with DeleteRequested leads to a confirmation and then to
 * removeClient, whose false result shows the error bar about remaining cars.
 */
#include "clients_screen.h"

#include "app_button.h"
#include "app_colors.h"
#include "app_data_state.h"
#include "app_dialog.h"
#include "app_text.h"
#include "client_card.h"
#include "client_dialog.h"
#include "client_vehicles_screen.h"
#include "debug_log.h"
#include "dialog_helpers.h"
#include "holder_registry.h"
#include "list_screen_controllers.h"
#include "message_bars.h"
#include "navigator.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <functional>

namespace {

// Runs a load of the list; a database failure is logged and leaves the list as it is.
void guarded(const std::function<void()> &load)
{
    // The result is dropped; callers carry on whether or not the load ran.
    runOrLogFailure(QStringLiteral("Errore nel caricamento dei clienti: "), load);
}

} // namespace

// ---- ClientSearchField

ClientSearchField::ClientSearchField(QWidget *parent)
    : ListSearchField(QStringLiteral("Cerca per nome o telefono..."), QStringLiteral("clientSearchField"), parent)
{
}

// ---- ClientsScreen

ClientsScreen::ClientsScreen(QWidget *parent)
    : Scaffold(QStringLiteral("Clienti Officina"), parent)
{
    useAppDrawer();
    setObjectName(QStringLiteral("clientsScreen"));
    // The controllers are released in the destructor through disposeListScreenControllers.
    m_controllers = new ListScreenControllers(this);

    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_search = new ClientSearchField(body);
    layout->addWidget(m_search);

    m_list = new PagedListView(QStringLiteral("clients"), body);
    layout->addWidget(m_list, 1);
    setBody(body);

    m_newClient = new AppButton(QStringLiteral("Nuovo Cliente"), QStringLiteral("person_add"));
    m_newClient->setObjectName(QStringLiteral("newClientButton"));
    connect(m_newClient, &QPushButton::clicked, this, [this] { openClientDialog(); });
    setFloatingButton(m_newClient);

    connect(m_search, &ClientSearchField::textChanged, this, &ClientsScreen::onSearchChanged);
    // When the controllers judge the scroll bar near its end, they ask for the next page.
    m_controllers->attachScrollBar(m_list->scrollArea()->verticalScrollBar(), [this] { loadMore(); });
    if (AppDataState *data = holder<AppDataState>())
        connect(data, &AppDataState::changed, this, &ClientsScreen::rebuildList);
    // The first load starts after the first frame, unfiltered.
    connect(this, &Scaffold::firstFrameDrawn, this, [] {
        if (AppDataState *data = holder<AppDataState>())
            guarded([data] { data->loadClients(); });
    });
    // Runs once now to show whatever AppDataState already holds, before the first load.
    rebuildList();
}

ClientsScreen::~ClientsScreen()
{
    disposeListScreenControllers(*m_controllers);
}

void ClientsScreen::onSearchChanged(const QString &text)
{
    // One query per keystroke, with the text trimmed; the view follows through the notifications.
    if (AppDataState *data = holder<AppDataState>())
        guarded([data, search = text.trimmed()] { data->loadClients(search); });
    // Rebuilt at once as well, since the empty message depends on the field's text.
    rebuildList();
}

void ClientsScreen::loadMore()
{
    if (AppDataState *data = holder<AppDataState>())
        guarded([data] { data->loadMoreClients(); });
}

void ClientsScreen::rebuildList()
{
    const AppDataState *data = holder<AppDataState>();
    if (!data)
        return;
    const PagedList<Client> &clients = data->clients();
    // While the list starts over and cards exist, holdWhileReloading can keep the old cards and
    // call rebuildList again later; this pass then stops.
    if (m_list->holdWhileReloading(clients.isStartingOver(), !m_cards.isEmpty(), [this] { rebuildList(); }))
        return;
    // syncCards gets each card's customer and a factory; new cards are wired to the edit dialog
    // and to the vehicles page.
    m_list->syncCards(
        m_cards, clients.rows, [](const ClientCard *card) { return card->client(); },
        [this](const Client &client) {
            auto *card = new ClientCard(client);
            connect(card, &ClientCard::editRequested, this, [this](const Client &c) { openClientDialog(c); });
            connect(card, &ClientCard::vehiclesRequested, this, &ClientsScreen::openClientVehicles);
            return card;
        });
    // Rows take precedence over the loading flag, so while more is being loaded the list stays
    // shown. The progress view appears only with no rows yet.
    if (!clients.rows.isEmpty())
        m_list->showList(clients.hasMore);
    else if (clients.isLoading)
        m_list->showProgress();
    else
        // The field's text as typed decides, not trimmed.
        m_list->showEmptyText(m_search->text().isEmpty() ? QStringLiteral("Nessun cliente registrato.")
                                                         : QStringLiteral("Nessun risultato trovato."));
}

void ClientsScreen::openClientDialog(const std::optional<Client> &client)
{
    auto *dialog = new ClientDialog(client, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<ClientsScreen> page(this);
    // The lambda holds a copy of the optional customer and a guarded page pointer. The delete
    // confirmation only follows for an existing customer.
    connect(dialog, &QDialog::finished, this, [page, client](int result) {
        // "Elimina" has closed the dialog, dropping what was typed: now the confirmation.
        if (result == ClientDialog::DeleteRequested && client && stillShown(page))
            page->confirmDeleteClient(*client);
    });
    dialog->open();
}

void ClientsScreen::openClientVehicles(const Client &client)
{
    // Without a navigator the tap does nothing.
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    const QPointer<ClientsScreen> page(this);
    // On return from the vehicles page, the callback reloads the customers unfiltered from the
    // top.
    navigator->push(new ClientVehiclesScreen(client), [page] {
        if (stillShown(page))
            if (AppDataState *data = holder<AppDataState>())
                guarded([data] { data->loadClients(); });
    });
}

void ClientsScreen::confirmDeleteClient(const Client &client)
{
    AppText::Style style;
    style.fontSize = 16;
    auto *text = new AppText(QStringLiteral("Vuoi eliminare definitivamente questo cliente?\n\nOperazione consentita "
                                            "solo se il cliente non ha più veicoli registrati."),
        style);
    text->setWordWrap(true);
    auto *confirmation = new AppDialog(QStringLiteral("Elimina Cliente"), text, this);
    confirmation->setObjectName(QStringLiteral("deleteClientConfirmation"));
    confirmation->setAttribute(Qt::WA_DeleteOnClose);
    auto *cancel = makeTextButton(QStringLiteral("ANNULLA"), QColor(AppColors::grey700));
    connect(cancel, &QPushButton::clicked, confirmation, &QDialog::reject);
    auto *remove = new AppButton(QStringLiteral("ELIMINA"));
    remove->setBackgroundColor(QColor(AppColors::red));
    // The confirmation is passed along so deleteClient closes it only after the removal has run.
    connect(remove, &QPushButton::clicked, this, [this, client, confirmation] { deleteClient(client, confirmation); });
    confirmation->setActions({cancel, remove});
    confirmation->open();
}

void ClientsScreen::deleteClient(const Client &client, AppDialog *confirmation)
{
    const QPointer<ClientsScreen> page(this);
    const QPointer<AppDialog> dialog(confirmation);
    bool deleted = false;
    // A failure is logged and returns early, leaving the confirmation open.
    if (!runOrLogFailure(QStringLiteral("Errore nell'eliminazione del cliente: "),
            [&] { deleted = holder<AppDataState>()->removeClient(client.id); }))
        return;
    // The confirmation may already be gone, so the guarded pointer is checked before accept().
    if (dialog)
        dialog->accept();
    if (!stillShown(page))
        return;
    // removeClient returning false means the removal was refused, which is shown as the bar about
    // the customer's cars.
    if (deleted)
        showSuccessSnack(page, QStringLiteral("Cliente eliminato con successo."));
    else
        showErrorSnack(page,
            QStringLiteral("IMPOSSIBILE ELIMINARE: Questo cliente ha ancora delle auto. Elimina prima i veicoli."));
}
