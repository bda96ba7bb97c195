#pragma once

#include "app_dialog.h"
#include "records.h"
#include "salary_payment_fields.h"

#include <QList>
#include <QPointer>

class AppButton;
class ChoiceBox;
class QPushButton;

// "Registra Pagamento Mese" of the salaries page: the employee ("Dipendente", the first by name at the start),
// the month ("Mese"), the hours and the amount (the chosen employee's base, "1500.00" when it is 0; choosing
// another employee proposes that one's). "REGISTRA" runs saveNewSalaryMonth.
class NewSalaryMonthDialog : public AppDialog
{
    Q_OBJECT
public:
    // `employees` must not be empty; `page` is the salaries page (also the parent).
    NewSalaryMonthDialog(const QList<Employee> &employees, QWidget *page);

    QString selectedEmployeeId() const;
    ChoiceBox *employeeChoice() const { return m_employeeChoice; }
    const SalaryPaymentFields &fields() const { return m_fields; }
    QPushButton *cancelButton() const { return m_cancel; }
    AppButton *registerButton() const { return m_register; }

    // An amount that is not above 0 leaves the dialog open without a message (hours of 0 are accepted);
    // otherwise the payment is registered through AppDataState, which reloads the list and the figures, and the
    // dialog closes. A failed write keeps it open without a message.
    void saveNewSalaryMonth();

private:
    QList<Employee> m_employees;
    // The key of the payment, fixed for the dialog: a second press after a write whose reloads failed meets the
    // stored row instead of paying the month twice.
    QString m_recordId;
    QPointer<QWidget> m_page;
    ChoiceBox *m_employeeChoice = nullptr;
    SalaryPaymentFields m_fields;
    QPushButton *m_cancel = nullptr;
    AppButton *m_register = nullptr;
};
