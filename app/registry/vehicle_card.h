#pragma once

#include "app_card.h"
#include "records.h"

#include <functional>

class AppText;
class QToolButton;

// One vehicle of a customer: a car icon on a small tinted square, "brand model (year)" in bold and
// "Targa: " with the plate; an edit button ("Modifica Dati Auto") that runs onEdit and an arrow
// ("Storico Lavori") that, like a tap on the card, opens the vehicle's job history.
class VehicleCard : public AppCard
{
    Q_OBJECT
public:
    VehicleCard(const Vehicle &vehicle, const Client &client, std::function<void()> onEdit, QWidget *parent = nullptr);

    // "brand model", followed by " (year)" when the year is not empty.
    static QString titleFor(const Vehicle &vehicle);

    const Vehicle &vehicle() const { return m_vehicle; }
    const Client &client() const { return m_client; }
    AppText *titleView() const { return m_title; }
    AppText *plateView() const { return m_plate; }
    QToolButton *editButton() const { return m_edit; }
    QToolButton *historyButton() const { return m_history; }

    // Pushes the vehicle's job history; coming back does not reload the vehicles.
    void openHistory();

private:
    Vehicle m_vehicle;
    Client m_client;
    std::function<void()> m_onEdit;
    AppText *m_title = nullptr;
    AppText *m_plate = nullptr;
    QToolButton *m_edit = nullptr;
    QToolButton *m_history = nullptr;
};
