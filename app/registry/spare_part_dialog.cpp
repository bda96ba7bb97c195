/*
 * Creates or edits a catalogue spare part in one form with description, article code, cost and
 * sale price; a delete action appears only when editing. A new part's id is drawn once when the
 * dialog is built, so pressing SALVA again after a failed write keeps the same id. saveSparePart
 * checks the fields, fills a SparePart from them and from the values it keeps, writes it through
 * AppDataState and closes on success. deleteSparePart asks for confirmation first, and
 * deleteConfirmed removes the part.
 */
#include "spare_part_dialog.h"

#include "amounts.h"
#include "app_button.h"
#include "app_colors.h"
#include "app_data_state.h"
#include "app_dialog.h"
#include "app_text_field.h"
#include "confirmation_dialog.h"
#include "debug_log.h"
#include "dialog_helpers.h"
#include "dialog_parts.h"
#include "holder_registry.h"
#include "message_bars.h"
#include "navigator.h"
#include "quote_editor_helpers.h"
#include "uuid.h"

#include <QGridLayout>
#include <QPushButton>

namespace {

AppTextField *amountField(const QString &label, QWidget *parent)
{
    auto *f = new AppTextField(label, parent);
    f->setKeyboardType(AppTextField::KeyboardType::Decimal);
    return f;
}

// An amount field as the catalogue reads it: empty or not a number counts as 0.
double amountOrZero(const AppTextField *field)
{
    return parseAmount(field->text()).value_or(0.0);
}

} // namespace

SparePartDialog::SparePartDialog(const std::optional<SparePart> &part, QWidget *page)
    : FormDialog(
        part ? QStringLiteral("Modifica Ricambio") : QStringLiteral("Nuovo Ricambio"), formDialogWidth(page), page)
    , m_part(part)
    , m_newPartId(part ? QString() : newUuid())
    , m_page(page)
    , m_twoColumn(isWideWindow(page))
{
    setObjectName(QStringLiteral("sparePartDialog"));
    auto *content = new QWidget;
    m_description = new AppTextField(QStringLiteral("Descrizione Ricambio *"), content);
    m_description->setPrefixIcon(QStringLiteral("build"));
    m_description->setTextCapitalization(AppTextField::Capitalization::Sentences);
    m_code = new AppTextField(QStringLiteral("Codice Articolo"), content);
    m_code->setPrefixIcon(QStringLiteral("qr_code"));
    m_code->setTextCapitalization(AppTextField::Capitalization::Characters);
    m_cost = amountField(QStringLiteral("Costo (€)"), content);
    m_price = amountField(QStringLiteral("Vendita (€) *"), content);
    if (part) {
        m_description->setText(part->name);
        m_code->setText(part->code);
        m_cost->setText(amountText(part->priceBuy));
        m_price->setText(amountText(part->priceSell));
    }

    QGridLayout *grid = twoColumnFormGrid(content);
    // On a wide window, description and code share the first row. Otherwise each spans both
    // columns on its own row. Cost and price sit side by side on row 2 in both layouts.
    if (m_twoColumn) {
        grid->addWidget(m_description, 0, 0);
        grid->addWidget(m_code, 0, 1);
    } else {
        grid->addWidget(m_description, 0, 0, 1, 2);
        grid->addWidget(m_code, 1, 0, 1, 2);
    }
    grid->addWidget(m_cost, 2, 0);
    grid->addWidget(m_price, 2, 1);
    setContent(content);

    QList<QWidget *> actions;
    if (part) {
        m_delete = makeTextButton(QStringLiteral("Elimina"), QColor(AppColors::red));
        connect(m_delete, &QPushButton::clicked, this, &SparePartDialog::deleteSparePart);
        // Only when editing, the delete button and a null entry come before the other actions.
        actions << m_delete << nullptr;
    }
    m_cancel = makeTextButton(QStringLiteral("ANNULLA"), QColor(AppColors::grey700));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_save = new AppButton(part ? QStringLiteral("AGGIORNA") : QStringLiteral("SALVA"));
    connect(m_save, &QPushButton::clicked, this, &SparePartDialog::saveSparePart);
    actions << m_cancel << m_save;
    setActions(actions);
    m_description->setTakeFocus(true);
}

void SparePartDialog::saveSparePart()
{
    const QString name = m_description->text().trimmed();
    if (name.isEmpty()) {
        showWarningSnack(this, QStringLiteral("La Descrizione del Ricambio è obbligatoria!"));
        return;
    }
    // The cost must be above zero. An empty field counts as 0 and is refused, as is text that is
    // not a number.
    const double cost = amountOrZero(m_cost);
    // The negated test also refuses NaN, since every comparison with NaN is false.
    if (!(cost > 0)) {
        showErrorSnack(this, QStringLiteral("ATTENZIONE: Il Costo inserito non è un numero valido!"));
        return;
    }
    const double price = amountOrZero(m_price);
    if (!(price > 0)) {
        showErrorSnack(this, QStringLiteral("ATTENZIONE: Il Prezzo di Vendita non è un numero valido!"));
        return;
    }
    SparePart part;
    // An edited part keeps its id. A new part uses the id drawn in the constructor.
    part.id = m_part ? m_part->id : m_newPartId;
    part.name = name;
    // Article codes are kept in capitals, as the new-part dialog of the quote editor stores them.
    part.code = m_code->text().trimmed().toUpper();
    // No field shows the brand or the stock quantity: an edited part keeps its own.
    part.brand = m_part ? m_part->brand : QString();
    part.priceBuy = cost;
    part.priceSell = price;
    // A new part starts with a quantity of 1.
    part.quantity = m_part ? m_part->quantity : 1;

    // The dialog and the page can both go away during the write, so both are checked before
    // accept().
    const QPointer<SparePartDialog> self(this);
    AppDataState *data = holder<AppDataState>();
    const bool stored = runOrLogFailure(QStringLiteral("Errore nel salvataggio del ricambio: "), [&] {
        if (m_part)
            data->updateSparePart(part);
        else
            data->addSparePart(part);
    });
    // On a failure the dialog stays as it is, with what was typed.
    if (!stored || !self || !stillShown(m_page))
        return;
    // The page is taken before accept() so that the success message goes to the page and not to
    // the closing dialog.
    QWidget *page = m_page;
    accept();
    showSuccessSnack(page, QStringLiteral("Ricambio Salvato con Successo!"));
}

void SparePartDialog::deleteSparePart()
{
    // Only an existing part can be deleted, and a tap while the confirmation is showing is
    // ignored.
    if (!m_part || (m_confirmation && m_confirmation->isVisible()))
        return;
    m_confirmation = openDeleteConfirmation(this, QStringLiteral("Sei sicuro?"),
        QStringLiteral("Vuoi eliminare definitivamente questo articolo dal catalogo?"), QStringLiteral("SI, ELIMINA"),
        [this] { deleteConfirmed(); });
    m_confirmation->setObjectName(QStringLiteral("deleteSparePartConfirmation"));
}

void SparePartDialog::deleteConfirmed()
{
    if (!runOrLogFailure(QStringLiteral("Errore nell'eliminazione del ricambio: "),
            [&] { holder<AppDataState>()->removeSparePart(m_part->id); }))
        return;
    // After a failed removal, or once the page is gone, the dialog is not accepted.
    if (stillShown(m_page))
        accept();
}
