#pragma once

#include <QObject>
#include <QString>

class QDialog;
class QPushButton;
class QWidget;

// Texts and small pieces shared by the quote editor and its line dialogs.
namespace QuoteEditorHelpers {

// "€ " and the amount with two decimals: "€ 40.00".
QString euro(double amount);
// The shortest decimal form of a number that always carries a decimal point: 1 → "1.0", 2.5 → "2.5".
QString decimalWithPoint(double value);
// A quantity as the edit field shows it: without decimals when it is a whole number ("2"), otherwise in its
// shortest decimal form ("2.5").
QString quantityText(double value);
// The VAT rate as the editor's label shows it: the whole part of the rate, without decimals (10.5 → "10").
QString vatRateWithoutDecimals(double rate);

// True when the main window of `context` is wider than it is tall: the dialogs then use their wide layouts.
bool isWideWindow(QWidget *context);
// The width a form dialog asks for: 700 on a window wider than tall, 500 otherwise.
int formDialogWidth(QWidget *context);

// A flat text button ("ANNULLA", "ESCI SENZA SALVARE").
QPushButton *textButton(const QString &label, QWidget *parent = nullptr);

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
