/*
 * Walks the deletion of a purchase invoice through one or two confirmation dialogs and hands the
 * final yes to the page's delete action. open builds the object with the page as its Qt parent and
 * shows the first dialog. makeDialog builds each box and records it as current. showFirst picks
 * its wording from hasOpenDebt, then either finishes the deletion or chains into showSecond. The
 * object deletes itself once the last dialog in the chain ends.
 */
#include "delete_invoice_dialogs.h"

#include "amounts.h"
#include "app_button.h"
#include "app_colors.h"
#include "app_dialog.h"
#include "app_text.h"
#include "dialog_helpers.h"
#include "purchase_invoice_rules.h"

#include <QPushButton>

using namespace PurchaseInvoiceRules;

DeleteInvoiceDialogs *DeleteInvoiceDialogs::open(const PurchaseInvoice &invoice, QWidget *page, DeleteAction onDelete)
{
    // The page is the QObject parent, so the object also goes if the page is destroyed before any
    // dialog ends.
    auto *dialogs = new DeleteInvoiceDialogs(invoice, page, std::move(onDelete));
    dialogs->showFirst();
    return dialogs;
}

DeleteInvoiceDialogs::DeleteInvoiceDialogs(const PurchaseInvoice &invoice, QWidget *page, DeleteAction onDelete)
    : QObject(page)
    , m_invoice(invoice)
    , m_page(page)
    , m_onDelete(std::move(onDelete))
{
}

AppDialog *DeleteInvoiceDialogs::makeDialog(const QString &title, const QString &text)
{
    AppText::Style style;
    style.fontSize = 18;
    auto *body = new AppText(text, style);
    body->setWordWrap(true);
    auto *dialog = new AppDialog(title, body, m_page);
    dialog->setObjectName(QStringLiteral("deleteInvoiceConfirmation"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Each new dialog replaces m_current, so after the chain moves on, current() reports the
    // second confirmation. The QPointer turns null once a dialog deletes itself on close.
    m_current = dialog;
    return dialog;
}

void DeleteInvoiceDialogs::showFirst()
{
    const bool openDebt = hasOpenDebt(m_invoice);
    // The open debt shown is total minus paid: a total of 500 with 200 paid shows 300. A settled
    // invoice shows its paid amount instead.
    AppDialog *dialog = openDebt
        ? makeDialog(QStringLiteral("ATTENZIONE: Eliminazione"),
            QStringLiteral("Stai per eliminare una fattura con un DEBITO APERTO di €")
                + amountText(m_invoice.totalAmount - m_invoice.paidAmount)
                + QStringLiteral(".\n\nQuesto ridurrà il tuo debito globale con il fornitore. Vuoi procedere sotto "
                                 "la tua responsabilità?"))
        : makeDialog(QStringLiteral("Elimina Fattura"),
            QStringLiteral("Vuoi eliminare questa fattura saldata dallo storico?\n\nL'importo di €")
                + amountText(m_invoice.paidAmount) + QStringLiteral(" non figurerà più nei calcoli."));
    auto *cancel = makeTextButton(QStringLiteral("ANNULLA"), QColor(AppColors::grey700));
    connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto *confirm = new AppButton(openDebt ? QStringLiteral("PROCEDI") : QStringLiteral("ELIMINA FATTURA"));
    confirm->setBackgroundColor(QColor(AppColors::red));
    if (openDebt) {
        // The first dialog is closed, and being delete-on-close it is removed, before the second
        // opens. In this branch its accepted signal is not tied to deleteLater, so the object
        // survives to run showSecond.
        connect(confirm, &QPushButton::clicked, this, [this, dialog] {
            dialog->accept();
            showSecond();
        });
    } else {
        // The page's action is what closes the dialog. The accepted connection below then ends
        // this object.
        connect(confirm, &QPushButton::clicked, this,
            [this, dialog] { m_onDelete(QStringLiteral("Fattura eliminata con successo."), dialog); });
    }
    // Closed without going on: nothing more to ask.
    connect(dialog, &QDialog::rejected, this, &QObject::deleteLater);
    if (!openDebt)
        connect(dialog, &QDialog::accepted, this, &QObject::deleteLater);
    dialog->setActions({cancel, confirm});
    dialog->open();
}

void DeleteInvoiceDialogs::showSecond()
{
    AppDialog *dialog = makeDialog(QStringLiteral("Conferma Definitiva"),
        QStringLiteral("Sei VERAMENTE sicuro di voler cancellare questa fattura?\n\nL'operazione è irreversibile e "
                       "modificherà la contabilità."));
    auto *cancel = makeTextButton(QStringLiteral("ANNULLA"), QColor(AppColors::grey700));
    connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto *confirm = new AppButton(QStringLiteral("SÌ, ELIMINA DEFINITIVAMENTE"));
    confirm->setBackgroundColor(QColor(AppColors::red800));
    connect(confirm, &QPushButton::clicked, this,
        [this, dialog] { m_onDelete(QStringLiteral("Fattura eliminata definitivamente dal sistema."), dialog); });
    // finished fires for both answers of the last step, so the object ends whichever button or
    // close ends the dialog.
    connect(dialog, &QDialog::finished, this, &QObject::deleteLater);
    dialog->setActions({cancel, confirm});
    dialog->open();
}
