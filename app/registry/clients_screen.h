#pragma once

#include "paged_list_view.h"
#include "records.h"
#include "scaffold.h"

#include <QList>
#include <QPointer>

#include <optional>

class AppButton;
class AppDialog;
class ClientCard;
class ListScreenControllers;
class QScrollArea;

// The search field of the customers page: "Cerca per nome o telefono...".
class ClientSearchField : public ListSearchField
{
    Q_OBJECT
public:
    explicit ClientSearchField(QWidget *parent = nullptr);
};

// "Clienti Officina": the register of the customers, searched on every keystroke and shown 50 at a time
// from AppDataState, with the dialogs to add, edit and (administrators only) delete a customer and the way
// to each customer's vehicles.
class ClientsScreen : public Scaffold
{
    Q_OBJECT
public:
    explicit ClientsScreen(QWidget *parent = nullptr);
    ~ClientsScreen() override;

    ClientSearchField *searchField() const { return m_search; }
    QScrollArea *listView() const { return m_list->scrollArea(); }
    QList<ClientCard *> cards() const { return m_cards; }
    // The centred text shown instead of the list ("Nessun cliente registrato." or "Nessun risultato trovato."),
    // or an empty text while the list or the progress indicator shows.
    QString emptyText() const { return m_list->emptyText(); }
    // The centred progress indicator of a first page on its way.
    bool isShowingProgress() const { return m_list->isShowingProgress(); }
    // The progress entry after the last card, shown while more rows exist.
    bool isShowingMoreEntry() const { return m_list->isShowingMoreEntry(); }
    AppButton *newClientButton() const { return m_newClient; }
    ListScreenControllers *controllers() const { return m_controllers; }

    // Opens ClientDialog for a new customer (none given) or for the given one.
    void openClientDialog(const std::optional<Client> &client = std::nullopt);
    // Pushes the customer's vehicles; coming back reloads the list without a search text.
    void openClientVehicles(const Client &client);
    // The confirmation "Elimina Cliente"; its "ELIMINA" runs deleteClient.
    void confirmDeleteClient(const Client &client);
    void deleteClient(const Client &client, AppDialog *confirmation);

private:
    void onSearchChanged(const QString &text);
    void rebuildList();
    void loadMore();

    ClientSearchField *m_search = nullptr;
    PagedListView *m_list = nullptr;
    QList<ClientCard *> m_cards;
    AppButton *m_newClient = nullptr;
    ListScreenControllers *m_controllers = nullptr;
};
