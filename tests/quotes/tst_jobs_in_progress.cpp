/*
 * Checks JobsInProgressScreen, the list of open quotes and jobs. Each test builds a ShopWindow,
 * stores clients, vehicles and jobs through the fixture's helpers and opens the screen. It then
 * checks the cards shown with their order, badges and colours, the paging of AppDataState's
 * jobsInProgress list as the view scrolls, the delayed and trimmed search, and what a click on a
 * card opens. cleanup clears the Clock source after every test, so a fixed time from one test does
 * not carry over.
 */
#include "app_colors.h"
#include "clock.h"
#include "in_progress_quote_card.h"
#include "job_list_view.h"
#include "job_lists_fixture.h"
#include "jobs_in_progress_screen.h"
#include "list_screen_controllers.h"
#include "vehicle_history_screen.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

namespace {

// The title text of each card in the order the screen shows them.
QStringList titles(JobsInProgressScreen *screen)
{
    QStringList texts;
    for (InProgressQuoteCard *card : screen->cards())
        texts << card->titleText();
    return texts;
}

} // namespace

class TestJobsInProgress : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initTestEnvironment(); }
    void cleanup() { Clock::setSource({}); }

    void listsOpenQuotesNewestFirst()
    {
        // The clock is fixed at noon of one day, and a row whose date does not parse is shown with
        // that day, as the first card's detail line proves.
        Clock::setSource([] { return QDateTime(QDate(2025, 6, 1), QTime(12, 0)); });
        ShopWindow w;
        const Vehicle rossi = w.addVehicle(w.addClient("Mario Rossi"), "AB123CD");
        const Vehicle bianchi = w.addVehicle(w.addClient("Anna Bianchi"), "ZZ999ZZ");
        Job older;
        older.date = QStringLiteral("2025-03-05T10:00:00.000");
        older.status = QStringLiteral("In attesa");
        // 1234.5 is shown with two decimals and no thousands separator, as €1234.50.
        older.total = 1234.5;
        storeJob(w, rossi, older);
        Job newer;
        newer.date = QStringLiteral("2025-04-01T08:00:00.000");
        // A job left at its defaults shows the BOZZA badge in grey and a total of €100.00.
        storeJob(w, bianchi, newer);
        Job notADate;
        notADate.date = QStringLiteral("ieri");
        notADate.status = QStringLiteral("In lavorazione");
        storeJob(w, bianchi, notADate);
        // Not listed: delivered, "Completato" without an invoice, an invoice edited back to "Bozza".
        storeJob(w, rossi, deliveredJob("2025-03-06T10:00:00.000", 50, 50));
        Job completedQuote;
        completedQuote.status = QStringLiteral("Completato");
        storeJob(w, rossi, completedQuote);
        Job editedInvoice;
        editedInvoice.isInvoice = true;
        storeJob(w, bianchi, editedInvoice);

        auto *screen = openPage(w, new JobsInProgressScreen);
        QCOMPARE(screen->title(), QStringLiteral("Preventivi e Lavori in Corso"));
        QCOMPARE(screen->searchField()->hint(), QStringLiteral("Cerca per Targa o Cliente..."));
        // "ieri" sorts after the ISO dates, newest first.
        QCOMPARE(titles(screen),
            (QStringList {"ZZ999ZZ - Anna Bianchi", "ZZ999ZZ - Anna Bianchi", "AB123CD - Mario Rossi"}));
        const QList<InProgressQuoteCard *> cards = screen->cards();
        QCOMPARE(cards.at(0)->detailText(), QStringLiteral("Data: 01/06/2025 | Totale: €100.00")); // today
        QCOMPARE(cards.at(0)->badgeText(), QStringLiteral("IN LAVORAZIONE"));
        QCOMPARE(cards.at(1)->detailText(), QStringLiteral("Data: 01/04/2025 | Totale: €100.00"));
        QCOMPARE(cards.at(1)->badgeText(), QStringLiteral("BOZZA"));
        QCOMPARE(cards.at(1)->statusColor(), QColor(AppColors::grey));
        QCOMPARE(cards.at(2)->detailText(), QStringLiteral("Data: 05/03/2025 | Totale: €1234.50"));
        QCOMPARE(cards.at(2)->statusColor(), QColor(AppColors::orange));
        // Three rows are fewer than a full page, so no entry for more rows is shown.
        QVERIFY(!screen->listView()->isShowingMoreEntry());
    }

    void statusColour_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("in attesa") << "In attesa" << QColor(AppColors::orange);
        QTest::newRow("IN ATTESA") << "IN ATTESA" << QColor(AppColors::orange);
        QTest::newRow("in lavorazione") << "in Lavorazione" << QColor(AppColors::blue);
        QTest::newRow("IN LAVORAZIONE") << "IN LAVORAZIONE" << QColor(AppColors::blue);
        QTest::newRow("bozza") << "Bozza" << QColor(AppColors::grey);
        QTest::newRow("accettato") << "Accettato" << QColor(AppColors::grey);
        // Matching ignores case but not surrounding blanks, so " in attesa" falls back to grey
        // like any status not recognised, such as "Accettato".
        QTest::newRow("with blanks") << " in attesa" << QColor(AppColors::grey);
    }
    void statusColour()
    {
        QFETCH(QString, status);
        QFETCH(QColor, colour);
        QCOMPARE(quoteStatusColor(status), colour);
        // A card can be built from a bare row holding only status, date and total.
        InProgressQuoteCard card(ColumnMap {{"status", status}, {"date", "2025-01-01"}, {"total", 1.0}});
        QCOMPARE(card.statusColor(), colour);
        // The badge is the status upper-cased as it stands, blanks included.
        QCOMPARE(card.badgeText(), status.toUpper());
    }

    void emptyAndLoadingViews()
    {
        ShopWindow w;
        auto *screen = new JobsInProgressScreen;
        // Before the first frame the holder has loaded nothing and no page is on its way.
        QVERIFY(screen->listView()->isShowingEmptyView());
        openPage(w, screen);
        QCOMPARE(screen->listView()->emptyText(), QStringLiteral("Nessun lavoro in corso trovato."));
        QVERIFY(screen->cards().isEmpty());
    }

    // Fifty rows fill exactly one page, so the list cannot tell that nothing follows until the
    // next page comes back empty.
    void exactlyFiftyQuotesEndWithAnEmptyPage()
    {
        ShopWindow w;
        const Vehicle car = w.addVehicle(w.addClient("Mario Rossi"), "AB123CD");
        // The fifty inserts run in one transaction.
        w.db().database().transaction([&] {
            for (int i = 0; i < 50; ++i) {
                Job job;
                // Consecutive days in ISO form give each job its own date, so the order is fixed.
                job.date = QDate(2025, 1, 1).addDays(i).toString(Qt::ISODate);
                storeJob(w, car, job);
            }
        });
        auto *screen = openPage(w, new JobsInProgressScreen);
        AppDataState *data = w.data();
        // The cards come a batch per turn of the event loop.
        QTRY_COMPARE(screen->cards().size(), 50);
        QVERIFY(data->jobsInProgress().hasMore);
        QVERIFY(screen->listView()->isShowingMoreEntry());

        QScrollBar *bar = screen->listView()->scrollArea()->verticalScrollBar();
        // Waits until the fifty cards have been laid out and the scroll range is long enough to
        // scroll through.
        QTRY_VERIFY(bar->maximum() > 1000);
        // 300 pixels from the bottom is not yet near enough to request a page; 200 pixels is, so
        // the next page is fetched at once. Offset moves from 50 to 100, the page holds nothing,
        // hasMore turns false and the cards stay at 50.
        bar->setValue(bar->maximum() - 300);
        QCOMPARE(data->jobsInProgress().offset, 50); // not yet near the end
        bar->setValue(bar->maximum() - 200);
        QCOMPARE(data->jobsInProgress().offset, 100);
        QVERIFY(!data->jobsInProgress().hasMore);
        QCOMPARE(screen->cards().size(), 50);
        QVERIFY(!screen->listView()->isShowingMoreEntry());
    }

    void searchRunsOnceAfterTypingWithTheTextTrimmed_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("customer") << "bian"
                                  << "bian" << QStringList {"ZZ999ZZ - Anna Bianchi"};
        // The typed text is trimmed before searching, and text of blanks only searches with an
        // empty string, which lists every row.
        QTest::newRow("plate with blanks") << "  ab12 "
                                           << "ab12" << QStringList {"AB123CD - Mario Rossi"};
        QTest::newRow("blanks only") << "   " << QString()
                                     << QStringList {"ZZ999ZZ - Anna Bianchi", "AB123CD - Mario Rossi"};
    }
    void searchRunsOnceAfterTypingWithTheTextTrimmed()
    {
        QFETCH(QString, typed);
        QFETCH(QString, search);
        ShopWindow w;
        Job older;
        older.date = QStringLiteral("2025-01-01T10:00:00.000");
        storeJob(w, w.addVehicle(w.addClient("Mario Rossi"), "AB123CD"), older);
        storeJob(w, w.addVehicle(w.addClient("Anna Bianchi"), "ZZ999ZZ"), Job {});
        auto *screen = openPage(w, new JobsInProgressScreen);
        QCOMPARE(screen->cards().size(), 2);

        // Every reload of the list, with the search it was made for: its first page on its way.
        AppDataState *data = w.data();
        QStringList reloads;
        // Records the search of each reload as it starts, seen as a change where the list is
        // loading from offset 0.
        connect(data, &AppDataState::changed, this, [&] {
            const PagedList<ColumnMap> &list = data->jobsInProgress();
            if (list.isLoading && list.offset == 0)
                reloads << list.search;
        });
        QTest::keyClicks(screen->searchField(), typed);
        // Right after typing, the search is only pending and no reload has started, so keystrokes
        // do not each reload the list.
        QVERIFY(screen->controllers()->isSearchPending());
        QVERIFY(reloads.isEmpty());
        QTRY_VERIFY(!screen->controllers()->isSearchPending());
        // Once the delay has passed, exactly one reload runs, with the trimmed text.
        QCOMPARE(reloads, QStringList {search});
        QTEST(titles(screen), "shown");
    }

    void deliveredQuoteLeavesTheList()
    {
        ShopWindow w;
        const Vehicle car = w.addVehicle(w.addClient("Mario Rossi"), "AB123CD");
        const Quote open = storeJob(w, car, Job {});
        auto *screen = openPage(w, new JobsInProgressScreen);
        QCOMPARE(screen->cards().size(), 1);
        // Delivering the quote removes its card at once, without waiting for a reload.
        w.data()->markQuoteDelivered(open, QStringLiteral("Contanti"), 100);
        QVERIFY(screen->cards().isEmpty());
        QCOMPARE(screen->listView()->emptyText(), QStringLiteral("Nessun lavoro in corso trovato."));
    }

    void rowOpensItsOwnVehicleWhenPlatesAreShared()
    {
        ShopWindow w;
        const Client rossi = w.addClient("Mario Rossi");
        const Client bianchi = w.addClient("Anna Bianchi");
        // The car was sold: the same plate is registered first for Rossi, then for Bianchi.
        const Vehicle sold = w.addVehicle(rossi, "AB123CD", "Fiat", "Punto");
        const Vehicle bought = w.addVehicle(bianchi, "AB123CD", "Fiat", "Punto");
        // And a plate that contains it.
        w.addVehicle(rossi, "XAB123CDX");
        storeJob(w, bought, Job {});
        auto *screen = openPage(w, new JobsInProgressScreen);
        QCOMPARE(screen->cards().size(), 1);
        // A lookup by plate finds the sold car first, so opening the bought car and its new owner
        // shows the card follows the job's own vehicle rather than its plate.
        QVERIFY(w.db().queryVehiclesByPlate("AB123CD").first().value("id") == sold.id);

        QTest::mouseClick(screen->cards().first(), Qt::LeftButton);
        auto *history = qobject_cast<VehicleHistoryScreen *>(w.navigator->top());
        QVERIFY(history);
        QCOMPARE(history->vehicle(), bought);
        QCOMPARE(history->client(), bianchi);
    }

    void rowWhoseVehicleIsGoneOpensNothing()
    {
        ShopWindow w;
        const Vehicle car = w.addVehicle(w.addClient("Mario Rossi"), "AB123CD");
        storeJob(w, car, Job {});
        auto *screen = openPage(w, new JobsInProgressScreen);
        QCOMPARE(screen->cards().size(), 1);
        // Removed behind the list's back (its quotes go by the cascade); the row is still shown.
        w.db().database().execute("DELETE FROM vehicles WHERE id = ?", {car.id});
        QCOMPARE(screen->cards().size(), 1);
        QTest::mouseClick(screen->cards().first(), Qt::LeftButton);
        // Clicking the row whose vehicle is gone leaves the screen on top and pushes nothing.
        QCOMPARE(w.navigator->top(), screen);
        QCOMPARE(w.navigator->depth(), 1);
    }
};

QTEST_MAIN(TestJobsInProgress)
#include "tst_jobs_in_progress.moc"
