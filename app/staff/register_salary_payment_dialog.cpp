/*
 * Dialog that registers one month's salary payment for a given employee. The month, hours and
 * amount widgets come from SalaryPaymentFields, which is built with the employee's proposed
 * amount. The constructor places them in one row on a wide window, or puts the month above the row
 * on a narrow one. registerEmployeeSalaryPayment checks the hours and then the amount, builds a
 * record under the dialog's fixed key and writes it through AppDataState. closeAfterWrite then
 * receives the page guard, the reload callback and the success text.
 */
#include "register_salary_payment_dialog.h"

#include "app_button.h"
#include "app_colors.h"
#include "app_data_state.h"
#include "app_text.h"
#include "app_text_field.h"
#include "debug_log.h"
#include "dialog_helpers.h"
#include "holder_registry.h"
#include "message_bars.h"
#include "navigator.h"
#include "salary_helpers.h"
#include "salary_month_field.h"
#include "staff_view_helpers.h"
#include "uuid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

RegisterSalaryPaymentDialog::RegisterSalaryPaymentDialog(
    const Employee &employee, QWidget *page, std::function<void()> reload)
    : FormDialog(QStringLiteral("Registra Pagamento Mese"), formDialogWidth(page), page)
    , m_employee(employee)
    , m_recordId(newUuid())
    , m_page(page)
    , m_reload(std::move(reload))
    , m_fields(QStringLiteral("Mese di Riferimento"), SalaryHelpers::proposedAmount(employee), nullptr)
{
    setObjectName(QStringLiteral("registerSalaryPaymentDialog"));
    QVBoxLayout *column = nullptr;
    QWidget *content
        = makeNotedForm(QStringLiteral("Inserisci l'importo effettivamente erogato per questo mese."), &column);

    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    // Wide window: stretch factors 2, 1 and 2 give the month and the amount two fifths of the row
    // each and the hours one fifth.
    if (isWideWindow(page)) {
        // The three fields in one row, 2 : 1 : 2.
        row->addWidget(m_fields.month, 2);
        row->addWidget(m_fields.hours, 1);
        row->addWidget(m_fields.amount, 2);
    } else {
        // The month above the hours (a third) and the amount (two thirds).
        column->addWidget(m_fields.month);
        row->addWidget(m_fields.hours, 1);
        row->addWidget(m_fields.amount, 2);
    }
    // The row is added to the column after the month in both cases, so on a narrow window the
    // month comes first.
    column->addLayout(row);
    setContent(content);

    m_cancel = makeTextButton(QStringLiteral("ANNULLA"), QColor(AppColors::grey700));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_register = new AppButton(QStringLiteral("REGISTRA"));
    connect(m_register, &QPushButton::clicked, this, &RegisterSalaryPaymentDialog::registerEmployeeSalaryPayment);
    setActions({m_cancel, m_register});
}

void RegisterSalaryPaymentDialog::registerEmployeeSalaryPayment()
{
    // The hours are checked first. With hours "0" and amount "0" only the hours bar appears, and
    // the dialog stays open.
    if (!(m_fields.hoursValue() > 0)) {
        showErrorSnack(this, QStringLiteral("ATTENZIONE: Ore lavorate non valide!"));
        return;
    }
    if (!(m_fields.amountValue() > 0)) {
        showErrorSnack(this, QStringLiteral("ATTENZIONE: Importo erogato non valido!"));
        return;
    }
    // The record is made from the current fields, the fixed key and the employee's id, with an
    // empty string as the third argument.
    const SalaryRecord record = m_fields.record(m_recordId, m_employee.id, QString());
    if (!runOrLogFailure(QStringLiteral("Errore nella registrazione dello stipendio: "),
            [&] { holder<AppDataState>()->addEmployeeSalaryRecord(record); }))
        return;
    // The write has already succeeded here, so whatever happens next, the payment is stored.
    closeAfterWrite(this, m_page, m_reload, QStringLiteral("Pagamento registrato nello storico!"));
}
