#pragma once

#include "column_map.h"
#include "records.h"

#include <QColor>
#include <QString>

#include <optional>

class QWidget;

// What the two job lists (jobs in progress, completed jobs) share about their rows: joined quote rows with every
// column of quotes plus clientName, vehiclePlate and clientId.
namespace JobRows {

// Amounts are binary fractions: 50.00 + 50.04 adds up a hair below the stored 100.04. A job counts as paid in
// full when what was paid falls short of the total by less than this, far below a cent.
inline constexpr double kPaidInFullTolerance = 1e-6;
bool isPaidInFull(double paidAmount, double total);

// "<plate> - <customer>" of a row.
QString titleText(const ColumnMap &row);

// The vehicle of the row: the customer's vehicle whose id is the row's vehicleId, or none when the customer no
// longer has it. Looked up by id, not by plate, since two vehicles may share a plate.
std::optional<Vehicle> rowVehicle(const ColumnMap &row);

} // namespace JobRows

// Opens the job history of the row's vehicle with its customer (pushed over the page that shows `card`). Nothing
// happens when the vehicle or the customer cannot be found or when the card is gone; a database failure is
// written to the debug log.
void openVehicleHistoryFromRow(QWidget *card, const ColumnMap &row);
