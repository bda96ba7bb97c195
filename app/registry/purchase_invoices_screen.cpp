/*
 * Runs the "Fatture Fornitori" page: a search field above a stack of three views (progress, empty
 * text and card list) fed by AppDataState's paged purchase-invoice list. The first load and the
 * paging listener start after the first frame. Typing restarts a debounce that ends in a filtered
 * load. Every change signal from AppDataState rebuilds the list, and CardColumnSync keeps the
 * cards that still match their rows. A card's pay and edit requests open dialogs. An edit dialog
 * that closes with DeleteRequested leads to the delete confirmations, and a confirmed delete
 * removes the row and reloads the list.
 */
#include "purchase_invoices_screen.h"

#include "app_button.h"
#include "app_colors.h"
#include "app_data_state.h"
#include "app_dialog.h"
#include "app_text.h"
#include "app_text_field.h"
#include "card_column_sync.h"
#include "database_helper.h"
#include "debug_log.h"
#include "delete_invoice_dialogs.h"
#include "edit_purchase_invoice_dialog.h"
#include "holder_registry.h"
#include "list_screen_controllers.h"
#include "message_bars.h"
#include "navigator.h"
#include "new_purchase_invoice_dialog.h"
#include "paged_list_view.h"
#include "purchase_invoice_card.h"
#include "purchase_invoice_payment_dialog.h"

#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <functional>

namespace {

// Every load on this page logs a failure with the same prefix through runOrLogFailure.
void guarded(const std::function<void()> &load)
{
    runOrLogFailure(QStringLiteral("Errore nel caricamento delle fatture: "), load);
}

} // namespace

QString supplierNameOfRow(const ColumnMap &row)
{
    const QString name = row.value(QStringLiteral("supplierName")).toString();
    // A missing or empty supplierName gives "Fornitore".
    return name.isEmpty() ? QStringLiteral("Fornitore") : name;
}

// ---- PurchaseInvoiceSearchField

PurchaseInvoiceSearchField::PurchaseInvoiceSearchField(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    m_field = new AppTextField(QStringLiteral("Cerca per Fornitore o N. Fattura..."), this);
    m_field->setObjectName(QStringLiteral("purchaseInvoiceSearchField"));
    m_field->setPrefixIcon(QStringLiteral("search"));
    m_field->setFilled(true);
    m_field->setFillColor(Qt::white);
    m_field->setBorderRadius(15);
    layout->addWidget(m_field);
    // The inner field's edits are forwarded as this widget's own signal, which the screen
    // debounces.
    connect(m_field, &QLineEdit::textChanged, this, &PurchaseInvoiceSearchField::textChanged);
}

QString PurchaseInvoiceSearchField::text() const
{
    return m_field->text();
}

// ---- PurchaseInvoicesScreen

PurchaseInvoicesScreen::PurchaseInvoicesScreen(QWidget *parent)
    : Scaffold(QStringLiteral("Fatture Fornitori"), parent)
{
    useAppDrawer();
    setObjectName(QStringLiteral("purchaseInvoicesScreen"));
    // The controllers hold the search debounce and the scroll-bar paging; the destructor disposes
    // of them.
    m_controllers = new ListScreenControllers(this);

    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_search = new PurchaseInvoiceSearchField(body);
    layout->addWidget(m_search);

    m_views = new QStackedWidget(body);
    m_progressView = makeProgressPage(m_views);
    m_views->addWidget(m_progressView);
    // The order of the pages matters. Index 0 is the progress view and index 1 the empty text, and
    // rebuildList and emptyText refer to them by number.
    m_views->addWidget(makeEmptyTextPage(QStringLiteral("Nessuna fattura trovata."), &m_emptyView, m_views, 18));

    m_scroll = makeCardListArea(QStringLiteral("purchaseInvoicesList"), &m_listLayout, m_views);
    // The loading-more indicator sits at the top of the list layout. rebuildList ties its
    // visibility to invoices.hasMore.
    m_moreEntry = makeProgressIndicator(m_scroll->widget());
    m_listLayout->insertWidget(0, m_moreEntry);
    m_sync = new CardColumnSync(m_listLayout, this);
    m_hold = new ReloadHold(this);
    m_views->addWidget(m_scroll);
    layout->addWidget(m_views, 1);
    setBody(body);

    m_newInvoice = new AppButton(QStringLiteral("Nuova Fattura"), QStringLiteral("add"));
    m_newInvoice->setObjectName(QStringLiteral("newInvoiceButton"));
    connect(m_newInvoice, &QPushButton::clicked, this, &PurchaseInvoicesScreen::openNewInvoiceDialog);
    setFloatingButton(m_newInvoice);

    connect(m_search, &PurchaseInvoiceSearchField::textChanged, this, &PurchaseInvoicesScreen::onSearchChanged);
    // These connections are made only when AppDataState exists. Without it rebuildList returns at
    // once, and the stack stays on its first page, the progress view.
    if (AppDataState *data = holder<AppDataState>())
        connect(data, &AppDataState::changed, this, &PurchaseInvoicesScreen::rebuildList);
    // The first load, unfiltered, and the paging listener start after the first frame.
    connect(this, &Scaffold::firstFrameDrawn, this, [this] {
        if (AppDataState *data = holder<AppDataState>())
            guarded([data] { data->loadPurchaseInvoices(); });
        m_controllers->attachScrollBar(m_scroll->verticalScrollBar(), [] {
            if (AppDataState *data = holder<AppDataState>())
                guarded([data] { data->loadMorePurchaseInvoices(); });
        });
    });
    // Shows whatever AppDataState already holds before the first load runs.
    rebuildList();
}

PurchaseInvoicesScreen::~PurchaseInvoicesScreen()
{
    // Runs in the destructor body, so the screen's child objects still exist while the controllers
    // are disposed of.
    disposeListScreenControllers(*m_controllers);
}

QString PurchaseInvoicesScreen::emptyText() const
{
    // Only index 1 is the empty-text page; on any other page the result is an empty text.
    return m_views->currentIndex() == 1 ? m_emptyView->text() : QString();
}

bool PurchaseInvoicesScreen::isShowingProgress() const
{
    return m_views->currentWidget() == m_progressView;
}

bool PurchaseInvoicesScreen::isShowingMoreEntry() const
{
    // The indicator counts only while the card list is the current page.
    return m_views->currentWidget() == m_scroll && !m_moreEntry->isHidden();
}

void PurchaseInvoicesScreen::onSearchChanged(const QString &text)
{
    // Each change restarts the debounce, so only the last text is loaded. It is trimmed, so "abc "
    // and "abc" search the same.
    m_controllers->restartSearchDebounce([text] {
        if (AppDataState *data = holder<AppDataState>())
            guarded([data, search = text.trimmed()] { data->loadPurchaseInvoices(search); });
    });
}

void PurchaseInvoicesScreen::rebuildList()
{
    const AppDataState *data = holder<AppDataState>();
    if (!data)
        return;
    const PagedList<ColumnMap> &invoices = data->purchaseInvoices();
    // When the list is starting over while cards are showing, ReloadHold can take over the rebuild
    // and call rebuildList again later. A true result means nothing is done now.
    if (m_hold->hold(invoices.isStartingOver(), m_views->currentWidget() == m_scroll && !m_cards.isEmpty(),
            [this] { rebuildList(); }))
        return;
    // The cards that still show the same rows in the same places stay; the rest is put in a batch at a time.
    m_sync->sync(
        m_cards, invoices.rows, [](const PurchaseInvoiceCard *card) { return card->row(); },
        [this](const ColumnMap &row) {
            // Signals are connected only for newly created cards; cards that are kept already
            // carry their connections.
            auto *card = new PurchaseInvoiceCard(row);
            connect(card, &PurchaseInvoiceCard::payRequested, this, &PurchaseInvoicesScreen::openPaymentDialog);
            connect(card, &PurchaseInvoiceCard::editRequested, this, &PurchaseInvoicesScreen::openEditDialog);
            return card;
        });
    if (invoices.rows.isEmpty()) {
        // With no rows, the progress view shows while loading and the empty text shows otherwise.
        m_views->setCurrentIndex(invoices.isLoading ? 0 : 1);
        return;
    }
    m_moreEntry->setVisible(invoices.hasMore);
    m_views->setCurrentWidget(m_scroll);
}

void PurchaseInvoicesScreen::openNewInvoiceDialog()
{
    const AppDataState *data = holder<AppDataState>();
    const QList<Supplier> suppliers = data ? data->suppliers() : QList<Supplier>();
    // An invoice needs a supplier, so only a warning is shown. A missing AppDataState counts as
    // having no suppliers.
    if (suppliers.isEmpty()) {
        showWarningSnack(this, QStringLiteral("Aggiungi prima almeno un fornitore!"));
        return;
    }
    auto *dialog = new NewPurchaseInvoiceDialog(suppliers, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void PurchaseInvoicesScreen::openEditDialog(const ColumnMap &row)
{
    // The invoice is captured by value, so a delete asked from the dialog acts on the row as it
    // was when the dialog opened.
    const PurchaseInvoice invoice = PurchaseInvoice::fromMap(row);
    auto *dialog = new EditPurchaseInvoiceDialog(invoice, supplierNameOfRow(row), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<PurchaseInvoicesScreen> page(this);
    // The page guard skips the confirmations if the screen is gone or no longer shown by the time
    // the dialog finishes.
    connect(dialog, &QDialog::finished, this, [page, invoice](int result) {
        if (result == EditPurchaseInvoiceDialog::DeleteRequested && stillShown(page))
            page->confirmDeleteInvoice(invoice);
    });
    dialog->open();
}

void PurchaseInvoicesScreen::openPaymentDialog(const ColumnMap &row)
{
    auto *dialog = new PurchaseInvoicePaymentDialog(PurchaseInvoice::fromMap(row), supplierNameOfRow(row), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void PurchaseInvoicesScreen::confirmDeleteInvoice(const PurchaseInvoice &invoice)
{
    const QPointer<PurchaseInvoicesScreen> page(this);
    // The callback can run after the screen has been destroyed; the guard then skips the delete.
    DeleteInvoiceDialogs::open(invoice, this, [page, invoice](const QString &successText, AppDialog *dialog) {
        if (page)
            page->deleteInvoice(invoice, successText, dialog);
    });
}

void PurchaseInvoicesScreen::deleteInvoice(
    const PurchaseInvoice &invoice, const QString &successText, AppDialog *dialog)
{
    const QPointer<PurchaseInvoicesScreen> page(this);
    const QPointer<AppDialog> confirmation(dialog);
    if (!runOrLogFailure(QStringLiteral("Errore nell'eliminazione della fattura: "),
            [&] { DatabaseHelper::instance().deletePurchaseInvoiceRow(invoice.id); }))
        return;
    if (!stillShown(page))
        return;
    // Reloads with no search argument.
    guarded([] { holder<AppDataState>()->loadPurchaseInvoices(); });
    // The confirmation may already be gone, so it is accepted only while the guard still holds it.
    if (confirmation)
        confirmation->accept();
    showSuccessSnack(this, successText);
}
