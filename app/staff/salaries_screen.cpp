/*
 * List page of every employee's salary payments. The rows come from AppDataState's paged list and
 * are filtered in memory by the selected year and month. Each AppDataState change calls
 * rebuildList, which sums the passing rows into the header, syncs the row widgets, picks the
 * progress, empty or list view and then calls scheduleFill. fillIfShort runs on a later turn of
 * the event loop and asks for the next page while the filtered list cannot scroll far enough. The
 * loop goes loadMoreSalaryRecords, then changed, then rebuildList, then scheduleFill.
 * m_loadStarted allows this loop only after the first reload, and m_fillStopped blocks it after a
 * failed page until the next reload or setPeriod.
 */
#include "salaries_screen.h"

#include "app_button.h"
#include "app_colors.h"
#include "app_data_state.h"
#include "app_text.h"
#include "app_text_field.h"
#include "card_column_sync.h"
#include "clock.h"
#include "debug_log.h"
#include "delete_salary_record_dialog.h"
#include "holder_registry.h"
#include "list_screen_controllers.h"
#include "message_bars.h"
#include "navigator.h"
#include "new_salary_month_dialog.h"
#include "paged_list_view.h"
#include "salaries_totals_header.h"
#include "salary_helpers.h"
#include "salary_period_chip.h"
#include "salary_record_row.h"
#include "session_state.h"
#include "staff_view_helpers.h"

#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <functional>

namespace {

// Runs a load of the list; a database failure is logged and leaves the list as it is.
bool guarded(const std::function<void()> &load)
{
    return runOrLogFailure(QStringLiteral("Errore nel caricamento degli stipendi: "), load);
}

} // namespace

SalariesScreen::SalariesScreen(QWidget *parent)
    : Scaffold(QStringLiteral("Stipendi Dipendenti"), parent)
    , m_selectedYear(Clock::now().date().year())
{
    setObjectName(QStringLiteral("salariesScreen"));
    useAppDrawer();
    m_controllers = new ListScreenControllers(this);

    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_header = new SalariesTotalsHeader(body);
    layout->addWidget(m_header);
    m_chip = new SalaryPeriodChip(m_selectedYear, m_selectedMonth, body);
    connect(m_chip, &SalaryPeriodChip::periodApplied, this, &SalariesScreen::setPeriod);
    layout->addWidget(m_chip, 0, Qt::AlignHCenter);

    auto *searchBox = new QWidget(body);
    auto *searchLayout = new QVBoxLayout(searchBox);
    searchLayout->setContentsMargins(16, 12, 16, 8);
    m_search = new AppTextField(QStringLiteral("Cerca dipendente o mese..."), searchBox);
    m_search->setObjectName(QStringLiteral("salarySearchField"));
    m_search->setPrefixIcon(QStringLiteral("search"));
    m_search->setFilled(true);
    m_search->setFillColor(QColor(AppColors::grey100));
    searchLayout->addWidget(m_search);
    layout->addWidget(searchBox);

    m_views = new QStackedWidget(body);
    // The stack's pages are numbered in the order added: 0 progress, 1 the empty text, 2 the list.
    // emptyText and rebuildList rely on these indexes.
    m_progressView = makeProgressIndicator(m_views);
    m_views->addWidget(m_progressView);
    m_views->addWidget(
        makeEmptyListPage(QStringLiteral("Nessun pagamento nel periodo selezionato."), &m_emptyView, m_views));
    m_scroll = makeCardList(QStringLiteral("salariesList"), 0, &m_listLayout, m_views);
    m_moreEntry = makeProgressIndicator(m_scroll->widget());
    m_moreEntry->setObjectName(QStringLiteral("salariesMoreEntry"));
    m_listLayout->insertWidget(0, m_moreEntry);
    m_sync = new CardColumnSync(m_listLayout, this);
    m_views->addWidget(m_scroll);
    layout->addWidget(m_views, 1);
    setBody(body);

    m_newMonth = new AppButton(QStringLiteral("Nuovo Mese"), QStringLiteral("post_add"));
    m_newMonth->setObjectName(QStringLiteral("newSalaryMonthButton"));
    connect(m_newMonth, &QPushButton::clicked, this, [this] { openNewSalaryMonth(); });
    setFloatingButton(m_newMonth);

    connect(m_search, &QLineEdit::textChanged, this, &SalariesScreen::onSearchChanged);
    // The scroll bar is handed to the controllers with loadMore, which is how scrolling down asks
    // for the next page.
    m_controllers->attachScrollBar(m_scroll->verticalScrollBar(), [this] { loadMore(); });
    if (AppDataState *data = holder<AppDataState>())
        connect(data, &AppDataState::changed, this, &SalariesScreen::rebuildList);
    // The first load starts after the first frame, with no search; it also reads the employees again.
    connect(this, &Scaffold::firstFrameDrawn, this, [this] { reload(QString()); });
    // This first build shows whatever AppDataState already holds. m_loadStarted is still false, so
    // no fill is scheduled and an empty list never counts as still looking.
    rebuildList();
}

SalariesScreen::~SalariesScreen()
{
    disposeListScreenControllers(*m_controllers);
}

QString SalariesScreen::emptyText() const
{
    return m_views->currentIndex() == 1 ? m_emptyView->text() : QString();
}

bool SalariesScreen::isShowingProgress() const
{
    return m_views->currentWidget() == m_progressView;
}

bool SalariesScreen::isShowingMoreEntry() const
{
    return m_views->currentWidget() == m_scroll && !m_moreEntry->isHidden();
}

void SalariesScreen::setPeriod(int year, std::optional<int> month)
{
    // The period only filters the rows loaded; the page loads further pages itself when too few pass.
    m_selectedYear = year;
    m_selectedMonth = month;
    m_chip->setPeriod(year, month);
    m_fillStopped = false;
    rebuildList();
}

void SalariesScreen::onSearchChanged(const QString &text)
{
    // Each keystroke restarts the debounce, so only the last text, trimmed, reaches reload. The
    // text is captured by value.
    m_controllers->restartSearchDebounce([this, text] { reload(text.trimmed()); });
}

void SalariesScreen::reload(const QString &search)
{
    AppDataState *data = holder<AppDataState>();
    if (!data)
        return;
    // A new search allows self-loading again, even after an earlier page failed. A failure of this
    // load is only logged and does not set m_fillStopped.
    m_loadStarted = true;
    m_fillStopped = false;
    guarded([data, search] { data->loadSalaryRecords(search); });
}

void SalariesScreen::loadMore()
{
    // A failure of a page asked for by scrolling is logged but does not stop the self-loading.
    if (AppDataState *data = holder<AppDataState>())
        guarded([data] { data->loadMoreSalaryRecords(); });
}

void SalariesScreen::rebuildList()
{
    const AppDataState *data = holder<AppDataState>();
    if (!data)
        return;
    const PagedList<ColumnMap> &list = data->salaryRecords();

    QList<ColumnMap> passing;
    QSet<QString> employees;
    double total = 0.0;
    // Example: rows "marzo 2025" of 1200 and "aprile 2025" of 1300, both for one employee. With
    // year 2025 and no month the header shows 2500, 1 employee and 2 payments. With month 3 it
    // shows 1200, 1 and 1.
    for (const ColumnMap &row : list.rows) {
        if (!SalaryHelpers::isInPeriod(
                row.value(QStringLiteral("monthYear")).toString(), m_selectedYear, m_selectedMonth))
            continue;
        passing.append(row);
        employees.insert(row.value(QStringLiteral("employeeId")).toString());
        total += row.value(QStringLiteral("totalAmount")).toDouble();
    }
    m_passingRows = int(passing.size());
    m_header->setFigures(total, int(employees.size()), int(passing.size()));

    // The rows that still show the same payments in the same places stay; the rest is put in a batch at a time.
    const SessionState *session = holder<SessionState>();
    // With no session, or a session that is not an administrator, the new rows get no delete.
    const bool canDelete = session && session->isAdmin();
    m_sync->sync(
        m_rows, passing, [](const SalaryRecordRow *row) { return row->row(); },
        [this, canDelete](const ColumnMap &map) {
            auto *row = new SalaryRecordRow(map, canDelete);
            // The row's map is captured by value, so the confirmation gets this payment's data
            // even after the row widget is replaced.
            connect(row, &SalaryPaymentRow::deleteRequested, this, [this, map] { confirmDeleteSalaryRecord(map); });
            return row;
        });

    // While the page is still looking further down for rows of the period, it shows progress, not "no payments".
    const bool looking = m_loadStarted && !m_fillStopped && list.hasMore;
    if (passing.isEmpty())
        m_views->setCurrentIndex(list.isLoading || looking ? 0 : 1);
    else
        m_views->setCurrentWidget(m_scroll);
    // The entry follows hasMore alone, whatever the period filter leaves.
    m_moreEntry->setVisible(list.hasMore);
    scheduleFill();
}

void SalariesScreen::scheduleFill()
{
    // m_fillScheduled keeps at most one queued fillIfShort at a time; fillIfShort clears it first
    // thing.
    if (!m_loadStarted || m_fillStopped || m_fillScheduled)
        return;
    m_fillScheduled = true;
    // After the notification that brought the rows, with a turn of the event loop between two pages.
    QMetaObject::invokeMethod(this, &SalariesScreen::fillIfShort, Qt::QueuedConnection);
}

void SalariesScreen::fillIfShort()
{
    m_fillScheduled = false;
    AppDataState *data = holder<AppDataState>();
    if (!data || m_fillStopped)
        return;
    const PagedList<ColumnMap> &list = data->salaryRecords();
    // While a page is loading, its arrival will rebuild the list and schedule a new check, so
    // nothing is asked here. The loop also ends when no page remains or the list is long enough.
    if (list.isLoading || !list.hasMore || !isListShort())
        return;
    // A page that loads calls rebuildList again through the change signal, which schedules the
    // next check.
    if (!guarded([data] { data->loadMoreSalaryRecords(); })) {
        // A failing page is not asked for again and again; the list says what it has.
        m_fillStopped = true;
        // The rebuild makes the list stop showing progress: looking turns false, so an empty
        // period shows its empty text.
        rebuildList();
    }
}

bool SalariesScreen::isListShort() const
{
    // With no passing rows there is nothing to scroll, so another page is always wanted.
    if (m_passingRows == 0)
        return true;
    // The scroll range the rows give at the list's width, worked out from the layout rather than read from the
    // scroll bar, which follows the layout only later.
    const QWidget *viewport = m_scroll->viewport();
    const QLayout *layout = m_scroll->widget()->layout();
    // Example: content 900 high in a viewport 600 high gives a maximum of 300. A scroll value of
    // 250 counts as short when 250 >= 300 - kPagingThreshold. Content of 500 gives a maximum of 0,
    // so the list is short.
    const int contentHeight = layout->hasHeightForWidth() ? layout->totalHeightForWidth(viewport->width())
                                                          : layout->totalSizeHint().height();
    const int maximum = qMax(0, contentHeight - viewport->height());
    // The scroll bar can still hold a value from the previous layout, so it is clamped to the new
    // maximum.
    const int value = qMin(m_scroll->verticalScrollBar()->value(), maximum);
    return value >= maximum - ListScreenControllers::kPagingThreshold;
}

NewSalaryMonthDialog *SalariesScreen::openNewSalaryMonth()
{
    const AppDataState *data = holder<AppDataState>();
    // A missing AppDataState also shows the warning instead of opening the dialog.
    if (!data || data->employees().isEmpty()) {
        showWarningSnack(this, QStringLiteral("Aggiungi prima un dipendente!"));
        return nullptr;
    }
    auto *dialog = new NewSalaryMonthDialog(data->employees(), this);
    // The dialog deletes itself when closed. The returned pointer is meant for use while the
    // dialog is open.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

DeleteSalaryRecordDialog *SalariesScreen::confirmDeleteSalaryRecord(const ColumnMap &row)
{
    auto *confirmation = new DeleteSalaryRecordDialog(
        QStringLiteral("Sei sicuro di voler eliminare questo pagamento dallo storico globale? Questa azione cambierà "
                       "i dati del bilancio."),
        this);
    confirmation->setAttribute(Qt::WA_DeleteOnClose);
    // Only the id is kept, copied now; the lambda does not hold on to the row's map.
    const QString id = row.value(QStringLiteral("id")).toString();
    connect(confirmation, &DeleteSalaryRecordDialog::confirmed, this,
        [this, id, confirmation] { deleteSalaryRecord(id, confirmation); });
    confirmation->open();
    return confirmation;
}

void SalariesScreen::deleteSalaryRecord(const QString &id, DeleteSalaryRecordDialog *confirmation)
{
    // The removal sets off change notifications, and the list rebuild can run before it returns.
    // The guards tell whether the page and the dialog are still there afterwards.
    const QPointer<SalariesScreen> page(this);
    const QPointer<DeleteSalaryRecordDialog> dialog(confirmation);
    // A failure leaves the dialog open, without a message.
    if (!runOrLogFailure(QStringLiteral("Errore nell'eliminazione dello stipendio: "),
            [&] { holder<AppDataState>()->removeSalaryRecord(id); }))
        return;
    // Once the page is no longer shown, the dialog is not closed and no bar appears, although the
    // payment is already removed.
    if (!stillShown(page))
        return;
    if (dialog)
        dialog->accept();
    showSuccessSnack(page, QStringLiteral("Registrazione eliminata."));
}
