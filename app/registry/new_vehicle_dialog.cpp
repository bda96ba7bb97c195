/*
 * Makes the new-vehicle form on top of VehicleFormDialog. It passes five icon names for the form's
 * fields and an empty Vehicle as the starting values, and adds a save button that calls
 * saveVehicle. saveVehicle builds a vehicle of this customer from the fields and hands it to
 * store, with an insert of the row and the success text.
 */
#include "new_vehicle_dialog.h"

#include "app_button.h"
#include "database_helper.h"
#include "uuid.h"

NewVehicleDialog::NewVehicleDialog(const Client &client, ClientVehiclesScreen *page)
    : VehicleFormDialog(QStringLiteral("Nuovo Veicolo"),
        {QStringLiteral("credit_card"), QStringLiteral("directions_car"), QStringLiteral("directions_car"),
            QStringLiteral("calendar_today"), QStringLiteral("confirmation_number")},
        Vehicle {}, page)
    , m_client(client)
{
    setObjectName(QStringLiteral("newVehicleDialog"));
    auto *save = new AppButton(QStringLiteral("SALVA VEICOLO"));
    connect(save, &QPushButton::clicked, this, &NewVehicleDialog::saveVehicle);
    setSaveButton(save);
    setActions({m_cancel, save});
}

void NewVehicleDialog::saveVehicle()
{
    // A new id is drawn on every press. When vehicleFromFields gives no vehicle, nothing is
    // stored.
    const std::optional<Vehicle> vehicle = vehicleFromFields(newUuid(), m_client.id);
    if (!vehicle)
        return;
    store(
        *vehicle, [](const ColumnMap &row) { DatabaseHelper::instance().insertVehicleRow(row); },
        QStringLiteral("Veicolo Salvato con Successo!"));
}
