/*
 * Drives one employee's salary sheet through a StaffWindow fixture. Each test adds employees and
 * payments, pushes an EmployeeSalaryScreen for one of them, and checks its rows, its totals header
 * and its period chip. The register dialog is reached by clicking the sheet's button and is then
 * looked up among the window's open dialogs, so the checks go through the widgets a user touches.
 * Some tests rename or drop database tables so that a read or a reload fails, then check what the
 * page and the stored payments look like afterwards.
 */
#include "app_button.h"
#include "app_text.h"
#include "app_text_field.h"
#include "choice_box.h"
#include "delete_salary_record_dialog.h"
#include "employee_salary_header.h"
#include "employee_salary_row.h"
#include "employee_salary_screen.h"
#include "register_salary_payment_dialog.h"
#include "salary_month_field.h"
#include "salary_period_chip.h"
#include "staff_window.h"
#include "stat_cell.h"

#include <QToolButton>
#include <QtTest>

namespace {

EmployeeSalaryScreen *showSheet(StaffWindow &w, const Employee &employee)
{
    // The sheet reads its payments while it is being built, so the tests can inspect the returned
    // pointer as soon as it has been pushed.
    auto *screen = new EmployeeSalaryScreen(employee);
    w.navigator->push(screen);
    return screen;
}

QStringList figures(EmployeeSalaryScreen *screen)
{
    // Gives the two header cells as the formatted strings the user sees, total first and record
    // count second, so one QCOMPARE covers both.
    return {screen->header()->totalCell()->value(), screen->header()->recordsCell()->value()};
}

RegisterSalaryPaymentDialog *openRegister(StaffWindow &w, EmployeeSalaryScreen *screen)
{
    QTest::mouseClick(screen->registerButton(), Qt::LeftButton);
    // Returns null when the click opened no RegisterSalaryPaymentDialog.
    return w.openDialog<RegisterSalaryPaymentDialog>();
}

void typeInto(AppTextField *field, const QString &text)
{
    // Clearing first and then typing key by key sends the text through the field's key handling,
    // as real typing would; setText would skip that handling.
    field->clear();
    QTest::keyClicks(field, text);
}

} // namespace

class TestEmployeeSalary : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initTestEnvironment(); }

    // Only this employee's payments in the current year count. The previous December and the other
    // employee's payment are left out, so the total is 1500 + 200 = 1700 over 2 rows, with the
    // later month listed first. The January payment's 7.5 hours are shown rounded to 8.
    void opensOnTheCurrentYearOfThisEmployee()
    {
        StaffWindow w;
        const Employee mario = w.addEmployee("Mario Rossi");
        const Employee anna = w.addEmployee("Anna Bianchi");
        w.addSalary(mario, "gennaio 2025", 200, 7.5);
        w.addSalary(mario, "dicembre 2024", 999);
        w.addSalary(anna, "marzo 2025", 800);
        w.addSalary(mario, "marzo 2025", 1500);
        EmployeeSalaryScreen *screen = showSheet(w, mario);
        // Read when the page is made.
        QVERIFY(!screen->isLoading());
        QCOMPARE(screen->title(), QStringLiteral("Mario Rossi"));
        QCOMPARE(screen->periodChip()->label(), QStringLiteral("ANNO 2025"));
        QCOMPARE(StaffWindow::rowTitles(screen), (QStringList {"MARZO 2025", "GENNAIO 2025"}));
        QCOMPARE(figures(screen), (QStringList {"€1700.00", "2"}));
        EmployeeSalaryRow *january = screen->rows().at(1);
        QCOMPARE(january->subtitleView()->text(), QStringLiteral("Ore Lavorate: 8 | Reg: 01/03/2025"));
        QCOMPARE(january->amountView()->text(), QStringLiteral("€ 200.00"));
    }

    // Month text is matched without regard to case, so the capital and lower-case March entries
    // both fall in month 3: 100 + 200 = 300 over 2 rows. Month 0 means the whole year, which adds
    // April: 700 over 3. A year with no payments shows the empty view and zero figures instead of
    // keeping the old rows.
    void periodFilterReadsTheDatabaseAgain()
    {
        StaffWindow w;
        const Employee mario = w.addEmployee("Mario Rossi");
        w.addSalary(mario, "MARZO 2024", 100);
        w.addSalary(mario, "marzo 2024", 200);
        w.addSalary(mario, "aprile 2024", 400);
        w.addSalary(mario, "Marzo 2025", 800);
        EmployeeSalaryScreen *screen = showSheet(w, mario);
        QCOMPARE(StaffWindow::rowTitles(screen), QStringList {"MARZO 2025"});

        w.applyPeriod(screen, 2024, 3);
        QCOMPARE(screen->periodChip()->label(), QStringLiteral("MARZO 2024"));
        QCOMPARE(StaffWindow::rowTitles(screen), (QStringList {"MARZO 2024", "MARZO 2024"}));
        QCOMPARE(figures(screen), (QStringList {"€300.00", "2"}));

        w.applyPeriod(screen, 2024, 0);
        QCOMPARE(figures(screen), (QStringList {"€700.00", "3"}));

        w.applyPeriod(screen, 2023, 0);
        QVERIFY(screen->isShowingEmptyView());
        QCOMPARE(screen->emptyText()->text(), QStringLiteral("Nessun stipendio erogato nel periodo."));
        QCOMPARE(figures(screen), (QStringList {"€0.00", "0"}));
    }

    // A read that fails is logged; the page keeps the payments and the total it showed, under their own period.
    void aFailedReadKeepsThePaymentsAndTheirPeriod()
    {
        StaffWindow w;
        const Employee mario = w.addEmployee("Mario Rossi");
        w.addSalary(mario, "marzo 2025", 1500);
        EmployeeSalaryScreen *screen = showSheet(w, mario);
        QCOMPARE(figures(screen), (QStringList {"€1500.00", "1"}));
        // Renaming the table makes the next read fail without losing its rows, and renaming it
        // back later restores them.
        w.db().database().execute("ALTER TABLE salary_records RENAME TO moved_away");
        DebugLogCapture log;
        w.applyPeriod(screen, 2024, 0);
        QVERIFY(log.text().contains(QStringLiteral("Errore nel caricamento degli stipendi: ")));
        QVERIFY(!screen->isLoading());
        QVERIFY(!screen->isShowingEmptyView());
        QCOMPARE(StaffWindow::rowTitles(screen), QStringList {"MARZO 2025"});
        QCOMPARE(figures(screen), (QStringList {"€1500.00", "1"}));
        // The period stays the one whose payments are shown.
        QCOMPARE(screen->periodChip()->label(), QStringLiteral("ANNO 2025"));
        // The selection does not move to the requested year either: year and month stay those of
        // the rows on screen.
        QCOMPARE(screen->selectedYear(), 2025);
        QCOMPARE(screen->selectedMonth(), std::nullopt);

        // Read again, the next period is taken.
        w.db().database().execute("ALTER TABLE moved_away RENAME TO salary_records");
        // Once the table is back under its name, the next applyPeriod succeeds, and the chip, the
        // month and the rows all move to the new period together.
        w.applyPeriod(screen, 2025, 3);
        QCOMPARE(screen->periodChip()->label(), QStringLiteral("MARZO 2025"));
        QCOMPARE(screen->selectedMonth(), std::optional<int>(3));
        QCOMPARE(StaffWindow::rowTitles(screen), QStringList {"MARZO 2025"});
    }

    // A base salary of 0 makes the dialog propose 1500.00. Any other base is proposed as it is,
    // with two decimals, so 1234.5 becomes 1234.50.
    void initialValues_data()
    {
        QTest::addColumn<double>("base");
        QTest::addColumn<QString>("amount");
        QTest::newRow("no base") << 0.0 << "1500.00";
        QTest::newRow("a base") << 1234.5 << "1234.50";
    }
    void initialValues()
    {
        QFETCH(double, base);
        QFETCH(QString, amount);
        StaffWindow w;
        EmployeeSalaryScreen *screen = showSheet(w, w.addEmployee("Mario Rossi", base));
        RegisterSalaryPaymentDialog *dialog = openRegister(w, screen);
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), QStringLiteral("Registra Pagamento Mese"));
        QCOMPARE(dialog->fields().amount->text(), amount);
        QCOMPARE(dialog->fields().hours->text(), QStringLiteral("160"));
        QCOMPARE(dialog->fields().month->text(), QStringLiteral("marzo 2025"));
        QCOMPARE(dialog->fields().month->label(), QStringLiteral("Mese di Riferimento"));
        QVERIFY(dialog->fields().month->isReadOnly());
    }

    // The rows where both values are bad still expect the hours message, which fixes the order of
    // the checks: hours first, then amount. Empty hours count as invalid, and an amount with two
    // commas does not read as a number.
    void hoursAreCheckedBeforeTheAmount_data()
    {
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        const QString hoursMessage = QStringLiteral("ATTENZIONE: Ore lavorate non valide!");
        const QString amountMessage = QStringLiteral("ATTENZIONE: Importo erogato non valido!");
        QTest::newRow("no hours, a valid amount") << "0"
                                                  << "1500" << hoursMessage;
        QTest::newRow("no hours and no amount") << "0"
                                                << "0" << hoursMessage;
        QTest::newRow("empty hours") << ""
                                     << "1500" << hoursMessage;
        QTest::newRow("no amount") << "160"
                                   << "0" << amountMessage;
        QTest::newRow("two commas") << "160"
                                    << "1,2,3" << amountMessage;
    }
    void hoursAreCheckedBeforeTheAmount()
    {
        QFETCH(QString, hours);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        StaffWindow w;
        EmployeeSalaryScreen *screen = showSheet(w, w.addEmployee("Mario Rossi"));
        RegisterSalaryPaymentDialog *dialog = openRegister(w, screen);
        typeInto(dialog->fields().hours, hours);
        typeInto(dialog->fields().amount, amount);
        QTest::mouseClick(dialog->registerButton(), Qt::LeftButton);
        // Exactly one error-kind bar appears, the dialog stays open and nothing is written.
        QCOMPARE(w.bars(), QStringList {message});
        QCOMPARE(MessageBarHost::find(&w.window)->currentKind(), MessageBarHost::Kind::Error);
        QVERIFY(dialog->isVisible());
        QCOMPARE(w.salaryCount(), 0);
    }

    void paymentIsStoredWithTheFiguresButNotTheListOfAllSalaries()
    {
        StaffWindow w;
        const Employee mario = w.addEmployee("Mario Rossi");
        w.addSalary(mario, "febbraio 2025", 1000);
        // The balance figures are loaded for month 3 before the sheet opens, so the February
        // payment gives 0 there. The all-salaries list is loaded too and holds that single row.
        w.data()->loadSalaryRecords();
        w.data()->loadDashboardTotals(2025, 3);
        QCOMPARE(w.data()->salaries(), 0.0);
        EmployeeSalaryScreen *screen = showSheet(w, mario);

        RegisterSalaryPaymentDialog *dialog = openRegister(w, screen);
        // A comma is the decimal separator, so 7,5 is stored as 7.5 hours.
        typeInto(dialog->fields().hours, "7,5");
        // Written the Italian way, with a point between the thousands.
        typeInto(dialog->fields().amount, "1.800,50");
        QTest::mouseClick(dialog->registerButton(), Qt::LeftButton);
        QVERIFY(!w.openDialog<RegisterSalaryPaymentDialog>());
        QCOMPARE(w.bars(), QStringList {"Pagamento registrato nello storico!"});

        const SalaryRecord stored = w.storedSalaries().last();
        QCOMPARE(stored.employeeId, mario.id);
        QCOMPARE(stored.monthYear, QStringLiteral("marzo 2025"));
        QCOMPARE(stored.totalAmount, 1800.5);
        QCOMPARE(stored.paidAmount, 1800.5);
        QCOMPARE(stored.workedHours, 7.5);
        QCOMPARE(stored.notes, QString());
        // The due date is the 15th of the reference month. Total and paid amount are both the
        // typed amount, and notes stay empty on this path.
        QCOMPARE(stored.dueDate, QStringLiteral("15/03/2025"));
        QCOMPARE(StaffWindow::rowTitles(screen), (QStringList {"MARZO 2025", "FEBBRAIO 2025"}));
        // The sheet reloads: 1000 from February plus 1800.50 gives 2800.50 over 2 rows.
        QCOMPARE(figures(screen), (QStringList {"€2800.50", "2"}));
        // The figures of the balance follow, with their month; the list of all salaries stays as it was.
        QCOMPARE(w.data()->selectedMonth(), std::optional<int>(3));
        // Only the new March payment is in the month-3 balance, so it goes from 0 to 1800.5. The
        // all-salaries list still has its one earlier row.
        QCOMPARE(w.data()->salaries(), 1800.5);
        QCOMPARE(w.data()->salaryRecords().rows.size(), 1);
    }

    // Dropping other_expenses lets the insert succeed but makes the reload after it fail, so the
    // dialog stays open with no bar. A second press does not insert again, and the count stays at
    // 1.
    void aSecondPressAfterAFailedReloadDoesNotPayTwice()
    {
        StaffWindow w;
        EmployeeSalaryScreen *screen = showSheet(w, w.addEmployee("Mario Rossi"));
        RegisterSalaryPaymentDialog *dialog = openRegister(w, screen);
        // The payment is written, then the figures cannot be read.
        w.db().database().execute("DROP TABLE other_expenses");
        QTest::mouseClick(dialog->registerButton(), Qt::LeftButton);
        QTest::mouseClick(dialog->registerButton(), Qt::LeftButton);
        QCOMPARE(w.salaryCount(), 1);
        QVERIFY(dialog->isVisible());
        QVERIFY(w.bars().isEmpty());
    }

    // Rows are listed newest first, so the first delete button removes the March payment of 1500.
    // The balance keeps 2500 after the delete and only drops to 1000 when loadDashboardTotals is
    // called again.
    void deleteLeavesTheBalanceFiguresUntilTheyAreReloaded()
    {
        StaffWindow w;
        const Employee mario = w.addEmployee("Mario Rossi");
        w.addSalary(mario, "gennaio 2025", 1000);
        w.addSalary(mario, "marzo 2025", 1500);
        w.data()->loadDashboardTotals(2025);
        QCOMPARE(w.data()->salaries(), 2500.0);
        EmployeeSalaryScreen *screen = showSheet(w, mario);
        QToolButton *remove = screen->rows().first()->deleteButton();
        QCOMPARE(remove->toolTip(), QStringLiteral("Elimina Scheda"));
        QTest::mouseClick(remove, Qt::LeftButton);
        auto *dialog = w.openDialog<DeleteSalaryRecordDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), QStringLiteral("Elimina Registrazione"));
        QTest::mouseClick(dialog->deleteButton(), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(w.bars(), QStringList {"Registrazione eliminata."});
        QCOMPARE(StaffWindow::rowTitles(screen), QStringList {"GENNAIO 2025"});
        QCOMPARE(w.salaryCount(), 1);
        QCOMPARE(w.data()->salaries(), 2500.0);
        w.data()->loadDashboardTotals(2025);
        QCOMPARE(w.data()->salaries(), 1000.0);
    }

    void theRoleEmployeeCannotDelete()
    {
        // With the employee role string the row has no delete button at all, rather than a
        // disabled one.
        StaffWindow w(QStringLiteral("employee"));
        const Employee mario = w.addEmployee("Mario Rossi");
        w.addSalary(mario, "gennaio 2025");
        EmployeeSalaryScreen *screen = showSheet(w, mario);
        QCOMPARE(screen->rows().size(), 1);
        QVERIFY(!screen->rows().first()->deleteButton());
    }

    void fieldsStandInOneRowOnAWideWindowOnly_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("oneRow");
        QTest::newRow("wide") << QSize(1280, 720) << true;
        QTest::newRow("tall") << QSize(700, 1000) << false;
    }
    // A wide window puts month, hours and amount on one line. A tall one moves the month to its
    // own line while hours and amount stay side by side, in both cases at roughly a 1 : 2 width
    // ratio with a 20-pixel tolerance.
    void fieldsStandInOneRowOnAWideWindowOnly()
    {
        QFETCH(QSize, window);
        QFETCH(bool, oneRow);
        StaffWindow w(QStringLiteral("admin"), window);
        EmployeeSalaryScreen *screen = showSheet(w, w.addEmployee("Mario Rossi"));
        RegisterSalaryPaymentDialog *dialog = openRegister(w, screen);
        // Positions and widths only mean something once the dialog has been laid out and exposed.
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        const SalaryPaymentFields &f = dialog->fields();
        // Maps each field's top-left corner into its top-level window, so fields under different
        // parent widgets can be compared on one axis.
        const auto y = [](QWidget *field) { return field->mapTo(field->window(), QPoint()).y(); };
        QCOMPARE(y(f.month) == y(f.hours), oneRow);
        QCOMPARE(y(f.hours), y(f.amount));
        // Hours to amount 1 : 2 in both layouts.
        QVERIFY(qAbs(f.amount->width() - 2 * f.hours->width()) < 20);
    }
};

QTEST_MAIN(TestEmployeeSalary)
#include "tst_employee_salary.moc"
