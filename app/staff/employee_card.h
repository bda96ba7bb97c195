#pragma once

#include "app_card.h"
#include "records.h"

class AppText;
class QToolButton;

// One employee in the employees list: a round avatar with a person icon, the name in bold over the role and the
// monthly base ("Meccanico | Base: €1500.00"), an edit button ("Modifica Dipendente") and an arrow
// ("Storico Buste paga"). A tap on the card, like the arrow, asks for the employee's salary sheet.
class EmployeeCard : public AppCard
{
    Q_OBJECT
public:
    explicit EmployeeCard(const Employee &employee, QWidget *parent = nullptr);

    const Employee &employee() const { return m_employee; }
    // The line under the name.
    static QString subtitleText(const Employee &employee);

    AppText *nameView() const { return m_name; }
    AppText *subtitleView() const { return m_subtitle; }
    QToolButton *editButton() const { return m_edit; }
    QToolButton *historyButton() const { return m_history; }

signals:
    void editRequested(const Employee &employee);
    void historyRequested(const Employee &employee);

private:
    Employee m_employee;
    AppText *m_name = nullptr;
    AppText *m_subtitle = nullptr;
    QToolButton *m_edit = nullptr;
    QToolButton *m_history = nullptr;
};
