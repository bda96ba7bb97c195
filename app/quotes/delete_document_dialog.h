#pragma once

#include "app_dialog.h"
#include "records.h"

#include <QPointer>

class AppButton;

// "Elimina Documento": removes a quote or invoice of a vehicle, with its lines, after a confirmation.
// `page` is the job-history page the dialog acts for: after the removal the dialog closes and confirms only while
// that page is still shown.
class DeleteDocumentDialog : public AppDialog
{
    Q_OBJECT
public:
    DeleteDocumentDialog(const Quote &quote, QWidget *page);

    QString message() const;
    AppButton *confirmButton() const { return m_confirm; }

    // "SÌ, ELIMINA".
    void removeDocument();

private:
    Quote m_quote;
    QPointer<QWidget> m_page;
    AppButton *m_confirm = nullptr;
};
