#pragma once

#include "vehicle_form_dialog.h"

// "Nuovo Veicolo": empty fields, "ANNULLA" and "SALVA VEICOLO", which runs saveVehicle.
class NewVehicleDialog : public VehicleFormDialog
{
    Q_OBJECT
public:
    NewVehicleDialog(const Client &client, ClientVehiclesScreen *page);

    // Stores a new vehicle of the customer (a new id, the plate trimmed and in capitals).
    void saveVehicle();

private:
    Client m_client;
};
