#pragma once

#include "records.h"
#include "scaffold.h"

#include <QList>

class AddKitItemDialog;
class AppButton;
class EditKitItemDialog;
class KitItemRow;
class PagedListView;

// "Kit: " and the kit's name: the items of one kit, with adding, editing and deleting an item. The page reads and
// writes the items itself; its list is read when the page is made and again after each change made on it. The kit
// is the one given when the page was pushed.
class KitItemsScreen : public Scaffold
{
    Q_OBJECT
public:
    explicit KitItemsScreen(const StandardJob &kit, QWidget *parent = nullptr);

    const StandardJob &kit() const { return m_kit; }
    const QList<StandardJobItem> &items() const { return m_items; }
    QList<KitItemRow *> rows() const { return m_rows; }
    // "Il kit è vuoto. Aggiungi ricambi o manodopera." while there is no item to show, otherwise empty.
    QString emptyText() const;
    AppButton *addItemButton() const { return m_addItem; }

    // Reads the kit's items again and rebuilds the list. A failed read is logged and keeps what the list showed: the
    // items read before, or the empty text when none were read yet.
    void loadKitItems();
    AddKitItemDialog *openAddKitItemDialog();
    EditKitItemDialog *openEditKitItemDialog(const StandardJobItem &item);

private:
    void rebuild();

    StandardJob m_kit;
    QList<StandardJobItem> m_items;
    QList<KitItemRow *> m_rows;
    PagedListView *m_list = nullptr;
    AppButton *m_addItem = nullptr;
};
