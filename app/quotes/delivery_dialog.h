#pragma once

#include "form_dialog.h"
#include "records.h"

#include <QPointer>

class AppButton;
class AppTextField;
class QCheckBox;
class QRadioButton;

// "Consegna Auto": delivers the car of a quote. The quote becomes an invoice with the amount the customer pays
// now, the chosen payment method and today's delivery date. The amount starts from the stored total, with VAT
// added when "Includi IVA" is ticked (a choice remembered for the next delivery); the method starts as
// "Elettronico" whatever the quote stored. On a window wider than tall the payment and the method stand side by
// side (the card choice reads "Carta"), otherwise one under the other ("Carta/Bancomat").
//
// `page` is the job-history page the dialog acts for: after the delivery the dialog closes and confirms only
// while that page is still shown.
class DeliveryDialog : public FormDialog
{
    Q_OBJECT
public:
    DeliveryDialog(const Quote &quote, QWidget *page);

    bool isLandscape() const { return m_landscape; }
    double vatRate() const { return m_vatRate; }
    bool includeVat() const { return m_includeVat; }
    void setIncludeVat(bool includeVat);
    QString paymentMethod() const { return m_method; }

    QCheckBox *includeVatBox() const { return m_includeVatBox; }
    AppTextField *amountField() const { return m_amount; }
    QRadioButton *electronicChoice() const { return m_electronic; }
    QRadioButton *cashChoice() const { return m_cash; }
    AppButton *deliverButton() const { return m_deliver; }

    // "CONSEGNA": marks the quote delivered with the amount typed (not a number: 0) and the chosen method.
    void deliverQuote();

private:
    void includeVatToggled(bool includeVat);
    QString proposedAmount() const;

    Quote m_quote;
    QPointer<QWidget> m_page;
    bool m_landscape = false;
    double m_vatRate = 0.0;
    bool m_includeVat = false;
    QString m_method;

    QCheckBox *m_includeVatBox = nullptr;
    AppTextField *m_amount = nullptr;
    QRadioButton *m_electronic = nullptr;
    QRadioButton *m_cash = nullptr;
    AppButton *m_deliver = nullptr;
};
