/*
 * Lists every supplier as cards in a stack whose page 0 is the empty text and page 1 the list.
 * loadSuppliers reads the database and rebuildList syncs the cards and picks the page. The
 * supplier dialog reloads through a QPointer-guarded callback; its DeleteRequested result leads to
 * confirmDeleteSupplier and then deleteSupplier, which on success reloads the shared invoice list
 * and this list.
 */
#include "suppliers_screen.h"

#include "app_button.h"
#include "app_colors.h"
#include "app_data_state.h"
#include "app_dialog.h"
#include "app_text.h"
#include "card_column_sync.h"
#include "database_helper.h"
#include "debug_log.h"
#include "dialog_helpers.h"
#include "dialog_parts.h"
#include "holder_registry.h"
#include "message_bars.h"
#include "navigator.h"
#include "paged_list_view.h"
#include "supplier_card.h"
#include "supplier_dialog.h"
#include "supplier_invoices_screen.h"

#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

SuppliersScreen::SuppliersScreen(QWidget *parent)
    : Scaffold(QStringLiteral("Fornitori"), parent)
{
    useAppDrawer();
    setObjectName(QStringLiteral("suppliersScreen"));
    m_views = new QStackedWidget;

    // The empty page is added first, so it gets index 0; emptyText and rebuildList both rely on
    // that index.
    m_views->addWidget(makeEmptyTextPage(QStringLiteral("Nessun fornitore registrato."), &m_emptyView, m_views, 18));
    m_emptyView->setObjectName(QStringLiteral("suppliersEmptyText"));

    m_scroll = makeCardListArea(QStringLiteral("suppliersList"), &m_listLayout, m_views, 8);
    m_sync = new CardColumnSync(m_listLayout, this);
    m_views->addWidget(m_scroll);
    setBody(m_views);

    m_newSupplier = new AppButton(QStringLiteral("Nuovo Fornitore"), QStringLiteral("business"));
    m_newSupplier->setObjectName(QStringLiteral("newSupplierButton"));
    // The lambda makes openSupplierDialog run with its default, no supplier, so the dialog opens
    // for a new one.
    connect(m_newSupplier, &QPushButton::clicked, this, [this] { openSupplierDialog(); });
    setFloatingButton(m_newSupplier);

    loadSuppliers();
}

QString SuppliersScreen::emptyText() const
{
    return m_views->currentIndex() == 0 ? m_emptyView->text() : QString();
}

void SuppliersScreen::loadSuppliers()
{
    const std::optional<QList<Supplier>> read
        = readRecords<Supplier>(QStringLiteral("Errore nel caricamento dei fornitori: "),
            [] { return DatabaseHelper::instance().querySuppliers(); });
    // A failed read keeps the previous suppliers and cards.
    if (!read)
        return;
    m_suppliers = *read;
    rebuildList();
}

void SuppliersScreen::rebuildList()
{
    // Each new card opens the dialog for its own supplier on edit and pushes that supplier's
    // invoice page on history.
    m_sync->sync(
        m_cards, m_suppliers, [](const SupplierCard *card) { return card->supplier(); },
        [this](const Supplier &supplier) {
            auto *card = new SupplierCard(supplier);
            connect(card, &SupplierCard::editRequested, this, [this](const Supplier &s) { openSupplierDialog(s); });
            connect(card, &SupplierCard::historyRequested, this, &SuppliersScreen::openSupplierInvoices);
            return card;
        });
    // An empty list shows page 0, the empty text; otherwise page 1, the cards.
    m_views->setCurrentIndex(m_suppliers.isEmpty() ? 0 : 1);
}

void SuppliersScreen::openSupplierDialog(const std::optional<Supplier> &supplier)
{
    const QPointer<SuppliersScreen> page(this);
    // The reload reaches the page through a QPointer and is skipped once the page is gone.
    auto *dialog = new SupplierDialog(supplier, this, [page] {
        if (page)
            page->loadSuppliers();
    });
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The result is ignored for a new supplier, since there is nothing to delete, and when the
    // page no longer shows.
    connect(dialog, &QDialog::finished, this, [page, supplier](int result) {
        // "Elimina" has closed the dialog: now the confirmation.
        if (result == SupplierDialog::DeleteRequested && supplier && stillShown(page))
            page->confirmDeleteSupplier(*supplier);
    });
    dialog->open();
}

void SuppliersScreen::openSupplierInvoices(const Supplier &supplier)
{
    // With no Navigator found for this page, nothing opens.
    if (Navigator *navigator = Navigator::of(this))
        navigator->push(new SupplierInvoicesScreen(supplier));
}

void SuppliersScreen::confirmDeleteSupplier(const Supplier &supplier)
{
    AppText::Style style;
    style.fontSize = 18;
    auto *text = new AppText(QStringLiteral("Vuoi eliminare definitivamente questo fornitore?\n\nAttenzione: "
                                            "l'operazione è consentita solo se NON ci sono fatture o spese "
                                            "registrate a suo nome nel database."),
        style);
    text->setWordWrap(true);
    auto *confirmation = new AppDialog(QStringLiteral("Elimina Fornitore"), text, this);
    confirmation->setObjectName(QStringLiteral("deleteSupplierConfirmation"));
    confirmation->setAttribute(Qt::WA_DeleteOnClose);
    auto *cancel = makeTextButton(QStringLiteral("ANNULLA"), QColor(AppColors::grey700));
    // "ANNULLA" rejects; the confirmation is deleted on close either way.
    connect(cancel, &QPushButton::clicked, confirmation, &QDialog::reject);
    auto *remove = new AppButton(QStringLiteral("ELIMINA"));
    remove->setBackgroundColor(QColor(AppColors::red));
    connect(remove, &QPushButton::clicked, this,
        [this, supplier, confirmation] { deleteSupplier(supplier, confirmation); });
    confirmation->setActions({cancel, remove});
    confirmation->open();
}

void SuppliersScreen::deleteSupplier(const Supplier &supplier, AppDialog *confirmation)
{
    // The dialog closes before the delete is tried, so on refusal only the error snack is left on
    // screen.
    if (confirmation)
        confirmation->accept();
    const QPointer<SuppliersScreen> page(this);
    // The database refuses the delete while any invoice names the supplier.
    const bool deleted = runOrLogFailure(QStringLiteral("Eliminazione del fornitore rifiutata: "),
        [&] { DatabaseHelper::instance().deleteSupplierRow(supplier.id); });
    // The page is checked after the database call, before the snack or any member is used.
    if (!stillShown(page))
        return;
    if (!deleted) {
        showErrorSnack(this,
            QStringLiteral("IMPOSSIBILE ELIMINARE: Sono presenti fatture associate a questo fornitore. Eliminale "
                           "prima di procedere."));
        return;
    }
    // The shared invoice list is reloaded next; its failure is only logged, and the page is
    // checked again before its own supplier list is read.
    runOrLogFailure(QStringLiteral("Errore nel caricamento delle fatture: "),
        [] { holder<AppDataState>()->loadPurchaseInvoices(); });
    if (!stillShown(page))
        return;
    loadSuppliers();
    showSuccessSnack(this, QStringLiteral("Fornitore Eliminato con successo."));
}
