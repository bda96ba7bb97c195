#pragma once

#include "vehicle_form_dialog.h"

class AppDialog;

// "Modifica Veicolo o Elimina": the vehicle's fields, then, for an administrator, "Elimina" (deleteVehicle),
// "ANNULLA" and "SALVA MODIFICHE" (updateVehicle).
class EditVehicleDialog : public VehicleFormDialog
{
    Q_OBJECT
public:
    EditVehicleDialog(const Vehicle &vehicle, ClientVehiclesScreen *page);

    const Vehicle &vehicle() const { return m_vehicle; }
    // Null unless the signed-in role is "admin".
    QPushButton *deleteButton() const { return m_delete; }
    // The confirmation "Elimina Auto" while it is open.
    AppDialog *confirmation() const { return m_confirmation; }

    // Stores the edited vehicle under its own id and customer.
    void updateVehicle();
    // Asks for confirmation over this dialog, then deletes the vehicle unless it has quotes.
    void deleteVehicle();

private:
    void deleteConfirmed();

    Vehicle m_vehicle;
    QPushButton *m_delete = nullptr;
    QPointer<AppDialog> m_confirmation;
};
