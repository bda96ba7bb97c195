#pragma once

#include "app_colors.h"

#include <QColor>
#include <QObject>
#include <QString>

class AppText;
class QDialog;
class QPushButton;
class QRadioButton;
class QWidget;

// Texts and small pieces shared by the quote screens and their dialogs.
namespace QuoteEditorHelpers {

// "€ ", a space and the amount text of amounts.h: "€ 40.00".
QString euro(double amount);
// A quantity as the edit field shows it: without decimals when it is a whole number ("2"), otherwise in its
// shortest decimal form ("2.5").
QString quantityText(double value);

// "dd/MM/yyyy" of an ISO-8601 date text, in local time; a text that is not a date shows today.
QString shownDate(const QString &isoText);

// A text of the given size, weight (QFont::Weight) and colour (invalid: the inherited one).
AppText *styledText(const QString &value, int size, int weight, const QColor &color, QWidget *parent = nullptr);

// A flat text button of the editor's dialogs ("ANNULLA", and "ESCI SENZA SALVARE" in red).
QPushButton *textButton(
    const QString &label, const QColor &color = QColor(AppColors::blueGrey700), QWidget *parent = nullptr);
// The grey "ANNULLA" of the job history's dialogs (delivery, payment, deletion): closes `dialog` with no result.
QPushButton *cancelButton(QDialog *dialog);

// The two stored payment methods: "Elettronico" (offered as card) and "Contanti".
inline const QString kElectronicPayment = QStringLiteral("Elettronico");
inline const QString kCashPayment = QStringLiteral("Contanti");
// Groups the two payment-method choices and keeps `method` on the stored name of the one picked.
void bindPaymentMethodChoice(QObject *owner, QRadioButton *electronic, QRadioButton *cash, QString *method);

} // namespace QuoteEditorHelpers

// The barrier of a dialog shown over the main window: while the dialog is visible, the mouse does not reach
// the other windows of the program, and a press outside the dialog closes it with no result (reject()), as a
// tap outside a dialog does. Windows opened from the dialog itself (a field's menu) keep their mouse.
class DialogBarrier : public QObject
{
    Q_OBJECT
public:
    explicit DialogBarrier(QDialog *dialog);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QDialog *m_dialog;
};
