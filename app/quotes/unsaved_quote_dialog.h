#pragma once

#include "app_dialog.h"

class AppButton;
class QPushButton;

// "Attenzione!": asked when the quote editor is left with lines that are not saved. "ESCI SENZA SALVARE"
// accepts (leave), "CONTINUA A LAVORARE" rejects (stay); closing it in any other way counts as stay.
class UnsavedQuoteDialog : public AppDialog
{
    Q_OBJECT
public:
    explicit UnsavedQuoteDialog(QWidget *parent = nullptr);

    QPushButton *leaveButton() const { return m_leave; }
    AppButton *stayButton() const { return m_stay; }
    QString message() const { return m_message; }

private:
    QString m_message;
    QPushButton *m_leave = nullptr;
    AppButton *m_stay = nullptr;
};
