#pragma once

#include "column_map.h"
#include "page_dialog.h"
#include "records.h"

#include <QList>
#include <QPointer>

class AppButton;
class AppListTile;
class AppTextField;
class ListScreenControllers;
class QToolButton;
class QVBoxLayout;
class QuickAddClientVehicleDialog;

// "Nuovo Preventivo", the first step of a new quote, as a layer over the current page: the user types part of a
// plate or of a customer's name or phone, and after a pause of 300 ms the vehicles whose plate contains it and the
// first 10 customers by name are listed. A vehicle leads to its job history, a customer to the customer's vehicles;
// when nothing is found, "AGGIUNGI NUOVO" stores a new customer with one car and leads to the new customer's
// vehicles.
//
// Made without a context (as the dashboard does through the screen registry), the layer covers the window it is
// put in with setParent() before it is opened.
class NewQuoteSearchScreen : public PageDialog
{
    Q_OBJECT
public:
    static constexpr int kClientsLimit = 10;

    explicit NewQuoteSearchScreen(QWidget *context = nullptr);
    ~NewQuoteSearchScreen() override;

    AppTextField *searchField() const { return m_search; }
    QToolButton *clearButton() const { return m_clear; }
    bool isSearching() const { return m_isSearching; }
    const QList<Client> &clients() const { return m_clients; }
    const Rows &vehicles() const { return m_vehicles; }
    // How many searches have run since the page opened.
    int searchCount() const { return m_searchCount; }

    // What the body shows now.
    enum class View { Searching, Prompt, Results, NothingFound, Failed };
    View view() const { return m_view; }
    // The section headings shown, top to bottom ("VEICOLI TROVATI", "CLIENTI TROVATI").
    QStringList sectionHeadings() const;
    QList<AppListTile *> vehicleTiles() const { return m_vehicleTiles; }
    QList<AppListTile *> clientTiles() const { return m_clientTiles; }
    // "AGGIUNGI NUOVO" of the nothing-found view, or null.
    AppButton *addNewButton() const { return m_addNew; }

    // Run on every change of the field's text: restarts the pause, or empties the results at once for a blank text.
    void onQuoteSearchChanged(const QString &text);
    // The search itself, with the text as typed.
    void runQuoteSearch(const QString &text);
    // Closes the page and opens the vehicle's job history (nothing when its customer is missing).
    void openFoundVehicle(const Vehicle &vehicle);
    // Closes the page and opens the customer's vehicles.
    void openFoundClient(const Client &client);
    QuickAddClientVehicleDialog *openQuickAddClientVehicle();

private:
    void rebuild();

    AppTextField *m_search = nullptr;
    QToolButton *m_clear = nullptr;
    QWidget *m_bodyHost = nullptr;
    QVBoxLayout *m_bodyLayout = nullptr;
    QWidget *m_content = nullptr;
    ListScreenControllers *m_controllers = nullptr;

    bool m_isSearching = false;
    bool m_failed = false;
    QList<Client> m_clients;
    Rows m_vehicles;
    int m_searchCount = 0;

    View m_view = View::Prompt;
    QStringList m_headings;
    QList<AppListTile *> m_vehicleTiles;
    QList<AppListTile *> m_clientTiles;
    AppButton *m_addNew = nullptr; // reset with each rebuild of the body
};
