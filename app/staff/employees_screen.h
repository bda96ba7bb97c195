#pragma once

#include "records.h"
#include "scaffold.h"

#include <QList>

#include <optional>

class CardColumnSync;
class AppButton;
class AppText;
class EmployeeCard;
class EmployeeDialog;
class QStackedWidget;
class QVBoxLayout;

// "Gestione Dipendenti": the shop's staff register, read whole from the database when the page is made and
// again after each save or delete, with the dialog to add and edit an employee, the delete (administrators
// only, offered by the edit dialog) and the way to each employee's salary sheet.
class EmployeesScreen : public Scaffold
{
    Q_OBJECT
public:
    explicit EmployeesScreen(QWidget *parent = nullptr);

    const QList<Employee> &employees() const { return m_employees; }
    QList<EmployeeCard *> cards() const { return m_cards; }
    // True while the page shows "Nessun dipendente registrato." instead of cards.
    bool isShowingEmptyView() const;
    AppText *emptyText() const { return m_emptyText; }
    AppButton *newEmployeeButton() const { return m_newEmployee; }

    // Reads the employees again, by name; a failed read leaves the list as it was.
    void reloadEmployees();
    // Opens EmployeeDialog for a new employee (none given) or for the given one.
    EmployeeDialog *openEmployeeDialog(const std::optional<Employee> &employee = std::nullopt);
    // The confirmation "Elimina Dipendente"; on "SÌ, ELIMINA" the employee is deleted, which the database refuses
    // while salary records of the employee exist.
    void confirmDeleteEmployee(const Employee &employee);
    // Pushes the employee's salary sheet.
    void openEmployeeSalary(const Employee &employee);

private:
    void deleteEmployee(const Employee &employee);
    void rebuild();

    QList<Employee> m_employees;
    QList<EmployeeCard *> m_cards;
    CardColumnSync *m_sync = nullptr;
    QStackedWidget *m_views = nullptr;
    QWidget *m_emptyView = nullptr;
    AppText *m_emptyText = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
    AppButton *m_newEmployee = nullptr;
};
