/*
 * Exercises the vehicle history screen from start to finish against a database that HistoryFixture
 * prepares. Each test stores quotes, invoices and lines, opens the screen and checks the QuoteCard
 * list it builds: order, colours, balance and date lines, and which action buttons appear for each
 * role and state. The buttons are then pressed to drive deletion, PDF preview and the quote editor
 * through the fixture's navigator. Several tests also read the shared AppDataState holder to see
 * which lists it reloads or marks stale. Clock::setSource pins "today" for tests that depend on
 * the date, and failing reads are forced by renaming tables.
 */
#include "history_test_fixture.h"
#include "pdf_preview_module.h"

#include "app_colors.h"
#include "app_text.h"
#include "clock.h"
#include "delete_document_dialog.h"
#include "document_preview_screen.h"
#include "quote_editor_screen.h"

#include <QPdfDocument>
#include <QPdfSelection>
#include <QPdfView>
#include <QPushButton>

namespace {

// Gathers the text of every AppText below root at any depth, since findChildren searches
// recursively by default. Callers only test membership, so the order of the list does not matter.
QStringList texts(QWidget *root)
{
    QStringList found;
    for (const AppText *text : root->findChildren<AppText *>())
        found << text->text();
    return found;
}

} // namespace

// Qt Test suite for the history screen. Each private slot runs as one test, and each slot ending
// in _data feeds rows to the slot of the same name without that suffix.
class TestVehicleHistory : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before any test: it sets up the environment and points the PDF preview module at
    // the folder given by the build-time define, which the preview tests render from.
    void initTestCase()
    {
        initTestEnvironment();
        PdfPreviewModule::setFolder(QStringLiteral(RIBOLTA_DATA_DIR));
    }
    // Runs after every test function and data row, so a fixed clock set by one test never leaks
    // into the next.
    void cleanup() { Clock::setSource({}); }

    void pageWithoutDocuments()
    {
        HistoryFixture f;
        // openHistory returns the screen for the fixture's vehicle. With nothing stored, the empty
        // view and the new-quote button must still show the vehicle, client and plate lines.
        VehicleHistoryScreen *page = f.openHistory();
        QCOMPARE(page->title(), QStringLiteral("Storico: AB123CD"));
        QVERIFY(page->cards().isEmpty());
        QVERIFY(page->isShowingEmptyView());
        const QStringList shown = texts(page);
        QVERIFY(shown.contains(QStringLiteral("Fiat Panda")));
        QVERIFY(shown.contains(QStringLiteral("Cliente: Mario Rossi | Targa: AB123CD")));
        QVERIFY(shown.contains(QStringLiteral("Nessun preventivo registrato per quest'auto.")));
        QVERIFY(page->newQuoteButton()->isVisible());
        QCOMPARE(page->newQuoteButton()->label(), QStringLiteral("Nuovo Preventivo"));
    }

    void documentsNewestFirstByDeliveryOrQuoteDate()
    {
        HistoryFixture f;
        Quote older = HistoryFixture::quote("old", 50);
        older.date = QStringLiteral("2024-01-10T09:00:00.000");
        Quote newer = HistoryFixture::quote("new", 60);
        newer.date = QStringLiteral("2024-05-10T09:00:00.000");
        Quote delivered = HistoryFixture::invoice("done", 70, 70);
        delivered.date = QStringLiteral("2023-12-01T09:00:00.000");
        delivered.deliveryDate = QStringLiteral("2024-06-01T12:00:00.000");
        f.store(older);
        f.store(newer);
        f.store(delivered);

        VehicleHistoryScreen *page = f.openHistory();
        QStringList order;
        for (QuoteCard *card : page->cards())
            order << card->quote().id;
        // The invoice's quote date is the oldest of the three, yet it comes first because its
        // delivery date of 2024-06-01 is the one compared. The two quotes sort by their own dates,
        // May before January.
        QCOMPARE(order, (QStringList {"done", "new", "old"}));
        QVERIFY(!page->isShowingEmptyView());
    }

    void anotherVehiclesListIsNotShownBeforeTheLoad()
    {
        HistoryFixture f;
        f.database.helper().insertVehicleRow(Vehicle {QStringLiteral("v2"), QStringLiteral("c1"),
            QStringLiteral("ZZ999ZZ"), QStringLiteral("Fiat"), QStringLiteral("Uno"), QString(), QString()}
                                                 .toMap());
        Quote other = HistoryFixture::quote("other", 10);
        other.vehicleId = QStringLiteral("v2");
        f.store(other);
        holder<AppDataState>()->loadVehicleQuotes(QStringLiteral("v2"));
        QCOMPARE(holder<AppDataState>()->vehicleQuotes().size(), 1);

        // The holder already has v2's single quote loaded. The page is pushed directly rather than
        // through openHistory, and it must not show that list, which belongs to another vehicle,
        // before its own load has run.
        auto *page = new VehicleHistoryScreen(f.vehicle, f.client);
        f.navigator->push(page);
        QVERIFY(page->cards().isEmpty());
        QVERIFY(page->isShowingEmptyView());
    }

    // Rows for an invoice's balance. A shortfall of 0.01 or less still counts as settled and shows
    // the amount paid, but owing 0.02 shows a debt of €0.02 and a cash-in button. Overpaying by
    // 0.005 offers nothing, while overpaying by 0.02 or by 22 (the "paid with VAT" row) stays
    // settled but offers a refund button.
    void balanceOfAnInvoice_data()
    {
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("paid");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<bool>("inDebt");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("totalText");
        const QStringList plain {"Modifica", "Anteprima PDF"};
        const QStringList cashIn {"Modifica", "REGISTRA INCASSO", "Anteprima PDF"};
        const QStringList refund {"Modifica", "REGISTRA RESO", "Anteprima PDF"};
        QTest::newRow("difference 0.005") << 100.005 << 100.0 << "✓ SALDATO: €100.00" << false << plain << "€ 100.01";
        QTest::newRow("difference -0.005") << 99.995 << 100.0 << "✓ SALDATO: €100.00" << false << plain << "€ 100.00";
        QTest::newRow("difference 0.02") << 100.02 << 100.0 << "⚠ DEBITORE: €0.02" << true << cashIn << "€ 100.02";
        QTest::newRow("difference -0.02") << 99.98 << 100.0 << "✓ SALDATO: €100.00" << false << refund << "€ 99.98";
        QTest::newRow("one cent is settled") << 100.0 << 99.99 << "✓ SALDATO: €99.99" << false << plain << "€ 100.00";
        QTest::newRow("nothing paid") << 250.0 << 0.0 << "⚠ DEBITORE: €250.00" << true << cashIn << "€ 250.00";
        QTest::newRow("paid with VAT") << 100.0 << 122.0 << "✓ SALDATO: €122.00" << false << refund << "€ 100.00";
    }

    void balanceOfAnInvoice()
    {
        QFETCH(double, total);
        QFETCH(double, paid);
        QFETCH(bool, inDebt);
        HistoryFixture f(QStringLiteral("mechanic"));
        f.store(HistoryFixture::invoice("i1", total, paid, QStringLiteral("Elettronico")));
        VehicleHistoryScreen *page = f.openHistory();
        QCOMPARE(page->cards().size(), 1);
        QuoteCard *card = page->cards().first();

        QTEST(card->balanceText(), "balance");
        // The balance colour follows inDebt alone: red for a debt, dark green for every settled
        // row, including the rows that offer a refund.
        QCOMPARE(card->balanceColor(), QColor(inDebt ? AppColors::red : AppColors::green700));
        // The stored total (without VAT) to the cent, halves away from zero.
        QTEST(card->totalText(), "totalText");

        QVERIFY(!card->isExpanded());
        // The action buttons exist while the card is collapsed but stay hidden. The header click
        // expands it, and only the labels visible then are compared with the row; a second click
        // collapses the card and hides them again.
        QTest::mouseClick(card->header(), Qt::LeftButton);
        QVERIFY(card->isExpanded());
        QStringList visible;
        for (const QString &label : card->actionLabels()) {
            if (card->actionButton(label)->isVisible())
                visible << label;
        }
        QTEST(visible, "buttons");
        QTest::mouseClick(card->header(), Qt::LeftButton);
        QVERIFY(!card->isExpanded());
        QVERIFY(!card->actionButton(QStringLiteral("Modifica"))->isVisible());
    }

    // Rows for a plain quote's leading colour by status. A status not listed, such as "In attesa",
    // gets the same orange as a draft.
    void lookOfAQuote_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QColor>("color");
        QTest::newRow("accepted") << "Accettato" << QColor(AppColors::green);
        QTest::newRow("refused") << "Rifiutato" << QColor(AppColors::red);
        QTest::newRow("completed but not invoiced") << "Completato" << QColor(AppColors::blue);
        QTest::newRow("draft") << "Bozza" << QColor(AppColors::orange);
        QTest::newRow("unknown status") << "In attesa" << QColor(AppColors::orange);
    }

    void lookOfAQuote()
    {
        QFETCH(QString, status);
        QFETCH(QColor, color);
        HistoryFixture f(QStringLiteral("mechanic"));
        f.store(HistoryFixture::quote("q1", 80, 0, false, status));
        QuoteCard *card = f.openHistory()->cards().value(0);
        QVERIFY(card);
        QCOMPARE(card->leadingIconName(), QStringLiteral("description"));
        QCOMPARE(card->leadingColor(), color);
        // Every row expects the same title and date line: the title reads as a draft whatever the
        // status, and the date comes from the fixture's default quote date. The quote has no
        // balance line and a dark total, and it offers Elimina even to a mechanic, plus Consegna
        // Auto.
        QCOMPARE(card->titleText(), QStringLiteral("Preventivo (Bozza)"));
        QCOMPARE(card->dateText(), QStringLiteral("Preventivo del: 05/03/2024"));
        QVERIFY(card->balanceText().isEmpty());
        QCOMPARE(card->totalText(), QStringLiteral("€ 80.00"));
        QCOMPARE(card->totalColor(), QColor(AppColors::darkText));
        QCOMPARE(card->borderColor(), QColor(AppColors::grey300));
        QCOMPARE(card->actionLabels(), (QStringList {"Elimina", "Modifica", "Consegna Auto", "Anteprima PDF"}));
    }

    void lookOfAnInvoice_data()
    {
        QTest::addColumn<QString>("status");
        QTest::newRow("completed") << "Completato";
        QTest::newRow("status left as accepted") << "Accettato";
    }

    void lookOfAnInvoice()
    {
        QFETCH(QString, status);
        HistoryFixture f;
        // The invoice helper marks the document as invoiced. With its status left as Accettato it
        // is still drawn as completed work: green check icon, delivery date line, green total and
        // border, and no Consegna Auto action.
        Quote q = HistoryFixture::invoice("i1", 90, 90, QStringLiteral("Contanti"));
        q.status = status;
        f.store(q);
        QuoteCard *card = f.openHistory()->cards().value(0);
        QVERIFY(card);
        QCOMPARE(card->leadingIconName(), QStringLiteral("check_circle"));
        QCOMPARE(card->leadingColor(), QColor(AppColors::green));
        QCOMPARE(card->titleText(), QStringLiteral("Lavoro Completato"));
        QCOMPARE(card->dateText(), QStringLiteral("Consegna: 06/03/2024"));
        QCOMPARE(card->totalColor(), QColor(AppColors::green700));
        QCOMPARE(card->borderColor(), QColor(AppColors::green100));
        QCOMPARE(card->methodText(), QStringLiteral("Contanti"));
        QCOMPARE(card->methodIconName(), QStringLiteral("payments"));
        QVERIFY(!card->actionLabels().contains(QStringLiteral("Consegna Auto")));
    }

    // Rows for the payment method line. No method leaves both text and icon empty, "Contanti" gets
    // the payments icon, and any other text, not only "Elettronico", gets credit_card.
    void paymentMethodOfAnInvoice_data()
    {
        QTest::addColumn<QVariant>("method");
        QTest::addColumn<QString>("icon");
        QTest::newRow("none") << QVariant() << QString();
        QTest::newRow("cash") << QVariant("Contanti") << "payments";
        QTest::newRow("card") << QVariant("Elettronico") << "credit_card";
        QTest::newRow("any other text") << QVariant("Bonifico") << "credit_card";
    }

    void paymentMethodOfAnInvoice()
    {
        QFETCH(QVariant, method);
        QFETCH(QString, icon);
        HistoryFixture f;
        std::optional<QString> stored;
        // An invalid QVariant in the row means no method, so the optional stays empty and the
        // invoice is stored without one.
        if (method.isValid())
            stored = method.toString();
        f.store(HistoryFixture::invoice("i1", 100, 30, stored));
        QuoteCard *card = f.openHistory()->cards().value(0);
        QVERIFY(card);
        // A total of 100 with 30 paid leaves €70.00 owed in every row, so the method never changes
        // the balance.
        QCOMPARE(card->balanceText(), QStringLiteral("⚠ DEBITORE: €70.00"));
        QCOMPARE(card->methodText(), method.toString());
        QCOMPARE(card->methodIconName(), icon);
    }

    // Rows for the date line with today pinned to 20/11/2025. A quote date that is not ISO,
    // whether in Italian form or a word, shows today. A delivery date that does not parse also
    // shows today, still under Consegna, rather than falling back to the quote date. A plain ISO
    // date shows its own day, and in the last row the valid delivery date is the line shown.
    void datesThatAreNotIsoShowToday_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QVariant>("deliveryDate");
        QTest::addColumn<QString>("line");
        QTest::newRow("quote date in Italian form") << "05/03/2024" << QVariant() << "Preventivo del: 20/11/2025";
        QTest::newRow("quote date as words") << "ieri" << QVariant() << "Preventivo del: 20/11/2025";
        QTest::newRow("delivery date not ISO") << "2024-03-05" << QVariant("06-03-2024") << "Consegna: 20/11/2025";
        QTest::newRow("ISO date only") << "2024-03-05" << QVariant() << "Preventivo del: 05/03/2024";
        QTest::newRow("ISO with zone") << "2024-03-05T10:00:00Z" << QVariant("2024-07-01T08:00:00.000")
                                       << "Consegna: 01/07/2024";
    }

    void datesThatAreNotIsoShowToday()
    {
        QFETCH(QString, date);
        QFETCH(QVariant, deliveryDate);
        // The clock returns 20/11/2025 at 15:00 for the rest of this test; cleanup resets it
        // afterwards.
        Clock::setSource([] { return QDateTime(QDate(2025, 11, 20), QTime(15, 0)); });
        HistoryFixture f;
        Quote q = HistoryFixture::quote("q1", 10);
        q.date = date;
        if (deliveryDate.isValid())
            q.deliveryDate = deliveryDate.toString();
        f.store(q);
        QuoteCard *card = f.openHistory()->cards().value(0);
        QVERIFY(card);
        QTEST(card->dateText(), "line");
    }

    // Rows for who may delete. Every role may delete a quote, but only the exact lower-case
    // "admin" may delete an invoice, so "Admin" is refused.
    void deleteOffered_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("onQuote");
        QTest::addColumn<bool>("onInvoice");
        QTest::newRow("admin") << "admin" << true << true;
        QTest::newRow("mechanic") << "mechanic" << true << false;
        QTest::newRow("employee") << "employee" << true << false;
        QTest::newRow("Admin in other case") << "Admin" << true << false;
    }

    void deleteOffered()
    {
        QFETCH(QString, role);
        QFETCH(bool, onQuote);
        QFETCH(bool, onInvoice);
        HistoryFixture f(role);
        // Checks that the fixture's role argument becomes the session role unchanged before the
        // test relies on it.
        QCOMPARE(holder<SessionState>()->role(), role);
        Quote q = HistoryFixture::quote("q1", 10);
        q.date = QStringLiteral("2024-01-01T00:00:00.000");
        f.store(q);
        f.store(HistoryFixture::invoice("i1", 10, 10));
        VehicleHistoryScreen *page = f.openHistory();
        QCOMPARE(page->card("q1")->actionLabels().contains(QStringLiteral("Elimina")), onQuote);
        QCOMPARE(page->card("i1")->actionLabels().contains(QStringLiteral("Elimina")), onInvoice);
    }

    void deletingADocumentRemovesItsLinesAndReloads()
    {
        // Today is pinned to 15/06/2024, in the same year as both stored documents.
        Clock::setSource([] { return QDateTime(QDate(2024, 6, 15), QTime(12, 0)); });
        HistoryFixture f;
        Quote job = HistoryFixture::quote("job", 200, 0, false, QStringLiteral("Accettato"));
        job.date = QStringLiteral("2024-02-01T09:00:00.000");
        f.store(job);
        f.storeLine("job", "l1", "Tagliando", 150);
        f.storeLine("job", "l2", "Filtro olio", 50);
        Quote done = HistoryFixture::invoice("done", 300, 300);
        done.deliveryDate = QStringLiteral("2024-04-01T09:00:00.000");
        f.store(done);
        f.storeLine("done", "l3", "Frizione", 300);

        // The holder's lists are loaded first, giving one job in progress, one completed job and
        // 300 billed in April 2024. The checks after each deletion then show what was marked stale
        // and reloaded.
        AppDataState *data = holder<AppDataState>();
        data->loadJobsInProgress();
        data->setCompletedJobsFilter({});
        data->loadDashboardTotals(2024, 4);
        QCOMPARE(data->jobsInProgress().rows.size(), 1);
        QCOMPARE(data->completedJobs().rows.size(), 1);
        QCOMPARE(data->billed(), 300.0);
        QCOMPARE(data->selectedMonth(), std::optional<int>(4));

        VehicleHistoryScreen *page = f.openHistory();
        QCOMPARE(page->cards().size(), 2);

        // The job in progress goes with its lines.
        auto run = whenModalOpens<DeleteDocumentDialog>(
            [](DeleteDocumentDialog *dialog) { QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton); });
        // The handler is registered before Elimina is pressed so it is in place when the modal
        // dialog opens. It confirms, and run reports that a dialog was found and then closed.
        QVERIFY(pressCardButton(page->card("job"), QStringLiteral("Elimina")));
        QVERIFY(run->found);
        QVERIFY(!run->leftOpen);
        // Only the deleted document's lines go: both of the job's lines are removed while the
        // invoice's single line remains.
        QVERIFY(f.database.helper().queryQuoteItems("job").isEmpty());
        QCOMPARE(f.database.helper().queryQuoteItems("done").size(), 1);
        // No screen of the lists is shown: they are loaded when one opens.
        QCOMPARE(data->staleViews(), kAllDataViews);
        // ensureFresh reloads every stale view, after which no job is in progress. The page shows
        // only the invoice and the bar holds the success message.
        data->ensureFresh(kAllDataViews);
        QCOMPARE(data->jobsInProgress().rows.size(), 0);
        QCOMPARE(page->cards().size(), 1);
        QCOMPARE(page->cards().first()->quote().id, QStringLiteral("done"));
        QCOMPARE(f.currentBar(), QStringLiteral("Documento eliminato con successo!"));

        // The invoice: the completed jobs and the figures of the whole year follow.
        run = whenModalOpens<DeleteDocumentDialog>(
            [](DeleteDocumentDialog *dialog) { QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton); });
        QVERIFY(pressCardButton(page->card("done"), QStringLiteral("Elimina")));
        QVERIFY(run->found && !run->leftOpen);
        QVERIFY(f.database.helper().queryQuoteItems("done").isEmpty());
        data->ensureFresh(kAllDataViews);
        QCOMPARE(data->completedJobs().rows.size(), 0);
        // Deleting the invoice brings billed to zero and clears the month filter, while the
        // selected year stays 2024.
        QCOMPARE(data->billed(), 0.0);
        QCOMPARE(data->selectedYear(), 2024);
        QCOMPARE(data->selectedMonth(), std::nullopt);
        QVERIFY(page->cards().isEmpty());
        QVERIFY(page->isShowingEmptyView());
    }

    void deleteDialogCancelled()
    {
        HistoryFixture f;
        f.store(HistoryFixture::quote("q1", 10));
        f.storeLine("q1", "l1", "Lavaggio", 10);
        VehicleHistoryScreen *page = f.openHistory();
        QString message;
        QString title;
        // The handler records the title and message, then clicks whichever push button reads
        // ANNULLA instead of confirming.
        auto run = whenModalOpens<DeleteDocumentDialog>([&](DeleteDocumentDialog *dialog) {
            message = dialog->message();
            title = dialog->title();
            for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
                if (button->text() == QLatin1String("ANNULLA"))
                    QTest::mouseClick(button, Qt::LeftButton);
            }
        });
        QVERIFY(pressCardButton(page->cards().value(0), QStringLiteral("Elimina")));
        QVERIFY(run->found && !run->leftOpen);
        QCOMPARE(title, QStringLiteral("Elimina Documento"));
        QCOMPARE(message,
            QStringLiteral("Sei sicuro di voler eliminare definitivamente questo preventivo/lavoro?\n\n"
                           "L'operazione è irreversibile."));
        // Cancelling leaves the line, the card and the message bar untouched.
        QCOMPARE(f.database.helper().queryQuoteItems("q1").size(), 1);
        QCOMPARE(page->cards().size(), 1);
        QVERIFY(f.currentBar().isEmpty());
        // The button collapsed the card before it acted.
        QVERIFY(!page->cards().first()->isExpanded());
    }

    void failedDeletionKeepsTheDialogOpenSilently()
    {
        HistoryFixture f;
        f.store(HistoryFixture::quote("q1", 10));
        VehicleHistoryScreen *page = f.openHistory();
        // Renaming the quotes table after the page has loaded makes the delete fail, while the
        // card already shown can still supply the quote for the dialog.
        f.database.db().execute(QStringLiteral("ALTER TABLE quotes RENAME TO quotes_moved"));

        // The dialog is built and shown directly rather than run as a modal, so the confirm click
        // returns while the dialog is still up and its visibility can be checked.
        auto dialog = std::make_unique<DeleteDocumentDialog>(page->cards().first()->quote(), page);
        dialog->show();
        // The capture starts before the click so that the logged error is recorded.
        DebugLogCapture log;
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
        QVERIFY(dialog->isVisible());
        QVERIFY(f.currentBar().isEmpty());
        QVERIFY(log.text().contains(QStringLiteral("Errore nell'eliminazione del documento: ")));
    }

    void previewReadsTheLines()
    {
        HistoryFixture f;
        Quote q = HistoryFixture::invoice("i1", 120, 120);
        f.store(q);
        f.storeLine("i1", "l1", "Sostituzione pastiglie freni", 120);
        VehicleHistoryScreen *page = f.openHistory();
        QVERIFY(pressCardButton(page->cards().value(0), QStringLiteral("Anteprima PDF")));
        auto *preview = qobject_cast<DocumentPreviewScreen *>(f.navigator->top());
        QVERIFY(preview);
        // An invoice's preview is named from "Fattura" and the plate. The text of its first page
        // must contain a word from the stored line, which shows the lines are read into the PDF.
        QCOMPARE(preview->baseName(), QStringLiteral("Fattura_AB123CD"));
        auto *view = qobject_cast<QPdfView *>(preview->previewView());
        QVERIFY(view && view->document());
        QVERIFY(view->document()->getAllText(0).text().contains(QStringLiteral("pastiglie")));
        f.navigator->pop();
        // Popping the preview brings the history page back on top.
        QCOMPARE(f.navigator->top(), page);
    }

    void newQuoteOpensTheEditorForTheVehicle()
    {
        HistoryFixture f;
        VehicleHistoryScreen *page = f.openHistory();
        QTest::mouseClick(page->newQuoteButton(), Qt::LeftButton);
        auto *editor = qobject_cast<QuoteEditorScreen *>(f.navigator->top());
        QVERIFY(editor);
        QCOMPARE(editor->client(), f.client);
        QCOMPARE(editor->vehicle(), f.vehicle);
        QVERIFY(!editor->quote().has_value());
        // The editor receives the fixture's client and vehicle but no quote, so it starts a new
        // one; the stack then holds three screens with the editor on top.
        QCOMPARE(f.navigator->depth(), 3);
    }

    void editingReloadsWhenTheEditorCloses()
    {
        HistoryFixture f;
        f.store(HistoryFixture::quote("q1", 40));
        VehicleHistoryScreen *page = f.openHistory();
        QVERIFY(pressCardButton(page->cards().value(0), QStringLiteral("Modifica")));
        auto *editor = qobject_cast<QuoteEditorScreen *>(f.navigator->top());
        QVERIFY(editor);
        QVERIFY(editor->quote().has_value());
        QCOMPARE(editor->quote()->id, QStringLiteral("q1"));

        // Changed meanwhile (as the editor's save does): shown once the editor has gone.
        Quote changed = f.stored("q1");
        changed.total = 55;
        f.database.helper().updateQuoteRow(changed.toMap());
        // Writing the row directly leaves the card at 40. The new total of 55 appears only after
        // the editor is popped and the page reloads.
        QCOMPARE(page->cards().value(0)->totalText(), QStringLiteral("€ 40.00"));
        f.navigator->pop();
        QCOMPARE(f.navigator->top(), page);
        QCOMPARE(page->cards().size(), 1);
        QCOMPARE(page->cards().value(0)->totalText(), QStringLiteral("€ 55.00"));
    }

    void editorClosedAfterTheCardWasReplacedReloadsNothing()
    {
        HistoryFixture f;
        f.store(HistoryFixture::quote("q1", 40));
        VehicleHistoryScreen *page = f.openHistory();
        // A QPointer is kept because rebuilding the list may delete the card; if so, it reads as
        // null instead of dangling.
        QPointer<QuoteCard> card = page->cards().value(0);
        QVERIFY(pressCardButton(card, QStringLiteral("Modifica")));
        QVERIFY(qobject_cast<QuoteEditorScreen *>(f.navigator->top()));

        // The editor's save reloads the vehicle's documents itself: the list is rebuilt and the card that opened
        // the editor is no longer shown.
        Quote changed = f.stored("q1");
        changed.total = 55;
        f.database.helper().updateQuoteRow(changed.toMap());
        // Reloading v1's documents rebuilds the cards, so the card that opened the editor is
        // replaced and no longer shown.
        holder<AppDataState>()->loadVehicleQuotes(QStringLiteral("v1"));
        QVERIFY(page->cards().value(0) != card);
        QVERIFY(!stillShown(card));

        QSignalSpy changes(holder<AppDataState>(), &AppDataState::changed);
        f.navigator->pop();
        // Popping the editor must not start another load. The spy on the holder's changed signal
        // stays at zero, and the card already shows 55 from the earlier reload.
        QCOMPARE(changes.count(), 0);
        QCOMPARE(page->cards().value(0)->totalText(), QStringLiteral("€ 55.00"));
    }

    // A read that fails is logged and the history page stays where it was, without a message bar.
    void failedReadsAreLoggedAndThePageStays_data()
    {
        // Each row names the step at which a table is renamed, and the text the log must then
        // contain. The table goes before the page opens, after it opens but before the preview, or
        // while the editor is open so that the reload on pop fails.
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("logged");
        const QString quotes = QStringLiteral("Errore nel caricamento dei preventivi del veicolo: ");
        QTest::newRow("first load") << "open"
                                    << "quotes" << quotes;
        QTest::newRow("lines of the preview") << "preview"
                                              << "quote_items"
                                              << "Errore nella lettura delle righe del documento: ";
        QTest::newRow("reload after the editor") << "editor"
                                                 << "quotes" << quotes;
    }
    void failedReadsAreLoggedAndThePageStays()
    {
        QFETCH(QString, step);
        QFETCH(QString, table);
        QFETCH(QString, logged);
        HistoryFixture f;
        f.store(HistoryFixture::quote("q1", 40));
        f.storeLine("q1", "l1", "Cambio olio", 40);
        // Renames the row's table to moved_away, so the next read of it fails; the lambda captures
        // by reference and reads the row's table name each time it runs.
        const auto moveTable
            = [&] { f.database.db().execute(QStringLiteral("ALTER TABLE %1 RENAME TO moved_away").arg(table)); };
        // The capture starts before any step so that every logged failure is caught.
        DebugLogCapture log;
        // For "open", the quotes table is gone before the first load, so the page opens with no
        // cards.
        if (step == QLatin1String("open"))
            moveTable();
        VehicleHistoryScreen *page = f.openHistory();
        if (step == QLatin1String("preview")) {
            moveTable();
            QVERIFY(pressCardButton(page->cards().value(0), QStringLiteral("Anteprima PDF")));
        } else if (step == QLatin1String("editor")) {
            QVERIFY(pressCardButton(page->cards().value(0), QStringLiteral("Modifica")));
            QVERIFY(qobject_cast<QuoteEditorScreen *>(f.navigator->top()));
            moveTable();
            f.navigator->pop();
        }
        // A failed load of the documents leaves the holder's list empty; a failed read of lines changes nothing.
        QCOMPARE(page->isShowingEmptyView(), step != QLatin1String("preview"));
        QVERIFY(log.text().contains(logged));
        // In every row the page stays on top of the navigator and no message bar appears.
        QCOMPARE(f.navigator->top(), page);
        QVERIFY(f.currentBar().isEmpty());
    }
};

// Expands to a main that creates the Qt application object and runs every test slot of
// TestVehicleHistory.
QTEST_MAIN(TestVehicleHistory)
#include "tst_vehicle_history.moc"
