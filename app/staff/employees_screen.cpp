/*
 * Shows the staff register as cards and runs its add, edit, delete and history actions.
 * reloadEmployees reads every employee into a local list. Only on success does it replace
 * m_employees and let rebuild sync the cards through CardColumnSync and pick the empty or list
 * page. A delete takes three steps: the edit dialog closes with DeleteRequested, its finished
 * handler opens the confirmation, and an accepted confirmation calls deleteEmployee, which reloads
 * on success. Dialog callbacks hold the page in a QPointer, so a page destroyed in the meantime is
 * never touched.
 */
#include "employees_screen.h"

#include "app_button.h"
#include "app_colors.h"
#include "app_dialog.h"
#include "app_text.h"
#include "card_column_sync.h"
#include "database_helper.h"
#include "debug_log.h"
#include "dialog_helpers.h"
#include "employee_card.h"
#include "employee_dialog.h"
#include "employee_salary_screen.h"
#include "message_bars.h"
#include "navigator.h"
#include "paged_list_view.h"
#include "staff_view_helpers.h"

#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

EmployeesScreen::EmployeesScreen(QWidget *parent)
    : Scaffold(QStringLiteral("Gestione Dipendenti"), parent)
{
    useAppDrawer();
    setObjectName(QStringLiteral("employeesScreen"));

    m_views = new QStackedWidget;
    m_emptyView = makeEmptyListPage(QStringLiteral("Nessun dipendente registrato."), &m_emptyText, m_views);
    m_views->addWidget(m_emptyView);
    // rebuild relies on this page order: the empty page is index 0 and the card list index 1.
    m_views->addWidget(makeCardList(QStringLiteral("employeesList"), 8, &m_listLayout, m_views));
    // rebuild hands the sync the current cards, the employee list, a way to read a card's employee
    // and a factory for new cards.
    m_sync = new CardColumnSync(m_listLayout, this);
    setBody(m_views);

    m_newEmployee = new AppButton(QStringLiteral("Nuovo Dipendente"), QStringLiteral("person_add"));
    m_newEmployee->setObjectName(QStringLiteral("newEmployeeButton"));
    connect(m_newEmployee, &QPushButton::clicked, this, [this] { openEmployeeDialog(); });
    setFloatingButton(m_newEmployee);

    // The list is read at once, when the page is made.
    reloadEmployees();
}

bool EmployeesScreen::isShowingEmptyView() const
{
    return m_views->currentWidget() == m_emptyView;
}

void EmployeesScreen::reloadEmployees()
{
    QList<Employee> employees;
    // Rows go into a local list, so a read failing part way leaves m_employees whole.
    const bool loaded = runOrLogFailure(QStringLiteral("Errore nel caricamento dei dipendenti: "), [&] {
        for (const ColumnMap &row : DatabaseHelper::instance().queryEmployees())
            employees.append(Employee::fromMap(row));
    });
    if (!loaded)
        return;
    m_employees = employees;
    rebuild();
}

void EmployeesScreen::rebuild()
{
    m_sync->sync(
        m_cards, m_employees, [](const EmployeeCard *card) { return card->employee(); },
        [this](const Employee &employee) {
            auto *card = new EmployeeCard(employee);
            // The lambda turns the card's Employee into the optional that openEmployeeDialog
            // takes, so the dialog opens in edit mode.
            connect(card, &EmployeeCard::editRequested, this, [this](const Employee &e) { openEmployeeDialog(e); });
            connect(card, &EmployeeCard::historyRequested, this, &EmployeesScreen::openEmployeeSalary);
            return card;
        });
    m_views->setCurrentIndex(m_employees.isEmpty() ? 0 : 1);
}

EmployeeDialog *EmployeesScreen::openEmployeeDialog(const std::optional<Employee> &employee)
{
    const QPointer<EmployeesScreen> page(this);
    auto *dialog = new EmployeeDialog(employee, this, [page] {
        if (page)
            page->reloadEmployees();
    });
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The employee is captured as given: for a new employee it is empty, so a DeleteRequested
    // result has nothing to confirm.
    connect(dialog, &QDialog::finished, this, [page, employee](int result) {
        // "Elimina" has closed the dialog, dropping what was typed: now the confirmation.
        if (result == EmployeeDialog::DeleteRequested && employee && stillShown(page))
            page->confirmDeleteEmployee(*employee);
    });
    dialog->open();
    return dialog;
}

void EmployeesScreen::confirmDeleteEmployee(const Employee &employee)
{
    AppText::Style style;
    style.fontSize = 16;
    auto *text = new AppText(QStringLiteral("Vuoi davvero eliminare ") + employee.name
            + QStringLiteral("?\n\nL'operazione non può essere annullata."),
        style);
    text->setWordWrap(true);
    auto *confirmation = new AppDialog(QStringLiteral("Elimina Dipendente"), text, this);
    confirmation->setObjectName(QStringLiteral("deleteEmployeeConfirmation"));
    confirmation->setAttribute(Qt::WA_DeleteOnClose);
    auto *cancel = makeTextButton(QStringLiteral("ANNULLA"), QColor(AppColors::grey700));
    // Cancel rejects and the red button accepts, so the finished handler below deletes only on
    // QDialog::Accepted.
    connect(cancel, &QPushButton::clicked, confirmation, &QDialog::reject);
    auto *remove = new AppButton(QStringLiteral("SÌ, ELIMINA"));
    remove->setBackgroundColor(QColor(AppColors::red));
    connect(remove, &QPushButton::clicked, confirmation, &QDialog::accept);
    confirmation->setActions({cancel, remove});
    const QPointer<EmployeesScreen> page(this);
    connect(confirmation, &QDialog::finished, this, [page, employee](int result) {
        if (result == QDialog::Accepted && stillShown(page))
            page->deleteEmployee(employee);
    });
    confirmation->open();
}

void EmployeesScreen::deleteEmployee(const Employee &employee)
{
    // The database refuses the delete while salary records point at the employee; any failure gets the advice
    // to rename the employee instead, which keeps the salary history.
    const bool deleted = runOrLogFailure(QStringLiteral("Errore nell'eliminazione del dipendente: "),
        [&] { DatabaseHelper::instance().deleteEmployeeRow(employee.id); });
    // Every failure, not only the refused one, shows the same advice: "(Ex) " followed by the
    // employee's current name.
    if (!deleted) {
        showErrorSnack(this,
            QStringLiteral("Impossibile eliminare: ha uno storico buste paga. Cambia il nome in '(Ex) ") + employee.name
                + QStringLiteral("' per non perdere i dati fiscali."));
        return;
    }
    // The success bar is shown after the reload, whatever the reload's result.
    reloadEmployees();
    showSuccessSnack(this, QStringLiteral("Dipendente eliminato con successo."));
}

void EmployeesScreen::openEmployeeSalary(const Employee &employee)
{
    // Without a Navigator above the page, nothing is pushed.
    if (Navigator *navigator = Navigator::of(this))
        navigator->push(new EmployeeSalaryScreen(employee));
}
