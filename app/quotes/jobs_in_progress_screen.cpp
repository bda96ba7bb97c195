/*
 * Joins a search field, a JobListView and the shared AppDataState. Each edit restarts a debounce
 * that reloads the filtered jobs, and scrolling hands off to loadMore. Every changed signal of
 * AppDataState shows the list again through rebuildList. Each load goes through guarded, so a
 * failing query is logged. The first load, unfiltered, waits for firstFrameDrawn. The constructor
 * calls rebuildList once so that whatever AppDataState already holds shows at once.
 * holder<AppDataState>() is checked at every use, since it can return null.
 */
#include "jobs_in_progress_screen.h"

#include "app_colors.h"
#include "app_data_state.h"
#include "debug_log.h"
#include "holder_registry.h"
#include "in_progress_quote_card.h"
#include "job_list_view.h"
#include "list_screen_controllers.h"
#include "shown_data_views.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <functional>

namespace {

// Runs a load of the list; a database failure is logged and leaves the list as it is.
void guarded(const std::function<void()> &load)
{
    // The boolean result is dropped: on failure the shown list simply stays as it was.
    runOrLogFailure(QStringLiteral("Errore nel caricamento dei lavori in corso: "), load);
}

} // namespace

JobsInProgressSearchField::JobsInProgressSearchField(QWidget *parent)
    : AppTextField(parent)
{
    setObjectName(QStringLiteral("jobsInProgressSearchField"));
    setHint(QStringLiteral("Cerca per Targa o Cliente..."));
    setAccessibleName(QStringLiteral("Cerca per Targa o Cliente"));
    setPrefixIcon(QStringLiteral("search"));
    setFilled(true);
    setFillColor(Qt::white);
    setBorderRadius(15);
}

JobsInProgressScreen::JobsInProgressScreen(QWidget *parent)
    : Scaffold(QStringLiteral("Preventivi e Lavori in Corso"), parent)
{
    useAppDrawer();
    setObjectName(QStringLiteral("jobsInProgressScreen"));
    // Holds the search debounce and the scroll-bar hook; the destructor disposes of them.
    m_controllers = new ListScreenControllers(this);
    // A change of a quote reloads the list at once while the page is shown, else when it shows again.
    new ShownDataViews(this, DataView::JobsInProgress);

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *searchBox = new QWidget(body);
    auto *searchLayout = new QVBoxLayout(searchBox);
    searchLayout->setContentsMargins(16, 12, 16, 8);
    m_search = new JobsInProgressSearchField(searchBox);
    searchLayout->addWidget(m_search);
    column->addWidget(searchBox);

    // No icon name is given, so the empty page shows only the text. The static_casts in rowOf and
    // in cards() depend on this builder being the only source of the list's cards.
    m_list = new JobListView(
        QStringLiteral("Nessun lavoro in corso trovato."), QString(),
        [](const ColumnMap &row) { return new InProgressQuoteCard(row); },
        [](const QWidget *card) { return static_cast<const InProgressQuoteCard *>(card)->row(); }, body);
    column->addWidget(m_list, 1);
    setBody(body);

    connect(m_search, &QLineEdit::textChanged, this, [this] {
        // The search text is read and trimmed when the debounce fires, so only the latest text is
        // loaded.
        m_controllers->restartSearchDebounce([this] {
            if (AppDataState *data = holder<AppDataState>())
                guarded([data, search = m_search->text().trimmed()] { data->loadJobsInProgress(search); });
        });
    });
    // The callback asks AppDataState for the next page of jobs.
    m_controllers->attachScrollBar(m_list->scrollArea()->verticalScrollBar(), [this] { loadMore(); });
    // Connected only when the holder exists at construction; without it, the list does not follow
    // later changes.
    if (AppDataState *data = holder<AppDataState>())
        connect(data, &AppDataState::changed, this, &JobsInProgressScreen::rebuildList);
    // The first load starts after the first frame, unfiltered.
    connect(this, &Scaffold::firstFrameDrawn, this, [] {
        if (AppDataState *data = holder<AppDataState>())
            guarded([data] { data->loadJobsInProgress(); });
    });
    rebuildList();
}

JobsInProgressScreen::~JobsInProgressScreen()
{
    // Disposed before the members go, so a pending debounce cannot fire into a destroyed page.
    disposeListScreenControllers(*m_controllers);
}

QList<InProgressQuoteCard *> JobsInProgressScreen::cards() const
{
    QList<InProgressQuoteCard *> cards;
    // Every card comes from the InProgressQuoteCard builder given to the list, which this cast
    // depends on.
    for (QWidget *card : m_list->cards())
        cards.append(static_cast<InProgressQuoteCard *>(card));
    return cards;
}

void JobsInProgressScreen::loadMore()
{
    if (AppDataState *data = holder<AppDataState>())
        guarded([data] { data->loadMoreJobsInProgress(); });
}

void JobsInProgressScreen::rebuildList()
{
    if (const AppDataState *data = holder<AppDataState>())
        m_list->showList(data->jobsInProgress());
}
