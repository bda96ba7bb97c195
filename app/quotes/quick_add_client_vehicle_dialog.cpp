/*
 * Asks for a new customer and car when the new-quote search found nothing, stores both in one
 * transaction, then leaves the search for the new customer's vehicles page. The form is filled
 * from the search text and laid out by window width, and the save button runs
 * quickAddClientAndVehicle. That method validates the fields and writes both rows. It then checks
 * that the search page is still shown, takes its navigator, closes this dialog and the search,
 * reloads the customer list and pushes the vehicles page.
 */
#include "quick_add_client_vehicle_dialog.h"

#include "app_button.h"
#include "app_colors.h"
#include "app_data_state.h"
#include "app_text_field.h"
#include "database_helper.h"
#include "debug_log.h"
#include "dialog_helpers.h"
#include "holder_registry.h"
#include "message_bars.h"
#include "navigator.h"
#include "new_quote_search_screen.h"
#include "screen_registry.h"
#include "uuid.h"

#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

AppTextField *field(const QString &label, const QString &icon, QWidget *parent)
{
    auto *f = new AppTextField(label, parent);
    f->setPrefixIcon(icon);
    return f;
}

} // namespace

QuickAddClientVehicleDialog::QuickAddClientVehicleDialog(const QString &searchText, NewQuoteSearchScreen *searchPage)
    : FormDialog(QStringLiteral("Nuovo Cliente e Auto"), formDialogWidth(searchPage), searchPage)
    , m_searchPage(searchPage)
{
    setObjectName(QStringLiteral("quickAddClientVehicleDialog"));
    auto *content = new QWidget;
    m_name = field(QStringLiteral("Nome Cliente *"), QStringLiteral("person"), content);
    m_name->setTextCapitalization(AppTextField::Capitalization::Words);
    m_name->setTakeFocus(true);
    m_plate = field(QStringLiteral("Targa Auto *"), QStringLiteral("credit_card"), content);
    m_plate->setTextCapitalization(AppTextField::Capitalization::Characters);
    m_phone = field(QStringLiteral("Telefono (Opz)"), QStringLiteral("phone"), content);
    m_phone->setKeyboardType(AppTextField::KeyboardType::Phone);
    m_brand = field(QStringLiteral("Marca (Opz)"), QStringLiteral("directions_car"), content);
    m_brand->setTextCapitalization(AppTextField::Capitalization::Words);
    // Both pre-filled with the search text exactly as typed.
    m_name->setText(searchText);
    m_plate->setText(searchText);

    // On a wide window the four fields form a two-by-two grid, with name beside plate and phone
    // beside brand; otherwise they stack in one column.
    if (isWideWindow(searchPage)) {
        auto *grid = new QGridLayout(content);
        grid->setContentsMargins(0, 8, 0, 0);
        grid->setHorizontalSpacing(16);
        grid->setVerticalSpacing(16);
        grid->addWidget(m_name, 0, 0);
        grid->addWidget(m_plate, 0, 1);
        grid->addWidget(m_phone, 1, 0);
        grid->addWidget(m_brand, 1, 1);
    } else {
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 8, 0, 0);
        column->setSpacing(16);
        for (QWidget *w : {m_name, m_plate, m_phone, m_brand})
            column->addWidget(w);
    }
    setContent(content);

    m_cancel = new QPushButton(QStringLiteral("ANNULLA"));
    m_cancel->setFlat(true);
    // ANNULLA is not auto-default, so when it has focus it does not become the button that Enter
    // presses.
    m_cancel->setAutoDefault(false);
    m_cancel->setCursor(Qt::PointingHandCursor);
    m_cancel->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; font-weight: bold; border: none; padding: 8px 12px; "
                       "background: transparent; }")
            .arg(QColor(AppColors::grey700).name()));
    // Only this dialog closes; the search stays.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_save = new AppButton(QStringLiteral("SALVA E CONTINUA"));
    connect(m_save, &QPushButton::clicked, this, &QuickAddClientVehicleDialog::quickAddClientAndVehicle);
    setActions({m_cancel, m_save});
}

void QuickAddClientVehicleDialog::quickAddClientAndVehicle()
{
    const QString name = m_name->text().trimmed();
    const QString plate = m_plate->text().trimmed();
    // Both fields are checked after trimming, so a field of spaces counts as empty; phone and
    // brand may stay empty.
    if (name.isEmpty() || plate.isEmpty()) {
        showErrorSnack(this, QStringLiteral("Nome e Targa sono obbligatori!"));
        return;
    }
    Client client;
    client.id = newUuid();
    client.name = name;
    client.phone = m_phone->text().trimmed();
    Vehicle vehicle;
    vehicle.id = newUuid();
    vehicle.clientId = client.id;
    // The plate is stored in capitals, so " ab123cd " becomes "AB123CD".
    vehicle.plate = plate.toUpper();
    vehicle.brand = m_brand->text().trimmed();

    // The customer and the car are stored together or not at all: a customer without the car would be left
    // behind by a failure between the two.
    const bool stored = runOrLogFailure(QStringLiteral("Errore nel salvataggio di cliente e auto: "), [&] {
        DatabaseHelper &db = DatabaseHelper::instance();
        db.database().transaction([&] {
            db.insertClientRow(client.toMap());
            db.insertVehicleRow(vehicle.toMap());
        });
    });
    // A failed write is logged by runOrLogFailure and leaves the dialog open with the typed
    // values.
    if (!stored)
        return;

    NewQuoteSearchScreen *searchPage = m_searchPage;
    // If the search page is gone, the new customer stays stored and nothing else happens.
    if (!stillShown(searchPage))
        return;
    // The navigator is looked up through the search page before that page closes.
    Navigator *navigator = Navigator::of(searchPage);
    accept();
    searchPage->close();
    // A failed reload is only logged; the navigation below still runs.
    if (AppDataState *data = holder<AppDataState>())
        runOrLogFailure(QStringLiteral("Errore nel caricamento dei clienti: "), [data] { data->loadClients(); });
    if (!navigator)
        return;
    // The vehicles page is built for the new customer; a null page pushes nothing.
    if (QWidget *page = ScreenRegistry::buildClientVehiclesScreen(client))
        navigator->push(page);
}
