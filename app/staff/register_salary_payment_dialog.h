#pragma once

#include "form_dialog.h"
#include "records.h"
#include "salary_payment_fields.h"

#include <QPointer>

#include <functional>

class AppButton;
class QPushButton;

// "Registra Pagamento Mese" of one employee's salary sheet: the month ("Mese di
// Riferimento", today's month at the start), the hours ("160") and the amount
// (the employee's base, "1500.00" when it is 0). "REGISTRA" runs
// registerEmployeeSalaryPayment.
class RegisterSalaryPaymentDialog : public FormDialog
{
    Q_OBJECT
public:
    // `page`: the salary sheet (also the parent); `reload` reads the sheet's list
    // again after a payment.
    RegisterSalaryPaymentDialog(const Employee &employee, QWidget *page, std::function<void()> reload);

    const SalaryPaymentFields &fields() const { return m_fields; }
    QPushButton *cancelButton() const { return m_cancel; }
    AppButton *registerButton() const { return m_register; }

    // Refuses hours, then an amount, that are not above 0 with an error bar;
    // otherwise registers the payment through AppDataState (which reloads the
    // figures), reloads the sheet and closes with a success bar. A failed write
    // keeps the dialog open without a message.
    void registerEmployeeSalaryPayment();

private:
    Employee m_employee;
    // The key of the payment, fixed for the dialog: a second press after a write
    // whose reload of the figures failed meets the stored row instead of paying
    // the month twice.
    QString m_recordId;
    QPointer<QWidget> m_page;
    std::function<void()> m_reload;
    SalaryPaymentFields m_fields;
    QPushButton *m_cancel = nullptr;
    AppButton *m_register = nullptr;
};
