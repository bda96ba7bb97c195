/*
 * Tests the page listing every employee's salary payments, with its period filter, search and
 * paged loading, and the dialog that registers a month's payment, all through a StaffWindow
 * fixture. Records are read a page at a time, and the screen can ask for further pages itself when
 * the chosen period leaves the list short. For that reason the helpers wait until no fill is
 * pending and no load is running before any check. Periods are chosen through applyPeriod or the
 * filter dialog. Some tests break the database to see how a failed page or reload is handled, and
 * SalaryHelpers' month and period texts are checked directly.
 */
#include "app_button.h"
#include "app_text.h"
#include "app_text_field.h"
#include "choice_box.h"
#include "delete_salary_record_dialog.h"
#include "list_screen_controllers.h"
#include "new_salary_month_dialog.h"
#include "salaries_screen.h"
#include "salaries_totals_header.h"
#include "salary_helpers.h"
#include "salary_month_field.h"
#include "salary_month_picker.h"
#include "salary_period_chip.h"
#include "salary_record_row.h"
#include "staff_window.h"
#include "stat_cell.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

namespace {

// Shows the salaries page and waits until its first load, and the pages it asks for by itself, are in.
SalariesScreen *showSalaries(StaffWindow &w)
{
    auto *screen = new SalariesScreen;
    w.navigator->push(screen);
    // QTRY_VERIFY returns from the enclosing function on failure, which cannot compile in a
    // function returning a pointer, so it is wrapped in a lambda. An offset above 0 means the
    // first page has arrived.
    [&] { QTRY_VERIFY(w.data()->salaryRecords().offset > 0 && !screen->isFillPending()); }();
    return screen;
}

void waitUntilSettled(SalariesScreen *screen, StaffWindow &w)
{
    // Waits both for the screen's own follow-up page requests and for the loader, since a period
    // change can start either.
    QTRY_VERIFY(!screen->isFillPending() && !w.data()->salaryRecords().isLoading);
}

QStringList figures(SalariesScreen *screen)
{
    // Header cells in order: total paid, number of distinct employees, number of records.
    const SalariesTotalsHeader *h = screen->totalsHeader();
    return {h->totalCell()->value(), h->employeesCell()->value(), h->recordsCell()->value()};
}

NewSalaryMonthDialog *openNewMonth(StaffWindow &w, SalariesScreen *screen)
{
    QTest::mouseClick(screen->newMonthButton(), Qt::LeftButton);
    // Null when the click opened no dialog, as happens when there are no employees.
    return w.openDialog<NewSalaryMonthDialog>();
}

} // namespace

class TestSalaries : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initTestEnvironment(); }

    // Stored month texts use the Italian month name in lower case followed by the year. Period
    // labels are the same in capitals, and a missing month gives ANNO followed by the year. The
    // day of the date has no effect.
    void storedMonthsAndPeriodLabels_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("label");
        QTest::newRow("january") << 1 << "gennaio 2025"
                                 << "GENNAIO 2025";
        QTest::newRow("march") << 3 << "marzo 2025"
                               << "MARZO 2025";
        QTest::newRow("december") << 12 << "dicembre 2025"
                                  << "DICEMBRE 2025";
    }
    void storedMonthsAndPeriodLabels()
    {
        QFETCH(int, month);
        QTEST(SalaryHelpers::monthYearText(QDate(2025, month, 20)), "stored");
        QTEST(SalaryHelpers::periodLabel(2025, month), "label");
        QCOMPARE(SalaryHelpers::periodLabel(2025, std::nullopt), QStringLiteral("ANNO 2025"));
    }

    // Month 0 in the data stands for the whole year and is turned into nullopt. The month name
    // matches in any case, a different year or month fails, and an empty text never passes.
    void periodTest_data()
    {
        QTest::addColumn<QString>("monthYear");
        QTest::addColumn<int>("month"); // 0: the whole year
        QTest::addColumn<bool>("passes");
        QTest::newRow("the year") << "gennaio 2025" << 0 << true;
        QTest::newRow("another year") << "gennaio 2024" << 0 << false;
        QTest::newRow("the month") << "marzo 2025" << 3 << true;
        QTest::newRow("the month in capitals") << "MARZO 2025" << 3 << true;
        QTest::newRow("another month") << "aprile 2025" << 3 << false;
        QTest::newRow("empty") << "" << 0 << false;
    }
    void periodTest()
    {
        QFETCH(QString, monthYear);
        QFETCH(int, month);
        QTEST(SalaryHelpers::isInPeriod(monthYear, 2025, month ? std::optional<int>(month) : std::nullopt), "passes");
    }

    // The employee choice starts on the first employee by name, whose base of 0 proposes 1500.00.
    // Switching employee replaces the amount with the new base, 1800.00, but leaves the typed
    // hours alone. A payment made here is stored fully paid with a fixed note and a due date on
    // the 15th of the month, and no bar is shown.
    void newMonthIsStoredPaidWithTheItalianMonthInLowerCase()
    {
        StaffWindow w;
        const Employee mario = w.addEmployee("Mario Rossi", 1800);
        w.addEmployee("Anna Bianchi", 0);
        SalariesScreen *screen = showSalaries(w);
        NewSalaryMonthDialog *dialog = openNewMonth(w, screen);
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), QStringLiteral("Registra Pagamento Mese"));
        // The first employee by name, whose base of 0 proposes 1500.00.
        QCOMPARE(dialog->employeeChoice()->currentText(), QStringLiteral("Anna Bianchi"));
        QCOMPARE(dialog->fields().amount->text(), QStringLiteral("1500.00"));
        QCOMPARE(dialog->fields().hours->text(), QStringLiteral("160"));
        QCOMPARE(dialog->fields().month->text(), QStringLiteral("marzo 2025"));

        dialog->fields().hours->clear();
        QTest::keyClicks(dialog->fields().hours, "7,5");
        dialog->employeeChoice()->setCurrentIndex(1);
        QCOMPARE(dialog->fields().amount->text(), QStringLiteral("1800.00"));
        QCOMPARE(dialog->fields().hours->text(), QStringLiteral("7,5"));
        QTest::mouseClick(dialog->registerButton(), Qt::LeftButton);

        const QList<SalaryRecord> stored = w.storedSalaries();
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().employeeId, mario.id);
        QCOMPARE(stored.first().monthYear, QStringLiteral("marzo 2025"));
        QCOMPARE(stored.first().totalAmount, 1800.0);
        QCOMPARE(stored.first().paidAmount, 1800.0);
        QCOMPARE(stored.first().workedHours, 7.5);
        QCOMPARE(stored.first().notes, QStringLiteral("Pagamento registrato alla creazione."));
        QCOMPARE(stored.first().dueDate, QStringLiteral("15/03/2025"));
        QVERIFY(!w.openDialog<NewSalaryMonthDialog>());
        QVERIFY(w.bars().isEmpty());

        QCOMPARE(StaffWindow::rowTitles(screen), QStringList {"Mario Rossi - MARZO 2025"});
        SalaryRecordRow *row = screen->rows().first();
        // 7.5 hours are shown rounded to 8.
        QCOMPARE(row->subtitleView()->text(), QStringLiteral("Ore Lavorate: 8 | Reg: 15/03/2025"));
        QCOMPARE(row->amountView()->text(), QStringLiteral("€ 1800.00"));
    }

    // Two steps back and one forward leave the picker one year earlier, while the highlighted
    // month stays today's month in any year shown. The cell at index 10 is November, so the field
    // takes that month with the year shown. Rejecting the picker changes nothing, and reopening
    // starts again on the current year.
    void monthPickerGivesAMonthOfTheYearShown()
    {
        StaffWindow w;
        w.addEmployee("Mario Rossi");
        SalariesScreen *screen = showSalaries(w);
        NewSalaryMonthDialog *dialog = openNewMonth(w, screen);
        SalaryMonthField *field = dialog->fields().month;

        SalaryMonthPicker *picker = field->openPicker();
        QCOMPARE(picker->title(), QStringLiteral("Seleziona Periodo"));
        QVERIFY(picker->actionWidgets().isEmpty());
        QCOMPARE(picker->yearView()->text(), QStringLiteral("2025"));
        QCOMPARE(picker->monthCells().size(), 12);
        QCOMPARE(picker->monthCells().first()->text(), QStringLiteral("Gen"));
        QCOMPARE(picker->monthCells().last()->text(), QStringLiteral("Dic"));
        QTest::mouseClick(picker->previousYearButton(), Qt::LeftButton);
        QTest::mouseClick(picker->previousYearButton(), Qt::LeftButton);
        QTest::mouseClick(picker->nextYearButton(), Qt::LeftButton);
        QCOMPARE(picker->yearView()->text(), QStringLiteral("2024"));
        QCOMPARE(picker->highlightedMonth(), 3); // today's month, whatever year is shown
        QTest::mouseClick(picker->monthCells().at(10), Qt::LeftButton);
        QVERIFY(!picker->isVisible());
        QCOMPARE(field->text(), QStringLiteral("novembre 2024"));

        // Closed without a choice: the field stays; the picker opens again on the current year.
        picker = field->openPicker();
        QCOMPARE(picker->yearView()->text(), QStringLiteral("2025"));
        picker->reject();
        QCOMPARE(field->text(), QStringLiteral("novembre 2024"));

        QTest::mouseClick(dialog->registerButton(), Qt::LeftButton);
        QCOMPARE(w.storedSalaries().first().monthYear, QStringLiteral("novembre 2024"));
    }

    // Zero, two commas and empty all fail the amount check. Unlike the employee sheet, this dialog
    // shows no bar: it only stays open and stores nothing.
    void amountsThatAreNotAbove0LeaveTheDialogOpen_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::newRow("zero") << "0";
        QTest::newRow("two commas") << "1,2,3";
        QTest::newRow("empty") << "";
    }
    void amountsThatAreNotAbove0LeaveTheDialogOpen()
    {
        QFETCH(QString, amount);
        StaffWindow w;
        w.addEmployee("Mario Rossi");
        SalariesScreen *screen = showSalaries(w);
        NewSalaryMonthDialog *dialog = openNewMonth(w, screen);
        dialog->fields().amount->clear();
        QTest::keyClicks(dialog->fields().amount, amount);
        QTest::mouseClick(dialog->registerButton(), Qt::LeftButton);
        QVERIFY(dialog->isVisible());
        QCOMPARE(w.salaryCount(), 0);
        QVERIFY(w.bars().isEmpty());
    }

    // Dropping other_expenses lets the insert succeed but makes the reload after it fail. The
    // second press does not write the payment again.
    void aSecondPressAfterAFailedReloadDoesNotPayTwice()
    {
        StaffWindow w;
        w.addEmployee("Mario Rossi");
        SalariesScreen *screen = showSalaries(w);
        NewSalaryMonthDialog *dialog = openNewMonth(w, screen);
        // The payment is written, then the figures cannot be read.
        w.db().database().execute("DROP TABLE other_expenses");
        QTest::mouseClick(dialog->registerButton(), Qt::LeftButton);
        QTest::mouseClick(dialog->registerButton(), Qt::LeftButton);
        QCOMPARE(w.salaryCount(), 1);
        QVERIFY(dialog->isVisible());
    }

    // Hours that do not read as a number are not refused: 1.2.3 is stored as 0 and the payment
    // still goes in.
    void hoursThatDoNotReadAsANumberAreStoredAs0()
    {
        StaffWindow w;
        w.addEmployee("Mario Rossi");
        SalariesScreen *screen = showSalaries(w);
        NewSalaryMonthDialog *dialog = openNewMonth(w, screen);
        dialog->fields().hours->clear();
        QTest::keyClicks(dialog->fields().hours, "1.2.3");
        QTest::mouseClick(dialog->registerButton(), Qt::LeftButton);
        QCOMPARE(w.salaryCount(), 1);
        QCOMPARE(w.storedSalaries().first().workedHours, 0.0);
    }

    // With no employees, the button opens no dialog and only shows a warning-kind bar.
    void withoutEmployeesNewMonthOnlyWarns()
    {
        StaffWindow w;
        SalariesScreen *screen = showSalaries(w);
        QVERIFY(!openNewMonth(w, screen));
        QCOMPARE(w.bars(), QStringList {"Aggiungi prima un dipendente!"});
        QCOMPARE(MessageBarHost::find(&w.window)->currentKind(), MessageBarHost::Kind::Warning);
    }

    void rowsAndTotalsOfTheLoadedPayments()
    {
        StaffWindow w;
        const Employee mario = w.addEmployee("Mario Rossi");
        const Employee anna = w.addEmployee("Anna Bianchi");
        w.addSalary(mario, "gennaio 2025", 1500, 7.5);
        w.addSalary(mario, "gennaio 2025", 200.25, 8.4);
        w.addSalary(anna, "febbraio 2025", 1000);
        w.addSalary(anna, "dicembre 2024", 999);
        // A payment whose employee is no longer in the table (a file written before the foreign keys).
        w.db().database().execute("PRAGMA foreign_keys = OFF");
        w.addSalary(QStringLiteral("gone"), "marzo 2025", 50, 0);
        w.db().database().execute("PRAGMA foreign_keys = ON");

        SalariesScreen *screen = showSalaries(w);
        QCOMPARE(screen->title(), QStringLiteral("Stipendi Dipendenti"));
        QCOMPARE(screen->periodChip()->label(), QStringLiteral("ANNO 2025"));
        // Rows come newest month first, and the orphan payment is shown under the Dipendente
        // Ignoto label.
        QCOMPARE(StaffWindow::rowTitles(screen),
            (QStringList {"Dipendente Ignoto - MARZO 2025", "Anna Bianchi - FEBBRAIO 2025",
                "Mario Rossi - GENNAIO 2025", "Mario Rossi - GENNAIO 2025"}));
        // Both January payments show 8 hours, from 7.5 and 8.4 rounded.
        QCOMPARE(screen->rows().at(2)->subtitleView()->text(), QStringLiteral("Ore Lavorate: 8 | Reg: 01/03/2025"));
        QCOMPARE(screen->rows().at(3)->subtitleView()->text(), QStringLiteral("Ore Lavorate: 8 | Reg: 01/03/2025"));
        QCOMPARE(screen->rows().at(2)->amountView()->text(), QStringLiteral("€ 200.25"));
        // Two payments of one month count 2; the unknown employee counts as one more.
        QCOMPARE(figures(screen), (QStringList {"€2750.25", "3", "4"}));

        // The year total is 1500 + 200.25 + 1000 + 50 = 2750.25, with the previous December left
        // out. Restricting to January leaves 1500 + 200.25 = 1700.25, from one employee over 2
        // records.
        w.applyPeriod(screen, 2025, 1);
        QCOMPARE(screen->periodChip()->label(), QStringLiteral("GENNAIO 2025"));
        QCOMPARE(figures(screen), (QStringList {"€1700.25", "1", "2"}));
    }

    // The 110 payments make three pages of 50. Choosing March, whose ten rows only arrive with the
    // third page, makes the screen keep asking until the offset reaches 150 and hasMore is false.
    // Ten payments added without an amount total 15000, so each counts 1500.
    void aMonthWhosePaymentsLieOnPage3IsFound()
    {
        StaffWindow w;
        const Employee mario = w.addEmployee("Mario Rossi");
        const Employee anna = w.addEmployee("Anna Bianchi");
        w.db().database().transaction([&] {
            for (int i = 0; i < 10; ++i)
                w.addSalary(mario, "marzo 2025");
            for (int i = 0; i < 100; ++i)
                w.addSalary(anna, "gennaio 2025", 1000);
        });
        SalariesScreen *screen = showSalaries(w);
        // The whole year fills the list from the first page: nothing more is read until the list is scrolled.
        QCOMPARE(screen->rows().size(), 50);
        QCOMPARE(w.data()->salaryRecords().offset, 50);
        QVERIFY(screen->isShowingMoreEntry());

        w.applyPeriod(screen, 2025, 3);
        waitUntilSettled(screen, w);
        QCOMPARE(StaffWindow::rowTitles(screen), QStringList(10, "Mario Rossi - MARZO 2025"));
        QCOMPARE(w.data()->salaryRecords().offset, 150);
        QVERIFY(!w.data()->salaryRecords().hasMore);
        QCOMPARE(screen->emptyText(), QString());
        QCOMPARE(figures(screen), (QStringList {"€15000.00", "1", "10"}));

        // A year without payments, with every page in, says so.
        w.applyPeriod(screen, 2024, 0);
        waitUntilSettled(screen, w);
        QCOMPARE(screen->emptyText(), QStringLiteral("Nessun pagamento nel periodo selezionato."));
        QCOMPARE(figures(screen), (QStringList {"€0.00", "0", "0"}));
    }

    // All 120 payments are in January, so choosing February finds nothing on any page, and every
    // row is read before the empty text appears.
    void aPeriodWithoutPaymentsReadsToTheEndAndSaysSo()
    {
        StaffWindow w;
        const Employee mario = w.addEmployee("Mario Rossi");
        w.db().database().transaction([&] {
            for (int i = 0; i < 120; ++i)
                w.addSalary(mario, "gennaio 2025");
        });
        SalariesScreen *screen = showSalaries(w);
        w.applyPeriod(screen, 2025, 2);
        // While further pages are on their way, the page does not say that there is nothing.
        QVERIFY(screen->emptyText().isEmpty());
        waitUntilSettled(screen, w);
        QCOMPARE(screen->emptyText(), QStringLiteral("Nessun pagamento nel periodo selezionato."));
        QCOMPARE(w.data()->salaryRecords().rows.size(), 120);
        QVERIFY(!w.data()->salaryRecords().hasMore);
    }

    // After the first page of 50 the table is dropped, so the next page request fails. The error
    // is logged once, no retry follows, hasMore stays true and the page shows the empty text.
    void aFailingPageStopsTheSearchDown()
    {
        StaffWindow w;
        const Employee mario = w.addEmployee("Mario Rossi");
        w.db().database().transaction([&] {
            for (int i = 0; i < 60; ++i)
                w.addSalary(mario, "gennaio 2025");
        });
        SalariesScreen *screen = showSalaries(w);
        QCOMPARE(w.data()->salaryRecords().offset, 50);
        w.db().database().execute("DROP TABLE salary_records");
        DebugLogCapture log;
        w.applyPeriod(screen, 2025, 2);
        waitUntilSettled(screen, w);
        QCOMPARE(screen->emptyText(), QStringLiteral("Nessun pagamento nel periodo selezionato."));
        QVERIFY(w.data()->salaryRecords().hasMore);
        QCOMPARE(log.text().count("Errore nel caricamento degli stipendi: "), 1);
    }

    // The search text is trimmed and applied only after a pause in typing. It matches both names
    // and month texts, so it loads 4 rows: the two March payments and both payments of the
    // employee whose name contains it. The period then narrows these to the chosen year.
    void searchWaitsAndFiltersOnTopOfThePeriod()
    {
        StaffWindow w;
        const Employee mario = w.addEmployee("Mario Rossi");
        const Employee luca = w.addEmployee("Luca Marzotto");
        w.addSalary(mario, "marzo 2024");
        w.addSalary(mario, "marzo 2025");
        w.addSalary(mario, "aprile 2025");
        w.addSalary(luca, "aprile 2025");
        w.addSalary(luca, "gennaio 2024");
        SalariesScreen *screen = showSalaries(w);
        QCOMPARE(screen->searchField()->label(), QStringLiteral("Cerca dipendente o mese..."));
        QTest::keyClicks(screen->searchField(), " marzo ");
        // The search waits for the typing to pause.
        QVERIFY(screen->controllers()->isSearchPending());
        QCOMPARE(w.data()->salaryRecords().search, QString());
        QTRY_COMPARE(w.data()->salaryRecords().search, QStringLiteral("marzo"));
        waitUntilSettled(screen, w);
        QCOMPARE(w.data()->salaryRecords().rows.size(), 4);
        QCOMPARE(
            StaffWindow::rowTitles(screen), (QStringList {"Luca Marzotto - APRILE 2025", "Mario Rossi - MARZO 2025"}));
        w.applyPeriod(screen, 2024, 0);
        QCOMPARE(
            StaffWindow::rowTitles(screen), (QStringList {"Luca Marzotto - GENNAIO 2024", "Mario Rossi - MARZO 2024"}));
    }

    // The year choice lists the current year and the nine before it, newest first. The month
    // choice starts with Tutti i mesi at index 0, so index 3 is month 3. Changes stay in the
    // dialog: after reject, the screen keeps its year, no month and its chip label.
    void filterDialogWorksOnACopy()
    {
        StaffWindow w;
        SalariesScreen *screen = showSalaries(w);
        QTest::mouseClick(screen->periodChip(), Qt::LeftButton);
        auto *dialog = w.openDialog<SalaryPeriodFilterDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), QStringLiteral("Filtra per Periodo"));
        QCOMPARE(dialog->yearChoice()->count(), 10);
        QCOMPARE(dialog->yearChoice()->itemText(0), QStringLiteral("2025"));
        QCOMPARE(dialog->yearChoice()->itemText(9), QStringLiteral("2016"));
        QCOMPARE(dialog->monthChoice()->count(), 13);
        QCOMPARE(dialog->monthChoice()->currentText(), QStringLiteral("Tutti i mesi"));
        QCOMPARE(dialog->monthChoice()->itemText(3), QStringLiteral("MARZO"));
        dialog->monthChoice()->setCurrentIndex(3);
        dialog->yearChoice()->setCurrentIndex(1);
        QCOMPARE(dialog->month(), std::optional<int>(3));
        dialog->reject();
        QCOMPARE(screen->selectedYear(), 2025);
        QCOMPARE(screen->selectedMonth(), std::nullopt);
        QCOMPARE(screen->periodChip()->label(), QStringLiteral("ANNO 2025"));
    }

    void deleteIsForAdministrators_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("offered");
        QTest::newRow("admin") << "admin" << true;
        QTest::newRow("employee") << "employee" << false;
    }
    // The admin role gets a delete button on the row; the employee role gets none.
    void deleteIsForAdministrators()
    {
        QFETCH(QString, role);
        QFETCH(bool, offered);
        StaffWindow w(role);
        w.addSalary(w.addEmployee("Mario Rossi"), "gennaio 2025");
        SalariesScreen *screen = showSalaries(w);
        QCOMPARE(screen->rows().size(), 1);
        QToolButton *remove = screen->rows().first()->deleteButton();
        QCOMPARE(bool(remove), offered);
        if (remove)
            QCOMPARE(remove->toolTip(), QStringLiteral("Elimina Registrazione"));
    }

    // The first row holds the 400 payment, so the stored one left is 1000. After the delete, the
    // balance keeps month 3 and drops to 1000 at once, unlike the employee sheet, where it waits
    // for an explicit reload.
    void deleteRemovesThePaymentAndKeepsTheBalanceMonth()
    {
        StaffWindow w;
        const Employee mario = w.addEmployee("Mario Rossi");
        w.addSalary(mario, "marzo 2025", 1000);
        w.addSalary(mario, "marzo 2025", 400);
        w.data()->loadDashboardTotals(2025, 3);
        QCOMPARE(w.data()->salaries(), 1400.0);
        SalariesScreen *screen = showSalaries(w);
        QTest::mouseClick(screen->rows().first()->deleteButton(), Qt::LeftButton);
        auto *dialog = w.openDialog<DeleteSalaryRecordDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), QStringLiteral("Elimina Registrazione"));
        QTest::mouseClick(dialog->deleteButton(), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(w.bars(), QStringList {"Registrazione eliminata."});
        QCOMPARE(w.salaryCount(), 1);
        QCOMPARE(w.storedSalaries().first().totalAmount, 1000.0);
        QCOMPARE(screen->rows().size(), 1);
        QCOMPARE(w.data()->selectedMonth(), std::optional<int>(3));
        QCOMPARE(w.data()->salaries(), 1000.0);
    }
};

QTEST_MAIN(TestSalaries)
#include "tst_salaries.moc"
