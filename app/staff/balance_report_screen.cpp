/*
 * Builds the balance page: a totals header, a period chip, a scrolling grid of four expense tiles
 * with a note, and a floating button for other expenses. Every figure comes from the AppDataState
 * holder. rebuild recomputes the derived amounts whenever the holder emits changed. After the
 * first frame the page asks the holder to load the current month, and the chip opens
 * BalancePeriodDialog to load another period. Both dialogs delete themselves on close.
 */
#include "balance_report_screen.h"

#include "app_button.h"
#include "app_colors.h"
#include "app_data_state.h"
#include "app_text.h"
#include "balance_period_dialog.h"
#include "balance_totals_header.h"
#include "clock.h"
#include "debug_log.h"
#include "expense_stat_tile.h"
#include "holder_registry.h"
#include "other_expense_dialog.h"
#include "period_chip.h"
#include "salary_helpers.h"
#include "shown_data_views.h"

#include <QGridLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Wrapped grey text used for the detail heading and the closing note.
AppText *greyText(const QString &text, int size, int weight, Qt::Alignment align, QWidget *parent)
{
    AppText::Style style;
    style.fontSize = size;
    style.fontWeight = weight;
    style.color = QColor(AppColors::grey600);
    style.textAlign = align;
    auto *view = new AppText(text, style, parent);
    view->setWordWrap(true);
    return view;
}

} // namespace

QString BalanceReportScreen::periodLabel(int year, std::optional<int> month)
{
    // Example: year 2025 with no month gives "Anno 2025". A month goes to
    // SalaryHelpers::periodLabel.
    if (!month)
        return QStringLiteral("Anno ") + QString::number(year);
    return SalaryHelpers::periodLabel(year, month);
}

BalanceReportScreen::BalanceReportScreen(QWidget *parent)
    : Scaffold(QStringLiteral("Resoconto Bilancio Officina"), parent)
{
    setObjectName(QStringLiteral("balanceReportScreen"));
    useAppDrawer();
    // A change made elsewhere reloads the figures at once while the page is shown, else when it shows again.
    new ShownDataViews(this, DataView::Figures);

    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_header = new BalanceTotalsHeader(body);
    layout->addWidget(m_header);
    m_chip = new PeriodChip(body);
    m_chip->setObjectName(QStringLiteral("balancePeriodChip"));
    // The lambda drops clicked's bool so openPeriodDialog's return value is simply ignored.
    connect(m_chip, &QPushButton::clicked, this, [this] { openPeriodDialog(); });
    layout->addSpacing(4);
    layout->addWidget(m_chip, 0, Qt::AlignHCenter);
    layout->addSpacing(8);

    auto *scroll = new QScrollArea(body);
    scroll->setObjectName(QStringLiteral("balanceDetails"));
    // Lets the details widget take the scroll area's width, so the grid's columns fill it.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *details = new QWidget;
    auto *column = new QVBoxLayout(details);
    // Room for the floating button under the note.
    column->setContentsMargins(16, 8, 16, 88);
    column->setSpacing(12);
    m_heading = greyText(QStringLiteral("DETTAGLIO USCITE E DEBITI"), 13, QFont::Bold, Qt::AlignLeading, details);
    column->addWidget(m_heading);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(12);
    m_paidParts = new ExpenseStatTile(
        QStringLiteral("Ricambi Pagati"), QStringLiteral("shopping_cart"), QColor(AppColors::orange800), details);
    m_salaries
        = new ExpenseStatTile(QStringLiteral("Stipendi"), QStringLiteral("people"), QColor(AppColors::blue), details);
    m_supplierDebts = new ExpenseStatTile(
        QStringLiteral("Debiti Fornitori"), QStringLiteral("warning"), QColor(AppColors::red), details);
    m_otherExpenses = new ExpenseStatTile(
        QStringLiteral("Altre Spese"), QStringLiteral("receipt"), QColor(AppColors::purple), details);
    grid->addWidget(m_paidParts, 0, 0);
    grid->addWidget(m_salaries, 0, 1);
    grid->addWidget(m_supplierDebts, 1, 0);
    grid->addWidget(m_otherExpenses, 1, 1);
    // Equal stretch splits the width evenly between the two tile columns.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);
    column->addSpacing(8);
    m_note = greyText(QStringLiteral("L'utile è calcolato su: Incassato Reale - Uscite Pagate"), 13, QFont::Normal,
        Qt::AlignCenter, details);
    column->addWidget(m_note);
    // Keeps the tiles and note at the top when the details are shorter than the view.
    column->addStretch(1);
    scroll->setWidget(details);
    // Stretch factor 1 gives the scroll area all the height left under the header and chip.
    layout->addWidget(scroll, 1);
    setBody(body);

    m_otherExpense = new AppButton(QStringLiteral("Altra Spesa"), QStringLiteral("add"));
    m_otherExpense->setObjectName(QStringLiteral("otherExpenseButton"));
    connect(m_otherExpense, &QPushButton::clicked, this, [this] { openOtherExpenseDialog(); });
    setFloatingButton(m_otherExpense);

    // Connected only if the holder exists when the page is built; otherwise the figures are never
    // refreshed by changes.
    if (AppDataState *data = holder<AppDataState>())
        connect(data, &AppDataState::changed, this, &BalanceReportScreen::rebuild);
    // After the first frame the page always turns to the current month, whatever period was chosen before.
    connect(this, &Scaffold::firstFrameDrawn, this, [] {
        // Looked up again when the frame is drawn rather than captured, so the lambda needs no
        // pointer that might be stale.
        AppDataState *data = holder<AppDataState>();
        if (!data)
            return;
        // Uses Clock::now rather than the system time directly.
        const QDate today = Clock::now().date();
        runOrLogFailure(QStringLiteral("Errore nel caricamento del bilancio: "),
            [&] { data->loadDashboardTotals(today.year(), today.month()); });
    });
    // Shows whatever the holder already has until the month's load lands and changed triggers
    // rebuild again.
    rebuild();
}

void BalanceReportScreen::rebuild()
{
    const AppDataState *data = holder<AppDataState>();
    if (!data)
        return;
    // Billed is shown but not counted. Example: collected 5000 - salaries 1500 - other 200 - paid
    // invoices 800 = 2500.
    const double netProfit = data->collected() - data->salaries() - data->otherExpenses() - data->paidInvoices();
    m_header->setFigures(data->billed(), data->collected(), netProfit);
    m_chip->setLabel(periodLabel(data->selectedYear(), data->selectedMonth()));
    m_paidParts->setAmount(data->paidInvoices());
    m_salaries->setAmount(data->salaries());
    // What is owed to suppliers is every invoice minus those paid: 1200 total with 800 paid shows
    // 400.
    m_supplierDebts->setAmount(data->totalInvoices() - data->paidInvoices());
    m_otherExpenses->setAmount(data->otherExpenses());
}

BalancePeriodDialog *BalanceReportScreen::openPeriodDialog()
{
    AppDataState *data = holder<AppDataState>();
    if (!data)
        return nullptr;
    auto *dialog = new BalancePeriodDialog(data, this);
    // The dialog frees itself when closed, so the returned pointer is valid only while it is open.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open() shows it window-modal and returns at once; the result arrives through the dialog's
    // own signals.
    dialog->open();
    return dialog;
}

OtherExpenseDialog *BalanceReportScreen::openOtherExpenseDialog()
{
    auto *dialog = new OtherExpenseDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}
