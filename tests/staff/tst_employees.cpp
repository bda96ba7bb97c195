/*
 * Exercises the employees list and its add, edit and delete dialog through a StaffWindow fixture,
 * checking both what the screen shows and what reaches the database. Cards are read through
 * EmployeesScreen, while stored rows are read back with queryEmployees, so each save is checked
 * apart from the list. Deletion goes through the edit dialog and then a separate confirmation
 * dialog, found by its object name, which the edit dialog must close before it appears. The role
 * string handed to the fixture decides whether deletion is offered.
 */
#include "app_button.h"
#include "app_dialog.h"
#include "app_text.h"
#include "app_text_field.h"
#include "employee_card.h"
#include "employee_dialog.h"
#include "employee_salary_screen.h"
#include "employees_screen.h"
#include "staff_window.h"

#include <QToolButton>
#include <QtTest>

namespace {

QStringList cardNames(EmployeesScreen *screen)
{
    // Collects the name shown on each card, in display order.
    QStringList names;
    for (EmployeeCard *card : screen->cards())
        names << card->nameView()->text();
    return names;
}

std::optional<Employee> storedEmployee(StaffWindow &w, const QString &name)
{
    // Searches the stored rows by exact name and rebuilds the first match. An absent name gives
    // nullopt, which is how tests prove that a save was refused or a delete went through.
    for (const ColumnMap &row : w.db().queryEmployees()) {
        if (row.value("name").toString() == name)
            return Employee::fromMap(row);
    }
    return std::nullopt;
}

EmployeesScreen *showEmployees(StaffWindow &w)
{
    // The screen loads its list while it is being built, so the pointer can be checked as soon as
    // it has been pushed.
    auto *screen = new EmployeesScreen;
    w.navigator->push(screen);
    return screen;
}

EmployeeDialog *openNewEmployeeDialog(StaffWindow &w, EmployeesScreen *screen)
{
    QTest::mouseClick(screen->newEmployeeButton(), Qt::LeftButton);
    // Null when the click opened no EmployeeDialog.
    return w.openDialog<EmployeeDialog>();
}

// Asks to delete the employee of the first card through its edit dialog and confirms.
void deleteFirstThroughTheDialog(StaffWindow &w, EmployeesScreen *screen)
{
    // The card at the top is the first employee by name.
    QTest::mouseClick(screen->cards().first()->editButton(), Qt::LeftButton);
    auto *dialog = w.openDialog<EmployeeDialog>();
    QVERIFY(dialog);
    QTest::mouseClick(dialog->deleteButton(), Qt::LeftButton);
    // Pressing delete closes the edit dialog before the confirmation is shown.
    QVERIFY(!w.openDialog<EmployeeDialog>());
    auto *confirmation = w.openDialog<AppDialog>("deleteEmployeeConfirmation");
    QVERIFY(confirmation);
    QCOMPARE(confirmation->title(), QStringLiteral("Elimina Dipendente"));
    // buttonNamed finds the button by its visible text.
    QTest::mouseClick(buttonNamed(confirmation, "SÌ, ELIMINA"), Qt::LeftButton);
    QVERIFY(!w.openDialog<AppDialog>("deleteEmployeeConfirmation"));
}

} // namespace

class TestEmployees : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initTestEnvironment(); }

    // Names are listed alphabetically, whatever order they were added in. An empty role still
    // leaves the separator, so the subtitle starts with a space and a bar, and a base of 0 is
    // shown as €0.00.
    void listsByNameOrSaysNoneAtOnce()
    {
        StaffWindow w;
        auto *empty = showEmployees(w);
        // Read when the page is made: no frame, no event loop needed.
        QVERIFY(empty->isShowingEmptyView());
        QCOMPARE(empty->emptyText()->text(), QStringLiteral("Nessun dipendente registrato."));
        QCOMPARE(empty->title(), QStringLiteral("Gestione Dipendenti"));

        w.addEmployee("Mario Rossi", 1500, "Meccanico");
        w.addEmployee("Anna Bianchi", 0, "");
        // A second screen built on the stack after the two adds sees them at once, through the
        // same load at construction that the empty screen relied on.
        EmployeesScreen screen;
        QCOMPARE(cardNames(&screen), (QStringList {"Anna Bianchi", "Mario Rossi"}));
        QCOMPARE(screen.cards().at(0)->subtitleView()->text(), QStringLiteral(" | Base: €0.00"));
        QCOMPARE(screen.cards().at(1)->subtitleView()->text(), QStringLiteral("Meccanico | Base: €1500.00"));
        QCOMPARE(screen.cards().at(1)->editButton()->toolTip(), QStringLiteral("Modifica Dipendente"));
        QCOMPARE(screen.cards().at(1)->historyButton()->toolTip(), QStringLiteral("Storico Buste paga"));
    }

    // Both comma and point work as decimal separators, and a point followed by a comma is read as
    // a thousands separator, so 1.500,00 is 1500. Two commas or a lone point are rejected as not a
    // number. An empty field gets its own message, reminding the user that 0 is allowed for
    // commission.
    void salaryTexts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message"); // empty: stored
        QTest::addColumn<double>("stored");
        QTest::newRow("zero, on commission") << "0" << QString() << 0.0;
        QTest::newRow("decimal comma") << "1,5" << QString() << 1.5;
        QTest::newRow("decimal point") << "1234.56" << QString() << 1234.56;
        QTest::newRow("thousands point and comma") << "1.500,00" << QString() << 1500.0;
        QTest::newRow("two commas") << "1,2,3"
                                    << "ATTENZIONE: Lo stipendio inserito non è un numero valido!" << 0.0;
        QTest::newRow("only a point") << "."
                                      << "ATTENZIONE: Lo stipendio inserito non è un numero valido!" << 0.0;
        QTest::newRow("empty") << ""
                               << "Inserisci lo stipendio base! Se è a provvigione, inserisci 0." << 0.0;
    }
    void salaryTexts()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(double, stored);
        StaffWindow w;
        EmployeesScreen *screen = showEmployees(w);
        EmployeeDialog *dialog = openNewEmployeeDialog(w, screen);
        QVERIFY(dialog);
        // A new employee's salary starts at 1500.00, so the field is cleared before the test value
        // is typed.
        QCOMPARE(dialog->salaryField()->text(), QStringLiteral("1500.00"));
        QTest::keyClicks(dialog->nameField(), "Luigi Verdi");
        dialog->salaryField()->clear();
        QTest::keyClicks(dialog->salaryField(), typed);
        // The text stays exactly as typed; any conversion happens only on save.
        QCOMPARE(dialog->salaryField()->text(), typed);
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);

        const std::optional<Employee> employee = storedEmployee(w, "Luigi Verdi");
        // An empty expected message marks the cases that must be stored. The others must leave no
        // row, one error bar and the dialog open with its text intact.
        if (message.isEmpty()) {
            QVERIFY(employee);
            QCOMPARE(employee->baseSalary, stored);
            QVERIFY(!w.openDialog<EmployeeDialog>());
            QCOMPARE(w.bars(), QStringList {"Dipendente aggiunto!"});
            QCOMPARE(cardNames(screen), QStringList {"Luigi Verdi"});
        } else {
            QVERIFY(!employee);
            QCOMPARE(w.bars(), QStringList {message});
            QCOMPARE(MessageBarHost::find(&w.window)->currentKind(), MessageBarHost::Kind::Error);
            QVERIFY(dialog->isVisible());
            QCOMPARE(dialog->salaryField()->text(), typed);
        }
    }

    void salaryFieldTakesDigitsPointAndCommaOnly()
    {
        StaffWindow w;
        // Built directly on the window rather than through the screen. Keys other than digits,
        // point and comma are swallowed, so letters, minus, space and the dollar sign all
        // disappear.
        EmployeeDialog dialog(std::nullopt, &w.window, {});
        dialog.salaryField()->clear();
        QTest::keyClicks(dialog.salaryField(), "1a2-3 e4,5.6$");
        QCOMPARE(dialog.salaryField()->text(), QStringLiteral("1234,5.6"));
    }

    // Spaces alone count as no name, and this message wins even though the cleared salary field
    // would also be refused.
    void blankNameIsRefusedFirst()
    {
        StaffWindow w;
        EmployeesScreen *screen = showEmployees(w);
        EmployeeDialog *dialog = openNewEmployeeDialog(w, screen);
        dialog->nameField()->setText("   ");
        dialog->salaryField()->clear();
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QCOMPARE(w.bars(), QStringList {"Il Nome e Cognome è obbligatorio!"});
        QVERIFY(dialog->isVisible());
        QVERIFY(w.db().queryEmployees().isEmpty());
    }

    // Name, role and phone are stored with their outer spaces trimmed, with the default base of
    // 1500, under a random (version 4) UUID. A new employee has no delete button.
    void newEmployeeIsStoredTrimmedAndReachesTheSalaryChoices()
    {
        StaffWindow w;
        EmployeesScreen *screen = showEmployees(w);
        EmployeeDialog *dialog = openNewEmployeeDialog(w, screen);
        QCOMPARE(dialog->title(), QStringLiteral("Nuovo Dipendente"));
        QVERIFY(!dialog->deleteButton());
        dialog->nameField()->setText("  Mario Rossi ");
        dialog->roleField()->setText(" Elettrauto ");
        dialog->phoneField()->setText(" 333 1234567 ");
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        const std::optional<Employee> stored = storedEmployee(w, "Mario Rossi");
        QVERIFY(stored);
        QCOMPARE(stored->role, QStringLiteral("Elettrauto"));
        QCOMPARE(stored->phone, QStringLiteral("333 1234567"));
        QCOMPARE(stored->baseSalary, 1500.0);
        QCOMPARE(QUuid::fromString(stored->id).version(), QUuid::Random);
        // The salaries page chooses among AppDataState's employees, which the save has read again.
        QCOMPARE(w.data()->employees(), QList<Employee> {*stored});
        // The card is rebuilt from the saved data, with role and base joined by a bar.
        QCOMPARE(screen->cards().first()->subtitleView()->text(), QStringLiteral("Elettrauto | Base: €1500.00"));
    }

    // The edit dialog is filled from the stored employee, with the base formatted to two decimals.
    // Saving a new name keeps the same id and updates the row instead of adding a second one.
    void editShowsTheStoredValuesAndUpdates()
    {
        StaffWindow w;
        const Employee mario = w.addEmployee("Mario Rossi", 1234.5);
        EmployeesScreen *screen = showEmployees(w);
        QTest::mouseClick(screen->cards().first()->editButton(), Qt::LeftButton);
        auto *dialog = w.openDialog<EmployeeDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), QStringLiteral("Modifica Dipendente"));
        QCOMPARE(dialog->nameField()->text(), QStringLiteral("Mario Rossi"));
        QCOMPARE(dialog->roleField()->text(), QStringLiteral("Meccanico"));
        QCOMPARE(dialog->salaryField()->text(), QStringLiteral("1234.50"));
        dialog->nameField()->setText("(Ex) Mario Rossi");
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QCOMPARE(w.bars(), QStringList {"Dipendente aggiornato!"});
        const std::optional<Employee> stored = storedEmployee(w, "(Ex) Mario Rossi");
        QVERIFY(stored);
        QCOMPARE(stored->id, mario.id);
        QCOMPARE(w.db().queryEmployees().size(), 1);
        QCOMPARE(cardNames(screen), QStringList {"(Ex) Mario Rossi"});
    }

    void fieldsStandTwoToARowOnAWideWindowOnly_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("twoColumns");
        QTest::addColumn<int>("requestedWidth");
        QTest::newRow("wide") << QSize(1280, 720) << true << 700;
        QTest::newRow("tall") << QSize(700, 1000) << false << 500;
    }
    // The dialog asks for 700 pixels on a wide window and 500 on a tall one. On the wide one, name
    // and role share a line, as do phone and salary. On the tall one each field has its own line,
    // and in both layouts phone lies below name.
    void fieldsStandTwoToARowOnAWideWindowOnly()
    {
        QFETCH(QSize, window);
        QFETCH(bool, twoColumns);
        QFETCH(int, requestedWidth);
        StaffWindow w(QStringLiteral("admin"), window);
        EmployeesScreen *screen = showEmployees(w);
        EmployeeDialog *dialog = openNewEmployeeDialog(w, screen);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QCOMPARE(dialog->requestedWidth(), requestedWidth);
        // Compares tops in the coordinates of each field's top-level window, so fields in
        // different containers can be lined up.
        const auto y = [](QWidget *f) { return f->mapTo(f->window(), QPoint()).y(); };
        QCOMPARE(y(dialog->nameField()) == y(dialog->roleField()), twoColumns);
        QCOMPARE(y(dialog->phoneField()) == y(dialog->salaryField()), twoColumns);
        QVERIFY(y(dialog->phoneField()) > y(dialog->nameField()));
    }

    void deleteIsOfferedToAdministratorsOnly_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("offered");
        QTest::newRow("admin") << "admin" << true;
        QTest::newRow("employee") << "employee" << false;
    }
    void deleteIsOfferedToAdministratorsOnly()
    {
        QFETCH(QString, role);
        QFETCH(bool, offered);
        StaffWindow w(role);
        w.addEmployee("Mario Rossi");
        EmployeesScreen *screen = showEmployees(w);
        QTest::mouseClick(screen->cards().first()->editButton(), Qt::LeftButton);
        auto *dialog = w.openDialog<EmployeeDialog>();
        QVERIFY(dialog);
        // The accessor and a search by button text must agree on whether deletion is offered.
        QCOMPARE(bool(dialog->deleteButton()), offered);
        QCOMPARE(bool(buttonNamed(dialog, "Elimina")), offered);
    }

    // An employee with salary records cannot be deleted. After confirming, an error bar suggests
    // renaming with the (Ex) prefix so the fiscal data are kept, and both the stored row and the
    // card remain.
    void deleteWithSalaryRecordsIsRefusedWithTheExAdvice()
    {
        StaffWindow w;
        const Employee mario = w.addEmployee("Mario Rossi");
        w.addSalary(mario, "gennaio 2025");
        EmployeesScreen *screen = showEmployees(w);
        deleteFirstThroughTheDialog(w, screen);
        QCOMPARE(w.bars(),
            QStringList {"Impossibile eliminare: ha uno storico buste paga. Cambia il nome in '(Ex) Mario Rossi' per "
                         "non perdere i dati fiscali."});
        QCOMPARE(MessageBarHost::find(&w.window)->currentKind(), MessageBarHost::Kind::Error);
        QVERIFY(storedEmployee(w, "Mario Rossi"));
        QCOMPARE(cardNames(screen), QStringList {"Mario Rossi"});
    }

    void deleteWithoutRecordsRemovesTheCard()
    {
        StaffWindow w;
        w.addEmployee("Mario Rossi");
        w.addEmployee("Anna Bianchi");
        EmployeesScreen *screen = showEmployees(w);
        // Cards are ordered by name, so the first card belongs to the second employee added; that
        // is the one whose confirmation text and deletion are checked.
        QTest::mouseClick(screen->cards().first()->editButton(), Qt::LeftButton);
        QTest::mouseClick(w.openDialog<EmployeeDialog>()->deleteButton(), Qt::LeftButton);
        auto *confirmation = w.openDialog<AppDialog>("deleteEmployeeConfirmation");
        QVERIFY(confirmation);
        QStringList texts;
        for (AppText *text : confirmation->findChildren<AppText *>())
            texts << text->text();
        QVERIFY(texts.contains("Vuoi davvero eliminare Anna Bianchi?\n\nL'operazione non può essere annullata."));
        QTest::mouseClick(buttonNamed(confirmation, "SÌ, ELIMINA"), Qt::LeftButton);
        QCOMPARE(w.bars(), QStringList {"Dipendente eliminato con successo."});
        QVERIFY(!storedEmployee(w, "Anna Bianchi"));
        QCOMPARE(cardNames(screen), QStringList {"Mario Rossi"});

        // "ANNULLA" keeps the employee.
        screen->confirmDeleteEmployee(screen->employees().first());
        confirmation = w.openDialog<AppDialog>("deleteEmployeeConfirmation");
        QTest::mouseClick(buttonNamed(confirmation, "ANNULLA"), Qt::LeftButton);
        QVERIFY(storedEmployee(w, "Mario Rossi"));
        QCOMPARE(cardNames(screen), QStringList {"Mario Rossi"});
    }
    void cardAndArrowOpenTheSalarySheet()
    {
        StaffWindow w;
        w.addEmployee("Mario Rossi");
        EmployeesScreen *screen = showEmployees(w);
        // Both the history button and a click on the card itself push that employee's salary
        // sheet, and popping returns to the same list screen.
        QTest::mouseClick(screen->cards().first()->historyButton(), Qt::LeftButton);
        auto *sheet = qobject_cast<EmployeeSalaryScreen *>(w.navigator->top());
        QVERIFY(sheet);
        QCOMPARE(sheet->title(), QStringLiteral("Mario Rossi"));
        w.navigator->pop();
        QCOMPARE(w.navigator->top(), screen);
        screen->cards().first()->click();
        QVERIFY(qobject_cast<EmployeeSalaryScreen *>(w.navigator->top()));
    }
};

QTEST_MAIN(TestEmployees)
#include "tst_employees.moc"
