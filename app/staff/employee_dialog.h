#pragma once

#include "form_dialog.h"
#include "records.h"

#include <QPointer>

#include <functional>

#include <optional>

class AppButton;
class AppTextField;
class QPushButton;

// "Nuovo Dipendente" / "Modifica Dipendente": name, role, phone and monthly base salary (a new employee is
// offered "1500.00"). "SALVA" runs saveEmployee; for an existing employee and an administrator, "Elimina"
// closes the dialog with the result DeleteRequested, after which the page asks for the delete confirmation.
class EmployeeDialog : public FormDialog
{
    Q_OBJECT
public:
    // The result of a dialog closed by "Elimina".
    static constexpr int DeleteRequested = 2;

    // `page`: the employees page the dialog is opened from (also its parent); `reload` reads the page's list
    // again after a save.
    EmployeeDialog(const std::optional<Employee> &employee, QWidget *page, std::function<void()> reload);

    bool isNew() const { return !m_employee.has_value(); }

    AppTextField *nameField() const { return m_name; }
    AppTextField *roleField() const { return m_role; }
    AppTextField *phoneField() const { return m_phone; }
    AppTextField *salaryField() const { return m_salary; }
    // Null unless an administrator edits an existing employee.
    QPushButton *deleteButton() const { return m_delete; }
    QPushButton *cancelButton() const { return m_cancel; }
    AppButton *saveButton() const { return m_save; }

    // Checks the name and the salary, stores the employee through AppDataState, reloads the page's list and
    // closes the dialog with a success bar on the page. A refused value or a failed write keeps the dialog open
    // with what was typed.
    void saveEmployee();

private:
    std::optional<Employee> m_employee;
    // The key a new employee is stored under, fixed for the dialog: a second press after a save whose list
    // reload failed meets the stored row instead of storing the employee twice.
    QString m_newEmployeeId;
    QPointer<QWidget> m_page;
    std::function<void()> m_reload;
    AppTextField *m_name = nullptr;
    AppTextField *m_role = nullptr;
    AppTextField *m_phone = nullptr;
    AppTextField *m_salary = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_cancel = nullptr;
    AppButton *m_save = nullptr;
};
