#pragma once

#include "app_dialog.h"
#include "records.h"

#include <QPointer>

class AppButton;
class AppText;
class AppTextField;
class QRadioButton;

// "Registra Pagamento" on an invoice in debt, or "Registra Reso" on an over-paid one (paid more than 0.01 over
// the stored total): the amount starts as what is missing or what is to be given back, the method as the one the
// invoice stored ("Elettronico" when none). A stored method that is neither choice leaves both unselected and is
// stored again unless another is picked.
//
// `page` is the job-history page the dialog acts for: after the payment the dialog closes and confirms only while
// that page is still shown.
class PaymentDialog : public AppDialog
{
    Q_OBJECT
public:
    PaymentDialog(const Quote &quote, QWidget *page);

    bool isRefund() const { return m_refund; }
    QString paymentMethod() const { return m_method; }

    AppText *remainingView() const { return m_remaining; }
    AppTextField *amountField() const { return m_amount; }
    QRadioButton *electronicChoice() const { return m_electronic; }
    QRadioButton *cashChoice() const { return m_cash; }
    AppButton *saveButton() const { return m_save; }
    // The texts of the dialog's content, top to bottom.
    QStringList texts() const;

    // The save button: an amount not greater than 0 (empty or not a number included) does nothing; otherwise it
    // is added to what was paid (taken off in a refund).
    void registerPayment();

private:
    Quote m_quote;
    QPointer<QWidget> m_page;
    bool m_refund = false;
    QString m_method;

    AppText *m_remaining = nullptr;
    AppTextField *m_amount = nullptr;
    QRadioButton *m_electronic = nullptr;
    QRadioButton *m_cash = nullptr;
    AppButton *m_save = nullptr;
};
