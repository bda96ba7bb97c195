/*
 * Builds the page of one kit's items and keeps its rows in step with the database. loadKitItems
 * reads the items through readRecords; on success it replaces m_items and calls rebuild. rebuild
 * hands syncCards the current rows, the new items, a way to get a row's item and a factory for new
 * KitItemRow cards. The add and edit dialogs are opened on the page through openOnPage, and the
 * dialogs are returned to the caller.
 */
#include "kit_items_screen.h"

#include "add_kit_item_dialog.h"
#include "app_button.h"
#include "database_helper.h"
#include "dialog_parts.h"
#include "edit_kit_item_dialog.h"
#include "kit_item_row.h"
#include "paged_list_view.h"

#include <QLabel>
#include <QPushButton>

KitItemsScreen::KitItemsScreen(const StandardJob &kit, QWidget *parent)
    : Scaffold(QStringLiteral("Kit: ") + kit.name, parent)
    , m_kit(kit)
{
    setObjectName(QStringLiteral("kitItemsScreen"));
    setLeading(Leading::Back);
    // The title label is looked up by object name. When no label has that name, the title keeps
    // its normal weight.
    if (auto *title = findChild<QLabel *>(QStringLiteral("appBarTitle"))) {
        QFont font = title->font();
        font.setBold(true);
        title->setFont(font);
    }
    m_list = new PagedListView(QStringLiteral("kitItems"));
    m_list->setContentsMargins(0, 8, 0, 0);
    setBody(m_list);

    m_addItem = new AppButton(QStringLiteral("Aggiungi Voce"), QStringLiteral("add"));
    m_addItem->setObjectName(QStringLiteral("addKitItemButton"));
    connect(m_addItem, &QPushButton::clicked, this, [this] { openAddKitItemDialog(); });
    setFloatingButton(m_addItem);

    // The page has no loading indicator: it shows the empty text until a read brings rows, also when the first
    // read fails. The list is read at once, before the first frame.
    rebuild();
    loadKitItems();
}

QString KitItemsScreen::emptyText() const
{
    return m_list->emptyText();
}

void KitItemsScreen::loadKitItems()
{
    const std::optional<QList<StandardJobItem>> items
        = readRecords<StandardJobItem>(QStringLiteral("Errore nel caricamento delle voci del kit: "),
            [this] { return DatabaseHelper::instance().queryStandardJobItems(m_kit.id); });
    // A failed read gives no value. Returning here leaves m_items and the cards as they were.
    if (!items)
        return;
    m_items = *items;
    rebuild();
}

void KitItemsScreen::rebuild()
{
    m_list->syncCards(
        m_rows, m_items, [](const KitItemRow *row) { return row->item(); },
        [this](const StandardJobItem &item) {
            // Each row captures its item by value, so the edit dialog opens with the item as it
            // was read, even after m_items is replaced.
            return new KitItemRow(item, [this, item] { openEditKitItemDialog(item); });
        });
    if (m_items.isEmpty())
        m_list->showEmptyText(QStringLiteral("Il kit è vuoto. Aggiungi ricambi o manodopera."));
    else
        m_list->showList(false);
}

AddKitItemDialog *KitItemsScreen::openAddKitItemDialog()
{
    return openOnPage(new AddKitItemDialog(this));
}

EditKitItemDialog *KitItemsScreen::openEditKitItemDialog(const StandardJobItem &item)
{
    return openOnPage(new EditKitItemDialog(item, this));
}
