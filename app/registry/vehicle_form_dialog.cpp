/*
 * Builds the five vehicle fields and their grid, turns the typed text into a Vehicle and writes it
 * through a function the caller gives. A subclass constructs it, hands over its own save button
 * with setSaveButton, calls vehicleFromFields for the record and passes that to store, which
 * closes the dialog and refreshes the vehicles page only after the write succeeds.
 */
#include "vehicle_form_dialog.h"

#include "app_button.h"
#include "app_colors.h"
#include "app_text_field.h"
#include "client_vehicles_screen.h"
#include "debug_log.h"
#include "dialog_helpers.h"
#include "message_bars.h"
#include "navigator.h"

#include <QGridLayout>
#include <QPushButton>

namespace {

constexpr int kMaxContentWidth = 500;

// Each field gets its label, icon and starting text in one call. Its parent is the shared content
// widget, so the grid below can place it.
AppTextField *field(const QString &label, const QString &icon, const QString &text, QWidget *parent)
{
    auto *f = new AppTextField(label, parent);
    f->setPrefixIcon(icon);
    f->setText(text);
    return f;
}

} // namespace

VehicleFormDialog::VehicleFormDialog(
    const QString &title, const Icons &icons, const Vehicle &shown, ClientVehiclesScreen *page)
    : AppDialog(title, static_cast<QWidget *>(nullptr), page)
    , m_page(page)
{
    auto *content = new QWidget;
    content->setMaximumWidth(kMaxContentWidth);
    m_plate = field(QStringLiteral("Targa (es. AA000BB)"), icons.plate, shown.plate, content);
    m_plate->setTextCapitalization(AppTextField::Capitalization::Characters);
    m_brand = field(QStringLiteral("Marca"), icons.brand, shown.brand, content);
    m_brand->setTextCapitalization(AppTextField::Capitalization::Words);
    m_model = field(QStringLiteral("Modello"), icons.model, shown.model, content);
    m_model->setTextCapitalization(AppTextField::Capitalization::Words);
    m_year = field(QStringLiteral("Anno"), icons.year, shown.year, content);
    m_year->setKeyboardType(AppTextField::KeyboardType::Number);
    m_vin = field(QStringLiteral("Telaio (Opz)"), icons.vin, shown.vin, content);

    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(0, 8, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(16);
    // Row 0 spans two columns, so the plate takes the full width above the two paired rows.
    grid->addWidget(m_plate, 0, 0, 1, 2);
    grid->addWidget(m_brand, 1, 0);
    grid->addWidget(m_model, 1, 1);
    grid->addWidget(m_year, 2, 0);
    grid->addWidget(m_vin, 2, 1);
    setContent(content);

    // Only the cancel button is made here; the save button comes from the subclass through
    // setSaveButton.
    m_cancel = makeTextButton(QStringLiteral("ANNULLA"), QColor(AppColors::grey700));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void VehicleFormDialog::setSaveButton(AppButton *save)
{
    m_save = save;
}

std::optional<Vehicle> VehicleFormDialog::vehicleFromFields(const QString &id, const QString &clientId)
{
    const QString plate = m_plate->text().trimmed();
    if (plate.isEmpty()) {
        showWarningSnack(this, QStringLiteral("La targa è obbligatoria!"));
        return std::nullopt;
    }
    Vehicle vehicle;
    vehicle.id = id;
    vehicle.clientId = clientId;
    // The plate is put into capitals here whatever the field's capitalization did, e.g. " aa000bb
    // " becomes "AA000BB". The other fields may stay empty.
    vehicle.plate = plate.toUpper();
    vehicle.brand = m_brand->text().trimmed();
    vehicle.model = m_model->text().trimmed();
    vehicle.year = m_year->text().trimmed();
    vehicle.vin = m_vin->text().trimmed();
    return vehicle;
}

void VehicleFormDialog::store(
    const Vehicle &vehicle, const std::function<void(const ColumnMap &)> &write, const QString &successText)
{
    // A false return means the write threw and was logged, so the dialog stays open with the typed
    // values.
    if (!runOrLogFailure(QStringLiteral("Errore nel salvataggio del veicolo: "), [&] { write(vehicle.toMap()); }))
        return;
    if (!stillShown(m_page))
        return;
    // The page is read into a local before accept(), so the reload and the bar use it without
    // going back to the dialog's members once the dialog has closed.
    ClientVehiclesScreen *page = m_page;
    accept();
    page->reloadVehicles();
    showSuccessSnack(page, successText);
}
