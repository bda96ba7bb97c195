/*
 * Dialog that records a general expense. The constructor builds a noted form with a description
 * field and an amount field, plus ANNULLA, which rejects, and SALVA, which calls saveOtherExpense.
 * saveOtherExpense reads both fields and, when they pass, hands the expense to AppDataState under
 * the dialog's fixed key, dated at the moment of the press. It closes the dialog only when the
 * dialog and its page both survive the write.
 */
#include "other_expense_dialog.h"

#include "app_button.h"
#include "app_colors.h"
#include "app_data_state.h"
#include "app_text_field.h"
#include "clock.h"
#include "debug_log.h"
#include "dialog_helpers.h"
#include "holder_registry.h"
#include "navigator.h"
#include "salary_helpers.h"
#include "staff_view_helpers.h"
#include "uuid.h"

#include <QPushButton>
#include <QVBoxLayout>

OtherExpenseDialog::OtherExpenseDialog(QWidget *page)
    : AppDialog(QStringLiteral("Registra Altra Spesa"), static_cast<QWidget *>(nullptr), page)
    , m_expenseId(newUuid())
    , m_page(page)
{
    setObjectName(QStringLiteral("otherExpenseDialog"));
    QVBoxLayout *column = nullptr;
    // makeNotedForm fills `column` through the pointer; the fields can only be added after this
    // call.
    QWidget *content = makeNotedForm(QStringLiteral("Es. Affitto, bollette, commercialista."), &column);
    m_description = new AppTextField(QStringLiteral("Descrizione"), content);
    m_description->setTextCapitalization(AppTextField::Capitalization::Sentences);
    // The description takes the focus when the dialog opens, so typing can start right away.
    m_description->setTakeFocus(true);
    m_amount = new AppTextField(QStringLiteral("Importo (€)"), content);
    m_amount->setKeyboardType(AppTextField::KeyboardType::Decimal);
    column->addWidget(m_description);
    column->addWidget(m_amount);
    setContent(content);

    m_cancel = makeTextButton(QStringLiteral("ANNULLA"), QColor(AppColors::grey700));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_save = new AppButton(QStringLiteral("SALVA"));
    connect(m_save, &QPushButton::clicked, this, &OtherExpenseDialog::saveOtherExpense);
    setActions({m_cancel, m_save});
}

void OtherExpenseDialog::saveOtherExpense()
{
    // A comma stands for the point; a text that is not a number counts as 0 ("1.500,00" reads as 1.500.00).
    const double amount = SalaryHelpers::typedNumber(m_amount->text());
    const QString description = m_description->text();
    // Example: description "Affitto" with amount "abc" reads 0 and returns; "Affitto" with
    // "850,50" passes. Writing !(amount > 0) also turns away a NaN.
    if (description.isEmpty() || !(amount > 0))
        return;
    AppDataState *data = holder<AppDataState>();
    // Without an AppDataState there is nowhere to write, so the press does nothing.
    if (!data)
        return;
    // The write can set off notifications before it returns; the guard shows whether this dialog
    // still exists afterwards.
    const QPointer<OtherExpenseDialog> self(this);
    if (!runOrLogFailure(QStringLiteral("Errore nella registrazione della spesa: "),
            [&] { data->addOtherExpense(description, Clock::now(), amount, m_expenseId); }))
        return;
    // No message: the figures on the page change through AppDataState.
    if (self && stillShown(m_page))
        accept();
}
