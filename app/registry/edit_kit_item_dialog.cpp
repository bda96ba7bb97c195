/*
 * Edits or deletes one standard job item of a kit. The constructor prefills the shared kit item
 * form from the item and adds the delete and save buttons. Both actions end through writeAndClose
 * from KitItemDialog.
 */
#include "edit_kit_item_dialog.h"

#include "amounts.h"
#include "app_button.h"
#include "app_colors.h"
#include "app_dialog.h"
#include "app_text_field.h"
#include "confirmation_dialog.h"
#include "database_helper.h"
#include "dialog_helpers.h"
#include "kit_items_screen.h"
#include "message_bars.h"
#include "quote_editor_helpers.h"

#include <QPushButton>

using namespace QuoteEditorHelpers;

EditKitItemDialog::EditKitItemDialog(const StandardJobItem &item, KitItemsScreen *page)
    : KitItemDialog(
        {QStringLiteral("Modifica Voce"), QStringLiteral("Le modifiche si applicheranno ai futuri preventivi."),
            QStringLiteral("Descrizione *"), QStringLiteral("Prezzo (€)"), QStringLiteral("Quantità"), item.name,
            amountText(item.price), quantityText(item.quantity)},
        page)
    , m_item(item)
{
    setObjectName(QStringLiteral("editKitItemDialog"));
    m_delete = makeTextButton(QStringLiteral("Elimina"), QColor(AppColors::red));
    connect(m_delete, &QPushButton::clicked, this, &EditKitItemDialog::deleteKitItem);
    m_save = new AppButton(QStringLiteral("SALVA"));
    connect(m_save, &QPushButton::clicked, this, &EditKitItemDialog::updateKitItem);
    setActions({m_delete, nullptr, cancelButton(), m_save});
}

void EditKitItemDialog::updateKitItem()
{
    const QString description = descriptionField()->text().trimmed();
    // The description is checked first, so a blank one is reported before any amount is read.
    if (description.isEmpty()) {
        showWarningSnack(this, QStringLiteral("La Descrizione è obbligatoria!"));
        return;
    }
    // An empty result stops the save and leaves the dialog open. The quantity is only read once
    // the price has passed.
    const std::optional<double> price = readAmount(priceField(), std::nullopt, kPriceRefused, 0.0);
    if (!price)
        return;
    const std::optional<double> quantity = readAmount(quantityField(), std::nullopt, kQuantityRefused, 0.0);
    if (!quantity)
        return;
    // The id and jobId come from the stored item, so the update hits the same row and keeps it in
    // its kit.
    const StandardJobItem updated {m_item.id, m_item.jobId, description, *price, *quantity};
    writeAndClose(QStringLiteral("Errore nella modifica della voce del kit: "),
        [&] { DatabaseHelper::instance().updateStandardJobItemRow(updated.toMap()); });
}

void EditKitItemDialog::deleteKitItem()
{
    // A second click while a confirmation is up does not stack another one.
    if (m_confirmation && m_confirmation->isVisible())
        return;
    m_confirmation = openDeleteConfirmation(this, QStringLiteral("Elimina Voce"),
        QStringLiteral("Vuoi davvero eliminare '") + m_item.name + QStringLiteral("' da questo kit?"),
        QStringLiteral("ELIMINA"), [this] {
            // This is taken before the write, which can close this dialog. The local pointer still
            // reaches the page for the success bar, and it turns null if the page goes.
            QPointer<KitItemsScreen> page = m_page;
            if (writeAndClose(QStringLiteral("Errore nell'eliminazione della voce del kit: "),
                    [&] { DatabaseHelper::instance().deleteStandardJobItemRow(m_item.id); }))
                showSuccessSnack(page, QStringLiteral("Voce eliminata dal kit."));
        });
    m_confirmation->setObjectName(QStringLiteral("deleteKitItemConfirmation"));
}
