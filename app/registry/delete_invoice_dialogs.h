#pragma once

#include "records.h"

#include <QObject>
#include <QPointer>

#include <functional>

class AppDialog;
class QWidget;

// The confirmations before a purchase invoice is deleted. An invoice paid in full asks once ("Elimina
// Fattura"); one with a debt still open asks twice ("ATTENZIONE: Eliminazione", then "Conferma
// Definitiva"). The last button runs the page's delete action with the success text to show.
class DeleteInvoiceDialogs : public QObject
{
    Q_OBJECT
public:
    // The page's delete: it deletes, reloads, closes `dialog` and shows the success text.
    using DeleteAction = std::function<void(const QString &successText, AppDialog *dialog)>;

    // Opens the first confirmation over `page`; the object lives as long as the confirmations.
    static DeleteInvoiceDialogs *open(const PurchaseInvoice &invoice, QWidget *page, DeleteAction onDelete);

    AppDialog *current() const { return m_current; }

private:
    DeleteInvoiceDialogs(const PurchaseInvoice &invoice, QWidget *page, DeleteAction onDelete);
    void showFirst();
    void showSecond();
    AppDialog *makeDialog(const QString &title, const QString &text);

    PurchaseInvoice m_invoice;
    QPointer<QWidget> m_page;
    DeleteAction m_onDelete;
    QPointer<AppDialog> m_current;
};
