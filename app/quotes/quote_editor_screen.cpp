/*
 * Implements the quote editor page for a client, a vehicle and an optional existing quote. The
 * lines, notes and VAT figures live in QuoteEditorScreenState, and each `changed` from it rebuilds
 * the row widgets and refreshes the totals panel. The panel and the rows open the dialogs, and
 * these edit the state through the append, replace and remove methods. The body switches between a
 * tall layout, where the lines scroll between a fixed header and panel, and a low layout, where
 * the whole page scrolls. Saving writes the quote and its lines in one transaction and replaces
 * the page with the document preview.
 */
#include "quote_editor_screen.h"

#include "app_colors.h"
#include "app_data_state.h"
#include "app_text.h"
#include "clock.h"
#include "customize_row_dialog.h"
#include "database_helper.h"
#include "document_preview_screen.h"
#include "edit_quote_row_dialog.h"
#include "holder_registry.h"
#include "kit_picker_dialog.h"
#include "labour_dialog.h"
#include "message_bars.h"
#include "navigator.h"
#include "new_spare_part_in_quote_dialog.h"
#include "part_search_dialog.h"
#include "quote_editor_header.h"
#include "quote_editor_helpers.h"
#include "quote_editor_screen_state.h"
#include "quote_item_row.h"
#include "quote_totals_panel.h"
#include "settings_state.h"
#include "unsaved_quote_dialog.h"
#include "uuid.h"

#include <QEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The quote id is passed in separately because lines added to a new quote carry the empty id from
// quoteIdForNewLines. A line with no spare part stores a null QVariant in that column.
ColumnMap lineRow(const QuoteItem &line, const QString &quoteId)
{
    return ColumnMap {
        {QStringLiteral("id"), line.id},
        {QStringLiteral("quoteId"), quoteId},
        {QStringLiteral("sparePartId"), line.sparePartId ? QVariant(*line.sparePartId) : QVariant()},
        {QStringLiteral("description"), line.description},
        {QStringLiteral("quantity"), line.quantity},
        {QStringLiteral("unitPrice"), line.unitPrice},
    };
}

QScrollArea *plainScrollArea(QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    // A resizable inner widget follows the viewport's width, and with the horizontal bar turned
    // off only vertical scrolling remains.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return scroll;
}

} // namespace

QuoteEditorScreen::QuoteEditorScreen(
    const Client &client, const Vehicle &vehicle, const std::optional<Quote> &quote, QWidget *parent)
    : Scaffold(quote ? QStringLiteral("Modifica Preventivo") : QStringLiteral("Nuovo Preventivo"), parent)
    , m_client(client)
    , m_vehicle(vehicle)
    , m_quote(quote)
    , m_state(new QuoteEditorScreenState(this))
{
    setObjectName(QStringLiteral("quoteEditorScreen"));

    // The back arrow passes through the exit guard instead of leaving at once.
    setOnBack([this] { confirmLeaveQuoteEditor(); });

    // buildBody creates m_panel, so it has to run before the connections to the panel below.
    buildBody();
    connect(m_state, &QuoteEditorScreenState::changed, this, [this] {
        rebuildLines();
        refreshFigures();
    });
    // Notes flow both ways: notes replaced in the state are pushed into the panel, and notes typed
    // in the panel are stored back into the state.
    connect(m_state, &QuoteEditorScreenState::notesReplaced, m_panel, &QuoteTotalsPanel::setNotes);
    connect(m_panel, &QuoteTotalsPanel::notesEdited, m_state, &QuoteEditorScreenState::setNotes);
    connect(m_panel, &QuoteTotalsPanel::catalogueRequested, this, [this] { openPartSearch(); });
    connect(m_panel, &QuoteTotalsPanel::kitsRequested, this, [this] { openKitPicker(); });
    connect(m_panel, &QuoteTotalsPanel::labourRequested, this, [this] { openLabourDialog(); });
    connect(m_panel, &QuoteTotalsPanel::saveRequested, this, [this] { saveQuote(); });

    // The first rebuild shows the empty hint and zero figures. The data is loaded only after the
    // connections exist, so any signal sent while loading already reaches the rows and the panel.
    rebuildLines();
    refreshFigures();
    loadEditorData();
}

const QList<QuoteItem> &QuoteEditorScreen::items() const
{
    return m_state->items();
}

QString QuoteEditorScreen::quoteIdForNewLines() const
{
    // A new quote has no id yet; saveQuote puts the real id on every line when it writes them.
    return m_quote ? m_quote->id : QString(QLatin1String(""));
}

// ---- the page

void QuoteEditorScreen::buildBody()
{
    m_bodyWidget = new QWidget;
    m_bodyWidget->setObjectName(QStringLiteral("quoteEditorBody"));
    // The filter catches the body's resizes, which eventFilter turns into applyLayout calls.
    m_bodyWidget->installEventFilter(this);
    auto *bodyLayout = new QVBoxLayout(m_bodyWidget);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->setSpacing(0);

    m_header = new QuoteEditorHeader(m_client, m_vehicle);

    m_lines = new QWidget;
    m_lines->setObjectName(QStringLiteral("quoteLines"));
    m_linesLayout = new QVBoxLayout(m_lines);
    m_linesLayout->setContentsMargins(0, 4, 0, 8);
    m_linesLayout->setSpacing(0);
    AppText::Style hintStyle;
    hintStyle.fontSize = 16;
    hintStyle.color = QColor(AppColors::grey);
    hintStyle.textAlign = Qt::AlignHCenter;
    m_emptyHint = new AppText(QStringLiteral("Aggiungi pezzi o manodopera"), hintStyle, m_lines);
    m_emptyHint->setObjectName(QStringLiteral("emptyLinesHint"));
    m_emptyHint->setContentsMargins(16, 24, 16, 24);
    m_linesLayout->addWidget(m_emptyHint);
    // The trailing stretch keeps the rows packed at the top, which is why rows are inserted in
    // front of it.
    m_linesLayout->addStretch(1);

    m_panel = new QuoteTotalsPanel;

    // Tall body: header at the top, panel at the bottom, the lines scrolling between them.
    m_tallPane = new QWidget(m_bodyWidget);
    // A low window is not held open by this layout: below the switch height the page scrolls instead.
    m_tallPane->setMinimumHeight(1);
    m_tallLayout = new QVBoxLayout(m_tallPane);
    m_tallLayout->setContentsMargins(0, 0, 0, 0);
    m_tallLayout->setSpacing(0);
    m_listScroll = plainScrollArea(m_tallPane);
    m_listScroll->setObjectName(QStringLiteral("lineListScroll"));
    m_tallLayout->addWidget(m_header);
    m_tallLayout->addWidget(m_listScroll, 1);
    m_tallLayout->addWidget(m_panel);
    m_listScroll->setWidget(m_lines);

    // Low body: header, every line and the panel in one column that scrolls as a whole.
    m_pageScroll = plainScrollArea(m_bodyWidget);
    m_pageScroll->setObjectName(QStringLiteral("pageScroll"));
    auto *column = new QWidget;
    m_shortLayout = new QVBoxLayout(column);
    m_shortLayout->setContentsMargins(0, 0, 0, 0);
    m_shortLayout->setSpacing(0);
    m_shortLayout->addStretch(1);
    m_pageScroll->setWidget(column);
    m_pageScroll->hide();

    bodyLayout->addWidget(m_tallPane);
    bodyLayout->addWidget(m_pageScroll);
    setBody(m_bodyWidget);
}

bool QuoteEditorScreen::eventFilter(QObject *watched, QEvent *event)
{
    // This runs on every resize, but applyLayout rearranges widgets only when the height crosses
    // the threshold.
    if (watched == m_bodyWidget && event->type() == QEvent::Resize)
        applyLayout(m_bodyWidget->height());
    return Scaffold::eventFilter(watched, event);
}

void QuoteEditorScreen::applyLayout(int bodyHeight)
{
    // A height equal to kTallBodyHeight already counts as tall. While the height stays on the same
    // side of the threshold, the early return below leaves the widgets where they are.
    const bool tall = bodyHeight >= kTallBodyHeight;
    if (tall == m_tall)
        return;
    m_tall = tall;
    if (tall) {
        m_shortLayout->removeWidget(m_header);
        m_shortLayout->removeWidget(m_lines);
        m_shortLayout->removeWidget(m_panel);
        m_tallLayout->insertWidget(0, m_header);
        // The lines were taken out of the list scroll area when the low layout was set up, so
        // setting them back here replaces nothing.
        m_listScroll->setWidget(m_lines);
        m_tallLayout->addWidget(m_panel);
        m_pageScroll->hide();
        m_tallPane->show();
    } else {
        m_tallLayout->removeWidget(m_header);
        m_tallLayout->removeWidget(m_panel);
        // takeWidget gives the lines widget back without deleting it, so it can be moved into the
        // page column.
        QWidget *lines = m_listScroll->takeWidget();
        QWidget *column = m_pageScroll->widget();
        // Reparenting hides a widget in Qt, which is why all three are shown again explicitly
        // below.
        m_header->setParent(column);
        lines->setParent(column);
        m_panel->setParent(column);
        // Indices 0 to 2 put header, lines and panel in that order, ahead of the column's stretch.
        m_shortLayout->insertWidget(0, m_header);
        m_shortLayout->insertWidget(1, lines);
        m_shortLayout->insertWidget(2, m_panel);
        m_header->show();
        lines->show();
        m_panel->show();
        m_tallPane->hide();
        m_pageScroll->show();
    }
}

QList<QuoteItemRow *> QuoteEditorScreen::rows() const
{
    return m_rows;
}

void QuoteEditorScreen::rebuildLines()
{
    // A row may be the sender of what led here (its delete button): rows go once the event is over.
    for (QuoteItemRow *row : std::as_const(m_rows)) {
        m_linesLayout->removeWidget(row);
        // Rows are hidden at once so that the old rows are not drawn while their deletion is still
        // pending.
        row->hide();
        row->deleteLater();
    }
    m_rows.clear();
    const QList<QuoteItem> &lines = m_state->items();
    m_emptyHint->setVisible(lines.isEmpty());
    for (int i = 0; i < lines.size(); ++i) {
        auto *row = new QuoteItemRow(lines[i], m_lines);
        const QString id = lines[i].id;
        // Each handler captures both the index and the line's id. If the list changed before a
        // click is handled and position i no longer holds that id, the click does nothing rather
        // than acting on a different line.
        connect(row, &QuoteItemRow::editRequested, this, [this, i, id] {
            if (i < items().size() && items()[i].id == id)
                openEditQuoteRow(i, items()[i]);
        });
        connect(row, &QuoteItemRow::deleteRequested, this, [this, i, id] {
            if (i < items().size() && items()[i].id == id)
                removeQuoteLine(i);
        });
        // count() - 1 is the position of the trailing stretch, so each new row lands just above it
        // and after the rows already added.
        m_linesLayout->insertWidget(m_linesLayout->count() - 1, row);
        m_rows.append(row);
    }
}

void QuoteEditorScreen::refreshFigures()
{
    m_panel->setFigures(m_state->subtotal(), m_state->vatAmount(), m_state->total(), m_state->vatRate());
}

// ---- opening

void QuoteEditorScreen::loadEditorData()
{
    // The rate the settings holder has now; later changes of the settings are not followed.
    if (SettingsState *settings = holder<SettingsState>())
        m_state->setVatRate(settings->settings().vatRate);
    // Only an existing quote has stored lines to read; a new quote starts empty.
    if (m_quote)
        loadQuoteItems();
}

void QuoteEditorScreen::loadQuoteItems()
{
    QList<QuoteItem> lines;
    try {
        // If the read fails, neither the lines nor the quote's notes are loaded, and no message is
        // shown.
        const Rows rows = DatabaseHelper::instance().queryQuoteItems(m_quote->id);
        for (const ColumnMap &row : rows)
            lines.append(QuoteItem::fromMap(row));
    } catch (const std::exception &) {
        return; // the list stays empty
    }
    m_state->loadLines(lines, m_quote->notes);
}

// ---- lines

void QuoteEditorScreen::appendQuoteLine(const QuoteItem &line)
{
    // These four methods only forward to the state, whose `changed` signal then redraws the rows
    // and the figures.
    m_state->appendQuoteLine(line);
}

void QuoteEditorScreen::appendQuoteLines(const QList<QuoteItem> &lines)
{
    m_state->appendQuoteLines(lines);
}

void QuoteEditorScreen::replaceQuoteLine(int index, const QuoteItem &line)
{
    m_state->replaceQuoteLine(index, line);
}

void QuoteEditorScreen::removeQuoteLine(int index)
{
    m_state->removeQuoteLine(index);
}

// ---- dialogs

template<class Dialog> Dialog *QuoteEditorScreen::showDialog(Dialog *dialog)
{
    // With WA_DeleteOnClose the dialog frees itself when closed, so the returned pointer is valid
    // only while it stays open.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    new DialogBarrier(dialog);
    // show() does not block the page. The barrier is what keeps the mouse away from the other
    // windows.
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}

LabourDialog *QuoteEditorScreen::openLabourDialog()
{
    return showDialog(new LabourDialog(this));
}

KitPickerDialog *QuoteEditorScreen::openKitPicker()
{
    // The kits are read each time.
    QList<StandardJob> kits;
    // A failed read of the kits opens nothing and shows no message.
    try {
        const Rows rows = DatabaseHelper::instance().queryStandardJobs();
        for (const ColumnMap &row : rows)
            kits.append(StandardJob::fromMap(row));
    } catch (const std::exception &) {
        return nullptr;
    }
    // The page is checked again after the read, so a page that is no longer shown opens nothing.
    if (!stillShown(this))
        return nullptr;
    if (kits.isEmpty()) {
        showWarningSnack(this, QStringLiteral("Nessun Lavoro Standard configurato."));
        return nullptr;
    }
    return showDialog(new KitPickerDialog(this, kits));
}

PartSearchDialog *QuoteEditorScreen::openPartSearch()
{
    QList<SparePart> parts;
    try {
        // The dialog is filled with the result of a search with an empty text. A failure returns
        // null and shows no message.
        parts = PartSearchDialog::searchParts(QString());
    } catch (const std::exception &) {
        return nullptr;
    }
    if (!stillShown(this))
        return nullptr;
    auto *dialog = new PartSearchDialog(this, parts);
    // This dialog is opened with QDialog::open() rather than showDialog, so neither
    // delete-on-close nor a barrier is set up here.
    dialog->open();
    return dialog;
}

CustomizeRowDialog *QuoteEditorScreen::openCustomizeRow(const SparePart &part)
{
    if (!stillShown(this))
        return nullptr;
    return showDialog(new CustomizeRowDialog(this, part));
}

NewSparePartInQuoteDialog *QuoteEditorScreen::openNewPartInQuote(const QString &name)
{
    if (!stillShown(this))
        return nullptr;
    return showDialog(new NewSparePartInQuoteDialog(this, name));
}

EditQuoteRowDialog *QuoteEditorScreen::openEditQuoteRow(int index, const QuoteItem &line)
{
    if (!stillShown(this))
        return nullptr;
    return showDialog(new EditQuoteRowDialog(this, index, line));
}

// ---- saving

void QuoteEditorScreen::saveQuote()
{
    // m_saved is set only after a successful write, so a failed save can be retried.
    if (m_saved)
        return; // an editor saves once; its page is being replaced
    const QList<QuoteItem> lines = m_state->items();
    if (lines.isEmpty()) {
        showWarningSnack(this, QStringLiteral("Il preventivo è vuoto!"));
        return;
    }

    Quote quote;
    quote.id = m_quote ? m_quote->id : newUuid();
    quote.vehicleId = m_vehicle.id;
    quote.date = m_quote ? m_quote->date : nowIsoText();
    // Every save resets the status to "Bozza" and clears the payment method and delivery date,
    // even when an existing quote is edited.
    quote.status = QStringLiteral("Bozza");
    // The stored total is the subtotal, without VAT.
    quote.total = m_state->subtotal();
    quote.notes = m_state->notes();
    quote.paidAmount = m_quote ? m_quote->paidAmount : 0.0;
    quote.isInvoice = m_quote ? m_quote->isInvoice : false;
    quote.invoiceNumber = m_quote ? m_quote->invoiceNumber : std::nullopt;
    quote.paymentMethod = std::nullopt;
    quote.deliveryDate = std::nullopt;

    // The quote row, the removal of its old lines and every line are written together: a failure on the way
    // leaves the stored quote as it was.
    DatabaseHelper &helper = DatabaseHelper::instance();
    try {
        // For an existing quote, all its stored lines are deleted and the current list is inserted
        // in their place, so lines that were removed in the editor disappear.
        helper.database().transaction([&] {
            if (!m_quote) {
                helper.insertQuoteRow(quote.toMap());
            } else {
                helper.updateQuoteRow(quote.toMap());
                helper.deleteQuoteItemsOfQuote(quote.id);
            }
            for (const QuoteItem &line : lines)
                helper.insertQuoteItemRow(lineRow(line, quote.id));
        });
    } catch (const std::exception &) {
        if (stillShown(this))
            showErrorSnack(this, QStringLiteral("Errore durante il salvataggio del preventivo."));
        return;
    }
    // The flag is set before the page check, so a page that was closed during the write still
    // never writes the quote a second time.
    m_saved = true;
    if (!stillShown(this))
        return;

    // The quote is stored: a list that fails to reload does not hold the preview back.
    if (AppDataState *data = holder<AppDataState>()) {
        // A failure to reload either list is swallowed, and the other list and the preview still
        // go ahead.
        try {
            data->loadJobsInProgress();
        } catch (const std::exception &) {
        }
        try {
            data->loadVehicleQuotes(m_vehicle.id);
        } catch (const std::exception &) {
        }
    }
    if (!stillShown(this))
        return;
    showSuccessSnack(this, QStringLiteral("Preventivo Salvato!"));

    // The lines handed to the preview carry the saved quote's id, which new lines did not have
    // until now.
    QList<QuoteItem> saved = lines;
    for (QuoteItem &line : saved)
        line.quoteId = quote.id;
    Navigator *navigator = Navigator::of(this);
    // The preview replaces the editor only while the editor is the top page, so it never replaces
    // some other page.
    if (navigator && navigator->top() == this)
        navigator->replace(new DocumentPreviewScreen(m_client, m_vehicle, quote, saved));
}

// ---- leaving

UnsavedQuoteDialog *QuoteEditorScreen::confirmLeaveQuoteEditor()
{
    // An editor with no lines leaves at once without asking.
    if (m_state->items().isEmpty()) {
        leave();
        return nullptr;
    }
    auto *dialog = showDialog(new UnsavedQuoteDialog(this));
    // The accept handler checks the page through the QPointer before leaving.
    QPointer<QuoteEditorScreen> page(this);
    connect(dialog, &QDialog::accepted, this, [page] {
        if (stillShown(page))
            page->leave();
    });
    return dialog;
}

void QuoteEditorScreen::leave()
{
    Navigator *navigator = Navigator::of(this);
    // The page pops only when it is on top, so leaving never removes a different page.
    if (navigator && navigator->top() == this)
        navigator->pop();
}
