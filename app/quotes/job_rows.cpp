/*
 * Helpers shared by the job lists: a paid-in-full test that allows for rounding, the row title,
 * and finding the row's vehicle. openVehicleHistoryFromRow first reads the vehicle and customer
 * under runOrLogFailure. It navigates only after all the reads, and only if the card still exists.
 */
#include "job_rows.h"

#include "database_helper.h"
#include "debug_log.h"
#include "navigator.h"
#include "vehicle_history_screen.h"

#include <QPointer>

namespace JobRows {

bool isPaidInFull(double paidAmount, double total)
{
    // Example: 100.0399999 paid against 100.04 counts as paid in full; 100.03 paid does not,
    // because it is a cent short.
    return paidAmount >= total - kPaidInFullTolerance;
}

QString titleText(const ColumnMap &row)
{
    return row.value(QStringLiteral("vehiclePlate")).toString() + QStringLiteral(" - ")
        + row.value(QStringLiteral("clientName")).toString();
}

std::optional<Vehicle> rowVehicle(const ColumnMap &row)
{
    const QString vehicleId = row.value(QStringLiteral("vehicleId")).toString();
    const QString clientId = row.value(QStringLiteral("clientId")).toString();
    if (vehicleId.isEmpty() || clientId.isEmpty())
        return std::nullopt;
    // Goes through every vehicle of the customer and compares ids as strings; the first match
    // wins.
    for (const ColumnMap &vehicle : DatabaseHelper::instance().queryVehiclesOfClient(clientId)) {
        if (vehicle.value(QStringLiteral("id")).toString() == vehicleId)
            return Vehicle::fromMap(vehicle);
    }
    return std::nullopt;
}

} // namespace JobRows

void openVehicleHistoryFromRow(QWidget *card, const ColumnMap &row)
{
    // The QPointer becomes null if the card is destroyed while the database is read.
    const QPointer<QWidget> shown(card);
    std::optional<Vehicle> vehicle;
    std::optional<Client> client;
    const bool read = runOrLogFailure(QStringLiteral("Errore nell'apertura dello storico del veicolo: "), [&] {
        vehicle = JobRows::rowVehicle(row);
        if (!vehicle)
            return;
        if (const std::optional<ColumnMap> found
            = DatabaseHelper::instance().queryClientById(row.value(QStringLiteral("clientId")).toString()))
            client = Client::fromMap(*found);
    });
    // A false result from runOrLogFailure, a missing vehicle or customer, or a gone card all end
    // here without navigating.
    if (!read || !vehicle || !client || !stillShown(shown))
        return;
    if (Navigator *navigator = Navigator::of(shown))
        navigator->push(new VehicleHistoryScreen(*vehicle, *client));
}
