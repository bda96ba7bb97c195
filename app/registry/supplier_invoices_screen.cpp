/*
 * Builds one supplier's invoice page and keeps it in step with the database. The constructor lays
 * out the totals header, the period chip and a stack of progress, empty and card-list pages, then
 * loadSupplierInvoices reads the chosen period. Each load sets m_isLoading, calls rebuild to show
 * progress, reads and sums the rows, and calls rebuild again, which syncs the cards and picks the
 * visible page. The new, edit and payment dialogs get a reload that reaches the page through a
 * QPointer, and a delete goes from the edit dialog's DeleteRequested result through a confirmation
 * to deleteInvoice.
 */
#include "supplier_invoices_screen.h"

#include "app_button.h"
#include "app_colors.h"
#include "app_data_state.h"
#include "app_dialog.h"
#include "app_text.h"
#include "card_column_sync.h"
#include "clock.h"
#include "database_helper.h"
#include "debug_log.h"
#include "delete_invoice_dialogs.h"
#include "holder_registry.h"
#include "icons.h"
#include "message_bars.h"
#include "navigator.h"
#include "paged_list_view.h"
#include "purchase_invoice_payment_dialog.h"
#include "supplier_invoice_card.h"
#include "supplier_invoice_dialogs.h"
#include "supplier_period_filter_dialog.h"
#include "supplier_totals_header.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

// Year and month both come from Clock's current date, so the page opens on the current month and
// periodLabel shows a month name until the filter picks "Tutti i mesi".
SupplierInvoicesScreen::SupplierInvoicesScreen(const Supplier &supplier, QWidget *parent)
    : Scaffold(supplier.name, parent)
    , m_supplier(supplier)
    , m_selectedYear(Clock::now().date().year())
    , m_selectedMonth(Clock::now().date().month())
{
    setObjectName(QStringLiteral("supplierInvoicesScreen"));
    setLeading(Leading::Back);
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *headerBox = new QWidget(body);
    auto *headerLayout = new QVBoxLayout(headerBox);
    headerLayout->setContentsMargins(16, 16, 16, 0);
    m_header = new SupplierTotalsHeader(headerBox);
    headerLayout->addWidget(m_header);
    layout->addWidget(headerBox);

    layout->addSpacing(8);
    m_chip = new QPushButton(body);
    m_chip->setObjectName(QStringLiteral("periodChip"));
    m_chip->setIcon(Icons::icon(QStringLiteral("calendar_today"), QColor(AppColors::blueGrey700), 20));
    m_chip->setCursor(Qt::PointingHandCursor);
    m_chip->setStyleSheet(QStringLiteral("QPushButton { font-size: 18px; font-weight: bold; color: #263238;"
                                         " background-color: %1; border: 1px solid %2; border-radius: 16px;"
                                         " padding: 6px 16px; }")
                              .arg(QColor(AppColors::blueGrey50).name(), QColor(AppColors::blueGrey100).name()));
    connect(m_chip, &QPushButton::clicked, this, &SupplierInvoicesScreen::openPeriodFilter);
    layout->addWidget(m_chip, 0, Qt::AlignHCenter);
    layout->addSpacing(8);

    m_views = new QStackedWidget(body);
    // The progress page is added first, so a QStackedWidget shows it before any rebuild; later,
    // rebuild picks pages by widget, not by index.
    m_progressView = makeProgressPage(m_views);
    m_views->addWidget(m_progressView);

    m_emptyPage = new QWidget(m_views);
    auto *emptyLayout = new QVBoxLayout(m_emptyPage);
    emptyLayout->addStretch(1);
    emptyLayout->addWidget(
        Icons::label(QStringLiteral("receipt_long"), QColor(AppColors::grey300), 50, m_emptyPage), 0, Qt::AlignCenter);
    emptyLayout->addSpacing(10);
    m_emptyView = makeEmptyListText(QStringLiteral("Nessuna spesa nel periodo selezionato."), m_emptyPage, 18);
    emptyLayout->addWidget(m_emptyView, 0, Qt::AlignCenter);
    emptyLayout->addStretch(1);
    m_views->addWidget(m_emptyPage);

    m_scroll = makeCardListArea(QStringLiteral("supplierInvoicesList"), &m_listLayout, m_views);
    // rebuild hands CardColumnSync the card list, the invoices to show, a way to read a card's
    // invoice and a factory for new cards, all laid out in m_listLayout.
    m_sync = new CardColumnSync(m_listLayout, this);
    m_views->addWidget(m_scroll);
    layout->addWidget(m_views, 1);
    setBody(body);

    m_newInvoice = new AppButton(QStringLiteral("Nuova Spesa"), QStringLiteral("add"));
    m_newInvoice->setObjectName(QStringLiteral("newSupplierInvoiceButton"));
    connect(m_newInvoice, &QPushButton::clicked, this, &SupplierInvoicesScreen::openNewInvoiceDialog);
    setFloatingButton(m_newInvoice);

    // m_isLoading starts true, so this first rebuild shows the period label, totals of 0 and the
    // progress page before the read runs.
    rebuild();
    loadSupplierInvoices();
}

QString SupplierInvoicesScreen::periodLabel() const
{
    // With no month the label covers the whole year: year 2026 and no month gives "ANNO 2026",
    // while month 3 gives the capitalised Italian month name followed by 2026.
    if (!m_selectedMonth)
        return QStringLiteral("ANNO ") + QString::number(m_selectedYear);
    return SupplierPeriodFilterDialog::monthName(*m_selectedMonth) + QLatin1Char(' ') + QString::number(m_selectedYear);
}

QString SupplierInvoicesScreen::emptyText() const
{
    // The text is returned only while the empty page is current, so during a load or with cards on
    // screen the result is an empty string.
    return m_views->currentWidget() == m_emptyPage ? m_emptyView->text() : QString();
}

void SupplierInvoicesScreen::loadSupplierInvoices()
{
    // The page is checked through this QPointer after the read, before any member is touched
    // again.
    const QPointer<SupplierInvoicesScreen> page(this);
    m_isLoading = true;
    // With m_isLoading set, rebuild passes an empty list to the sync and switches to the progress
    // page.
    rebuild();
    QList<PurchaseInvoice> read;
    // Rows go into the local list first, so a read that fails partway leaves m_invoices and the
    // totals as they were.
    const bool loaded = runOrLogFailure(QStringLiteral("Errore nel caricamento delle spese del fornitore: "), [&] {
        for (const ColumnMap &row :
            DatabaseHelper::instance().queryPurchaseInvoicesOfSupplier(m_supplier.id, m_selectedMonth, m_selectedYear))
            read << PurchaseInvoice::fromMap(row);
    });
    if (!page)
        return;
    // A failed read leaves the list as it was.
    if (loaded) {
        m_invoices = read;
        // The sums are recomputed from scratch: invoices of 100 and 50 with 100 and 20 paid give
        // totalSpent 150 and toPay 0 + 30 = 30. An overpaid invoice adds a negative remainder and
        // lowers toPay.
        m_totalSpent = 0.0;
        m_toPay = 0.0;
        for (const PurchaseInvoice &invoice : std::as_const(m_invoices)) {
            m_totalSpent += invoice.totalAmount;
            m_toPay += invoice.totalAmount - invoice.paidAmount;
        }
    }
    // The flag is cleared even after a failed read, so the page falls back to the previous list or
    // the empty page instead of staying on progress.
    m_isLoading = false;
    rebuild();
}

void SupplierInvoicesScreen::rebuild()
{
    m_chip->setText(periodLabel());
    m_chip->setAccessibleName(QStringLiteral("Periodo: ") + periodLabel());
    m_header->setTotals(m_totalSpent, m_toPay);
    // While loading, the sync gets an empty list, so no card of the previous period stays visible;
    // each new card's pay and edit requests open this page's dialogs.
    m_sync->sync(
        m_cards, m_isLoading ? QList<PurchaseInvoice>() : m_invoices,
        [](const SupplierInvoiceCard *card) { return card->invoice(); },
        [this](const PurchaseInvoice &invoice) {
            auto *card = new SupplierInvoiceCard(invoice);
            connect(card, &SupplierInvoiceCard::payRequested, this, &SupplierInvoicesScreen::openPaymentDialog);
            connect(card, &SupplierInvoiceCard::editRequested, this, &SupplierInvoicesScreen::openEditDialog);
            return card;
        });
    // The checks run in order: loading wins over empty, and empty wins over the list.
    if (m_isLoading) {
        m_views->setCurrentWidget(m_progressView);
        return;
    }
    if (m_invoices.isEmpty()) {
        m_views->setCurrentWidget(m_emptyPage);
        return;
    }
    m_views->setCurrentWidget(m_scroll);
}

void SupplierInvoicesScreen::openPeriodFilter()
{
    auto *dialog = new SupplierPeriodFilterDialog(m_selectedYear, m_selectedMonth, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Only acceptance changes the period; year and month are read inside the handler, before the
    // dialog, deleted on close, goes away.
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        m_selectedYear = dialog->year();
        m_selectedMonth = dialog->month();
        loadSupplierInvoices();
    });
    dialog->open();
}

namespace {

// Loads the page's list again while the page exists.
std::function<void()> reloadOf(SupplierInvoicesScreen *screen)
{
    // The lambda holds a QPointer rather than the raw pointer, so a reload requested after the
    // page is gone is skipped.
    return [page = QPointer<SupplierInvoicesScreen>(screen)] {
        if (page)
            page->loadSupplierInvoices();
    };
}

} // namespace

void SupplierInvoicesScreen::openNewInvoiceDialog()
{
    auto *dialog = new NewSupplierInvoiceDialog(m_supplier, this, reloadOf(this));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void SupplierInvoicesScreen::openEditDialog(const PurchaseInvoice &invoice)
{
    auto *dialog = new EditSupplierInvoiceDialog(invoice, this, reloadOf(this));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<SupplierInvoicesScreen> page(this);
    // Only the DeleteRequested result, while the page still shows, opens the delete confirmation;
    // any other way the dialog closes ends here. The invoice is captured by value, so the copy
    // outlives the dialog.
    connect(dialog, &QDialog::finished, this, [page, invoice](int result) {
        if (result != EditSupplierInvoiceDialog::DeleteRequested || !stillShown(page))
            return;
        // The confirmation calls back later with its success text and itself, so the page is
        // checked again before deleteInvoice runs.
        DeleteInvoiceDialogs::open(invoice, page, [page, invoice](const QString &successText, AppDialog *confirm) {
            if (page)
                page->deleteInvoice(invoice, successText, confirm);
        });
    });
    dialog->open();
}

void SupplierInvoicesScreen::openPaymentDialog(const PurchaseInvoice &invoice)
{
    auto *dialog = new SupplierInvoicePaymentDialog(invoice, this, reloadOf(this));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void SupplierInvoicesScreen::deleteInvoice(
    const PurchaseInvoice &invoice, const QString &successText, AppDialog *dialog)
{
    const QPointer<SupplierInvoicesScreen> page(this);
    const QPointer<AppDialog> confirmation(dialog);
    // A failed delete returns at once, leaving the confirmation open and both lists unchanged.
    if (!runOrLogFailure(QStringLiteral("Errore nell'eliminazione della fattura: "),
            [&] { DatabaseHelper::instance().deletePurchaseInvoiceRow(invoice.id); }))
        return;
    // The shared list of all invoices is reloaded only while the page shows; a failure there is
    // logged and does not stop the page's own reload below.
    if (stillShown(page))
        runOrLogFailure(QStringLiteral("Errore nel caricamento delle fatture: "),
            [] { holder<AppDataState>()->loadPurchaseInvoices(); });
    // stillShown is checked again after the shared reload, before this page's members are used.
    if (!stillShown(page))
        return;
    loadSupplierInvoices();
    // The confirmation is accepted only after the page has reloaded, and only if it still exists;
    // the success snack then shows on this page.
    if (confirmation)
        confirmation->accept();
    showSuccessSnack(this, successText);
}
