/*
 * Shows the spare-part catalogue held by AppDataState. The constructor puts a search field over a
 * PagedListView, adds the floating "Nuovo Pezzo" button, and wires the search text, the list's
 * scroll bar and AppDataState::changed to this screen. The load methods only ask AppDataState to
 * read, through guarded. rebuildList turns the state's current rows into cards and picks the list,
 * the progress or the empty text, so reading and showing stay separate. Each card's edit request,
 * like the new-part button, opens SparePartDialog on this page.
 */
#include "spare_parts_screen.h"

#include "app_button.h"
#include "app_data_state.h"
#include "debug_log.h"
#include "dialog_parts.h"
#include "holder_registry.h"
#include "list_screen_controllers.h"
#include "spare_part_card.h"
#include "spare_part_dialog.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <functional>

namespace {

// Runs a load of the list; a database failure is logged and leaves the list as it is.
void guarded(const std::function<void()> &load)
{
    runOrLogFailure(QStringLiteral("Errore nel caricamento dei ricambi: "), load);
}

} // namespace

SparePartSearchField::SparePartSearchField(QWidget *parent)
    : ListSearchField(QStringLiteral("Cerca per nome o codice..."), QStringLiteral("sparePartSearchField"), parent)
{
}

SparePartsScreen::SparePartsScreen(QWidget *parent)
    : Scaffold(QStringLiteral("Catalogo Ricambi"), parent)
{
    useAppDrawer();
    setObjectName(QStringLiteral("sparePartsScreen"));
    m_controllers = new ListScreenControllers(this);

    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_search = new SparePartSearchField(body);
    layout->addWidget(m_search);
    m_list = new PagedListView(QStringLiteral("spareParts"), body);
    layout->addWidget(m_list, 1);
    setBody(body);

    m_newPart = new AppButton(QStringLiteral("Nuovo Pezzo"), QStringLiteral("add"));
    m_newPart->setObjectName(QStringLiteral("newSparePartButton"));
    connect(m_newPart, &QPushButton::clicked, this, [this] { openSparePartDialog(); });
    setFloatingButton(m_newPart);

    connect(m_search, &SparePartSearchField::textChanged, this, &SparePartsScreen::onSearchChanged);
    // The controllers call loadMore from the list's vertical scroll bar; loadMore only asks for
    // the next page, and the new rows are shown by rebuildList.
    m_controllers->attachScrollBar(m_list->scrollArea()->verticalScrollBar(), [this] { loadMore(); });
    // Without an AppDataState at construction the screen never subscribes to changes, and
    // rebuildList returns early too, so the list stays as built.
    if (AppDataState *data = holder<AppDataState>())
        connect(data, &AppDataState::changed, this, &SparePartsScreen::rebuildList);
    // Every opening starts unfiltered, after the first frame.
    connect(this, &Scaffold::firstFrameDrawn, this, [] {
        if (AppDataState *data = holder<AppDataState>())
            guarded([data] { data->loadSpareParts(); });
    });
    // Shows the rows the state already holds before the first-frame load replaces them.
    rebuildList();
}

SparePartsScreen::~SparePartsScreen()
{
    disposeListScreenControllers(*m_controllers);
}

void SparePartsScreen::onSearchChanged(const QString &text)
{
    // One query per keystroke, with the text trimmed; the view follows through the notifications.
    if (AppDataState *data = holder<AppDataState>())
        guarded([data, search = text.trimmed()] { data->loadSpareParts(search); });
    // Also rebuilt directly, so the empty text, which depends on the field's text, is chosen again
    // even if no change notification follows.
    rebuildList();
}

void SparePartsScreen::loadMore()
{
    if (AppDataState *data = holder<AppDataState>())
        guarded([data] { data->loadMoreSpareParts(); });
}

void SparePartsScreen::rebuildList()
{
    const AppDataState *data = holder<AppDataState>();
    if (!data)
        return;
    const PagedList<SparePart> &parts = data->spareParts();
    // holdWhileReloading gets whether the rows are starting over, whether cards are already shown
    // and a way to retry; when it returns true the current cards stay and nothing else is updated
    // on this call.
    if (m_list->holdWhileReloading(parts.isStartingOver(), !m_cards.isEmpty(), [this] { rebuildList(); }))
        return;
    // syncCards matches cards to rows through card->part() and makes a card for each row that has
    // none, with the factory below.
    m_list->syncCards(
        m_cards, parts.rows, [](const SparePartCard *card) { return card->part(); },
        [this](const SparePart &part) {
            auto *card = new SparePartCard(part);
            // The dialog gets the part the card emits with its request.
            connect(card, &SparePartCard::editRequested, this, [this](const SparePart &p) { openSparePartDialog(p); });
            return card;
        });
    // Rows win over a running load, so loading more pages keeps the list; progress shows only with
    // no rows. Example: no rows, not loading, field holding "  " gives "Nessun articolo trovato.",
    // although the query was trimmed to empty.
    if (!parts.rows.isEmpty())
        m_list->showList(parts.hasMore);
    else if (parts.isLoading)
        m_list->showProgress();
    else
        // The field's text as typed decides, not trimmed.
        m_list->showEmptyText(m_search->text().isEmpty() ? QStringLiteral("Catalogo vuoto. Usa il + per aggiungere.")
                                                         : QStringLiteral("Nessun articolo trovato."));
}

SparePartDialog *SparePartsScreen::openSparePartDialog(const std::optional<SparePart> &part)
{
    return openOnPage(new SparePartDialog(part, this));
}
