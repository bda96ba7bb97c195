#pragma once

#include "app_dialog.h"

#include <QPointer>

class AppButton;
class AppTextField;
class QPushButton;

// "Registra Altra Spesa": an expense outside the shop's purchases and salaries (rent, bills, the accountant), with
// "Descrizione" and "Importo (€)", both empty at opening. "SALVA" runs saveOtherExpense.
class OtherExpenseDialog : public AppDialog
{
    Q_OBJECT
public:
    // `page`: the balance page the dialog is opened from (also its parent).
    explicit OtherExpenseDialog(QWidget *page);

    AppTextField *descriptionField() const { return m_description; }
    AppTextField *amountField() const { return m_amount; }
    QPushButton *cancelButton() const { return m_cancel; }
    AppButton *saveButton() const { return m_save; }

    // Registers the expense dated now through AppDataState, whose figures then reload, and closes the dialog. Nothing
    // happens (no message, the dialog stays open) unless the description is not empty and the amount is above 0;
    // the description is stored as typed. A failed write keeps the dialog open, without a message.
    void saveOtherExpense();

private:
    // The key the expense is stored under, fixed for the dialog: a second press after a write whose reload failed
    // meets the stored row instead of registering the expense twice.
    QString m_expenseId;
    QPointer<QWidget> m_page;
    AppTextField *m_description = nullptr;
    AppTextField *m_amount = nullptr;
    QPushButton *m_cancel = nullptr;
    AppButton *m_save = nullptr;
};
