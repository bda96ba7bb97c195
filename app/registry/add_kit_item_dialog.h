#pragma once

#include "kit_item_dialog.h"

// "Aggiungi Voce": a new item of the kit, filled with price "0.00" and quantity "1"; "AGGIUNGI" runs addKitItem.
class AddKitItemDialog : public KitItemDialog
{
    Q_OBJECT
public:
    explicit AddKitItemDialog(KitItemsScreen *page);

    AppButton *addButton() const { return m_add; }

    // Stores the item in the page's kit, reloads the items and closes the dialog without a message bar. An empty
    // description does nothing; an empty price stands for 0 and an empty quantity for 1, while a price or quantity
    // that cannot be read is refused with its error bar.
    void addKitItem();

private:
    // The key the new item is stored under, fixed for the dialog: a second press after a failure meets the stored
    // row instead of storing the item twice.
    QString m_newItemId;
    AppButton *m_add = nullptr;
};
