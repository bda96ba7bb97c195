/*
 * Builds the completed-jobs page and keeps it in step with AppDataState, which holds the filter,
 * the loaded rows and the totals. Each user action sends a filter or a load request to the holder
 * through guarded: a method chip, the period dialog, a debounced search or scrolling. rebuild is
 * connected to the holder's changed signal and redraws the totals, the period chip, the chip
 * checks and the list from what the holder holds. The constructor wires all of this and applies
 * the current month once the first frame is drawn.
 */
#include "completed_jobs_screen.h"

#include "app_colors.h"
#include "app_data_state.h"
#include "clock.h"
#include "completed_job_card.h"
#include "completed_jobs_period_dialog.h"
#include "completed_jobs_totals_header.h"
#include "debug_log.h"
#include "holder_registry.h"
#include "icons.h"
#include "job_list_view.h"
#include "list_screen_controllers.h"
#include "quote_editor_helpers.h"
#include "shown_data_views.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <functional>

namespace {

// The chips in their order, with the method each one sets ("Tutti" clears the filter).
struct MethodChip
{
    const char *label;
    const char *method;
};
// buildFilterBar makes one chip per entry in this order, and rebuild checks chip i against entry
// i's method. This table alone fixes both the order of the chips and what each one means.
constexpr MethodChip kMethodChips[] = {
    {"Tutti i Metodi", "Tutti"},
    {"Contanti", "Contanti"},
    {"Elettronico", "Elettronico"},
};

constexpr int kChipHeight = 34;

const QStringList kMonthAbbreviations = {QStringLiteral("Gen"), QStringLiteral("Feb"), QStringLiteral("Mar"),
    QStringLiteral("Apr"), QStringLiteral("Mag"), QStringLiteral("Giu"), QStringLiteral("Lug"), QStringLiteral("Ago"),
    QStringLiteral("Set"), QStringLiteral("Ott"), QStringLiteral("Nov"), QStringLiteral("Dic")};

// Runs a load of the list; a database failure is logged and leaves the list as it is.
void guarded(const std::function<void(AppDataState *)> &load)
{
    // Without the holder nothing runs; the load always receives a holder pointer that has already
    // been checked.
    if (AppDataState *data = holder<AppDataState>())
        runOrLogFailure(QStringLiteral("Errore nel caricamento dei lavori completati: "), [&] { load(data); });
}

QPushButton *chip(const QString &label, QWidget *parent)
{
    auto *button = new QPushButton(label, parent);
    button->setCheckable(true);
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    button->setAccessibleName(label);
    button->setFixedHeight(kChipHeight);
    // A checked chip fills with the app's green and shows white text; an unchecked one stays white
    // with a grey border.
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: white; color: %1; border: 1px solid %2; border-radius: 16px;"
                       " padding: 0px 14px; font-size: 14px; }"
                       "QPushButton:hover { background: %3; }"
                       "QPushButton:checked { background: %4; color: white; border-color: %4; }")
            .arg(QColor(AppColors::grey800).name(), QColor(AppColors::grey300).name(),
                QColor(AppColors::grey100).name(), QColor(AppColors::green).name()));
    return button;
}

} // namespace

CompletedJobsSearchField::CompletedJobsSearchField(QWidget *parent)
    : AppTextField(parent)
{
    setObjectName(QStringLiteral("completedJobsSearchField"));
    setHint(QStringLiteral("Cerca Targa o Cliente..."));
    setAccessibleName(QStringLiteral("Cerca Targa o Cliente"));
    setPrefixIcon(QStringLiteral("search"));
    setFilled(true);
    setFillColor(Qt::white);
}

QString CompletedJobsScreen::periodLabel(std::optional<int> year, std::optional<int> month)
{
    // A month outside 1 to 12, such as 0 or 13, falls back to the year label, so at() never reads
    // past the twelve abbreviations.
    if (!year)
        return QStringLiteral("Tutto il periodo");
    if (!month || *month < 1 || *month > 12)
        return QStringLiteral("Anno ") + QString::number(*year);
    return kMonthAbbreviations.at(*month - 1) + QLatin1Char(' ') + QString::number(*year);
}

CompletedJobsScreen::CompletedJobsScreen(QWidget *parent)
    : Scaffold(QStringLiteral("Lavori Completati"), parent)
{
    useAppDrawer();
    setObjectName(QStringLiteral("completedJobsScreen"));
    m_controllers = new ListScreenControllers(this);
    // A change of a quote reloads the list at once while the page is shown, else when it shows again.
    new ShownDataViews(this, DataView::CompletedJobs);

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_totals = new CompletedJobsTotalsHeader(body);
    column->addWidget(m_totals);
    column->addWidget(buildFilterBar());

    auto *searchBox = new QWidget(body);
    auto *searchLayout = new QVBoxLayout(searchBox);
    searchLayout->setContentsMargins(16, 4, 16, 8);
    m_search = new CompletedJobsSearchField(searchBox);
    searchLayout->addWidget(m_search);
    column->addWidget(searchBox);

    // The card factory and the row reader belong together: the reader's static_cast holds only
    // because every card the list builds comes from this factory.
    m_list = new JobListView(
        QStringLiteral("Nessun incasso o lavoro in questo periodo."), QStringLiteral("search_off"),
        [](const ColumnMap &row) { return new CompletedJobCard(row); },
        [](const QWidget *card) { return static_cast<const CompletedJobCard *>(card)->row(); }, body);
    column->addWidget(m_list, 1);
    setBody(body);

    connect(m_search, &QLineEdit::textChanged, this, [this] {
        // Each change restarts the controllers' debounce. When it fires, the filter carries only
        // the trimmed text, for example AB123 from "  AB123 ".
        m_controllers->restartSearchDebounce([this] {
            CompletedJobsFilter filter;
            filter.search = m_search->text().trimmed();
            guarded([&filter](AppDataState *data) { data->setCompletedJobsFilter(filter); });
        });
    });
    // The controllers call loadMore from the list's vertical scroll bar.
    m_controllers->attachScrollBar(m_list->scrollArea()->verticalScrollBar(), [this] { loadMore(); });
    if (AppDataState *data = holder<AppDataState>())
        connect(data, &AppDataState::changed, this, &CompletedJobsScreen::rebuild);
    // After the first frame: the current month, the payment method of the last use, and no search text, since the
    // field starts empty and the list must not be filtered by a text that is not shown.
    connect(this, &Scaffold::firstFrameDrawn, this, [] {
        const QDate today = Clock::now().date();
        CompletedJobsFilter filter;
        filter.year = today.year();
        filter.month = today.month();
        filter.search = QString();
        guarded([&filter](AppDataState *data) { data->setCompletedJobsFilter(filter); });
    });
    // Shows what the holder already has, or leaves the empty setup when there is no holder, until
    // the first-frame filter arrives.
    rebuild();
}

CompletedJobsScreen::~CompletedJobsScreen()
{
    disposeListScreenControllers(*m_controllers);
}

QWidget *CompletedJobsScreen::buildFilterBar()
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("completedJobsFilterBar"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The bar scrolls only sideways, so chips that do not fit a narrow window stay reachable.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *bar = new QWidget;
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(8);

    m_periodChip = new QPushButton(bar);
    m_periodChip->setObjectName(QStringLiteral("periodChip"));
    m_periodChip->setIcon(Icons::icon(QStringLiteral("calendar_today"), QColor(AppColors::blue800), 18));
    m_periodChip->setIconSize(QSize(18, 18));
    m_periodChip->setAutoDefault(false);
    m_periodChip->setFixedHeight(kChipHeight);
    m_periodChip->setCursor(Qt::PointingHandCursor);
    m_periodChip->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 16px;"
                       " padding: 0px 14px; font-size: 14px; font-weight: bold; }"
                       "QPushButton:hover { background: %3; }")
            .arg(QColor(AppColors::blue50).name(), QColor(AppColors::blue800).name(),
                QColor(AppColors::blue100).name()));
    connect(m_periodChip, &QPushButton::clicked, this, &CompletedJobsScreen::openPeriodDialog);
    row->addWidget(m_periodChip);
    row->addSpacing(8);

    for (const MethodChip &c : kMethodChips) {
        QPushButton *button = chip(QString::fromUtf8(c.label), bar);
        const QString method = QString::fromUtf8(c.method);
        connect(button, &QPushButton::clicked, this, [this, method] { selectMethod(method); });
        row->addWidget(button);
        m_methodChips.append(button);
    }
    row->addStretch(1);
    scroll->setWidget(bar);
    // The bar is fixed to its own height so the scroll area takes no extra vertical room from the
    // list.
    scroll->setFixedHeight(bar->sizeHint().height() + 2);
    return scroll;
}

QPushButton *CompletedJobsScreen::methodChip(const QString &label) const
{
    // Matches the visible label, not the method, so "Tutti i Metodi" finds the first chip.
    for (QPushButton *button : m_methodChips) {
        if (button->text() == label)
            return button;
    }
    return nullptr;
}

QList<CompletedJobCard *> CompletedJobsScreen::cards() const
{
    QList<CompletedJobCard *> cards;
    for (QWidget *card : m_list->cards())
        cards.append(static_cast<CompletedJobCard *>(card));
    return cards;
}

void CompletedJobsScreen::selectMethod(const QString &method)
{
    const AppDataState *data = holder<AppDataState>();
    // With no holder, selected stays empty and no filter is sent.
    const QString selected = data ? data->completedPaymentMethod().value_or(QStringLiteral("Tutti")) : QString();
    // The chip already selected does nothing.
    if (data && selected != method) {
        CompletedJobsFilter filter;
        filter.paymentMethod = method;
        guarded([&filter](AppDataState *state) { state->setCompletedJobsFilter(filter); });
    }
    // Runs even when nothing changed. Clicking a checkable chip flips its checked state, and
    // rebuild resets every chip from the held method, so a click on the selected chip leaves it
    // checked.
    rebuild();
}

void CompletedJobsScreen::openPeriodDialog()
{
    auto *dialog = new CompletedJobsPeriodDialog(this);
    // open() returns at once and the dialog frees itself when closed. A new period reaches this
    // page through the changed signal wired to rebuild.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void CompletedJobsScreen::loadMore()
{
    guarded([](AppDataState *data) { data->loadMoreCompletedJobs(); });
}

void CompletedJobsScreen::rebuild()
{
    const AppDataState *data = holder<AppDataState>();
    // Without the holder the widgets keep what they had, such as the header's zero figures from
    // its constructor.
    if (!data)
        return;
    m_totals->setTotals(data->totalBilled(), data->totalCollected());
    m_periodChip->setText(periodLabel(data->completedYear(), data->completedMonth()));
    m_periodChip->setAccessibleName(QStringLiteral("Periodo: ") + m_periodChip->text());
    const QString method = data->completedPaymentMethod().value_or(QStringLiteral("Tutti"));
    for (int i = 0; i < m_methodChips.size(); ++i)
        m_methodChips.at(i)->setChecked(QString::fromUtf8(kMethodChips[i].method) == method);
    m_list->showList(data->completedJobs());
}
