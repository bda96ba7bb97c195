#pragma once

#include "records.h"
#include "scaffold.h"

#include <QList>
#include <QPointer>

class AppButton;
class AppText;
class EditVehicleDialog;
class NewVehicleDialog;
class QStackedWidget;
class QVBoxLayout;
class VehicleCard;

// The vehicles of one customer, titled with the customer's name: "Le Auto di " and the name, the list of
// VehicleCard (or "Nessun veicolo registrato."), and "Aggiungi Auto". The page reads and writes the vehicles
// table itself; its list is loaded when the page is made and again after each add, edit or delete.
class ClientVehiclesScreen : public Scaffold
{
    Q_OBJECT
public:
    explicit ClientVehiclesScreen(const Client &client, QWidget *parent = nullptr);

    const Client &client() const { return m_client; }
    const QList<Vehicle> &vehicles() const { return m_vehicles; }
    QList<VehicleCard *> cards() const { return m_cards; }
    AppText *heading() const { return m_heading; }
    // True while the page shows "Nessun veicolo registrato." instead of cards.
    bool isShowingEmptyView() const;
    AppText *emptyText() const { return m_emptyText; }
    AppButton *addVehicleButton() const { return m_addVehicle; }

    // Reads the customer's vehicles again and rebuilds the list; a failed read shows the empty view.
    void reloadVehicles();
    NewVehicleDialog *openNewVehicleDialog();
    EditVehicleDialog *openEditVehicleDialog(const Vehicle &vehicle);

private:
    void rebuild();

    Client m_client;
    QList<Vehicle> m_vehicles;
    QList<VehicleCard *> m_cards;
    AppText *m_heading = nullptr;
    QStackedWidget *m_views = nullptr;
    QWidget *m_emptyView = nullptr;
    AppText *m_emptyText = nullptr;
    QWidget *m_listView = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
    AppButton *m_addVehicle = nullptr;
};
