/*
 * Builds the dialog that adds one item to the kit of a KitItemsScreen and stores it. The base
 * KitItemDialog supplies the fields and the cancel button. This dialog adds "AGGIUNGI", which runs
 * addKitItem.
 */
#include "add_kit_item_dialog.h"

#include "app_button.h"
#include "app_text_field.h"
#include "database_helper.h"
#include "kit_items_screen.h"
#include "uuid.h"

// The eight strings go to the base dialog in its own order. The item's key is drawn once here, so
// every press writes under the same id.
AddKitItemDialog::AddKitItemDialog(KitItemsScreen *page)
    : KitItemDialog({QStringLiteral("Aggiungi Voce"), QString(), QStringLiteral("Descrizione (es. Filtro Olio)"),
                        QStringLiteral("Prezzo €"), QStringLiteral("Quantità"), QString(), QStringLiteral("0.00"),
                        QStringLiteral("1")},
        page)
    , m_newItemId(newUuid())
{
    setObjectName(QStringLiteral("addKitItemDialog"));
    m_add = new AppButton(QStringLiteral("AGGIUNGI"));
    connect(m_add, &QPushButton::clicked, this, &AddKitItemDialog::addKitItem);
    setActions({cancelButton(), m_add});
}

void AddKitItemDialog::addKitItem()
{
    // The text is trimmed, so a description of only blanks counts as empty. A missing page also
    // stops the add.
    const QString description = descriptionField()->text().trimmed();
    if (description.isEmpty() || !m_page)
        return;
    // Neither is tested further: a price or a quantity of 0 is stored as typed.
    const std::optional<double> price = readAmount(priceField(), 0.0, kPriceRefused);
    if (!price)
        return;
    const std::optional<double> quantity = readAmount(quantityField(), 1.0, kQuantityRefused);
    if (!quantity)
        return;
    // The kit id is read from the page at the moment of the press.
    const StandardJobItem item {m_newItemId, m_page->kit().id, description, *price, *quantity};
    writeAndClose(QStringLiteral("Errore nell'aggiunta della voce al kit: "),
        [&] { DatabaseHelper::instance().insertStandardJobItemRow(item.toMap()); });
}
