#pragma once

#include "records.h"
#include "scaffold.h"

#include <QList>
#include <QPointer>

#include <optional>

class AppButton;
class AppDialog;
class AppText;
class AppTextField;
class ClientCard;
class ListScreenControllers;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

// The search field of the customers page: filled, "Cerca per nome o telefono...", a search icon in front and,
// while it holds any text, a clear button at its end that empties it.
class ClientSearchField : public QWidget
{
    Q_OBJECT
public:
    explicit ClientSearchField(QWidget *parent = nullptr);

    AppTextField *field() const { return m_field; }
    QToolButton *clearButton() const { return m_clear; }
    QString text() const;

signals:
    // Every change of the text, each keystroke and the clear button included.
    void textChanged(const QString &text);

private:
    AppTextField *m_field = nullptr;
    QToolButton *m_clear = nullptr;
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
    QScrollArea *listView() const { return m_scroll; }
    QList<ClientCard *> cards() const { return m_cards; }
    // The centred text shown instead of the list ("Nessun cliente registrato." or "Nessun risultato trovato."),
    // or an empty text while the list or the progress indicator shows.
    QString emptyText() const;
    // The centred progress indicator of a first page on its way.
    bool isShowingProgress() const;
    // The progress entry after the last card, shown while more rows exist.
    bool isShowingMoreEntry() const;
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
    QStackedWidget *m_views = nullptr;
    QWidget *m_progressView = nullptr;
    AppText *m_emptyView = nullptr;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
    QWidget *m_moreEntry = nullptr;
    QList<ClientCard *> m_cards;
    AppButton *m_newClient = nullptr;
    ListScreenControllers *m_controllers = nullptr;
};
