/*
 * Tests the completed-jobs list with the clock fixed to 15 June 2025 unless a test sets its own.
 * Each scenario builds a ShopWindow, stores delivered invoices with storeJob and deliveredJob,
 * opens CompletedJobsScreen with openPage and checks the cards, the totals header, the method
 * chips and the period chip against the filter kept in the AppDataState holder. Data-driven slots
 * check periodLabel, figureText and JobRows::isPaidInFull directly, and paidInFull also checks a
 * card's icon and colours for each row. The clock source is cleared after each test so one test's
 * time does not reach the next.
 */
#include "app_button.h"
#include "app_colors.h"
#include "clock.h"
#include "completed_job_card.h"
#include "completed_jobs_period_dialog.h"
#include "completed_jobs_screen.h"
#include "completed_jobs_totals_header.h"
#include "job_list_view.h"
#include "job_lists_fixture.h"
#include "job_rows.h"
#include "list_screen_controllers.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>

namespace {

// June 2025 unless a test says otherwise.
QDateTime june2025()
{
    return QDateTime(QDate(2025, 6, 15), QTime(10, 0));
}

QStringList titles(CompletedJobsScreen *screen)
{
    QStringList texts;
    // Cards come in screen order and each title reads "plate - client", for example "AB123CD -
    // Mario Rossi".
    for (CompletedJobCard *card : screen->cards())
        texts << card->titleText();
    return texts;
}

// Opens the period dialog, picks the year and month entries with those texts and applies them.
void choosePeriod(ShopWindow &w, CompletedJobsScreen *screen, const QString &year, const QString &month)
{
    QTest::mouseClick(screen->periodChip(), Qt::LeftButton);
    // The click on the chip is what opens the dialog; openDialog returns the open period dialog or
    // null.
    auto *dialog = w.openDialog<CompletedJobsPeriodDialog>();
    // QVERIFY returns only from this helper, so on failure the calling test goes on; QTest still
    // records the failure.
    QVERIFY(dialog);
    // findText returns -1 for a missing text, and index -1 leaves the box with no current entry.
    dialog->yearBox()->setCurrentIndex(dialog->yearBox()->findText(year));
    dialog->monthBox()->setCurrentIndex(dialog->monthBox()->findText(month));
    QTest::mouseClick(dialog->applyButton(), Qt::LeftButton);
    // After "Applica" the dialog must be closed.
    QVERIFY(!w.openDialog<CompletedJobsPeriodDialog>());
}

} // namespace

class TestCompletedJobs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initTestEnvironment(); }
    // Each test starts at 15 June 2025; a test that needs another date sets its own source after
    // this.
    void init() { Clock::setSource(june2025); }
    void cleanup() { Clock::setSource({}); }

    void opensOnTheCurrentMonthKeepingTheMethodAndClearingTheSearch()
    {
        ShopWindow w;
        const Vehicle rossi = w.addVehicle(w.addClient("Mario Rossi"), "AB123CD");
        const Vehicle bianchi = w.addVehicle(w.addClient("Anna Bianchi"), "ZZ999ZZ");
        storeJob(w, rossi, deliveredJob("2025-06-02T10:00:00.000", 100, 100));
        storeJob(w, bianchi, deliveredJob("2025-06-03T10:00:00.000", 200, 150));
        storeJob(w, bianchi, deliveredJob("2025-06-04T10:00:00.000", 80, 80, QStringLiteral("Elettronico")));
        storeJob(w, bianchi, deliveredJob("2025-05-30T10:00:00.000", 999, 999));
        // A previous visit left the cash filter, a year ago's period and a search for Rossi in the holder.
        CompletedJobsFilter previous;
        previous.paymentMethod = QStringLiteral("Contanti");
        previous.year = 2024;
        previous.search = QStringLiteral("rossi");
        // The stale filter is put in the holder before the screen opens, so the screen must deal
        // with it on its first load.
        w.data()->setCompletedJobsFilter(previous);

        // Expected: the search is cleared, the period resets to the current month and the cash
        // method is kept. The May job falls outside June and the June 4 job is "Elettronico", so
        // two cards remain, the newest delivery first. Billed 100 + 200 = 300, collected 100 + 150
        // = 250, outstanding 50.
        auto *screen = openPage(w, new CompletedJobsScreen);
        QCOMPARE(screen->title(), QStringLiteral("Lavori Completati"));
        QCOMPARE(w.data()->completedJobs().search, QString());
        QCOMPARE(screen->searchField()->text(), QString());
        QCOMPARE(screen->searchField()->hint(), QStringLiteral("Cerca Targa o Cliente..."));
        QCOMPARE(screen->periodChip()->text(), QStringLiteral("Giu 2025"));
        QVERIFY(screen->methodChip("Contanti")->isChecked());
        QVERIFY(!screen->methodChip("Tutti i Metodi")->isChecked());
        QCOMPARE(titles(screen), (QStringList {"ZZ999ZZ - Anna Bianchi", "AB123CD - Mario Rossi"}));
        QCOMPARE(screen->totalsHeader()->billedText(), QStringLiteral("€300.00"));
        QCOMPARE(screen->totalsHeader()->collectedText(), QStringLiteral("€250.00"));
        QCOMPARE(screen->totalsHeader()->outstandingText(), QStringLiteral("€50.00"));
    }

    void methodChips()
    {
        ShopWindow w;
        const Vehicle car = w.addVehicle(w.addClient("Mario Rossi"), "AB123CD");
        // Four jobs with methods Contanti, Elettronico, none and Carta: billed 10 + 20 + 40 + 80 =
        // 150.
        storeJob(w, car, deliveredJob("2025-06-01T10:00:00.000", 10, 10, QStringLiteral("Contanti")));
        storeJob(w, car, deliveredJob("2025-06-02T10:00:00.000", 20, 20, QStringLiteral("Elettronico")));
        storeJob(w, car, deliveredJob("2025-06-03T10:00:00.000", 40, 0, std::nullopt));
        storeJob(w, car, deliveredJob("2025-06-04T10:00:00.000", 80, 80, QStringLiteral("Carta")));
        auto *screen = openPage(w, new CompletedJobsScreen);
        QVERIFY(screen->methodChip("Tutti i Metodi")->isChecked());
        QCOMPARE(screen->cards().size(), 4);
        QCOMPARE(screen->totalsHeader()->billedText(), QStringLiteral("€150.00"));
        // Newest delivery first puts the June 4 job at index 0 and the June 3 job without a method
        // at index 1.
        const CompletedJobCard *noMethod = screen->cards().at(1);
        QCOMPARE(noMethod->methodText(), QStringLiteral("N/D"));
        QCOMPARE(noMethod->methodIconName(), QStringLiteral("credit_card"));

        QTest::mouseClick(screen->methodChip("Elettronico"), Qt::LeftButton);
        QCOMPARE(w.data()->completedPaymentMethod(), std::optional<QString>("Elettronico"));
        QVERIFY(screen->methodChip("Elettronico")->isChecked());
        QVERIFY(!screen->methodChip("Tutti i Metodi")->isChecked());
        QCOMPARE(screen->cards().size(), 1);
        QCOMPARE(screen->cards().first()->collectedText(), QStringLiteral("Incassato: €20.00 / €20.00"));
        QCOMPARE(screen->totalsHeader()->billedText(), QStringLiteral("€20.00"));

        QTest::mouseClick(screen->methodChip("Contanti"), Qt::LeftButton);
        QCOMPARE(screen->cards().size(), 1);
        QCOMPARE(screen->cards().first()->methodText(), QStringLiteral("Contanti"));
        QCOMPARE(screen->cards().first()->methodIconName(), QStringLiteral("payments"));
        QCOMPARE(screen->totalsHeader()->collectedText(), QStringLiteral("€10.00"));

        // The selected chip again: no reload, and it stays selected.
        int reloads = 0;
        // Connected only now, so only changes caused by the repeated click on the chip already
        // selected are counted.
        connect(w.data(), &AppDataState::changed, this, [&] { ++reloads; });
        QTest::mouseClick(screen->methodChip("Contanti"), Qt::LeftButton);
        QCOMPARE(reloads, 0);
        QVERIFY(screen->methodChip("Contanti")->isChecked());

        QTest::mouseClick(screen->methodChip("Tutti i Metodi"), Qt::LeftButton);
        // "Tutti i Metodi" clears the stored method instead of storing its label.
        QCOMPARE(w.data()->completedPaymentMethod(), std::nullopt);
        QCOMPARE(screen->cards().size(), 4);
    }

    void periodLabel_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("label");
        // A month without a year is treated as no period at all, and a month with a year uses a
        // three-letter Italian abbreviation.
        QTest::newRow("no year") << 0 << 0 << "Tutto il periodo";
        QTest::newRow("a month without a year") << 0 << 3 << "Tutto il periodo";
        QTest::newRow("a year") << 2025 << 0 << "Anno 2025";
        QTest::newRow("March") << 2025 << 3 << "Mar 2025";
        QTest::newRow("May") << 2024 << 5 << "Mag 2024";
        QTest::newRow("December") << 2019 << 12 << "Dic 2019";
    }
    void periodLabel()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        // In the data rows 0 stands for "not set" and is passed as nullopt.
        QTEST(CompletedJobsScreen::periodLabel(
                  year ? std::optional<int>(year) : std::nullopt, month ? std::optional<int>(month) : std::nullopt),
            "label");
    }

    void periodDialogOffersTenYearsAndTheMonths()
    {
        ShopWindow w;
        auto *screen = openPage(w, new CompletedJobsScreen);
        screen->openPeriodDialog();
        auto *dialog = w.openDialog<CompletedJobsPeriodDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), QStringLiteral("Filtra per Periodo"));
        QStringList years;
        for (int i = 0; i < dialog->yearBox()->count(); ++i)
            years << dialog->yearBox()->itemText(i);
        // Ten years, newest first, starting from the clock's year 2025; the current year and month
        // are preselected.
        QCOMPARE(years, (QStringList {"2025", "2024", "2023", "2022", "2021", "2020", "2019", "2018", "2017", "2016"}));
        QCOMPARE(dialog->yearBox()->currentText(), QStringLiteral("2025"));
        QStringList months;
        for (int i = 0; i < dialog->monthBox()->count(); ++i)
            months << dialog->monthBox()->itemText(i);
        QCOMPARE(months,
            (QStringList {"Tutti i mesi", "GENNAIO", "FEBBRAIO", "MARZO", "APRILE", "MAGGIO", "GIUGNO", "LUGLIO",
                "AGOSTO", "SETTEMBRE", "OTTOBRE", "NOVEMBRE", "DICEMBRE"}));
        QCOMPARE(dialog->monthBox()->currentText(), QStringLiteral("GIUGNO"));
        QCOMPARE(dialog->applyButton()->label(), QStringLiteral("Applica"));

        // Closed without "Applica": nothing changes.
        dialog->monthBox()->setCurrentIndex(0);
        // Closed without "Applica", so the holder keeps month 6 and the chip keeps its text
        // despite the changed month box.
        dialog->reject();
        QCOMPARE(w.data()->completedMonth(), std::optional<int>(6));
        QCOMPARE(screen->periodChip()->text(), QStringLiteral("Giu 2025"));
    }

    void deliveryMonthCountsNotTheQuoteMonth()
    {
        // Set after init, so it replaces the June 2025 source for this test only.
        Clock::setSource([] { return QDateTime(QDate(2026, 1, 20), QTime(9, 0)); });
        ShopWindow w;
        const Vehicle car = w.addVehicle(w.addClient("Mario Rossi"), "AB123CD");
        // Quoted on 20 December 2025 and delivered on 5 January 2026: the job must list under
        // January 2026 and the whole of 2026, and not under December or the whole of 2025.
        Job job = deliveredJob("2026-01-05T16:00:00.000", 300, 300);
        job.date = QStringLiteral("2025-12-20T09:00:00.000");
        storeJob(w, car, job);
        auto *screen = openPage(w, new CompletedJobsScreen);
        QCOMPARE(screen->periodChip()->text(), QStringLiteral("Gen 2026"));
        QCOMPARE(screen->cards().size(), 1);
        QCOMPARE(screen->cards().first()->dateText(), QStringLiteral("Consegnata il: 05/01/2026"));

        choosePeriod(w, screen, "2025", "DICEMBRE");
        QCOMPARE(screen->periodChip()->text(), QStringLiteral("Dic 2025"));
        QVERIFY(screen->cards().isEmpty());
        QCOMPARE(screen->listView()->emptyText(), QStringLiteral("Nessun incasso o lavoro in questo periodo."));
        QCOMPARE(screen->totalsHeader()->billedText(), QStringLiteral("€0.00"));

        choosePeriod(w, screen, "2025", "Tutti i mesi");
        QCOMPARE(screen->periodChip()->text(), QStringLiteral("Anno 2025"));
        QVERIFY(screen->cards().isEmpty());
        choosePeriod(w, screen, "2026", "Tutti i mesi");
        QCOMPARE(screen->periodChip()->text(), QStringLiteral("Anno 2026"));
        QCOMPARE(screen->cards().size(), 1);
    }

    void outstandingIsNegativeWhenMoreWasCollected()
    {
        ShopWindow w;
        const Vehicle car = w.addVehicle(w.addClient("Mario Rossi"), "AB123CD");
        // Delivered with VAT: 100 billed without VAT, 122 collected.
        storeJob(w, car, deliveredJob("2025-06-02T10:00:00.000", 100, 122));
        auto *screen = openPage(w, new CompletedJobsScreen);
        QCOMPARE(screen->totalsHeader()->billedText(), QStringLiteral("€100.00"));
        QCOMPARE(screen->totalsHeader()->collectedText(), QStringLiteral("€122.00"));
        QCOMPARE(screen->totalsHeader()->outstandingText(), QStringLiteral("€-22.00"));
        // Found by the object name "Da Saldare"; its accessible name carries the same figure as
        // the text.
        const QWidget *outstanding = screen->totalsHeader()->findChild<QWidget *>("Da Saldare");
        QVERIFY(outstanding);
        QCOMPARE(outstanding->accessibleName(), QStringLiteral("Da Saldare: €-22.00"));
        QVERIFY(screen->cards().first()->isPaidInFull());
    }

    void figureText_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("positive") << 1234.5 << "€1234.50";
        QTest::newRow("negative") << -22.0 << "€-22.00";
        // The row name says the difference lands a crumb below zero; it must still print as
        // "€0.00" rather than a negative zero.
        QTest::newRow("a crumb below zero") << 100.04 - (50.0 + 50.04) << "€0.00";
        QTest::newRow("half a cent below zero") << -0.005 << "€-0.01";
        // 1.005 is stored as a double slightly below 1.005, yet the expected text rounds it up to
        // "€1.01"; -0.005 rounds the other way to "€-0.01".
        QTest::newRow("half a cent") << 1.005 << "€1.01";
    }
    void figureText()
    {
        QFETCH(double, amount);
        QTEST(CompletedJobsTotalsHeader::figureText(amount), "text");
    }

    void headerAndCardAgreeToTheCent()
    {
        ShopWindow w;
        const Vehicle car = w.addVehicle(w.addClient("Mario Rossi"), "AB123CD");
        // Header and card must round the same stored 1.005 to 1.01, and outstanding 1.005 - 1.005
        // must show "€0.00".
        storeJob(w, car, deliveredJob("2025-06-02T10:00:00.000", 1.005, 1.005));
        auto *screen = openPage(w, new CompletedJobsScreen);
        QCOMPARE(screen->totalsHeader()->billedText(), QStringLiteral("€1.01"));
        QCOMPARE(screen->totalsHeader()->collectedText(), QStringLiteral("€1.01"));
        QCOMPARE(screen->totalsHeader()->outstandingText(), QStringLiteral("€0.00"));
        QCOMPARE(screen->cards().first()->collectedText(), QStringLiteral("Incassato: €1.01 / €1.01"));
    }

    void paidInFull_data()
    {
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("paid");
        QTest::addColumn<bool>("inFull");
        QTest::newRow("exactly") << 100.0 << 100.0 << true;
        // 50.00 + 50.04 against 100.04 must count as full despite floating-point error, while a
        // 0.0005 shortfall must not.
        QTest::newRow("two payments adding up a hair short") << 100.04 << 50.00 + 50.04 << true;
        QTest::newRow("more") << 100.0 << 122.0 << true;
        QTest::newRow("half a thousandth short") << 100.0 << 99.9995 << false;
        QTest::newRow("one cent short") << 100.0 << 99.99 << false;
        QTest::newRow("nothing paid") << 100.0 << 0.0 << false;
    }
    void paidInFull()
    {
        QFETCH(double, total);
        QFETCH(double, paid);
        QFETCH(bool, inFull);
        // The rule is checked on its own first, then through a card, whose icon and colours follow
        // the same answer.
        QCOMPARE(JobRows::isPaidInFull(paid, total), inFull);
        ShopWindow w;
        const Vehicle car = w.addVehicle(w.addClient("Mario Rossi"), "AB123CD");
        storeJob(w, car, deliveredJob("2025-06-02T10:00:00.000", total, paid));
        auto *screen = openPage(w, new CompletedJobsScreen);
        const CompletedJobCard *card = screen->cards().value(0);
        QVERIFY(card);
        QCOMPARE(card->isPaidInFull(), inFull);
        QCOMPARE(card->leadingIconName(), inFull ? QStringLiteral("check_circle") : QStringLiteral("warning"));
        QCOMPARE(card->collectedColor(), QColor(inFull ? AppColors::green700 : AppColors::red));
        QCOMPARE(card->borderColor(), QColor(inFull ? AppColors::green100 : AppColors::red100));
    }

    void searchFiltersRowsAndTotalsOnce()
    {
        ShopWindow w;
        const Vehicle rossi = w.addVehicle(w.addClient("Mario Rossi"), "AB123CD");
        const Vehicle bianchi = w.addVehicle(w.addClient("Anna Bianchi"), "ZZ999ZZ");
        storeJob(w, rossi, deliveredJob("2025-06-02T10:00:00.000", 100, 60));
        storeJob(w, bianchi, deliveredJob("2025-06-03T10:00:00.000", 200, 200));
        auto *screen = openPage(w, new CompletedJobsScreen);
        QCOMPARE(screen->cards().size(), 2);

        QStringList reloads;
        connect(w.data(), &AppDataState::changed, this, [&] {
            const PagedList<ColumnMap> &list = w.data()->completedJobs();
            if (list.isLoading && list.offset == 0) // the first page of a reload on its way
                reloads << list.search;
        });
        // Typed one key at a time with spaces around the word; while the search is pending no
        // reload should start for each keystroke.
        QTest::keyClicks(screen->searchField(), " ross ");
        QVERIFY(screen->controllers()->isSearchPending());
        QTRY_VERIFY(!screen->controllers()->isSearchPending());
        // Exactly one reload is expected, carrying the trimmed text "ross".
        QCOMPARE(reloads, QStringList {"ross"});
        QCOMPARE(titles(screen), QStringList {"AB123CD - Mario Rossi"});
        // Only the Rossi job remains: billed 100, outstanding 100 - 60 = 40, and the card shows 60
        // of 100 collected.
        QCOMPARE(screen->totalsHeader()->billedText(), QStringLiteral("€100.00"));
        QCOMPARE(screen->totalsHeader()->outstandingText(), QStringLiteral("€40.00"));
        QCOMPARE(screen->cards().first()->collectedText(), QStringLiteral("Incassato: €60.00 / €100.00"));
    }
};

QTEST_MAIN(TestCompletedJobs)
#include "tst_completed_jobs.moc"
