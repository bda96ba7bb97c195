#include "shown_data_views.h"
#include "test_support.h"

#include <QWidget>
#include <QtTest>

// A screen that holds ShownDataViews: while it is hidden a change of a quote leaves its list stale, showing
// it loads the list, and while it is on screen the change reloads the list at once.
class TestShownDataViews : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initTestEnvironment(); }

    void screenLoadsItsStaleListWhenShown()
    {
        TestDatabase t;
        DatabaseHelper &h = t.helper();
        h.insertClientRow(Client {"c1", "Rossi Mario", "1", {}, {}, {}}.toMap());
        h.insertVehicleRow(Vehicle {"v1", "c1", "AB123CD", "Fiat", "Panda", "2015", {}}.toMap());
        const Quote open {"q1", "v1", "2025-03-01T09:00:00.000", "Accettato", 100.0, {}, 0.0, false, {}, {}, {}};
        h.insertQuoteRow(open.toMap());
        AppDataState state;
        state.reloadCompletedJobs();

        QWidget screen;
        auto *views = new ShownDataViews(&screen, DataView::CompletedJobs, &state);
        state.markQuoteDelivered(open, QStringLiteral("Contanti"), 100.0);
        QVERIFY(state.staleViews().testFlag(DataView::CompletedJobs));
        QVERIFY(state.completedJobs().rows.isEmpty());

        screen.show();
        QVERIFY(!state.staleViews().testFlag(DataView::CompletedJobs));
        QCOMPARE(state.completedJobs().rows.size(), 1);
        QCOMPARE(state.totalCollected(), 100.0);

        // On screen: a payment reloads the list at once.
        Quote delivered = Quote::fromMap(h.queryQuotesOfVehicle("v1").first());
        state.applyQuotePayment(delivered, QStringLiteral("Contanti"), -40.0);
        QVERIFY(!state.staleViews().testFlag(DataView::CompletedJobs));
        QCOMPARE(state.totalCollected(), 60.0);

        // Hidden again (a page pushed over it), then gone: nothing is counted as shown any more.
        screen.hide();
        QCOMPARE(state.shownViews(), DataViews());
        screen.show();
        QCOMPARE(state.shownViews(), DataViews(DataView::CompletedJobs));
        delete views;
        QCOMPARE(state.shownViews(), DataViews());
    }
};

QTEST_MAIN(TestShownDataViews)
#include "tst_shown_data_views.moc"
