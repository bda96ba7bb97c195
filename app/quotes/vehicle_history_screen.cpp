/*
 * Lists one vehicle's stored documents as QuoteCards under a header with make, model, client and
 * plate, or shows an empty view when there are none. Data comes from AppDataState: the page draws
 * at once from what the holder already has, asks it to load this vehicle's documents after the
 * first frame, and redraws on every changed signal. Card actions come back to this page through
 * guarded pointers and either push the preview screen on the Navigator or run a modal dialog for
 * delete, delivery or payment; the floating button pushes a new-quote editor.
 */
#include "vehicle_history_screen.h"

#include "app_button.h"
#include "app_colors.h"
#include "app_data_state.h"
#include "app_text.h"
#include "debug_log.h"
#include "delete_document_dialog.h"
#include "delivery_dialog.h"
#include "document_preview_screen.h"
#include "holder_registry.h"
#include "icons.h"
#include "navigator.h"
#include "payment_dialog.h"
#include "quote_card.h"
#include "quote_editor_screen.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <exception>

namespace {

QWidget *buildHeader(const Vehicle &vehicle, const Client &client)
{
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("vehicleHistoryHeader"));
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(16, 16, 16, 0);
    column->setSpacing(4);

    AppText::Style titleStyle;
    titleStyle.fontSize = 20;
    titleStyle.fontWeight = QFont::Bold;
    auto *title = new AppText(vehicle.brand + QLatin1Char(' ') + vehicle.model, titleStyle, header);
    title->setObjectName(QStringLiteral("vehicleHistoryTitle"));
    column->addWidget(title);

    AppText::Style lineStyle;
    lineStyle.fontSize = 15;
    lineStyle.color = QColor(AppColors::grey700);
    auto *owner = new AppText(
        QStringLiteral("Cliente: ") + client.name + QStringLiteral(" | Targa: ") + vehicle.plate, lineStyle, header);
    owner->setObjectName(QStringLiteral("vehicleHistoryOwner"));
    column->addWidget(owner);
    column->addSpacing(12);

    auto *rule = new QFrame(header);
    rule->setFrameShape(QFrame::HLine);
    rule->setFixedHeight(1);
    rule->setStyleSheet(
        QStringLiteral("QFrame { border: none; background: %1; }").arg(QColor(AppColors::grey300).name()));
    column->addWidget(rule);
    return header;
}

QWidget *buildEmptyView()
{
    auto *empty = new QWidget;
    empty->setObjectName(QStringLiteral("vehicleHistoryEmpty"));
    auto *column = new QVBoxLayout(empty);
    column->addStretch(1);
    QLabel *icon = Icons::label(QStringLiteral("history"), QColor(AppColors::grey400), 64, empty);
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    AppText::Style style;
    style.fontSize = 16;
    style.color = QColor(AppColors::grey600);
    style.textAlign = Qt::AlignHCenter;
    auto *text = new AppText(QStringLiteral("Nessun preventivo registrato per quest'auto."), style, empty);
    text->setObjectName(QStringLiteral("vehicleHistoryEmptyText"));
    column->addWidget(text);
    column->addStretch(1);
    return empty;
}

} // namespace

VehicleHistoryScreen::VehicleHistoryScreen(const Vehicle &vehicle, const Client &client, QWidget *parent)
    : Scaffold(QStringLiteral("Storico: ") + vehicle.plate, parent)
    , m_vehicle(vehicle)
    , m_client(client)
{
    setObjectName(QStringLiteral("vehicleHistoryScreen"));

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = buildHeader(m_vehicle, m_client);
    column->addWidget(m_header);

    auto *scroll = new QScrollArea(body);
    scroll->setObjectName(QStringLiteral("vehicleHistoryList"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_list = new QWidget;
    m_listLayout = new QVBoxLayout(m_list);
    // Room under the last card for the floating button.
    m_listLayout->setContentsMargins(0, 8, 0, 88);
    m_listLayout->setSpacing(0);
    // The trailing stretch keeps the cards packed at the top; showQuotes inserts each card before
    // it.
    m_listLayout->addStretch(1);
    scroll->setWidget(m_list);
    m_scroll = scroll;
    column->addWidget(scroll, 1);

    m_empty = buildEmptyView();
    m_empty->setParent(body);
    // The list and the empty view share the body, and showQuotes shows exactly one of them.
    column->addWidget(m_empty, 1);
    setBody(body);

    m_newQuote = new AppButton(QStringLiteral("Nuovo Preventivo"), QStringLiteral("note_add"));
    m_newQuote->setObjectName(QStringLiteral("newQuoteButton"));
    m_newQuote->setBackgroundColor(QColor(AppColors::blueGrey));
    m_newQuote->setOnPressed([this] { openNewQuote(); });
    setFloatingButton(m_newQuote);

    if (AppDataState *data = holder<AppDataState>())
        connect(data, &AppDataState::changed, this, &VehicleHistoryScreen::showQuotes);
    // Loading waits for the first frame, so the page appears before loading starts; showQuotes
    // below fills the page meanwhile from the holder's current data.
    connect(this, &Scaffold::firstFrameDrawn, this, &VehicleHistoryScreen::loadQuotes);
    showQuotes();
}

void VehicleHistoryScreen::loadQuotes()
{
    // On failure the error is logged with this prefix; the list is redrawn only through the
    // connected AppDataState::changed signal.
    runOrLogFailure(QStringLiteral("Errore nel caricamento dei preventivi del veicolo: "),
        [this] { holder<AppDataState>()->loadVehicleQuotes(m_vehicle.id); });
}

void VehicleHistoryScreen::showQuotes()
{
    // The holder keeps the documents of the vehicle loaded last: until this vehicle's are loaded, those of another
    // vehicle are not shown here.
    QList<Quote> quotes;
    if (const AppDataState *data = holder<AppDataState>()) {
        for (const Quote &quote : data->vehicleQuotes()) {
            if (quote.vehicleId == m_vehicle.id)
                quotes.append(quote);
        }
    }
    // m_built makes the first call build even when the list is empty, so the empty view gets set
    // up; later calls redraw only when this vehicle's documents differ.
    if (m_built && quotes == m_shown)
        return; // nothing of this vehicle changed: the cards (and their expansion) stay
    m_built = true;
    m_shown = quotes;

    // An old card may be the one whose action is running now: it leaves the screen at once and goes later.
    for (QuoteCard *old : std::as_const(m_cards)) {
        markRemoved(old);
        old->hide();
        m_listLayout->removeWidget(old);
        old->deleteLater();
    }
    m_cards.clear();

    // Each action holds a guarded pointer and its own copy of the document, so a card action fired
    // after the page is gone does nothing.
    const QPointer<VehicleHistoryScreen> self(this);
    for (const Quote &quote : std::as_const(m_shown)) {
        QuoteCard::Actions actions;
        actions.onDelete = [self, quote] {
            if (self)
                self->deleteDocument(quote);
        };
        actions.onPdfPreview = [self, quote] {
            if (self)
                self->openDocumentPreview(quote);
        };
        actions.onDeliver = [self, quote] {
            if (self)
                self->deliver(quote);
        };
        actions.onCashIn = [self, quote] {
            if (self)
                self->cashIn(quote);
        };
        auto *card = new QuoteCard(quote, m_client, m_vehicle, actions, m_list);
        // count() − 1 is the slot just before the trailing stretch, so the cards keep list order
        // above it.
        m_listLayout->insertWidget(m_listLayout->count() - 1, card);
        m_cards.append(card);
    }
    // With no card only the empty view shows, e.g. before the first load or for a vehicle with no
    // documents.
    m_scroll->setVisible(!m_cards.isEmpty());
    m_empty->setVisible(m_cards.isEmpty());
}

QuoteCard *VehicleHistoryScreen::card(const QString &quoteId) const
{
    // Returns the first card whose document has the given id, or null when none does.
    for (QuoteCard *card : m_cards) {
        if (card->quote().id == quoteId)
            return card;
    }
    return nullptr;
}

bool VehicleHistoryScreen::isShowingEmptyView() const
{
    // isHidden reflects the explicit hide set by showQuotes, so it answers correctly even while
    // the page is not on screen, unlike isVisible.
    return !m_empty->isHidden();
}

void VehicleHistoryScreen::openDocumentPreview(const Quote &quote)
{
    const QPointer<VehicleHistoryScreen> self(this);
    QList<QuoteItem> items;
    // When fetching the lines fails, the error is logged and no preview opens.
    if (!runOrLogFailure(QStringLiteral("Errore nella lettura delle righe del documento: "),
            [&] { items = holder<AppDataState>()->fetchQuoteItems(quote.id); }))
        return;
    // The push happens only if stillShown accepts the guarded pointer taken before the fetch.
    if (!stillShown(self))
        return;
    if (Navigator *navigator = Navigator::of(this))
        navigator->push(new DocumentPreviewScreen(m_client, m_vehicle, quote, items));
}

void VehicleHistoryScreen::openNewQuote()
{
    // No Quote is passed, so the editor opens empty as "Nuovo Preventivo".
    if (Navigator *navigator = Navigator::of(this))
        navigator->push(new QuoteEditorScreen(m_client, m_vehicle));
}

template<class Dialog> void VehicleHistoryScreen::runDialog(const Quote &quote)
{
    // On the heap: the page, and the dialog with it, may be taken away while the dialog is open.
    const QPointer<Dialog> dialog = new Dialog(quote, this);
    dialog->exec();
    // If the page was destroyed during exec, the dialog went with it as its child and the pointer
    // is null; otherwise the dialog is freed later, once exec has returned.
    if (dialog)
        dialog->deleteLater();
}

void VehicleHistoryScreen::deleteDocument(const Quote &quote)
{
    runDialog<DeleteDocumentDialog>(quote);
}

void VehicleHistoryScreen::deliver(const Quote &quote)
{
    runDialog<DeliveryDialog>(quote);
}

void VehicleHistoryScreen::cashIn(const Quote &quote)
{
    runDialog<PaymentDialog>(quote);
}
