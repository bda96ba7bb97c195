/*
 * Edits one vehicle of a customer through the VehicleFormDialog form and, for the "admin" role,
 * deletes it after a confirmation. Saving goes through the base class's store with an update
 * write. Deleting asks AppDataState to remove the vehicle, then closes the dialog and either
 * reloads the page's vehicles or shows why the vehicle was kept.
 */
#include "edit_vehicle_dialog.h"

#include "app_button.h"
#include "app_colors.h"
#include "app_data_state.h"
#include "app_text.h"
#include "client_vehicles_screen.h"
#include "database_helper.h"
#include "debug_log.h"
#include "dialog_helpers.h"
#include "holder_registry.h"
#include "message_bars.h"
#include "navigator.h"
#include "session_state.h"

#include <QPushButton>

EditVehicleDialog::EditVehicleDialog(const Vehicle &vehicle, ClientVehiclesScreen *page)
    : VehicleFormDialog(QStringLiteral("Modifica Veicolo o Elimina"),
        {QStringLiteral("credit_card"), QStringLiteral("directions_car"), QStringLiteral("build"),
            QStringLiteral("calendar_today"), QStringLiteral("code")},
        vehicle, page)
    , m_vehicle(vehicle)
{
    setObjectName(QStringLiteral("editVehicleDialog"));
    QList<QWidget *> actions;
    const SessionState *session = holder<SessionState>();
    // A missing session is treated like any other non-admin role: there is no delete button and
    // m_delete stays null.
    if (session && session->role() == QLatin1String("admin")) {
        m_delete = makeTextButton(QStringLiteral("Elimina"), QColor(AppColors::red));
        connect(m_delete, &QPushButton::clicked, this, &EditVehicleDialog::deleteVehicle);
        actions << m_delete;
    }
    auto *save = new AppButton(QStringLiteral("SALVA MODIFICHE"));
    connect(save, &QPushButton::clicked, this, &EditVehicleDialog::updateVehicle);
    setSaveButton(save);
    // m_cancel comes from the base class. Without a delete button the row is cancel, then save.
    actions << m_cancel << save;
    setActions(actions);
}

void EditVehicleDialog::updateVehicle()
{
    // The stored id and clientId are reused, so the row updated is this vehicle, still under its
    // customer. An empty result leaves the dialog open.
    const std::optional<Vehicle> vehicle = vehicleFromFields(m_vehicle.id, m_vehicle.clientId);
    if (!vehicle)
        return;
    store(
        *vehicle, [](const ColumnMap &row) { DatabaseHelper::instance().updateVehicleRow(row); },
        QStringLiteral("Veicolo aggiornato con successo!"));
}

void EditVehicleDialog::deleteVehicle()
{
    if (m_confirmation && m_confirmation->isVisible())
        return;
    AppText::Style style;
    style.fontSize = 16;
    auto *text = new AppText(
        QStringLiteral("Vuoi eliminare questo veicolo?\n\nAttenzione: possibile solo se non ha lavori associati."),
        style);
    text->setWordWrap(true);
    // The edit dialog is the parent, so the confirmation sits over it and goes with it.
    auto *confirmation = new AppDialog(QStringLiteral("Elimina Auto"), text, this);
    confirmation->setObjectName(QStringLiteral("deleteVehicleConfirmation"));
    confirmation->setAttribute(Qt::WA_DeleteOnClose);
    auto *cancel = makeTextButton(QStringLiteral("ANNULLA"), QColor(AppColors::grey700));
    connect(cancel, &QPushButton::clicked, confirmation, &QDialog::reject);
    auto *remove = new AppButton(QStringLiteral("ELIMINA"));
    remove->setBackgroundColor(QColor(AppColors::red));
    connect(remove, &QPushButton::clicked, confirmation, &QDialog::accept);
    confirmation->setActions({cancel, remove});
    // Only "ELIMINA" answers yes; "ANNULLA", Escape or any other close leaves the edit dialog as it is.
    connect(confirmation, &QDialog::finished, this, [this](int result) {
        if (result == QDialog::Accepted)
            deleteConfirmed();
    });
    m_confirmation = confirmation;
    confirmation->open();
}

void EditVehicleDialog::deleteConfirmed()
{
    bool deleted = false;
    // A thrown failure is logged and the edit dialog stays open. A false answer means nothing was
    // deleted.
    if (!runOrLogFailure(QStringLiteral("Errore nell'eliminazione del veicolo: "),
            [&] { deleted = holder<AppDataState>()->deleteVehicleIfNoQuotes(m_vehicle.id); }))
        return;
    // If the page is no longer shown, nothing else happens.
    if (!stillShown(m_page))
        return;
    ClientVehiclesScreen *page = m_page;
    accept();
    // Only a real delete reloads the list. Otherwise the page keeps its vehicles and shows the
    // refusal.
    if (deleted) {
        showSuccessSnack(page, QStringLiteral("Auto Eliminata."));
        page->reloadVehicles();
    } else {
        showErrorSnack(page,
            QStringLiteral("IMPOSSIBILE ELIMINARE: Sono presenti preventivi o fatture nello storico di questa auto."));
    }
}
