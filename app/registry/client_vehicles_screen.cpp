/*
 * Builds one customer's vehicles page: a heading and a divider over a stack of two views, with the
 * empty message at index 0 and a scrolling list of VehicleCard at index 1, plus the "Aggiungi
 * Auto" floating button. reloadVehicles reads the rows for the customer's id, keeps them in
 * m_vehicles, then calls rebuild. rebuild replaces every card and picks the view. The add and edit
 * dialogs are opened from here and delete themselves on close.
 */
#include "client_vehicles_screen.h"

#include "app_button.h"
#include "app_colors.h"
#include "app_text.h"
#include "database_helper.h"
#include "debug_log.h"
#include "edit_vehicle_dialog.h"
#include "icons.h"
#include "new_vehicle_dialog.h"
#include "paged_list_view.h"
#include "vehicle_card.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

ClientVehiclesScreen::ClientVehiclesScreen(const Client &client, QWidget *parent)
    : Scaffold(client.name, parent)
    , m_client(client)
{
    setObjectName(QStringLiteral("clientVehiclesScreen"));
    setLeading(Leading::Back);

    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    AppText::Style headingStyle;
    headingStyle.fontSize = 20;
    headingStyle.fontWeight = QFont::Bold;
    m_heading = new AppText(QStringLiteral("Le Auto di ") + client.name, headingStyle, body);
    m_heading->setContentsMargins(16, 16, 16, 8);
    layout->addWidget(m_heading);
    auto *divider = new QFrame(body);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(AppColors::grey300).name()));
    layout->addWidget(divider);

    // The order of the views matters: rebuild switches with index 0 for the empty view and 1 for
    // the list.
    m_views = new QStackedWidget(body);
    m_emptyView = new QWidget(m_views);
    auto *emptyLayout = new QVBoxLayout(m_emptyView);
    emptyLayout->addStretch(1);
    emptyLayout->addWidget(
        Icons::label(QStringLiteral("no_crash"), QColor(AppColors::grey), 60, m_emptyView), 0, Qt::AlignHCenter);
    AppText::Style emptyStyle;
    emptyStyle.fontSize = 16;
    emptyStyle.color = QColor(AppColors::grey);
    emptyStyle.textAlign = Qt::AlignCenter;
    m_emptyText = new AppText(QStringLiteral("Nessun veicolo registrato."), emptyStyle, m_emptyView);
    emptyLayout->addWidget(m_emptyText, 0, Qt::AlignHCenter);
    emptyLayout->addStretch(1);
    m_views->addWidget(m_emptyView);

    auto *scroll = new QScrollArea(m_views);
    scroll->setObjectName(QStringLiteral("vehiclesList"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // It has no parent here; setWidget hands ownership to the scroll area.
    m_listView = new QWidget;
    m_listLayout = new QVBoxLayout(m_listView);
    m_listLayout->setContentsMargins(0, 8, 0, 88); // room for the floating button under the last card
    m_listLayout->setSpacing(0);
    // The stretch stays last, so cards inserted before it keep the list packed at the top.
    m_listLayout->addStretch(1);
    scroll->setWidget(m_listView);
    m_views->addWidget(scroll);
    layout->addWidget(m_views, 1);
    setBody(body);

    m_addVehicle = new AppButton(QStringLiteral("Aggiungi Auto"), QStringLiteral("add"));
    m_addVehicle->setObjectName(QStringLiteral("addVehicleButton"));
    connect(m_addVehicle, &QPushButton::clicked, this, [this] { openNewVehicleDialog(); });
    setFloatingButton(m_addVehicle);

    // The list is read at once, before the first frame.
    reloadVehicles();
}

bool ClientVehiclesScreen::isShowingEmptyView() const
{
    return m_views->currentWidget() == m_emptyView;
}

void ClientVehiclesScreen::reloadVehicles()
{
    QList<Vehicle> vehicles;
    // Rows are gathered into a local list, so a load that fails part way never reaches m_vehicles.
    const bool loaded = runOrLogFailure(QStringLiteral("Errore nel caricamento dei veicoli: "), [&] {
        const Rows rows = DatabaseHelper::instance().queryVehiclesOfClient(m_client.id);
        for (const ColumnMap &row : rows)
            vehicles.append(Vehicle::fromMap(row));
    });
    // A failed load shows the same view as an empty list.
    if (!loaded)
        vehicles.clear();
    m_vehicles = vehicles;
    rebuild();
}

void ClientVehiclesScreen::rebuild()
{
    // All old cards are dropped before any new one is made, so each rebuild shows exactly the
    // vehicles last read.
    dropCards(m_listLayout, m_cards);
    for (const Vehicle &vehicle : std::as_const(m_vehicles)) {
        // The lambda copies the vehicle, so its edit dialog opens with the row as read at this
        // reload.
        auto *card = new VehicleCard(vehicle, m_client, [this, vehicle] { openEditVehicleDialog(vehicle); });
        // Each card goes in at the count already placed, e.g. the third at index 2, which keeps it
        // above the stretch.
        m_listLayout->insertWidget(int(m_cards.size()), card);
        m_cards.append(card);
    }
    m_views->setCurrentIndex(m_vehicles.isEmpty() ? 0 : 1);
}

NewVehicleDialog *ClientVehiclesScreen::openNewVehicleDialog()
{
    auto *dialog = new NewVehicleDialog(m_client, this);
    // Delete-on-close frees the dialog when it ends, so the returned pointer is only valid while
    // it is open.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open() shows the dialog window-modal and returns at once, so the caller gets it while it is
    // still showing.
    dialog->open();
    return dialog;
}

EditVehicleDialog *ClientVehiclesScreen::openEditVehicleDialog(const Vehicle &vehicle)
{
    auto *dialog = new EditVehicleDialog(vehicle, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}
