/*
 * Drives the purchase-invoice list screen through its widgets as a user would, with the clock
 * pinned to kNow so every date the code computes matches a literal in the checks. Each slot builds
 * a fresh ShopWindow, seeds suppliers and invoices with helpers, pushes a PurchaseInvoicesScreen
 * with showInvoices, then clicks and types into the new, edit, payment, delete-confirmation and
 * date-picker dialogs. Results are read in three places: the message bars, the cards on the
 * screen, and the rows read back from the database. init installs the clock source and cleanup
 * removes it, so every slot runs with the same fixed time.
 */
#include "app_button.h"
#include "app_dialog.h"
#include "app_text.h"
#include "app_text_field.h"
#include "clock.h"
#include "delete_invoice_dialogs.h"
#include "edit_purchase_invoice_dialog.h"
#include "list_screen_controllers.h"
#include "new_purchase_invoice_dialog.h"
#include "purchase_invoice_card.h"
#include "purchase_invoice_payment_dialog.h"
#include "purchase_invoices_screen.h"
#include "supplier_test_support.h"

#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

namespace {

// Fixed current time for every test: registration dates come out as 15/03/2026 and default due
// dates as 30 days later, 14/04/2026.
const QDateTime kNow(QDate(2026, 3, 15), QTime(10, 0));

// Pushes a new invoice screen onto the window's navigator and returns it only after the first page
// load has finished.
PurchaseInvoicesScreen *showInvoices(ShopWindow &w)
{
    auto *screen = new PurchaseInvoicesScreen;
    w.navigator->push(screen);
    // QTRY_VERIFY returns from the enclosing function on failure, so it sits in a void lambda to
    // let this helper return a pointer. The load counts as done when the offset has moved past
    // zero or when no more rows exist, which also covers an empty list.
    [&] { QTRY_VERIFY(w.data()->purchaseInvoices().offset > 0 || !w.data()->purchaseInvoices().hasMore); }();
    return screen;
}

// Card titles in display order, which the tests compare as whole lists.
QStringList titles(PurchaseInvoicesScreen *screen)
{
    QStringList found;
    for (PurchaseInvoiceCard *card : screen->cards())
        found << card->title();
    return found;
}

// Types into the search field and waits for the search to run.
void search(ShopWindow &w, PurchaseInvoicesScreen *screen, const QString &text)
{
    QTest::keyClicks(screen->searchField()->field(), text);
    // The search is deferred: right after the keystrokes it must still be pending, proving typing
    // does not filter at once.
    QVERIFY(screen->controllers()->isSearchPending());
    QTRY_VERIFY(!screen->controllers()->isSearchPending());
    // The query stored in the data layer is the field's text with blanks trimmed.
    QCOMPARE(w.data()->purchaseInvoices().search, screen->searchField()->text().trimmed());
}

// Clicks the pencil of the card at index (display order) and returns the edit dialog, or null if
// none opened.
EditPurchaseInvoiceDialog *openEdit(ShopWindow &w, PurchaseInvoicesScreen *screen, int index)
{
    QTest::mouseClick(screen->cards().at(index)->editButton(), Qt::LeftButton);
    return w.openDialog<EditPurchaseInvoiceDialog>();
}

// Finishes every bar the host is showing, one after another, until none is left; with no bar host
// on the window it does nothing.
void dismissBars(ShopWindow &w)
{
    if (MessageBarHost *host = MessageBarHost::find(&w.window))
        while (host->isShowingBar())
            host->finishCurrent();
}

} // namespace

// Each _data slot feeds rows to the slot of the same name, which runs once per row.
class TestPurchaseInvoices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        // Installed before every slot so the dates built by the code match the literal expected
        // strings.
        Clock::setSource([] { return kNow; });
    }
    // Cleared after every slot so the fixed time does not carry past it.
    void cleanup() { Clock::setSource({}); }

    void withoutSuppliersTheNewInvoiceIsRefused()
    {
        ShopWindow w;
        PurchaseInvoicesScreen *screen = showInvoices(w);
        QCOMPARE(screen->title(), QStringLiteral("Fatture Fornitori"));
        QCOMPARE(screen->emptyText(), QStringLiteral("Nessuna fattura trovata."));
        QTest::mouseClick(screen->newInvoiceButton(), Qt::LeftButton);
        // With no supplier the press opens no dialog; the refusal shows only as a bar.
        QVERIFY(!w.openDialog<NewPurchaseInvoiceDialog>());
        QCOMPARE(w.bars(), QStringList {"Aggiungi prima almeno un fornitore!"});

        // Once suppliers are known, the dialog opens on the first by name, due today plus 30 days.
        addSupplier(w, "Zeta Ricambi");
        addSupplier(w, "Alfa Gomme");
        // Reloads the invoice data after the suppliers were added directly, before the button is
        // pressed again.
        w.data()->loadPurchaseInvoices();
        QTest::mouseClick(screen->newInvoiceButton(), Qt::LeftButton);
        NewPurchaseInvoiceDialog *dialog = w.openDialog<NewPurchaseInvoiceDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->supplierChoice()->count(), 2);
        // Alfa Gomme is preselected although it was added second: the choice is ordered by name.
        QCOMPARE(dialog->supplierChoice()->currentText(), QStringLiteral("Alfa Gomme"));
        // 15/03/2026 plus 30 days: 16 days reach 31/03, the remaining 14 give 14/04/2026.
        QCOMPARE(dialog->dueDateField()->text(), QStringLiteral("14/04/2026"));
        // The due date can only be set through the picker, never typed.
        QVERIFY(dialog->dueDateField()->isReadOnly());
    }

    // An empty number field, or one of blanks only, stores "Senza Numero"; the edit dialog shows it empty.
    void anInvoiceWithoutNumberIsStoredAsSenzaNumero_data()
    {
        // Each row is the raw text typed into the number field before registering.
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks only") << "   ";
    }
    void anInvoiceWithoutNumberIsStoredAsSenzaNumero()
    {
        QFETCH(QString, typed);
        ShopWindow w;
        addSupplier(w, "Alfa Gomme");
        const Supplier zeta = addSupplier(w, "Zeta Ricambi");
        PurchaseInvoicesScreen *screen = showInvoices(w);
        screen->openNewInvoiceDialog();
        NewPurchaseInvoiceDialog *dialog = w.openDialog<NewPurchaseInvoiceDialog>();
        // Index 1 is Zeta Ricambi, since the names are sorted and Alfa comes first.
        dialog->supplierChoice()->setCurrentIndex(1);
        QTest::keyClicks(dialog->numberField(), typed);
        // Comma as decimal separator: "120,50" must be stored as 120.5.
        QTest::keyClicks(dialog->amountField(), "120,50");
        QTest::mouseClick(dialog->registerButton(), Qt::LeftButton);

        // A successful register closes the dialog.
        QVERIFY(!w.openDialog<NewPurchaseInvoiceDialog>());
        QCOMPARE(w.bars(), QStringList {"Fattura registrata con successo!"});
        const Rows rows = storedInvoices(w);
        QCOMPARE(rows.size(), 1);
        const PurchaseInvoice stored = PurchaseInvoice::fromMap(rows.first());
        QCOMPARE(stored.supplierId, zeta.id);
        QCOMPARE(stored.invoiceNumber, QStringLiteral("Senza Numero"));
        // Registration date is today by the pinned clock; the due date is 30 days on.
        QCOMPARE(stored.date, QStringLiteral("15/03/2026"));
        QCOMPARE(stored.dueDate, QStringLiteral("14/04/2026"));
        QCOMPARE(stored.totalAmount, 120.5);
        QCOMPARE(stored.paidAmount, 0.0);
        // Title format is "supplier - Fatt. number", here with the stored placeholder.
        QCOMPARE(titles(screen), QStringList {"Zeta Ricambi - Fatt. Senza Numero"});

        EditPurchaseInvoiceDialog *edit = openEdit(w, screen, 0);
        QCOMPARE(edit->numberField()->text(), QString());
        // Amounts are shown back with a point and two decimals, not with the comma that was typed.
        QCOMPARE(edit->amountField()->text(), QStringLiteral("120.50"));
        QTest::keyClicks(edit->numberField(), typed);
        QTest::mouseClick(edit->saveButton(), Qt::LeftButton);
        // Saving from the edit dialog with the same empty or blank text keeps the placeholder.
        QCOMPARE(storedInvoice(w, stored.id)->invoiceNumber, QStringLiteral("Senza Numero"));
    }

    // The invoice is stored but the reload after it fails: the dialog stays open, and pressing again does not store
    // the invoice a second time.
    void aSecondPressAfterAFailedReloadStoresOnce()
    {
        ShopWindow w;
        addSupplier(w, "Alfa Gomme");
        PurchaseInvoicesScreen *screen = showInvoices(w);
        screen->openNewInvoiceDialog();
        NewPurchaseInvoiceDialog *dialog = w.openDialog<NewPurchaseInvoiceDialog>();
        QVERIFY(dialog);
        QTest::keyClicks(dialog->numberField(), "F-7");
        // "1.500,50" has a point for thousands and a comma for decimals: stored as 1500.5.
        QTest::keyClicks(dialog->amountField(), "1.500,50");
        // The figures of the period read the other expenses: without them the reload fails.
        w.db().database().execute(QStringLiteral("ALTER TABLE other_expenses RENAME TO moved_away"));
        // Captures the debug log from here on so both failures can be counted.
        DebugLogCapture log;
        QTest::mouseClick(dialog->registerButton(), Qt::LeftButton);
        // First press stores the row, then the reload fails and the same dialog stays open.
        QCOMPARE(w.openDialog<NewPurchaseInvoiceDialog>(), dialog);
        // Second press on the same dialog must not insert the invoice again.
        QTest::mouseClick(dialog->registerButton(), Qt::LeftButton);
        QCOMPARE(w.openDialog<NewPurchaseInvoiceDialog>(), dialog);
        // Each press logs one failure: exactly two messages.
        QCOMPARE(log.text().count(QStringLiteral("Errore nella registrazione della fattura: ")), 2);

        const Rows rows = storedInvoices(w);
        QCOMPARE(rows.size(), 1);
        const PurchaseInvoice stored = PurchaseInvoice::fromMap(rows.first());
        // The single stored row carries the id the dialog holds.
        QCOMPARE(stored.id, dialog->invoiceId());
        QCOMPARE(stored.invoiceNumber, QStringLiteral("F-7"));
        QCOMPARE(stored.totalAmount, 1500.5);
        // A failed reload shows no success bar, though the row was stored.
        QVERIFY(!w.bars().contains(QStringLiteral("Fattura registrata con successo!")));
    }

    void invalidAmountsAreRefusedAndTheDialogStays_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        // Empty, zero, two points and a lone comma: each is refused by all three dialogs, 12 rows
        // in all.
        for (const QString &amount : {QString(), QStringLiteral("0"), QStringLiteral("1.2.3"), QStringLiteral(",")}) {
            // The amount goes into the row name; the new dialog words its refusal differently from
            // edit and payment.
            QTest::addRow("new '%s'", qPrintable(amount)) << "new" << amount << "Inserisci un importo valido!";
            QTest::addRow("edit '%s'", qPrintable(amount)) << "edit" << amount << "Importo non valido!";
            QTest::addRow("payment '%s'", qPrintable(amount)) << "payment" << amount << "Importo non valido!";
        }
    }
    void invalidAmountsAreRefusedAndTheDialogStays()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        ShopWindow w;
        // Total 100 with 10 paid: money is still open, so the card has a pay button, and the edit
        // dialog has a stored amount to change.
        const PurchaseInvoice invoice = addInvoice(w, addSupplier(w, "Alfa Gomme"), "F-1", 100, 10);
        PurchaseInvoicesScreen *screen = showInvoices(w);
        // Each branch picks the dialog, its amount field and its confirm button, so the rest of
        // the test runs the same for all three.
        QDialog *open = nullptr;
        AppTextField *field = nullptr;
        QPushButton *press = nullptr;
        if (dialog == "new") {
            screen->openNewInvoiceDialog();
            auto *d = w.openDialog<NewPurchaseInvoiceDialog>();
            open = d;
            field = d->amountField();
            press = d->registerButton();
        } else if (dialog == "edit") {
            auto *d = openEdit(w, screen, 0);
            open = d;
            field = d->amountField();
            press = d->saveButton();
        } else {
            // The payment dialog is reached through the card's pay button.
            QTest::mouseClick(screen->cards().first()->payButton(), Qt::LeftButton);
            auto *d = w.openDialog<PurchaseInvoicePaymentDialog>();
            open = d;
            field = d->amountField();
            press = d->payButton();
        }
        // Cleared first: the edit and payment dialogs open with an amount already filled in.
        field->clear();
        QTest::keyClicks(field, amount);
        QTest::mouseClick(press, Qt::LeftButton);
        QCOMPARE(w.bars(), QStringList {message});
        // A refused amount keeps the dialog on screen.
        QVERIFY(open->isVisible());
        QCOMPARE(storedInvoices(w).size(), 1);
        // Storage is untouched: still one row, equal field by field to the one created.
        QCOMPARE(*storedInvoice(w, invoice.id), invoice);

        // Mended, the amount goes through, and the refusal goes with the dialog instead of holding the next bar back.
        field->clear();
        // 20 is accepted by every dialog.
        QTest::keyClicks(field, QStringLiteral("20"));
        QTest::mouseClick(press, Qt::LeftButton);
        QVERIFY(!open->isVisible());
        QVERIFY(!w.bars().contains(message));
        // The new dialog adds a second row, while edit and payment change the existing one; either
        // outcome shows the save went through.
        QVERIFY(*storedInvoice(w, invoice.id) != invoice || storedInvoices(w).size() == 2);
    }

    void cardsShowThePaymentState_data()
    {
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("paid");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("open");
        QTest::newRow("unpaid") << 100.0 << 0.0 << int(PurchaseInvoiceRules::PaymentState::Unpaid)
                                << "DA PAGARE: €100.00";
        // Open amount is total minus paid: 100 - 40 = 60, shown as the extra line.
        QTest::newRow("partly paid") << 100.0 << 40.0 << int(PurchaseInvoiceRules::PaymentState::PartlyPaid)
                                     << "DA PAGARE: €60.00";
        QTest::newRow("paid") << 100.0 << 100.0 << int(PurchaseInvoiceRules::PaymentState::Settled) << QString();
        // 99.9995 leaves 0.0005 open; the card counts it as settled and shows no open line.
        QTest::newRow("a twentieth of a cent open")
            << 100.0 << 99.9995 << int(PurchaseInvoiceRules::PaymentState::Settled) << QString();
        // Paid beyond the total also shows as settled, with no negative open amount.
        QTest::newRow("over-paid") << 100.0 << 150.0 << int(PurchaseInvoiceRules::PaymentState::Settled) << QString();
    }
    void cardsShowThePaymentState()
    {
        QFETCH(double, total);
        QFETCH(double, paid);
        QFETCH(int, state);
        QFETCH(QString, open);
        ShopWindow w;
        addInvoice(w, addSupplier(w, "Alfa Gomme"), "F-7", total, paid);
        PurchaseInvoicesScreen *screen = showInvoices(w);
        PurchaseInvoiceCard *card = screen->cards().first();
        QCOMPARE(int(card->state()), state);
        QCOMPARE(card->title(), QStringLiteral("Alfa Gomme - Fatt. F-7"));
        // The invoice is seeded without explicit dates: the card shows these two fixed lines, with
        // due date 30 days after registration.
        QStringList lines {"Registrata il: 10/03/2026", "Scadenza: 09/04/2026 | Totale: €100.00"};
        if (!open.isEmpty())
            lines << open;
        QCOMPARE(card->lines(), lines);
        // A pay button exists exactly when an open line is shown, and the settled label exactly
        // when none is.
        QCOMPARE(card->payButton() != nullptr, !open.isEmpty());
        QCOMPARE(card->settledLabel() != nullptr, open.isEmpty());
        // The pencil tooltip says it covers both editing and deleting.
        QCOMPARE(card->editButton()->toolTip(), QStringLiteral("Modifica o Elimina Fattura"));
    }

    // One confirmation for an invoice paid in full, two while a debt is open, by the exact comparison.
    void deleteAsksOnceOrTwice_data()
    {
        QTest::addColumn<double>("total");
        QTest::addColumn<QList<double>>("payments");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("success");
        QTest::newRow("paid") << 100.0 << QList<double> {100.0} << "Elimina Fattura"
                              << "L'importo di €100.00 non"
                              << "Fattura eliminata con successo.";
        // The same 0.0005 left open that the card treats as settled: deletion compares exactly, so
        // it asks twice and shows the debt rounded to €0.00.
        QTest::newRow("a twentieth of a cent open") << 100.0 << QList<double> {99.9995} << "ATTENZIONE: Eliminazione"
                                                    << "DEBITO APERTO di €0.00."
                                                    << "Fattura eliminata definitivamente dal sistema.";
        // Two payments whose sum carries a floating-point rounding error must still count as paid
        // in full: one confirmation.
        QTest::newRow("paid in two parts summing with a rounding error")
            << 100.04 << QList<double> {50.00, 50.04} << "Elimina Fattura"
            << "L'importo di €100.04 non"
            << "Fattura eliminata con successo.";
        QTest::newRow("partly paid") << 100.0 << QList<double> {40.0} << "ATTENZIONE: Eliminazione"
                                     << "DEBITO APERTO di €60.00."
                                     << "Fattura eliminata definitivamente dal sistema.";
    }
    void deleteAsksOnceOrTwice()
    {
        QFETCH(double, total);
        QFETCH(QList<double>, payments);
        QFETCH(QString, title);
        QFETCH(QString, amount);
        QFETCH(QString, success);
        ShopWindow w;
        const Supplier s = addSupplier(w, "Alfa Gomme");
        // Seeded unpaid; the loop below applies the payments through the data layer, rereading the
        // stored row before each one.
        PurchaseInvoice invoice = addInvoice(w, s, "F-1", total);
        // A second invoice shows that deletion removes only the chosen one.
        addInvoice(w, s, "F-2", 10);
        for (double payment : payments) {
            w.data()->applyPurchaseInvoicePayment(*storedInvoice(w, invoice.id), payment);
        }
        PurchaseInvoicesScreen *screen = showInvoices(w);
        // F-2, added last, shows first, so F-1 is the card at index 1.
        QCOMPARE(titles(screen), (QStringList {"Alfa Gomme - Fatt. F-2", "Alfa Gomme - Fatt. F-1"}));
        EditPurchaseInvoiceDialog *edit = openEdit(w, screen, 1);
        QTest::mouseClick(edit->deleteButton(), Qt::LeftButton);
        // The edit dialog closes before the confirmation appears.
        QVERIFY(!w.openDialog<EditPurchaseInvoiceDialog>());

        // Both steps share one object name, so the second is checked to be a different dialog.
        AppDialog *first = w.openDialog<AppDialog>("deleteInvoiceConfirmation");
        QVERIFY(first);
        QCOMPARE(first->title(), title);
        bool found = false;
        for (AppText *t : first->findChildren<AppText *>())
            found = found || t->text().contains(amount);
        QVERIFY2(found, qPrintable(amount));
        if (title == "ATTENZIONE: Eliminazione") {
            QTest::mouseClick(buttonNamed(first, "PROCEDI"), Qt::LeftButton);
            AppDialog *second = w.openDialog<AppDialog>("deleteInvoiceConfirmation");
            QVERIFY(second && second != first);
            QCOMPARE(second->title(), QStringLiteral("Conferma Definitiva"));
            QVERIFY(storedInvoice(w, invoice.id)); // nothing deleted before the last press
            QTest::mouseClick(buttonNamed(second, "SÌ, ELIMINA DEFINITIVAMENTE"), Qt::LeftButton);
        } else {
            QTest::mouseClick(buttonNamed(first, "ELIMINA FATTURA"), Qt::LeftButton);
        }
        // After the last press no confirmation is left open.
        QVERIFY(!w.openDialog<AppDialog>("deleteInvoiceConfirmation"));
        QVERIFY(!storedInvoice(w, invoice.id));
        QCOMPARE(w.bars(), QStringList {success});
        // The list reloads without the deleted invoice.
        QCOMPARE(titles(screen), QStringList {"Alfa Gomme - Fatt. F-2"});
    }

    void cancellingADeleteKeepsTheInvoice()
    {
        ShopWindow w;
        // 10 of 100 paid: the debt is open, so there are two steps; cancelling at the second keeps
        // everything.
        const PurchaseInvoice invoice = addInvoice(w, addSupplier(w, "Alfa Gomme"), "F-1", 100, 10);
        PurchaseInvoicesScreen *screen = showInvoices(w);
        QTest::mouseClick(openEdit(w, screen, 0)->deleteButton(), Qt::LeftButton);
        QTest::mouseClick(buttonNamed(w.openDialog<AppDialog>("deleteInvoiceConfirmation"), "PROCEDI"), Qt::LeftButton);
        QTest::mouseClick(buttonNamed(w.openDialog<AppDialog>("deleteInvoiceConfirmation"), "ANNULLA"), Qt::LeftButton);
        QVERIFY(!w.openDialog<AppDialog>("deleteInvoiceConfirmation"));
        QVERIFY(storedInvoice(w, invoice.id));
        // Cancelling is silent: no bar at all.
        QVERIFY(w.bars().isEmpty());
    }

    void everyRoleCanDeleteHere_data()
    {
        QTest::addColumn<QString>("role");
        QTest::newRow("mechanic") << "mechanic";
        QTest::newRow("employee") << "employee";
    }
    void everyRoleCanDeleteHere()
    {
        QFETCH(QString, role);
        // The window is built for the given role.
        ShopWindow w(role);
        // Paid in full, so a single confirmation deletes it.
        const PurchaseInvoice invoice = addInvoice(w, addSupplier(w, "Alfa Gomme"), "F-1", 100, 100);
        PurchaseInvoicesScreen *screen = showInvoices(w);
        QTest::mouseClick(openEdit(w, screen, 0)->deleteButton(), Qt::LeftButton);
        QTest::mouseClick(
            buttonNamed(w.openDialog<AppDialog>("deleteInvoiceConfirmation"), "ELIMINA FATTURA"), Qt::LeftButton);
        QVERIFY(!storedInvoice(w, invoice.id));
    }

    // No upper limit: the invoice becomes over-paid and shows settled; the figures lose their month.
    void anOverPaymentIsAccepted()
    {
        ShopWindow w;
        const PurchaseInvoice invoice = addInvoice(w, addSupplier(w, "Alfa Gomme"), "F-1", 100, 40);
        PurchaseInvoicesScreen *screen = showInvoices(w);
        // March is selected so the check at the end can see whether the payment reloaded the
        // figures.
        w.data()->loadDashboardTotals(2026, 3);
        QTest::mouseClick(screen->cards().first()->payButton(), Qt::LeftButton);
        auto *dialog = w.openDialog<PurchaseInvoicePaymentDialog>();
        QCOMPARE(dialog->title(), QStringLiteral("Registra Pagamento"));
        // The dialog names the supplier and shows total and paid so far.
        QCOMPARE(dialog->texts(), (QStringList {"Fornitore: Alfa Gomme", "Totale: €100.00 | Pagato: €40.00"}));
        // Prefilled with the open amount: 100 - 40 = 60.00.
        QCOMPARE(dialog->amountField()->text(), QStringLiteral("60.00"));
        // 110 on top of the 40 already paid gives 150, 50 above the total.
        dialog->amountField()->setText("110");
        QTest::mouseClick(dialog->payButton(), Qt::LeftButton);
        QVERIFY(!w.openDialog<PurchaseInvoicePaymentDialog>());
        QCOMPARE(w.bars(), QStringList {"Pagamento registrato!"});
        QCOMPARE(storedInvoice(w, invoice.id)->paidAmount, 150.0);
        QVERIFY(screen->cards().first()->settledLabel());
        QCOMPARE(w.data()->selectedMonth(), std::nullopt);
        // The paid total in the figures includes the whole 150, over-payment and all.
        QCOMPARE(w.data()->paidInvoices(), 150.0);
    }

    // With a search typed, registering, editing or deleting shows the whole list again while the field keeps the
    // text; a payment leaves the list filtered.
    void reloadsAfterEachChangeWithASearchTyped_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("searchAfter");
        // searchAfter is the query the data layer must hold once the change is done: empty means
        // the whole list was reloaded.
        QTest::newRow("new invoice") << "new" << QString();
        QTest::newRow("edit") << "edit" << QString();
        QTest::newRow("delete") << "delete" << QString();
        QTest::newRow("payment") << "payment"
                                 << "zeta";
    }
    void reloadsAfterEachChangeWithASearchTyped()
    {
        QFETCH(QString, change);
        QFETCH(QString, searchAfter);
        ShopWindow w;
        addInvoice(w, addSupplier(w, "Alfa Gomme"), "A-1", 50);
        addInvoice(w, addSupplier(w, "Zeta Ricambi"), "Z-1", 80);
        PurchaseInvoicesScreen *screen = showInvoices(w);
        // March is selected so each branch can show whether its change reloaded the figures.
        w.data()->loadDashboardTotals(2026, 3);
        // Both invoices exist, but only Zeta's card shows after the search.
        search(w, screen, "zeta");
        QCOMPARE(titles(screen), QStringList {"Zeta Ricambi - Fatt. Z-1"});
        if (change == "new") {
            screen->openNewInvoiceDialog();
            auto *d = w.openDialog<NewPurchaseInvoiceDialog>();
            // Only the amount is filled: the supplier and number keep what the dialog preselects.
            d->amountField()->setText("10");
            QTest::mouseClick(d->registerButton(), Qt::LeftButton);
            QCOMPARE(w.data()->selectedMonth(), std::nullopt); // the figures of the whole year
        } else if (change == "edit") {
            auto *d = openEdit(w, screen, 0);
            d->amountField()->setText("90");
            QTest::mouseClick(d->saveButton(), Qt::LeftButton);
            QCOMPARE(w.bars(), QStringList {"Fattura aggiornata!"});
            QCOMPARE(w.data()->selectedMonth(), std::optional<int>(3)); // no figures reloaded
        } else if (change == "delete") {
            QTest::mouseClick(openEdit(w, screen, 0)->deleteButton(), Qt::LeftButton);
            QTest::mouseClick(
                buttonNamed(w.openDialog<AppDialog>("deleteInvoiceConfirmation"), "PROCEDI"), Qt::LeftButton);
            QTest::mouseClick(
                buttonNamed(w.openDialog<AppDialog>("deleteInvoiceConfirmation"), "SÌ, ELIMINA DEFINITIVAMENTE"),
                Qt::LeftButton);
        } else {
            QTest::mouseClick(screen->cards().first()->payButton(), Qt::LeftButton);
            // Confirms with the prefilled amount, the whole open 80.
            QTest::mouseClick(w.openDialog<PurchaseInvoicePaymentDialog>()->payButton(), Qt::LeftButton);
        }
        // No dialog of any kind is left open.
        QVERIFY(!w.openDialog<QDialog>());
        QCOMPARE(screen->searchField()->text(), QStringLiteral("zeta"));
        QCOMPARE(w.data()->purchaseInvoices().search, searchAfter);
        for (PurchaseInvoiceCard *card : screen->cards())
            QVERIFY(searchAfter.isEmpty() || card->title().startsWith("Zeta"));
        if (searchAfter.isEmpty())
            QVERIFY(titles(screen).contains("Alfa Gomme - Fatt. A-1"));
        // The next keystroke filters again.
        search(w, screen, "!");
        // The field now reads "zeta!", which matches nothing, giving the search's empty text.
        QCOMPARE(screen->emptyText(), QStringLiteral("Nessuna fattura trovata."));
    }

    // The due date: read-only, a picker limited to 2020 … 2035 that writes "dd/MM/yyyy"; an invoice registered
    // on a supplier's page has none, and its picker opens at today.
    void theDueDatePicker()
    {
        ShopWindow w;
        // Registered 02/03/2026 with an empty due date, as such an invoice has.
        const PurchaseInvoice invoice = addInvoice(w, addSupplier(w, "Alfa Gomme"), "F-1", 100, 0, "02/03/2026", "");
        PurchaseInvoicesScreen *screen = showInvoices(w);
        // An empty due date leaves two spaces between the label and the separator.
        QCOMPARE(screen->cards().first()->lines().at(1), QStringLiteral("Scadenza:  | Totale: €100.00"));
        EditPurchaseInvoiceDialog *edit = openEdit(w, screen, 0);
        QCOMPARE(edit->dueDateField()->text(), QString());
        QTest::mouseClick(edit->dueDateField(), Qt::LeftButton);
        DatePickerDialog *picker = w.openDialog<DatePickerDialog>();
        QVERIFY(picker);
        // No stored date, so the picker opens at the pinned today.
        QCOMPARE(picker->selectedDate(), QDate(2026, 3, 15));
        QCOMPARE(picker->calendar()->minimumDate(), QDate(2020, 1, 1));
        // Upper bound is the first day of 2035, not its last.
        QCOMPARE(picker->calendar()->maximumDate(), QDate(2035, 1, 1));
        picker->calendar()->setSelectedDate(QDate(2019, 5, 5)); // outside: held at the first day
        QCOMPARE(picker->selectedDate(), QDate(2020, 1, 1));
        picker->calendar()->setSelectedDate(QDate(2026, 5, 2));
        // Cancel writes nothing back, even with a date selected.
        QTest::mouseClick(picker->cancelButton(), Qt::LeftButton);
        QCOMPARE(edit->dueDateField()->text(), QString());
        pickDate(w, edit->dueDateField(), QDate(2026, 5, 2));
        QCOMPARE(edit->dueDateField()->text(), QStringLiteral("02/05/2026"));
        QTest::mouseClick(edit->saveButton(), Qt::LeftButton);
        const PurchaseInvoice stored = *storedInvoice(w, invoice.id);
        QCOMPARE(stored.dueDate, QStringLiteral("02/05/2026"));
        // Only the due date changes; the registration date is kept.
        QCOMPARE(stored.date, QStringLiteral("02/03/2026"));

        // A stored due date is where the picker opens.
        edit = openEdit(w, screen, 0);
        QTest::mouseClick(edit->dueDateField(), Qt::LeftButton);
        QCOMPARE(w.openDialog<DatePickerDialog>()->selectedDate(), QDate(2026, 5, 2));
    }

    void scrollingNearTheEndLoadsTheNextPage()
    {
        ShopWindow w;
        const Supplier s = addSupplier(w, "Alfa Gomme");
        // The 60 inserts run in one transaction.
        w.db().database().transaction([&] {
            for (int i = 0; i < 60; ++i)
                addInvoice(w, s, QStringLiteral("F-%1").arg(i), 10);
        });
        PurchaseInvoicesScreen *screen = showInvoices(w);
        // The cards come a batch per turn of the event loop.
        QTRY_COMPARE(screen->cards().size(), 50);
        // Newest first: F-59, added last, leads the list.
        QCOMPARE(screen->cards().first()->title(), QStringLiteral("Alfa Gomme - Fatt. F-59"));
        // An entry at the end of the list marks that more rows exist.
        QVERIFY(screen->isShowingMoreEntry());
        QScrollBar *bar = screen->listView()->verticalScrollBar();
        // Waits until the cards are laid out and the bar has a real range to scroll.
        QTRY_VERIFY(bar->maximum() > 1000);
        // Scrolling to the very end loads the remaining 10.
        bar->setValue(bar->maximum());
        QTRY_COMPARE(screen->cards().size(), 60);
        QVERIFY(!screen->isShowingMoreEntry());
    }
};

// Creates the application and runs every slot of the class.
QTEST_MAIN(TestPurchaseInvoices)
#include "tst_purchase_invoices.moc"
