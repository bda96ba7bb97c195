#pragma once

#include "app_dialog.h"
#include "kit_item_dialog.h"

// "Modifica Voce": one item of the kit, with the note that changes apply to future quotes; "SALVA" runs
// updateKitItem and the red "Elimina" deleteKitItem.
class EditKitItemDialog : public KitItemDialog
{
    Q_OBJECT
public:
    EditKitItemDialog(const StandardJobItem &item, KitItemsScreen *page);

    const StandardJobItem &item() const { return m_item; }
    QPushButton *deleteButton() const { return m_delete; }
    AppButton *saveButton() const { return m_save; }
    // The confirmation "Elimina Voce" while it is open.
    AppDialog *confirmation() const { return m_confirmation; }

    // Checks description, price and quantity in this order (price and quantity must be above 0), stores the item
    // under its own id and kit, reloads the items and closes the dialog without a message bar.
    void updateKitItem();
    // Asks "Elimina Voce" over this dialog; a yes deletes the item, reloads the items, closes the dialog and shows
    // "Voce eliminata dal kit.".
    void deleteKitItem();

private:
    StandardJobItem m_item;
    QPushButton *m_delete = nullptr;
    AppButton *m_save = nullptr;
    QPointer<AppDialog> m_confirmation;
};
