/*
 * Exercises the quote editor screen through a test window. Each test opens an editor on a fresh
 * EditorWindow, changes its lines with appendQuoteLine, removeQuoteLine or replaceQuoteLine or by
 * clicking its rows, then checks what the header, rows and totals panel show and which quote and
 * line rows a save writes to the database. A fixed clock makes the header date and the saved
 * timestamp predictable. A successful save replaces the editor on the navigator with a document
 * preview. The back arrow asks for confirmation only when the editor holds lines. A dropped table
 * and an insert trigger force load and save failures, to check that nothing partial is stored.
 */
#include "accessibility_check.h"
#include "app_button.h"
#include "app_text.h"
#include "app_text_field.h"
#include "document_preview_screen.h"
#include "edit_quote_row_dialog.h"
#include "pdf_preview_module.h"
#include "quote_editor_header.h"
#include "quote_editor_screen_state.h"
#include "quote_editor_test_window.h"
#include "quote_item_row.h"
#include "quote_totals_panel.h"
#include "unsaved_quote_dialog.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

using namespace QuoteEditorTest;

namespace {

// Fixed instant returned by the clock source set in initTestCase. Both the header date and the
// saved quote's date string come from it, so tests can compare them literally.
const QDateTime kNow(QDate(2025, 3, 14), QTime(9, 30, 15, 250));

// Finds the back arrow by its accessible name among the tool buttons under the editor's "appBar"
// child. Returns nullptr if no button matches. It needs that child to exist, because the result of
// findChild is used without a check.
QToolButton *backArrow(QuoteEditorScreen *editor)
{
    for (QToolButton *button : editor->findChild<QWidget *>(QStringLiteral("appBar"))->findChildren<QToolButton *>()) {
        if (button->accessibleName() == QLatin1String("Indietro"))
            return button;
    }
    return nullptr;
}

// A stored job far past the draft stage: completed, invoiced with a number, partly paid and
// delivered. Tests use it to see which of these fields a save from the editor resets and which it
// keeps.
Quote deliveredJob()
{
    Quote quote;
    quote.id = QStringLiteral("q-delivered");
    quote.vehicleId = QStringLiteral("v1");
    quote.date = QStringLiteral("2024-11-02T10:00:00.000");
    quote.status = QStringLiteral("Completato");
    quote.total = 120.0;
    quote.notes = QStringLiteral("Rumore ai freni");
    quote.paidAmount = 50.0;
    quote.isInvoice = true;
    quote.invoiceNumber = QStringLiteral("INV-12345");
    quote.paymentMethod = QStringLiteral("Contanti");
    quote.deliveryDate = QStringLiteral("2024-11-05T17:00:00.000");
    return quote;
}

// The two lines of deliveredJob. The prices 80 and 40 give the 120.00 subtotal checked on load,
// and the first line carries a part id while the second has none.
QList<QuoteItem> deliveredLines()
{
    return {line("l-1", "Pastiglie freno", 1, 80, QStringLiteral("p-9"), "q-delivered"),
        line("l-2", "Manodopera", 1, 40, std::nullopt, "q-delivered")};
}

// Clicks the totals panel's save button, the only save path the tests use.
void clickSave(QuoteEditorScreen *editor)
{
    QTest::mouseClick(editor->totalsPanel()->saveButton(), Qt::LeftButton);
}

} // namespace

// Each slot runs with a new EditorWindow built in init and destroyed in cleanup, so no editor,
// navigator state or holder carries over from one test to the next.
class TestQuoteEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The clock and the PDF preview folder are set once for the whole run, before any window
        // exists.
        initTestEnvironment();
        PdfPreviewModule::setFolder(QStringLiteral(RIBOLTA_DATA_DIR));
        Clock::setSource([] { return kNow; });
    }
    // An empty function clears the fixed clock source installed in initTestCase.
    void cleanupTestCase() { Clock::setSource({}); }
    void init() { m_w.emplace(); }
    void cleanup() { m_w.reset(); }

    void newQuotePage()
    {
        QuoteEditorScreen *editor = m_w->open();
        QCOMPARE(editor->title(), QStringLiteral("Nuovo Preventivo"));
        QCOMPARE(editor->header()->clientNameView()->text(), QStringLiteral("Mario Rossi"));
        QVERIFY(editor->header()->clientNameView()->fontWeight() == QFont::Bold);
        QCOMPARE(editor->header()->vehicleView()->text(), QStringLiteral("Veicolo: Fiat Panda - AB123CD"));
        QCOMPARE(editor->header()->dateView()->text(), QStringLiteral("Data: 14/03/2025"));
        QVERIFY(editor->rows().isEmpty());
        QVERIFY(editor->emptyHint()->isVisible());
        QCOMPARE(editor->emptyHint()->text(), QStringLiteral("Aggiungi pezzi o manodopera"));
        QuoteTotalsPanel *panel = editor->totalsPanel();
        QCOMPARE(panel->subtotalView()->text(), QStringLiteral("€ 0.00"));
        QCOMPARE(panel->vatLabelView()->text(), QStringLiteral("IVA (22%):"));
        QCOMPARE(panel->totalView()->text(), QStringLiteral("€ 0.00"));
        QCOMPARE(panel->notesField()->label(), QStringLiteral("Note interne / Problema segnalato"));
        QCOMPARE(panel->catalogueButton()->label(), QStringLiteral("Da Catalogo"));
        QCOMPARE(panel->kitsButton()->label(), QStringLiteral("Kit Rapidi"));
        QCOMPARE(panel->labourButton()->label(), QStringLiteral("Manodopera"));
        QCOMPARE(panel->saveButton()->label(), QStringLiteral("SALVA E ANTEPRIMA PDF"));
        QVERIFY(backArrow(editor)->isVisible());
        QCOMPARE(backArrow(editor)->toolTip(), QStringLiteral("Indietro"));
        // A line is added before the accessibility check, so the row's edit and delete buttons are
        // also checked for accessible names.
        editor->appendQuoteLine(line("a", "Olio", 1, 10));
        QCOMPARE(unnamedControls(editor), QStringList());
    }

    void existingQuoteLoadsItsLinesAndNotes()
    {
        // The quote is stored with its lines first, so the editor has to read them back rather
        // than receive them.
        const Quote quote = EditorWindow::storeQuote(deliveredJob(), deliveredLines());
        QuoteEditorScreen *editor = m_w->open(quote);
        QCOMPARE(editor->title(), QStringLiteral("Modifica Preventivo"));
        // Today's date, not the quote's.
        QCOMPARE(editor->header()->dateView()->text(), QStringLiteral("Data: 14/03/2025"));
        // Lines come back with their ids, part ids and quote id unchanged, in the stored order.
        QCOMPARE(editor->items(), deliveredLines());
        QCOMPARE(editor->totalsPanel()->notesField()->text(), QStringLiteral("Rumore ai freni"));
        QCOMPARE(editor->state()->notes(), QStringLiteral("Rumore ai freni"));
        QCOMPARE(editor->rows().size(), 2);
        QVERIFY(!editor->emptyHint()->isVisible());
        QuoteItemRow *first = editor->rows().at(0);
        QCOMPARE(first->titleView()->text(), QStringLiteral("Pastiglie freno"));
        QCOMPARE(first->subtitleView()->text(), QStringLiteral("1.0 x € 80.00"));
        QCOMPARE(first->amountView()->text(), QStringLiteral("€ 80.00"));
        QCOMPARE(first->editButton()->toolTip(), QStringLiteral("Modifica Riga"));
        QCOMPARE(first->deleteButton()->toolTip(), QStringLiteral("Elimina Riga"));
        QCOMPARE(editor->totalsPanel()->subtotalView()->text(), QStringLiteral("€ 120.00"));
    }

    void unreadableStoredLinesLeaveTheListEmpty()
    {
        Quote quote = deliveredJob();
        EditorWindow::storeQuote(quote, deliveredLines());
        // Removing the lines table makes reading the lines fail. The editor then opens with an
        // empty list and shows no message.
        DatabaseHelper::instance().database().execute(QStringLiteral("DROP TABLE quote_items"));
        QuoteEditorScreen *editor = m_w->open(quote);
        QVERIFY(editor->items().isEmpty());
        QVERIFY(editor->emptyHint()->isVisible());
        QVERIFY(barTexts(editor).isEmpty());
    }

    void rowShowsQuantityWithADecimalPoint_data()
    {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("amount");
        // Subtitle is quantity x unit price, with at least one decimal on the quantity and two on
        // the price. The amount is their product: 2.5 × 15.50 = 38.75, and 0.25 × 40 = 10.00.
        QTest::newRow("whole") << 2.0 << 40.0 << "2.0 x € 40.00"
                               << "€ 80.00";
        QTest::newRow("half") << 2.5 << 15.5 << "2.5 x € 15.50"
                              << "€ 38.75";
        QTest::newRow("fraction of an hour") << 0.25 << 40.0 << "0.25 x € 40.00"
                                             << "€ 10.00";
    }

    void rowShowsQuantityWithADecimalPoint()
    {
        QFETCH(double, quantity);
        QFETCH(double, price);
        QuoteEditorScreen *editor = m_w->open();
        editor->appendQuoteLine(line("a", "Olio", quantity, price));
        QCOMPARE(editor->rows().size(), 1);
        QTEST(editor->rows().at(0)->subtitleView()->text(), "subtitle");
        QTEST(editor->rows().at(0)->amountView()->text(), "amount");
    }

    void totals_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("vatLabel");
        QTest::addColumn<QString>("vat");
        QTest::addColumn<QString>("total");
        QTest::addColumn<double>("vatAmount");
        QTest::addColumn<double>("totalAmount");
        QTest::addColumn<double>("vatOfTheFilter"); // after the first line is removed: 15.50 alone
        QTest::newRow("22 %") << 22.0 << "IVA (22%):"
                              << "€ 21.01"
                              << "€ 116.51" << 21.01 << 116.51 << 3.41;
        // The label shows the rate as stored; 95.50 × 10.5 % = 10.0275 → 10.03.
        QTest::newRow("10.5 %") << 10.5 << "IVA (10.5%):"
                                << "€ 10.03"
                                << "€ 105.53" << 10.03 << 105.53 << 1.63;
        QTest::newRow("no VAT") << 0.0 << "IVA (0%):"
                                << "€ 0.00"
                                << "€ 95.50" << 0.0 << 95.5 << 0.0;
    }

    void totals()
    {
        QFETCH(double, rate);
        ShopSettings settings = DatabaseHelper::instance().querySettings();
        settings.vatRate = rate;
        // Saving through the settings holder before opening means the editor built next starts
        // from this rate.
        holder<SettingsState>()->saveShopSettings(settings);

        QuoteEditorScreen *editor = m_w->open();
        editor->appendQuoteLine(line("a", "Olio motore", 2, 40.00));
        editor->appendQuoteLine(line("b", "Filtro olio", 1, 15.50));
        QuoteTotalsPanel *panel = editor->totalsPanel();
        QCOMPARE(panel->subtotalView()->text(), QStringLiteral("€ 95.50"));
        QTEST(panel->vatLabelView()->text(), "vatLabel");
        QTEST(panel->vatAmountView()->text(), "vat");
        QTEST(panel->totalView()->text(), "total");
        // The state holds unrounded doubles, and the panel shows the same figures with two
        // decimals.
        QCOMPARE(editor->state()->subtotal(), 95.5);
        QTEST(editor->state()->vatAmount(), "vatAmount");
        QTEST(editor->state()->total(), "totalAmount");

        // Every change of the lines recomputes the figures.
        QTest::mouseClick(editor->rows().at(0)->deleteButton(), Qt::LeftButton);
        QCOMPARE(panel->subtotalView()->text(), QStringLiteral("€ 15.50"));
        QTEST(editor->state()->vatAmount(), "vatOfTheFilter");
    }

    void rateIsTheStoredOneAtOpening()
    {
        // The holder reads the stored rate when it is created: a fresh start computes with 10, not 22.
        ShopSettings stored = DatabaseHelper::instance().querySettings();
        stored.vatRate = 10;
        DatabaseHelper::instance().updateSettingsRow(stored);
        // The holder must not exist yet, otherwise it would already hold the previous rate instead
        // of reading 10 from the row written above.
        QVERIFY(!m_w->holders.isCreated<SettingsState>());
        QuoteEditorScreen *editor = m_w->open();
        // 100 at the stored 10 % gives 10.00 VAT and a 110.00 total.
        editor->appendQuoteLine(line("a", "Olio", 1, 100));
        QCOMPARE(editor->totalsPanel()->vatLabelView()->text(), QStringLiteral("IVA (10%):"));
        QCOMPARE(editor->totalsPanel()->vatAmountView()->text(), QStringLiteral("€ 10.00"));
        QCOMPARE(editor->totalsPanel()->totalView()->text(), QStringLiteral("€ 110.00"));

        // A later change of the settings is not followed by an open editor.
        stored.vatRate = 22;
        holder<SettingsState>()->saveShopSettings(stored);
        editor->appendQuoteLine(line("b", "Filtro", 1, 100));
        QCOMPARE(editor->totalsPanel()->vatLabelView()->text(), QStringLiteral("IVA (10%):"));
        // Two lines of 100 at the 10 % kept from opening give 20.00. At the new 22 % they would
        // give 44.00.
        QCOMPARE(editor->totalsPanel()->vatAmountView()->text(), QStringLiteral("€ 20.00"));
    }

    void emptyQuoteIsNotSaved()
    {
        QuoteEditorScreen *editor = m_w->open();
        clickSave(editor);
        // An empty quote only produces a warning. No quote or line row is written and the editor
        // stays on top.
        QCOMPARE(barTexts(editor), QStringList {QStringLiteral("Il preventivo è vuoto!")});
        QCOMPARE(MessageBarHost::find(editor)->currentKind(), MessageBarHost::Kind::Warning);
        QVERIFY(quoteRows().isEmpty());
        QVERIFY(lineRows().isEmpty());
        QCOMPARE(m_w->navigator->top(), editor);
    }

    void newQuoteIsSavedWithItsLinesInOrder()
    {
        QuoteEditorScreen *editor = m_w->open();
        editor->appendQuoteLine(line("a", "Olio motore", 2, 40.00));
        editor->appendQuoteLine(line("b", "Filtro olio", 1, 15.50, QStringLiteral("p-7")));
        // Subtotal 2 × 40 + 15.50 + 0.5 × 40 = 115.50, which is the stored total.
        editor->appendQuoteLine(line("c", "Manodopera", 0.5, 40.00));
        QTest::keyClicks(editor->totalsPanel()->notesField(), QStringLiteral("spia accesa")); // kept as typed
        QCOMPARE(editor->state()->notes(), QStringLiteral("spia accesa"));
        clickSave(editor);

        const Rows quotes = quoteRows();
        QCOMPARE(quotes.size(), 1);
        const Quote saved = Quote::fromMap(quotes[0]);
        QVERIFY(!saved.id.isEmpty());
        QCOMPARE(saved.vehicleId, QStringLiteral("v1"));
        // The new quote's date is the fixed clock instant with milliseconds, and its status starts
        // as "Bozza" with nothing paid and no invoice fields.
        QCOMPARE(saved.date, QStringLiteral("2025-03-14T09:30:15.250"));
        QCOMPARE(saved.status, QStringLiteral("Bozza"));
        QCOMPARE(saved.total, 115.5); // without VAT
        QCOMPARE(saved.notes, QStringLiteral("spia accesa"));
        QCOMPARE(saved.paidAmount, 0.0);
        QCOMPARE(saved.isInvoice, false);
        QCOMPARE(saved.invoiceNumber, std::nullopt);
        QCOMPARE(saved.paymentMethod, std::nullopt);
        QCOMPARE(saved.deliveryDate, std::nullopt);

        const Rows stored = lineRows();
        QCOMPARE(stored.size(), 3);
        // Stored lines take the new quote's generated id as their quote id. Their own ids and part
        // ids stay as they were appended.
        const QList<QuoteItem> expected {line("a", "Olio motore", 2, 40.00, std::nullopt, saved.id),
            line("b", "Filtro olio", 1, 15.50, QStringLiteral("p-7"), saved.id),
            line("c", "Manodopera", 0.5, 40.00, std::nullopt, saved.id)};
        for (int i = 0; i < 3; ++i)
            QCOMPARE(QuoteItem::fromMap(stored[i]), expected[i]);

        // The lists that show quotes follow, and the preview of the saved quote takes the editor's place.
        AppDataState *data = holder<AppDataState>();
        QCOMPARE(data->vehicleQuotes().size(), 1);
        QCOMPARE(data->vehicleQuotes().at(0).id, saved.id);
        QCOMPARE(data->jobsInProgress().rows.size(), 1);
        QVERIFY(barTexts(m_w->navigator).contains(QStringLiteral("Preventivo Salvato!")));
        // Depth 2 is the opening page plus the preview, because the preview replaced the editor
        // instead of being pushed on top of it.
        QCOMPARE(m_w->navigator->depth(), 2);
        auto *preview = qobject_cast<DocumentPreviewScreen *>(m_w->navigator->top());
        QVERIFY(preview);
        QCOMPARE(preview->baseName(), QStringLiteral("Preventivo_AB123CD"));
        QVERIFY(!m_w->window.findChild<UnsavedQuoteDialog *>()); // the replacement asks nothing

        // Back from the preview leads to the page that opened the editor.
        m_w->navigator->pop();
        QCOMPARE(m_w->navigator->top(), m_w->history.data());
    }

    void editedDeliveredJobIsSavedAsADraft()
    {
        const Quote original = EditorWindow::storeQuote(deliveredJob(), deliveredLines());
        QuoteEditorScreen *editor = m_w->open(original);
        QCOMPARE(editor->items().size(), 2);
        // Removing the labour line (40), adding 2 × 60 = 120 and raising the first line to 90
        // gives the total of 210 checked below.
        editor->removeQuoteLine(1);
        editor->appendQuoteLine(line("l-3", "Dischi freno", 2, 60, QStringLiteral("p-4"), original.id));
        QuoteItem changed = editor->items().at(0);
        changed.unitPrice = 90;
        editor->replaceQuoteLine(0, changed);
        clickSave(editor);

        const Rows quotes = quoteRows();
        QCOMPARE(quotes.size(), 1);
        const Quote saved = Quote::fromMap(quotes[0]);
        QCOMPARE(saved.id, original.id);
        // Id and date come from the original. Status, payment method and delivery date are reset
        // to a draft's, while invoice flag, invoice number, paid amount and notes stay as stored.
        QCOMPARE(saved.date, original.date);
        QCOMPARE(saved.status, QStringLiteral("Bozza"));
        QCOMPARE(saved.paymentMethod, std::nullopt);
        QCOMPARE(saved.deliveryDate, std::nullopt);
        QCOMPARE(saved.isInvoice, true);
        QCOMPARE(saved.invoiceNumber, std::optional<QString>(QStringLiteral("INV-12345")));
        QCOMPARE(saved.paidAmount, 50.0);
        QCOMPARE(saved.total, 210.0);
        QCOMPARE(saved.notes, QStringLiteral("Rumore ai freni"));

        // The kept line keeps its id; the removed one is gone; the order is the order shown.
        const Rows stored = lineRows();
        QCOMPARE(stored.size(), 2);
        QCOMPARE(
            QuoteItem::fromMap(stored[0]), line("l-1", "Pastiglie freno", 1, 90, QStringLiteral("p-9"), original.id));
        QCOMPARE(QuoteItem::fromMap(stored[1]), line("l-3", "Dischi freno", 2, 60, QStringLiteral("p-4"), original.id));
        auto *preview = qobject_cast<DocumentPreviewScreen *>(m_w->navigator->top());
        QVERIFY(preview);
        // The preview name follows the kept invoice flag.
        QCOMPARE(preview->baseName(), QStringLiteral("Fattura_AB123CD")); // still an invoice
    }

    void savingTwiceKeepsTheLineIds()
    {
        const Quote original = EditorWindow::storeQuote(deliveredJob(), deliveredLines());
        // First save on the stored job, then the preview is popped and the editor is reopened from
        // the row that the save wrote.
        clickSave(m_w->open(original));
        QCOMPARE(m_w->navigator->depth(), 2);
        m_w->navigator->pop();
        clickSave(m_w->open(Quote::fromMap(quoteRows().at(0))));
        const Rows stored = lineRows();
        QCOMPARE(stored.size(), 2);
        // After two saves the lines still equal deliveredLines, ids included, so saving updates
        // the lines instead of inserting them again under new ids.
        QCOMPARE(QuoteItem::fromMap(stored[0]), deliveredLines().at(0));
        QCOMPARE(QuoteItem::fromMap(stored[1]), deliveredLines().at(1));
    }

    void failedSaveLeavesTheStoredQuoteAsItWas_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::newRow("new quote") << false;
        QTest::newRow("edited quote") << true;
    }

    void failedSaveLeavesTheStoredQuoteAsItWas()
    {
        QFETCH(bool, existing);
        std::optional<Quote> quote;
        // The edited case starts with two stored lines. Its editor then holds four lines against
        // two in the new case.
        if (existing)
            quote = EditorWindow::storeQuote(deliveredJob(), deliveredLines());
        const Rows quotesBefore = quoteRows();
        const Rows linesBefore = lineRows();

        // The database refuses the second line of the save, after the quote row and the first line went in.
        DatabaseHelper::instance().database().execute(
            QStringLiteral("CREATE TRIGGER refuse_line BEFORE INSERT ON quote_items WHEN NEW.description = 'Rifiutata' "
                           "BEGIN SELECT RAISE(ABORT, 'riga rifiutata'); END"));
        QuoteEditorScreen *editor = m_w->open(quote);
        editor->appendQuoteLine(line("n-1", "Rifiutata", 1, 10));
        editor->appendQuoteLine(line("n-2", "Candele", 4, 8));
        QTest::keyClicks(editor->totalsPanel()->notesField(), QStringLiteral(" modificate"));
        clickSave(editor);

        // Quote and line rows match the earlier snapshot, so a partial save is undone as a whole,
        // the notes change included.
        QCOMPARE(quoteRows(), quotesBefore);
        QCOMPARE(lineRows(), linesBefore);
        QCOMPARE(m_w->navigator->top(), editor);
        // The failed save leaves the editor's lines in place, so a later save can be retried
        // without typing them again.
        QCOMPARE(editor->items().size(), existing ? 4 : 2);
        QCOMPARE(barTexts(editor), QStringList {QStringLiteral("Errore durante il salvataggio del preventivo.")});
        QCOMPARE(MessageBarHost::find(editor)->currentKind(), MessageBarHost::Kind::Error);

        // Once the database takes the lines again, the same editor saves them all.
        DatabaseHelper::instance().database().execute(QStringLiteral("DROP TRIGGER refuse_line"));
        // The same editor instance saves a second time without being reopened.
        clickSave(editor);
        QCOMPARE(quoteRows().size(), 1);
        QCOMPARE(lineRows().size(), existing ? 4 : 2);
        QVERIFY(qobject_cast<DocumentPreviewScreen *>(m_w->navigator->top()));
    }

    void leavingWithoutLinesAsksNothing()
    {
        // QPointer lets the test see when the editor is destroyed. Destruction happens after
        // navigation returns, so QTRY_VERIFY polls the event loop for it.
        QPointer<QuoteEditorScreen> editor = m_w->open();
        QTest::mouseClick(backArrow(editor), Qt::LeftButton);
        QCOMPARE(m_w->navigator->top(), m_w->history.data());
        QVERIFY(!m_w->window.findChild<UnsavedQuoteDialog *>());
        QTRY_VERIFY(editor.isNull());
    }

    void leavingWithLoadedLinesAsks()
    {
        const Quote quote = EditorWindow::storeQuote(deliveredJob(), deliveredLines());
        QuoteEditorScreen *editor = m_w->open(quote);
        QTest::mouseClick(backArrow(editor), Qt::LeftButton);
        // The question is a child of the editor, and the editor stays on top until an answer is
        // given.
        QPointer<UnsavedQuoteDialog> dialog = editor->findChild<UnsavedQuoteDialog *>();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->title(), QStringLiteral("Attenzione!"));
        QCOMPARE(dialog->message(),
            QStringLiteral("Hai inserito dei ricambi ma non hai salvato il preventivo.\n\n"
                           "Se esci ora, perderai tutto il lavoro fatto. Vuoi davvero uscire?"));
        QCOMPARE(dialog->leaveButton()->text(), QStringLiteral("ESCI SENZA SALVARE"));
        QCOMPARE(dialog->stayButton()->label(), QStringLiteral("CONTINUA A LAVORARE"));
        QCOMPARE(m_w->navigator->top(), editor);

        // Staying closes only the question. The lines loaded from the database are still there.
        QTest::mouseClick(dialog->stayButton(), Qt::LeftButton);
        QTRY_VERIFY(dialog.isNull());
        QCOMPARE(m_w->navigator->top(), editor);
        QCOMPARE(editor->items(), deliveredLines());
    }

    void leavingWithoutSavingDropsTheWork()
    {
        const Quote quote = EditorWindow::storeQuote(deliveredJob(), deliveredLines());
        const Rows before = quoteRows();
        QPointer<QuoteEditorScreen> editor = m_w->open(quote);
        editor->appendQuoteLine(line("x", "Olio", 1, 10));
        QTest::mouseClick(backArrow(editor), Qt::LeftButton);
        // The line appended here is never written. After leaving, the stored quote row is
        // unchanged and only the two original lines exist.
        UnsavedQuoteDialog *dialog = editor->findChild<UnsavedQuoteDialog *>();
        QVERIFY(dialog);
        QTest::mouseClick(dialog->leaveButton(), Qt::LeftButton);
        QCOMPARE(m_w->navigator->top(), m_w->history.data());
        QTRY_VERIFY(editor.isNull());
        QCOMPARE(quoteRows(), before);
        QCOMPARE(lineRows().size(), 2);
    }

    void closingTheQuestionOtherwiseStays()
    {
        QuoteEditorScreen *editor = m_w->open();
        editor->appendQuoteLine(line("x", "Olio", 1, 10));
        // A press outside the question.
        QPointer<UnsavedQuoteDialog> dialog = editor->confirmLeaveQuoteEditor();
        QVERIFY(dialog && dialog->isVisible());
        // A press on the header, outside the question, dismisses it without leaving.
        QTest::mouseClick(editor->header(), Qt::LeftButton);
        QTRY_VERIFY(dialog.isNull());
        QCOMPARE(m_w->navigator->top(), editor);
        // Escape.
        dialog = editor->confirmLeaveQuoteEditor();
        // Escape also dismisses without leaving, and the single line survives both dismissals.
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTRY_VERIFY(dialog.isNull());
        QCOMPARE(m_w->navigator->top(), editor);
        QCOMPARE(editor->items().size(), 1);
    }

    void deleteButtonRemovesTheLineAtOnce()
    {
        QuoteEditorScreen *editor = m_w->open();
        editor->appendQuoteLine(line("a", "Olio", 1, 10));
        editor->appendQuoteLine(line("b", "Filtro", 1, 5));
        editor->appendQuoteLine(line("c", "Candele", 4, 8));
        // Deleting the middle row keeps the other lines in order and rebuilds the rows. It asks
        // for no confirmation and shows no message.
        QTest::mouseClick(editor->rows().at(1)->deleteButton(), Qt::LeftButton);
        QCOMPARE(editor->items().size(), 2);
        QCOMPARE(editor->items().at(0).id, QStringLiteral("a"));
        QCOMPARE(editor->items().at(1).id, QStringLiteral("c"));
        QCOMPARE(editor->rows().size(), 2);
        QCOMPARE(editor->rows().at(1)->titleView()->text(), QStringLiteral("Candele"));
        QVERIFY(!editor->findChild<UnsavedQuoteDialog *>());
        QVERIFY(barTexts(editor).isEmpty());
    }

    void rowOrItsEditButtonOpensTheEditDialog_data()
    {
        QTest::addColumn<bool>("tapRow");
        QTest::newRow("edit button") << false;
        QTest::newRow("tap on the row") << true;
    }

    void rowOrItsEditButtonOpensTheEditDialog()
    {
        QFETCH(bool, tapRow);
        QuoteEditorScreen *editor = m_w->open();
        editor->appendQuoteLine(line("a", "Olio", 1, 10));
        editor->appendQuoteLine(line("b", "Filtro", 2.5, 5));
        QuoteItemRow *row = editor->rows().at(1);
        if (tapRow)
            QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(40, row->height() / 2));
        else
            QTest::mouseClick(row->editButton(), Qt::LeftButton);
        auto *dialog = editor->findChild<EditQuoteRowDialog *>();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->descriptionField()->text(), QStringLiteral("Filtro"));
        // The dialog is filled from the chosen line. A quantity of 2.5 is shown as "2.5", without
        // padding to a fixed number of decimals.
        QCOMPARE(dialog->quantityField()->text(), QStringLiteral("2.5"));
    }

    // Body height 550 is the point where the list starts to scroll between a fixed header and
    // panel. At 549 or less the whole page scrolls instead.
    void layoutFollowsTheBodyHeight_data()
    {
        QTest::addColumn<int>("bodyHeight");
        QTest::addColumn<bool>("listScrolls");
        QTest::newRow("549") << 549 << false;
        QTest::newRow("550") << 550 << true;
        QTest::newRow("900") << 900 << true;
        QTest::newRow("300") << 300 << false;
    }

    void layoutFollowsTheBodyHeight()
    {
        QFETCH(int, bodyHeight);
        QFETCH(bool, listScrolls);
        QuoteEditorScreen *editor = m_w->open();
        // Thirty one-euro lines are enough to overflow either layout, so some scroll bar always
        // has a range.
        for (int i = 0; i < 30; ++i)
            editor->appendQuoteLine(line(QString::number(i), QStringLiteral("Riga %1").arg(i), 1, 1));
        // Window height minus body height is what the app bar takes, so the body can be sized
        // exactly by resizing the window.
        const int appBar = editor->height() - editor->body()->height();
        // From the other layout to this one, so that the switch itself is tested.
        m_w->window.resize(1000, appBar + (listScrolls ? 400 : 800));
        QTRY_COMPARE(editor->listScrollsByItself(), !listScrolls);
        m_w->window.resize(1000, appBar + bodyHeight);
        QTRY_COMPARE(editor->body()->height(), bodyHeight);
        QCOMPARE(editor->listScrollsByItself(), listScrolls);

        // The container of the rows is what moves between the two scroll areas.
        QWidget *lines = editor->rows().at(0)->parentWidget();
        if (listScrolls) {
            // Header at the top, panel at the bottom, the lines scrolling between them.
            QCOMPARE(editor->listScrollArea()->widget(), lines);
            QVERIFY(editor->listScrollArea()->isVisible());
            QVERIFY(!editor->pageScrollArea()->isVisible());
            QTRY_VERIFY(editor->listScrollArea()->verticalScrollBar()->maximum() > 0);
            // The bottom edge of the totals panel, mapped into the body, lies exactly at the
            // body's height, so the panel sits at the bottom.
            QTRY_COMPARE(editor->totalsPanel()->mapTo(editor->body(), QPoint(0, editor->totalsPanel()->height())).y(),
                bodyHeight);
            QCOMPARE(editor->header()->mapTo(editor->body(), QPoint(0, 0)).y(), 0);
        } else {
            // One column with every line: the list takes the height of its rows, the page scrolls.
            QVERIFY(editor->pageScrollArea()->isVisible());
            QVERIFY(!editor->listScrollArea()->isVisible());
            QVERIFY(editor->pageScrollArea()->widget()->isAncestorOf(lines));
            QVERIFY(editor->pageScrollArea()->widget()->isAncestorOf(editor->header()));
            QVERIFY(editor->pageScrollArea()->widget()->isAncestorOf(editor->totalsPanel()));
            // In page mode the list is not squeezed and takes the full height of all thirty rows.
            QTRY_VERIFY(lines->height() >= 30 * editor->rows().at(0)->height());
            QTRY_VERIFY(editor->pageScrollArea()->verticalScrollBar()->maximum() > 0);
        }
    }

private:
    // Optional so init can build a new window for each test with emplace and cleanup can destroy
    // it with reset.
    std::optional<EditorWindow> m_w;
};

QTEST_MAIN(TestQuoteEditor)
#include "tst_quote_editor.moc"
