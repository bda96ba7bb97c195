/*
 * Lists the standard job kits read straight from DatabaseHelper into m_kits, not through
 * AppDataState. loadKits reads and, on success, replaces m_kits and calls rebuild, which syncs the
 * KitCards with m_kits and chooses between the list and the empty text. Each card gets two
 * callbacks bound to a copy of its kit: one pushes KitItemsScreen, the other opens
 * RenameKitDialog, while "Nuovo Kit" opens NewKitDialog on this page.
 */
#include "standard_jobs_screen.h"

#include "app_button.h"
#include "database_helper.h"
#include "dialog_parts.h"
#include "kit_card.h"
#include "kit_items_screen.h"
#include "navigator.h"
#include "new_kit_dialog.h"
#include "paged_list_view.h"
#include "rename_kit_dialog.h"

#include <QPushButton>

StandardJobsScreen::StandardJobsScreen(QWidget *parent)
    : Scaffold(QStringLiteral("Lavori Frequenti"), parent)
{
    useAppDrawer();
    setObjectName(QStringLiteral("standardJobsScreen"));
    m_list = new PagedListView(QStringLiteral("kits"));
    m_list->setContentsMargins(0, 8, 0, 0);
    setBody(m_list);

    m_newKit = new AppButton(QStringLiteral("Nuovo Kit"), QStringLiteral("add"));
    m_newKit->setObjectName(QStringLiteral("newKitButton"));
    connect(m_newKit, &QPushButton::clicked, this, [this] { openNewKitDialog(); });
    setFloatingButton(m_newKit);

    // The page has no loading indicator: it shows the empty text until a read brings rows, also when the first
    // read fails. The list is read at once, before the first frame.
    rebuild();
    loadKits();
}

QString StandardJobsScreen::emptyText() const
{
    return m_list->emptyText();
}

void StandardJobsScreen::loadKits()
{
    // readRecords gives no value when the query fails, so the early return keeps m_kits and the
    // cards shown.
    const std::optional<QList<StandardJob>> kits
        = readRecords<StandardJob>(QStringLiteral("Errore nel caricamento dei kit: "),
            [] { return DatabaseHelper::instance().queryStandardJobs(); });
    if (!kits)
        return;
    m_kits = *kits;
    rebuild();
}

void StandardJobsScreen::rebuild()
{
    m_list->syncCards(
        m_cards, m_kits, [](const KitCard *card) { return card->kit(); },
        [this](const StandardJob &kit) {
            // Both callbacks capture the kit by value, so they use the kit as it was when the card
            // was made.
            return new KitCard(
                kit, [this, kit] { openKitItems(kit); }, [this, kit] { openRenameKitDialog(kit); });
        });
    // All kits come in one read, so showList gets false and no entry for more rows is shown.
    if (m_kits.isEmpty())
        m_list->showEmptyText(QStringLiteral("Nessun lavoro standard creato."));
    else
        m_list->showList(false);
}

NewKitDialog *StandardJobsScreen::openNewKitDialog()
{
    return openOnPage(new NewKitDialog(this));
}

RenameKitDialog *StandardJobsScreen::openRenameKitDialog(const StandardJob &kit)
{
    return openOnPage(new RenameKitDialog(kit, this));
}

void StandardJobsScreen::openKitItems(const StandardJob &kit)
{
    // Without a Navigator above this page the tap does nothing.
    if (Navigator *navigator = Navigator::of(this))
        navigator->push(new KitItemsScreen(kit));
}
