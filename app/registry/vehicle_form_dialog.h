#pragma once

#include "app_dialog.h"
#include "records.h"

#include <QPointer>

#include <functional>
#include <optional>

class AppButton;
class AppTextField;
class ClientVehiclesScreen;
class QPushButton;

// What the new and the edit vehicle dialogs share: a content at most 500 wide that scrolls, with the plate
// across the full width, brand and model side by side, year and chassis number side by side.
class VehicleFormDialog : public AppDialog
{
    Q_OBJECT
public:
    AppTextField *plateField() const { return m_plate; }
    AppTextField *brandField() const { return m_brand; }
    AppTextField *modelField() const { return m_model; }
    AppTextField *yearField() const { return m_year; }
    AppTextField *vinField() const { return m_vin; }
    QPushButton *cancelButton() const { return m_cancel; }
    AppButton *saveButton() const { return m_save; }

    // The icons of the five fields, top to bottom.
    struct Icons
    {
        QString plate, brand, model, year, vin;
    };

protected:
    // `page`: the customer's vehicles page, also the dialog's parent.
    VehicleFormDialog(const QString &title, const Icons &icons, const Vehicle &shown, ClientVehiclesScreen *page);

    // The vehicle typed in the fields with the given id and customer: the plate trimmed and in capitals,
    // the rest trimmed as typed. Empty when the plate is (after a warning bar).
    std::optional<Vehicle> vehicleFromFields(const QString &id, const QString &clientId);
    // Writes the vehicle with `write` and, while the page is shown, closes the dialog, reloads the page's
    // list and shows `successText`. A database failure leaves the dialog open.
    void store(const Vehicle &vehicle, const std::function<void(const ColumnMap &)> &write, const QString &successText);
    void setSaveButton(AppButton *save);

    QPointer<ClientVehiclesScreen> m_page;
    QPushButton *m_cancel = nullptr;
    AppButton *m_save = nullptr;

private:
    AppTextField *m_plate = nullptr;
    AppTextField *m_brand = nullptr;
    AppTextField *m_model = nullptr;
    AppTextField *m_year = nullptr;
    AppTextField *m_vin = nullptr;
};
