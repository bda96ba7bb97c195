/*
 * Builds the add/edit employee form and saves it. The constructor fills four fields from the given
 * employee or from defaults, lays them out in a grid or a column by window width, and wires save
 * to saveEmployee. saveEmployee checks the name and salary and builds an Employee with either the
 * existing id or the one made at construction. It stores the Employee through AppDataState and,
 * only on success, hands off to closeAfterWrite with the page and reload callback.
 */
#include "employee_dialog.h"

#include "amounts.h"
#include "app_button.h"
#include "app_colors.h"
#include "app_data_state.h"
#include "app_text_field.h"
#include "debug_log.h"
#include "dialog_helpers.h"
#include "holder_registry.h"
#include "message_bars.h"
#include "navigator.h"
#include "session_state.h"
#include "staff_view_helpers.h"
#include "uuid.h"

#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

EmployeeDialog::EmployeeDialog(const std::optional<Employee> &employee, QWidget *page, std::function<void()> reload)
    : FormDialog(employee ? QStringLiteral("Modifica Dipendente") : QStringLiteral("Nuovo Dipendente"),
        formDialogWidth(page), page)
    , m_employee(employee)
    , m_newEmployeeId(employee ? QString() : newUuid())
    , m_page(page)
    , m_reload(std::move(reload))
{
    setObjectName(QStringLiteral("employeeDialog"));
    // A new employee starts from a default Employee, giving empty name, role and phone.
    const Employee shown = employee.value_or(Employee {});
    auto *content = new QWidget;
    m_name = makeIconField(QStringLiteral("Nome e Cognome *"), QStringLiteral("person"), shown.name, content);
    m_name->setTextCapitalization(AppTextField::Capitalization::Words);
    m_role = makeIconField(QStringLiteral("Ruolo (es. Meccanico)"), QStringLiteral("build"), shown.role, content);
    m_role->setTextCapitalization(AppTextField::Capitalization::Words);
    m_phone = makeIconField(QStringLiteral("Telefono"), QStringLiteral("phone"), shown.phone, content);
    m_phone->setKeyboardType(AppTextField::KeyboardType::Phone);
    m_salary = makeIconField(QStringLiteral("Stipendio Base Mensile (€)"), QStringLiteral("euro"),
        employee ? amountText(employee->baseSalary) : QStringLiteral("1500.00"), content);
    m_salary->setKeyboardType(AppTextField::KeyboardType::Decimal);
    // Limits typing to amount characters; parseAmount still decides whether the text is a valid
    // number.
    m_salary->setInputFilters({AppTextField::amountCharacters()});

    // Chosen once at construction; resizing the window later keeps the layout first picked.
    if (isWideWindow(page)) {
        // Name beside role, phone beside salary.
        auto *grid = new QGridLayout(content);
        grid->setContentsMargins(0, 8, 0, 0);
        grid->setHorizontalSpacing(16);
        grid->setVerticalSpacing(16);
        grid->addWidget(m_name, 0, 0);
        grid->addWidget(m_role, 0, 1);
        grid->addWidget(m_phone, 1, 0);
        grid->addWidget(m_salary, 1, 1);
    } else {
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 8, 0, 0);
        column->setSpacing(16);
        for (QWidget *w : {m_name, m_role, m_phone, m_salary})
            column->addWidget(w);
    }
    setContent(content);

    const SessionState *session = holder<SessionState>();
    // A delete button is offered only when editing an existing employee while the session holder
    // reports an admin.
    const FormActions actions = setEditDialogActions(this, employee && session && session->isAdmin(), DeleteRequested);
    m_delete = actions.remove;
    m_cancel = actions.cancel;
    m_save = actions.save;
    connect(m_save, &QPushButton::clicked, this, &EmployeeDialog::saveEmployee);
    // Puts the cursor in the name field when the dialog shows.
    m_name->setTakeFocus(true);
}

void EmployeeDialog::saveEmployee()
{
    const QString name = m_name->text().trimmed();
    // Trimmed first, so a name of only spaces counts as missing.
    if (name.isEmpty()) {
        showErrorSnack(this, QStringLiteral("Il Nome e Cognome è obbligatorio!"));
        return;
    }
    const QString salaryText = m_salary->text();
    // An empty salary gets its own hint that 0 is accepted for commission-only staff.
    if (salaryText.trimmed().isEmpty()) {
        showErrorSnack(this, QStringLiteral("Inserisci lo stipendio base! Se è a provvigione, inserisci 0."));
        return;
    }
    const std::optional<double> salary = parseAmount(salaryText);
    // Text that does not parse and negative amounts are both refused; 0 passes.
    if (!salary || *salary < 0) {
        showErrorSnack(this, QStringLiteral("ATTENZIONE: Lo stipendio inserito non è un numero valido!"));
        return;
    }

    Employee employee;
    // Editing keeps the stored id so the write updates that employee; adding uses the id made with
    // the dialog.
    employee.id = m_employee ? m_employee->id : m_newEmployeeId;
    employee.name = name;
    employee.role = m_role->text().trimmed();
    employee.phone = m_phone->text().trimmed();
    employee.baseSalary = *salary;

    // On a failure the dialog stays as it is, with what was typed.
    if (!runOrLogFailure(QStringLiteral("Errore nel salvataggio del dipendente: "),
            [&] { holder<AppDataState>()->storeEmployee(employee, !m_employee); }))
        return;
    // The message depends on whether the dialog started with an employee: updated when editing,
    // added when new.
    closeAfterWrite(this, m_page, m_reload,
        m_employee ? QStringLiteral("Dipendente aggiornato!") : QStringLiteral("Dipendente aggiunto!"));
}
