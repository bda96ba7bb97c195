/*
 * Registers one month's salary for an employee chosen from the list the dialog is given. The
 * amount starts at the first employee's proposed base and follows the choice box. Month, hours and
 * amount live in m_fields, which also builds the record. REGISTRA checks the choice and the
 * amount, writes the record through AppDataState, and accepts only if the write succeeded and the
 * dialog and page are still there.
 */
#include "new_salary_month_dialog.h"

#include "app_button.h"
#include "app_colors.h"
#include "app_data_state.h"
#include "app_text.h"
#include "app_text_field.h"
#include "choice_box.h"
#include "debug_log.h"
#include "dialog_helpers.h"
#include "holder_registry.h"
#include "navigator.h"
#include "salary_helpers.h"
#include "salary_month_field.h"
#include "staff_view_helpers.h"
#include "uuid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// The record id is made once, so every press of REGISTRA builds the record under the same id.
// QList::value(0) gives a default Employee for an empty list, so the first proposed amount still
// has an employee to read.
NewSalaryMonthDialog::NewSalaryMonthDialog(const QList<Employee> &employees, QWidget *page)
    : AppDialog(QStringLiteral("Registra Pagamento Mese"), static_cast<QWidget *>(nullptr), page)
    , m_employees(employees)
    , m_recordId(newUuid())
    , m_page(page)
    , m_fields(QStringLiteral("Mese"), SalaryHelpers::proposedAmount(employees.value(0)), nullptr)
{
    setObjectName(QStringLiteral("newSalaryMonthDialog"));
    QVBoxLayout *column = nullptr;
    QWidget *content = makeNotedForm(QStringLiteral("La registrazione viene segnata immediatamente come SALDATA. "
                                                    "Modifica la cifra se sono presenti bonus o ore straordinarie."),
        &column);

    m_employeeChoice = new ChoiceBox(QStringLiteral("Dipendente"), content);
    m_employeeChoice->setObjectName(QStringLiteral("salaryEmployeeChoice"));
    // Long names are cut with an ellipsis, in the box and in its list.
    m_employeeChoice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_employeeChoice->setMinimumContentsLength(8);
    // Items follow m_employees in order, with the id as data, so a box index is also an index into
    // m_employees.
    for (const Employee &employee : std::as_const(m_employees))
        m_employeeChoice->addItem(employee.name, employee.id);
    auto *firstRow = new QHBoxLayout;
    firstRow->setSpacing(12);
    firstRow->addWidget(m_employeeChoice, 5, Qt::AlignBottom);
    firstRow->addWidget(m_fields.month, 4, Qt::AlignBottom);
    column->addLayout(firstRow);
    auto *secondRow = new QHBoxLayout;
    secondRow->setSpacing(12);
    secondRow->addWidget(m_fields.hours, 1);
    secondRow->addWidget(m_fields.amount, 2);
    column->addLayout(secondRow);
    setContent(content);

    // Another employee brings that employee's base as the amount; the hours and the month stay.
    connect(m_employeeChoice, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The index is -1 when the box has no current item.
        if (index >= 0 && index < m_employees.size())
            m_fields.amount->setText(SalaryHelpers::proposedAmount(m_employees.at(index)));
    });

    m_cancel = makeTextButton(QStringLiteral("ANNULLA"), QColor(AppColors::grey700));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_register = new AppButton(QStringLiteral("REGISTRA"));
    connect(m_register, &QPushButton::clicked, this, &NewSalaryMonthDialog::saveNewSalaryMonth);
    setActions({m_cancel, m_register});
}

QString NewSalaryMonthDialog::selectedEmployeeId() const
{
    return m_employeeChoice->currentData().toString();
}

void NewSalaryMonthDialog::saveNewSalaryMonth()
{
    const QString employeeId = selectedEmployeeId();
    // An empty box gives an empty id. The amount test rejects zero, negatives and NaN, since every
    // comparison with NaN is false.
    if (employeeId.isEmpty() || !(m_fields.amountValue() > 0))
        return;
    const SalaryRecord record
        = m_fields.record(m_recordId, employeeId, QStringLiteral("Pagamento registrato alla creazione."));
    const QPointer<NewSalaryMonthDialog> self(this);
    // A failed write is logged and leaves the dialog open with its values.
    if (!runOrLogFailure(QStringLiteral("Errore nella registrazione dello stipendio: "),
            [&] { holder<AppDataState>()->addSalaryRecord(record); }))
        return;
    if (self && stillShown(m_page))
        accept();
}
