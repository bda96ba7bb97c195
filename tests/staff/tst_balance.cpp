/*
 * Tests the balance report page: its seven figures for a month or a whole year, the colour of the
 * net profit, the period dialog, recording an "other expense", and reloads after failures or
 * payments. BalanceWindow extends StaffWindow, whose constructor fixes the clock at 15 March 2025
 * 10:00. That is why the page opens on March 2025 and new expenses carry that date. Each test
 * writes jobs, purchases, salaries and expenses straight into the database. It then calls
 * showBalance, which pushes the page and waits for its first load, and drives the dialogs by
 * clicks through choosePeriod and openExpense. shownFigures reads the figures in a fixed order so
 * that a whole row of expected strings can be compared at once.
 */
#include "app_button.h"
#include "app_text.h"
#include "app_text_field.h"
#include "balance_period_dialog.h"
#include "balance_report_screen.h"
#include "balance_totals_header.h"
#include "choice_box.h"
#include "dialog_backdrop.h"
#include "expense_stat_tile.h"
#include "other_expense_dialog.h"
#include "period_chip.h"
#include "staff_window.h"
#include "stat_cell.h"

#include "accessibility_check.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// The staff window (held at 15 March 2025) with the four sources of the figures written straight into the database.
struct BalanceWindow : StaffWindow
{
    // The one supplier every addPurchase row refers to. It is inserted in the constructor, before
    // any purchase names its id.
    Supplier supplier {newUuid(), QStringLiteral("Ricambi Sud"), QString(), QString(), QString()};
    // Assigned in the constructor. Every job written by addJob belongs to it, and the payment test
    // finds its quote through this id.
    Vehicle vehicle;

    BalanceWindow()
    {
        db().insertSupplierRow(supplier.toMap());
        // The client is created first because addVehicle takes the client returned by addClient.
        vehicle = addVehicle(addClient(QStringLiteral("Mario Rossi")), QStringLiteral("AB123CD"));
    }

    // A delivered invoice: created on `date`, delivered on `deliveryDate` (none: not delivered yet).
    void addJob(const QString &date, const std::optional<QString> &deliveryDate, double total, double paid,
        const QString &status = QStringLiteral("Completato"), bool isInvoice = true)
    {
        // The period tests treat a job with status "Bozza" and isInvoice false as a draft that
        // must not count, and one with isInvoice true as an invoice that counts.
        Quote q;
        q.id = newUuid();
        q.vehicleId = vehicle.id;
        q.date = date;
        q.status = status;
        q.total = total;
        q.paidAmount = paid;
        q.isInvoice = isInvoice;
        // std::nullopt leaves the job undelivered. The figure tests place jobs in a period by this
        // date, not by `date`.
        q.deliveryDate = deliveryDate;
        db().insertQuoteRow(q.toMap());
    }
    void addPurchase(const QString &date, double total, double paid)
    {
        // The invoice number is "F-" plus the date, e.g. "F-15/03/2025". Purchase dates are
        // written as dd/MM/yyyy, unlike the ISO strings of jobs and expenses.
        PurchaseInvoice p {newUuid(), supplier.id, QStringLiteral("F-") + date, date, date, total, paid, QString()};
        db().insertPurchaseInvoiceRow(p.toMap());
    }
    void addExpense(const QString &isoDate, double amount, const QString &description = QStringLiteral("Affitto"))
    {
        // The expense goes in as a plain column map with a fresh id.
        db().insertOtherExpenseRow(
            {{"id", newUuid()}, {"date", isoDate}, {"description", description}, {"amount", amount}});
    }
    // Ordered by rowid, so the first row is the earliest inserted.
    Rows expenses() { return db().database().rawQuery("SELECT * FROM other_expenses ORDER BY rowid"); }

    // Pushes the balance page and waits for the load that follows its first frame.
    BalanceReportScreen *showBalance()
    {
        // The spy is attached before the push so that a first frame drawn during push is not
        // missed.
        auto *screen = new BalanceReportScreen;
        QSignalSpy firstFrame(screen, &Scaffold::firstFrameDrawn);
        navigator->push(screen);
        // QVERIFY returns from the function it sits in, which must return void. The lambda keeps
        // that rule here, and a timeout ends only the lambda while the screen is still returned.
        [&] { QVERIFY(firstFrame.wait()); }();
        return screen;
    }
    // Chooses the period in the dialog of the page's chip (month 0: the whole year) and applies it.
    void choosePeriod(BalanceReportScreen *screen, int year, int month)
    {
        QTest::mouseClick(screen->periodChip(), Qt::LeftButton);
        auto *dialog = openDialog<BalancePeriodDialog>();
        QVERIFY(dialog);
        // findData matches the year number stored with each entry. The month entry with data 0
        // stands for the whole year.
        dialog->yearChoice()->setCurrentIndex(dialog->yearChoice()->findData(year));
        dialog->monthChoice()->setCurrentIndex(dialog->monthChoice()->findData(month));
        QTest::mouseClick(dialog->applyButton(), Qt::LeftButton);
        // The dialog hides only once the choice is applied, so this checks that Apply was
        // accepted.
        QVERIFY(!dialog->isVisible());
    }
    OtherExpenseDialog *openExpense(BalanceReportScreen *screen)
    {
        QTest::mouseClick(screen->otherExpenseButton(), Qt::LeftButton);
        // openDialog gives null when no dialog of that type is open, as the later checks with
        // QVERIFY(!openDialog) rely on.
        return openDialog<OtherExpenseDialog>();
    }
};

// The seven figures as shown: Fatturato, Incassato, Utile Netto, Ricambi Pagati, Stipendi, Debiti Fornitori, Altre
// Spese.
QStringList shownFigures(BalanceReportScreen *screen)
{
    const BalanceTotalsHeader *h = screen->totalsHeader();
    // The order follows the data rows of figuresOfAMonthAndOfAYear: the three header cells first,
    // then the four tiles.
    return {h->billedCell()->value(), h->collectedCell()->value(), h->netProfitCell()->value(),
        screen->paidPartsTile()->valueText(), screen->salariesTile()->valueText(),
        screen->supplierDebtsTile()->valueText(), screen->otherExpensesTile()->valueText()};
}

} // namespace

// Each test builds its own BalanceWindow, so no rows or chosen period carry over between tests.
class TestBalance : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initTestEnvironment(); }

    void pageAsItOpens()
    {
        BalanceWindow w;
        BalanceReportScreen *screen = w.showBalance();
        QCOMPARE(screen->title(), QStringLiteral("Resoconto Bilancio Officina"));
        QCOMPARE(screen->periodChip()->label(), QStringLiteral("MARZO 2025"));
        // An empty database gives the same "€0.00" for all seven figures.
        QCOMPARE(shownFigures(screen), QStringList(7, QStringLiteral("€0.00")));
        QCOMPARE(screen->detailHeading()->text(), QStringLiteral("DETTAGLIO USCITE E DEBITI"));
        QCOMPARE(screen->noteText()->text(), QStringLiteral("L'utile è calcolato su: Incassato Reale - Uscite Pagate"));
        QCOMPARE(screen->otherExpenseButton()->label(), QStringLiteral("Altra Spesa"));
        const QList<ExpenseStatTile *> tiles = {
            screen->paidPartsTile(), screen->salariesTile(), screen->supplierDebtsTile(), screen->otherExpensesTile()};
        QStringList labels;
        for (ExpenseStatTile *tile : tiles)
            labels << tile->label() + QLatin1Char('/') + tile->iconName();
        QCOMPARE(labels,
            (QStringList {
                "Ricambi Pagati/shopping_cart", "Stipendi/people", "Debiti Fornitori/warning", "Altre Spese/receipt"}));
        QCOMPARE(screen->totalsHeader()->netProfitCell()->accessibleName(), QStringLiteral("Utile Netto: €0.00"));
        QCOMPARE(screen->salariesTile()->accessibleName(), QStringLiteral("Stipendi: €0.00"));
        // An empty list means every control on the page has an accessible name.
        QCOMPARE(unnamedControls(screen), QStringList());
        QCOMPARE(w.data()->selectedYear(), 2025);
        // The month is optional. 3 comes from the fixed clock, and the whole year is chosen with
        // month 0 in the dialog.
        QCOMPARE(w.data()->selectedMonth(), std::optional<int>(3));
    }

    void figuresOfAMonthAndOfAYear_data()
    {
        QTest::addColumn<int>("month"); // 0: the whole year
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("figures");
        // March: the job delivered in March (made in February), the salary of March, the expense and the invoice of
        // March. The year adds February's and the job made in 2024 but delivered in January 2025.
        QTest::newRow("March") << 3 << "MARZO 2025"
                               << QStringList {
                                      "€500.00", "€300.00", "€-75.50", "€200.00", "€150.00", "€-50.00", "€25.50"};
        // Year figures: billed 500+400+300 = 1200, collected 300+400+300 = 1000, parts paid
        // 200+400 = 600, salaries 150+250 = 400, supplier debts (150−200)+(800−400) = 350, other
        // 25.5+25 = 50.5. Net is 1000 − (600+400+50.5) = −50.5. March alone gives 300 −
        // (200+150+25.5) = −75.5. Debts are not subtracted from the net.
        QTest::newRow("year") << 0 << "Anno 2025"
                              << QStringList {
                                     "€1200.00", "€1000.00", "€-50.50", "€600.00", "€400.00", "€350.00", "€50.50"};
    }
    void figuresOfAMonthAndOfAYear()
    {
        QFETCH(int, month);
        QFETCH(QString, label);
        QFETCH(QStringList, figures);
        BalanceWindow w;
        w.addJob("2025-02-20T10:00:00.000", QStringLiteral("2025-03-02T10:00:00.000"), 500, 300);
        w.addJob("2025-02-01T10:00:00.000", QStringLiteral("2025-02-03T10:00:00.000"), 400, 400);
        w.addJob("2024-12-20T10:00:00.000", QStringLiteral("2025-01-02T10:00:00.000"), 300, 300);
        // An edited invoice counts; a draft that is no invoice does not; nor does another year.
        w.addJob("2025-03-05T10:00:00.000", std::nullopt, 0, 0, QStringLiteral("Bozza"), true);
        w.addJob("2025-03-05T10:00:00.000", std::nullopt, 999, 999, QStringLiteral("Bozza"), false);
        // Created and delivered in March 2024, so neither the March 2025 nor the 2025 figures
        // include it.
        w.addJob("2024-03-05T10:00:00.000", QStringLiteral("2024-03-06T10:00:00.000"), 999, 999);
        const Employee mario = w.addEmployee("Mario Verdi");
        w.addSalary(mario, "marzo 2025", 150);
        w.addSalary(mario, "febbraio 2025", 250);
        w.addSalary(mario, "marzo 2024", 999);
        w.addExpense("2025-03-10T09:00:00.000", 25.5);
        w.addExpense("2025-02-10T09:00:00.000", 25);
        w.addExpense("2024-03-10T09:00:00.000", 999);
        // Over-paid in March: "Debiti Fornitori" goes below 0.
        w.addPurchase("15/03/2025", 150, 200);
        w.addPurchase("15/02/2025", 800, 400);
        w.addPurchase("15/03/2024", 999, 0);

        BalanceReportScreen *screen = w.showBalance();
        // The page already opens on March 2025, so only the year row changes the period.
        if (month == 0)
            w.choosePeriod(screen, 2025, 0);
        QCOMPARE(screen->periodChip()->label(), label);
        QCOMPARE(shownFigures(screen), figures);
        // A loss is drawn in light red.
        QCOMPARE(screen->totalsHeader()->netProfitCell()->color(), QColor(BalanceTotalsHeader::kLossColor));
    }

    void netProfitColourAndCrumbs_data()
    {
        QTest::addColumn<double>("collected");
        QTest::addColumn<QList<double>>("salaries");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("loss");
        // Net is collected minus salaries: 0 − 120 = −120 is a loss, 120 − 120 = 0 is not, and
        // 1000 − 120 = 880 is a profit.
        QTest::newRow("loss") << 0.0 << QList<double> {120.0} << "€-120.00" << true;
        QTest::newRow("even") << 120.0 << QList<double> {120.0} << "€0.00" << false;
        QTest::newRow("profit") << 1000.0 << QList<double> {120.0} << "€880.00" << false;
        // Sums of binary fractions: 0.3 − (0.1 + 0.2) is a hair below 0, shown as no loss.
        QTest::newRow("crumb below zero") << 0.3 << QList<double> {0.1, 0.2} << "€0.00" << false;
    }
    void netProfitColourAndCrumbs()
    {
        QFETCH(double, collected);
        QFETCH(QList<double>, salaries);
        QFETCH(QString, shown);
        QFETCH(bool, loss);
        BalanceWindow w;
        // With nothing collected no job is written, leaving the salaries as the only figure.
        if (collected > 0)
            w.addJob("2025-03-01T10:00:00.000", QStringLiteral("2025-03-02T10:00:00.000"), collected, collected);
        const Employee mario = w.addEmployee("Mario Verdi");
        for (double salary : salaries)
            w.addSalary(mario, "marzo 2025", salary);
        BalanceReportScreen *screen = w.showBalance();
        const StatCell *net = screen->totalsHeader()->netProfitCell();
        QCOMPARE(net->value(), shown);
        QCOMPARE(net->color(), QColor(loss ? BalanceTotalsHeader::kLossColor : BalanceTotalsHeader::kProfitColor));
    }

    void periodDialog()
    {
        BalanceWindow w;
        // A July 2024 expense, read once July 2024 is chosen below.
        w.addExpense("2024-07-10T09:00:00.000", 70);
        BalanceReportScreen *screen = w.showBalance();
        QTest::mouseClick(screen->periodChip(), Qt::LeftButton);
        auto *dialog = w.openDialog<BalancePeriodDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), QStringLiteral("Seleziona Periodo Bilancio"));
        QVERIFY(dialog->backdrop() && !dialog->backdrop()->layers().isEmpty());
        QCOMPARE(dialog->year(), 2025);
        QCOMPARE(dialog->month(), std::optional<int>(3));
        // Ten years, from the clock's year 2025 down to 2016.
        QCOMPARE(dialog->yearChoice()->count(), 10);
        QCOMPARE(dialog->yearChoice()->itemText(0), QStringLiteral("2025"));
        QCOMPARE(dialog->yearChoice()->itemText(9), QStringLiteral("2016"));
        // Thirteen entries: "Tutto l'anno" at index 0, then the twelve months, which puts July at
        // index 7.
        QCOMPARE(dialog->monthChoice()->count(), 13);
        QCOMPARE(dialog->monthChoice()->itemText(0), QStringLiteral("Tutto l'anno"));
        QCOMPARE(dialog->monthChoice()->placeholderText(), QStringLiteral("Tutto l'anno"));
        QCOMPARE(dialog->monthChoice()->itemText(7), QStringLiteral("LUGLIO"));

        // A choice made and then dropped changes nothing.
        dialog->yearChoice()->setCurrentIndex(dialog->yearChoice()->findData(2024));
        QCOMPARE(dialog->year(), 2024);
        // Rejecting drops the 2024 choice: neither the data's year nor the chip changes.
        dialog->reject();
        QCOMPARE(w.data()->selectedYear(), 2025);
        QCOMPARE(screen->periodChip()->label(), QStringLiteral("MARZO 2025"));

        w.choosePeriod(screen, 2024, 7);
        QCOMPARE(screen->periodChip()->label(), QStringLiteral("LUGLIO 2024"));
        // The €70.00 is the July 2024 expense written at the start of this test.
        QCOMPARE(screen->otherExpensesTile()->valueText(), QStringLiteral("€70.00"));
        // The dialog opens again on the period shown.
        QTest::mouseClick(screen->periodChip(), Qt::LeftButton);
        dialog = w.openDialog<BalancePeriodDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->yearChoice()->currentText(), QStringLiteral("2024"));
        QCOMPARE(dialog->monthChoice()->currentText(), QStringLiteral("LUGLIO"));
        dialog->reject();
    }

    void opensOnTheCurrentMonthAgain()
    {
        BalanceWindow w;
        BalanceReportScreen *screen = w.showBalance();
        w.choosePeriod(screen, 2023, 0);
        QCOMPARE(w.data()->selectedYear(), 2023);
        // Popping the page and pushing a new one returns to the clock's month, whatever period was
        // chosen before.
        w.navigator->pop();
        BalanceReportScreen *again = w.showBalance();
        QCOMPARE(again->periodChip()->label(), QStringLiteral("MARZO 2025"));
        QCOMPARE(w.data()->selectedYear(), 2025);
        QCOMPARE(w.data()->selectedMonth(), std::optional<int>(3));
    }

    void otherExpenseInputs_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("amount");
        // Rows expecting 0 must be refused. This covers an entered amount of "0", which stores
        // nothing and keeps the dialog open.
        QTest::addColumn<double>("stored"); // 0: nothing stored, the dialog stays open
        QTest::newRow("decimal comma") << "Affitto"
                                       << "1500,50" << 1500.5;
        QTest::newRow("decimal point") << "Bollette"
                                       << "80.25" << 80.25;
        QTest::newRow("blanks only, kept as typed") << "   "
                                                    << "10" << 10.0;
        QTest::newRow("zero") << "Affitto"
                              << "0" << 0.0;
        // A point before three digits with a comma after is read as a thousands separator:
        // "1.500,00" → 1500.
        QTest::newRow("thousands point and comma") << "Affitto"
                                                   << "1.500,00" << 1500.0;
        // A second comma makes the amount unreadable, so nothing is stored.
        QTest::newRow("two commas") << "Affitto"
                                    << "1,2,3" << 0.0;
        QTest::newRow("no amount") << "Affitto"
                                   << "" << 0.0;
        QTest::newRow("no description") << ""
                                        << "50" << 0.0;
    }
    void otherExpenseInputs()
    {
        QFETCH(QString, description);
        QFETCH(QString, amount);
        QFETCH(double, stored);
        BalanceWindow w;
        BalanceReportScreen *screen = w.showBalance();
        OtherExpenseDialog *dialog = w.openExpense(screen);
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), QStringLiteral("Registra Altra Spesa"));
        QVERIFY(dialog->backdrop() && !dialog->backdrop()->layers().isEmpty());
        QCOMPARE(dialog->descriptionField()->text(), QString());
        QCOMPARE(dialog->amountField()->text(), QString());
        QTest::keyClicks(dialog->descriptionField(), description);
        QTest::keyClicks(dialog->amountField(), amount);
        // All these inputs use only digits, points and commas, so the field keeps them exactly as
        // typed.
        QCOMPARE(dialog->amountField()->text(), amount);
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);

        // No bar is shown, whether the expense is stored or refused.
        QVERIFY(w.bars().isEmpty());
        const Rows rows = w.expenses();
        if (stored == 0) {
            QVERIFY(rows.isEmpty());
            QVERIFY(dialog->isVisible());
            QCOMPARE(dialog->descriptionField()->text(), description);
            return;
        }
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().value("description").toString(), description);
        QCOMPARE(rows.first().value("amount").toDouble(), stored);
        // The expense is dated by the fixed clock, not by the period on screen.
        QCOMPARE(rows.first().value("date").toString(), QStringLiteral("2025-03-15T10:00:00.000"));
        // A stored expense closes the dialog.
        QVERIFY(!w.openDialog<OtherExpenseDialog>());
        // The tile shows the stored amount with two decimals, e.g. 1500.5 → "€1500.50".
        QCOMPARE(screen->otherExpensesTile()->valueText(), QStringLiteral("€") + QString::number(stored, 'f', 2));
    }

    void amountFieldTakesDigitsPointAndCommaOnly()
    {
        BalanceWindow w;
        // Built straight on the navigator, with no balance page behind it, so only the field
        // filter is tested.
        OtherExpenseDialog dialog(w.navigator);
        QTest::keyClicks(dialog.amountField(), "1a2-3 e4,5.6$");
        // Only digits, '.' and ',' get through: "1a2-3 e4,5.6$" → "1234,5.6".
        QCOMPARE(dialog.amountField()->text(), QStringLiteral("1234,5.6"));
    }

    void expenseWhileAnotherPeriodIsShownIsDatedToday()
    {
        BalanceWindow w;
        BalanceReportScreen *screen = w.showBalance();
        w.choosePeriod(screen, 2024, 2);
        OtherExpenseDialog *dialog = w.openExpense(screen);
        QTest::keyClicks(dialog->descriptionField(), "Commercialista");
        QTest::keyClicks(dialog->amountField(), "300");
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QVERIFY(!w.openDialog<OtherExpenseDialog>());
        // February 2024 stays on screen and holds no expense of today.
        QCOMPARE(screen->periodChip()->label(), QStringLiteral("FEBBRAIO 2024"));
        // The expense was dated 15 March 2025, so February 2024 still shows none. The whole of
        // 2025 then shows 300 and a net of −300.
        QCOMPARE(screen->otherExpensesTile()->valueText(), QStringLiteral("€0.00"));
        w.choosePeriod(screen, 2025, 0);
        QCOMPARE(screen->otherExpensesTile()->valueText(), QStringLiteral("€300.00"));
        QCOMPARE(screen->totalsHeader()->netProfitCell()->value(), QStringLiteral("€-300.00"));
    }

    void aSecondPressAfterAFailedReloadDoesNotRegisterTwice()
    {
        BalanceWindow w;
        BalanceReportScreen *screen = w.showBalance();
        OtherExpenseDialog *dialog = w.openExpense(screen);
        QTest::keyClicks(dialog->descriptionField(), "Affitto");
        QTest::keyClicks(dialog->amountField(), "900");
        // The expense is written, then the figures cannot be read.
        w.db().database().execute("DROP TABLE purchase_invoices");
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        // The second press must not write a second row even though the failed reload left the
        // dialog open. The checks then expect one row, an open dialog and no bar.
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QCOMPARE(w.expenses().size(), 1);
        QVERIFY(dialog->isVisible());
        QVERIFY(w.bars().isEmpty());
    }

    void aPaymentMadeElsewhereShowsWhenThePageComesBack()
    {
        BalanceWindow w;
        w.addJob("2025-03-01T10:00:00.000", QStringLiteral("2025-03-02T10:00:00.000"), 500, 100);
        BalanceReportScreen *screen = w.showBalance();
        QCOMPARE(screen->totalsHeader()->collectedCell()->value(), QStringLiteral("€100.00"));
        // A page over the balance; a payment there leaves the figures to be read when the balance shows again.
        w.navigator->push(new Scaffold(QStringLiteral("Altra pagina")));
        // The vehicle has one quote, written by addJob above.
        const Quote quote = Quote::fromMap(w.db().queryQuotesOfVehicle(w.vehicle.id).first());
        // 400 more on top of the 100 already paid makes 500 collected.
        w.data()->applyQuotePayment(quote, QStringLiteral("Contanti"), 400);
        // While another page covers the balance, the figures are only marked stale. Popping back
        // clears the mark, and the new figures show the reload.
        QVERIFY(w.data()->staleViews() & DataView::Figures);
        w.navigator->pop();
        QVERIFY(!(w.data()->staleViews() & DataView::Figures));
        // After a payment the figures are those of the whole year.
        QCOMPARE(screen->periodChip()->label(), QStringLiteral("Anno 2025"));
        QCOMPARE(screen->totalsHeader()->collectedCell()->value(), QStringLiteral("€500.00"));
    }

    void valuesShrinkToFitNarrowTiles()
    {
        // The tile is built alone, outside any page.
        ExpenseStatTile tile(QStringLiteral("Stipendi"), QStringLiteral("people"), Qt::blue);
        tile.setAmount(123456789.5);
        tile.resize(400, tile.sizeHint().height());
        // At 400 px the value keeps its full font size. At 80 px the font shrinks while the text
        // stays whole.
        QCOMPARE(tile.valueFontSize(), qreal(ExpenseStatTile::kValueSize));
        tile.resize(80, tile.sizeHint().height());
        QVERIFY(tile.valueFontSize() < ExpenseStatTile::kValueSize);
        QCOMPARE(tile.valueText(), QStringLiteral("€123456789.50"));
    }
};

// QTEST_MAIN supplies main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestBalance)
#include "tst_balance.moc"
