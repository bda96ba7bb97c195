/*
 * Drives the supplier invoices page through its real widgets, with the clock pinned to one
 * instant. Each test builds a fresh ShopWindow, seeds suppliers and invoices, pushes the page with
 * showSupplier and then clicks chips, cards and dialog buttons. Results are checked three ways: on
 * the page (card titles in order, totals, colours), in the window's snackbar list from bars(), and
 * in the stored rows. The list of card titles, in the order they are shown, is how the tests check
 * both what the filter lets through and how it sorts.
 */
#include "app_button.h"
#include "app_colors.h"
#include "app_dialog.h"
#include "app_text.h"
#include "app_text_field.h"
#include "clock.h"
#include "purchase_invoice_payment_dialog.h"
#include "supplier_invoice_card.h"
#include "supplier_invoice_dialogs.h"
#include "supplier_invoices_screen.h"
#include "supplier_period_filter_dialog.h"
#include "supplier_test_support.h"
#include "supplier_totals_header.h"

#include <QComboBox>
#include <QToolButton>
#include <QtTest>

namespace {

// The single instant that Clock returns during every test. The page's default month, the
// new-invoice dialog's default date and the year list of the period filter all follow from it.
const QDateTime kNow(QDate(2026, 3, 15), QTime(10, 0));

// Pushes a new page for one supplier onto the window's navigator and hands it back, so the test
// can read its cards and totals.
SupplierInvoicesScreen *showSupplier(ShopWindow &w, const Supplier &supplier)
{
    auto *screen = new SupplierInvoicesScreen(supplier);
    w.navigator->push(screen);
    return screen;
}

// Card titles in the order the page shows them.
QStringList titles(SupplierInvoicesScreen *screen)
{
    QStringList found;
    for (SupplierInvoiceCard *card : screen->cards())
        found << card->title();
    return found;
}

// Period filter as the user would apply it. Year index 0 is the current year and later indexes
// count backwards. Month index 0 is "Tutti i mesi" and index n is the nth month. A failing QVERIFY
// here returns only from this helper, but QtTest still marks the calling test as failed.
void applyPeriod(ShopWindow &w, SupplierInvoicesScreen *screen, int yearIndex, int monthIndex)
{
    QTest::mouseClick(screen->periodChip(), Qt::LeftButton);
    auto *filter = w.openDialog<SupplierPeriodFilterDialog>();
    QVERIFY(filter);
    filter->yearChoice()->setCurrentIndex(yearIndex);
    filter->monthChoice()->setCurrentIndex(monthIndex);
    QTest::mouseClick(filter->applyButton(), Qt::LeftButton);
    // Pressing apply must close the filter; a filter that stayed open would mean the choice was
    // refused.
    QVERIFY(!w.openDialog<SupplierPeriodFilterDialog>());
}

} // namespace

class TestSupplierInvoices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        // Pinned in init rather than initTestCase, so that cleanup can clear it after each test
        // and every test starts from the same instant.
        Clock::setSource([] { return kNow; });
    }
    // An empty source stops the pinned instant leaking past this test.
    void cleanup() { Clock::setSource({}); }

    // The page opens on the current month; "Tutti i mesi" shows the whole year.
    void thePeriodOfTheList()
    {
        // Worked totals for the current month: MAR-1 leaves 100 − 30 = 70 to pay and MAR-2 leaves
        // 50, so spent is 150 and to pay is 120. FEB, last year's OLD and the other supplier's
        // ALTRO are all left out.
        ShopWindow w;
        const Supplier s = addSupplier(w, "Alfa Gomme");
        const Supplier other = addSupplier(w, "Zeta Ricambi");
        addInvoice(w, s, "FEB", 40, 0, "20/02/2026");
        addInvoice(w, s, "MAR-1", 100, 30, "02/03/2026");
        addInvoice(w, s, "MAR-2", 50, 0, "31/03/2026");
        addInvoice(w, s, "OLD", 70, 0, "05/03/2025");
        addInvoice(w, other, "ALTRO", 999, 0, "05/03/2026");
        SupplierInvoicesScreen *screen = showSupplier(w, s);
        QCOMPARE(screen->title(), QStringLiteral("Alfa Gomme"));
        QCOMPARE(screen->periodChip()->text(), QStringLiteral("MARZO 2026"));
        // MAR-2 is dated later in the month than MAR-1 and comes first, so the newest invoice
        // leads.
        QCOMPARE(titles(screen), (QStringList {"Doc. MAR-2", "Doc. MAR-1"}));
        QCOMPARE(screen->totalSpent(), 150.0);
        QCOMPARE(screen->toPay(), 120.0);
        QCOMPARE(screen->totalsHeader()->totalSpentView()->text(), QStringLiteral("€150.00"));
        QCOMPARE(screen->totalsHeader()->toPayView()->text(), QStringLiteral("€120.00"));

        QTest::mouseClick(screen->periodChip(), Qt::LeftButton);
        auto *filter = w.openDialog<SupplierPeriodFilterDialog>();
        QCOMPARE(filter->title(), QStringLiteral("Filtra per Periodo"));
        // Ten years, counting down from the pinned year at index 0.
        QCOMPARE(filter->yearChoice()->count(), 10);
        QCOMPARE(filter->yearChoice()->itemText(0), QStringLiteral("2026"));
        QCOMPARE(filter->yearChoice()->itemText(9), QStringLiteral("2017"));
        QCOMPARE(filter->monthChoice()->count(), 13);
        QCOMPARE(filter->monthChoice()->itemText(0), QStringLiteral("Tutti i mesi"));
        QCOMPARE(filter->monthChoice()->itemText(1), QStringLiteral("GENNAIO"));
        QCOMPARE(filter->monthChoice()->currentText(), QStringLiteral("MARZO"));
        // Leaving without "APPLICA" changes nothing.
        filter->monthChoice()->setCurrentIndex(0);
        // Rejecting the dialog leaves the period chip as it was, even though the month choice had
        // been moved to index 0.
        filter->reject();
        QCOMPARE(screen->periodChip()->text(), QStringLiteral("MARZO 2026"));

        // The whole current year adds FEB: 150 + 40 = 190. OLD is dated in the year before, so it
        // stays out.
        applyPeriod(w, screen, 0, 0);
        QCOMPARE(screen->periodChip()->text(), QStringLiteral("ANNO 2026"));
        QCOMPARE(titles(screen), (QStringList {"Doc. MAR-2", "Doc. MAR-1", "Doc. FEB"}));
        QCOMPARE(screen->totalSpent(), 190.0);

        // Year index 1 is the year before, and month index 2 is its second month. No invoice falls
        // there, so the page shows its empty text and zero totals.
        applyPeriod(w, screen, 1, 2);
        QCOMPARE(screen->periodChip()->text(), QStringLiteral("FEBBRAIO 2025"));
        QVERIFY(screen->cards().isEmpty());
        QCOMPARE(screen->emptyText(), QStringLiteral("Nessuna spesa nel periodo selezionato."));
        QCOMPARE(screen->totalsHeader()->totalSpentView()->text(), QStringLiteral("€0.00"));
    }

    void whatIsStillToPayIsRedOrGreen_data()
    {
        // Each row gives matching lists of invoice totals and paid amounts, the expected to-pay
        // text, and whether that text is red.
        QTest::addColumn<QList<double>>("totals");
        QTest::addColumn<QList<double>>("paid");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("red");
        QTest::newRow("open") << QList<double> {100.0, 100.0} << QList<double> {0.0, 100.0} << "€100.00" << true;
        QTest::newRow("paid") << QList<double> {100.0, 100.0} << QList<double> {100.0, 100.0} << "€0.00" << false;
        // The balances are (100 − 60) + (100 − 150) = −10. A negative balance is shown as it is
        // and drawn green.
        QTest::newRow("one over-paid lowers it")
            << QList<double> {100.0, 100.0} << QList<double> {60.0, 150.0} << "€-10.00" << false;
        // Two payments stored as their sum leave a crumb a hair above or below zero: it is a zero, and green.
        QTest::newRow("100.04 paid 50.00 + 50.04")
            << QList<double> {100.04} << QList<double> {50.00 + 50.04} << "€0.00" << false;
        QTest::newRow("60.30 paid 20.10 + 40.20")
            << QList<double> {60.30} << QList<double> {20.10 + 40.20} << "€0.00" << false;
        // 100.04 − 100.03 leaves about one cent. That is well above the rounding crumb of the rows
        // above, so it is shown and drawn red.
        QTest::newRow("one cent open") << QList<double> {100.04} << QList<double> {100.03} << "€0.01" << true;
    }
    void whatIsStillToPayIsRedOrGreen()
    {
        QFETCH(QList<double>, totals);
        QFETCH(QList<double>, paid);
        QFETCH(QString, shown);
        QFETCH(bool, red);
        ShopWindow w;
        const Supplier s = addSupplier(w, "Alfa Gomme");
        // All invoices are dated inside the pinned month, so each one counts towards the default
        // period. The two lists of a row must be the same length.
        for (qsizetype i = 0; i < totals.size(); ++i)
            addInvoice(w, s, "F", totals.at(i), paid.at(i), "02/03/2026");
        SupplierInvoicesScreen *screen = showSupplier(w, s);
        AppText *toPay = screen->totalsHeader()->toPayView();
        QCOMPARE(toPay->text(), shown);
        QCOMPARE(toPay->textStyle().color, red ? QColor(AppColors::redAccent) : QColor(AppColors::green));
    }

    // A figure wider than its cell is drawn smaller, whole; one that fits keeps its size.
    void headerFiguresShrinkToFit()
    {
        // The header is built on its own, without a window, and is shown so that its cells get a
        // real width to fit into.
        SupplierTotalsHeader header;
        header.resize(320, 90);
        header.show();
        QVERIFY(QTest::qWaitForWindowExposed(&header));
        // At 320 pixels the nine-digit figure cannot fit at the normal size. The to-pay figure of
        // 50 can, so it keeps size 20 and shows the shrink is per figure.
        header.setTotals(123456789.12, 50);
        AppText *spent = header.totalSpentView();
        QCOMPARE(spent->text(), QStringLiteral("€123456789.12"));
        QVERIFY(spent->fontSize() < 20);
        QVERIFY(!spent->isTruncated());
        // A single displayed line equal to the full text means the figure is neither wrapped nor
        // cut.
        QCOMPARE(spent->displayedLines(), QStringList {spent->text()});
        QVERIFY(QFontMetrics(spent->font()).horizontalAdvance(spent->text()) <= spent->contentsRect().width());
        QCOMPARE(header.toPayView()->fontSize(), 20);

        // Wider again, the figure grows back to its size.
        header.resize(900, 90);
        // QTRY_COMPARE keeps processing events until the check passes or times out, because the
        // regrowth may only happen once the resize has been handled.
        QTRY_COMPARE(spent->fontSize(), 20);
    }

    // The new invoice takes its own date; dated in another month, it leaves the list of this one.
    void anInvoiceDatedInAnotherMonthLeavesTheList()
    {
        ShopWindow w;
        const Supplier s = addSupplier(w, "Alfa Gomme");
        addInvoice(w, s, "MAR", 20, 0, "02/03/2026");
        SupplierInvoicesScreen *screen = showSupplier(w, s);
        QTest::mouseClick(screen->newInvoiceButton(), Qt::LeftButton);
        auto *dialog = w.openDialog<NewSupplierInvoiceDialog>();
        QCOMPARE(dialog->title(), QStringLiteral("Nuova Spesa"));
        // The dialog's date field starts from the pinned clock's day.
        QCOMPARE(dialog->dateField()->text(), QStringLiteral("15/03/2026"));
        pickDate(w, dialog->dateField(), QDate(2026, 1, 10));
        // A number of only spaces is kept as "Senza Numero", as checked below. "80,5" is read with
        // the comma as the decimal sign, giving 80.5.
        QTest::keyClicks(dialog->numberField(), "  ");
        QTest::keyClicks(dialog->amountField(), "80,5");
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);

        QVERIFY(!w.openDialog<NewSupplierInvoiceDialog>());
        QCOMPARE(w.bars(), QStringList {"Fattura registrata per Alfa Gomme!"});
        // The saved invoice is dated in an earlier month, so the current month's list still holds
        // only MAR.
        QCOMPARE(titles(screen), QStringList {"Doc. MAR"});
        const Rows rows = storedInvoices(w);
        QCOMPARE(rows.size(), 2);
        const PurchaseInvoice stored = PurchaseInvoice::fromMap(rows.last());
        QCOMPARE(stored.date, QStringLiteral("10/01/2026"));
        QCOMPARE(stored.dueDate, QString());
        QCOMPARE(stored.invoiceNumber, QStringLiteral("Senza Numero"));
        QCOMPARE(stored.totalAmount, 80.5);
        // The list of all invoices has it, restarted without a search.
        QCOMPARE(w.data()->purchaseInvoices().rows.size(), 2);
        QCOMPARE(w.data()->purchaseInvoices().rows.first().value("id").toString(), stored.id);

        // Switching the period to January of the current year brings the new invoice into view on
        // its own.
        applyPeriod(w, screen, 0, 1);
        QCOMPARE(titles(screen), QStringList {"Doc. Senza Numero"});
    }

    void emptyAndInvalidAmounts_data()
    {
        // Each row names the dialog, the amount text to type, and the single bar message expected.
        // The three dialogs use different wording for an empty amount and for an invalid one.
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        QTest::newRow("new, empty") << "new"
                                    << "  "
                                    << "L'importo è obbligatorio!";
        QTest::newRow("new, zero") << "new"
                                   << "0"
                                   << "ATTENZIONE: L'importo inserito non è un numero valido!";
        QTest::newRow("new, not a number") << "new"
                                           << "1.2.3"
                                           << "ATTENZIONE: L'importo inserito non è un numero valido!";
        // A null QString clears the field. For "new" the amount is spaces instead, which counts as
        // empty as well.
        QTest::newRow("edit, empty") << "edit" << QString() << "Importo non valido!";
        QTest::newRow("edit, zero") << "edit"
                                    << "0,00"
                                    << "Importo non valido!";
        QTest::newRow("payment, empty") << "payment" << QString() << "Inserisci un importo!";
        QTest::newRow("payment, zero") << "payment"
                                       << "0"
                                       << "ATTENZIONE: Importo non valido!";
    }
    void emptyAndInvalidAmounts()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        ShopWindow w;
        const Supplier s = addSupplier(w, "Alfa Gomme");
        const PurchaseInvoice invoice = addInvoice(w, s, "F-1", 100, 10, "02/03/2026");
        SupplierInvoicesScreen *screen = showSupplier(w, s);
        QDialog *open = nullptr;
        AppTextField *field = nullptr;
        QAbstractButton *press = nullptr;
        if (dialog == "new") {
            screen->openNewInvoiceDialog();
            auto *d = w.openDialog<NewSupplierInvoiceDialog>();
            // Each branch yields its dialog, amount field and confirm button through common base
            // pointers, so the rest of the test is the same for all three dialogs.
            std::tie(open, field, press) = std::tuple(d, d->amountField(), d->saveButton());
        } else if (dialog == "edit") {
            QTest::mouseClick(screen->cards().first()->editButton(), Qt::LeftButton);
            auto *d = w.openDialog<EditSupplierInvoiceDialog>();
            std::tie(open, field, press) = std::tuple(d, d->amountField(), d->saveButton());
        } else {
            QTest::mouseClick(screen->cards().first()->payButton(), Qt::LeftButton);
            auto *d = w.openDialog<SupplierInvoicePaymentDialog>();
            std::tie(open, field, press) = std::tuple(d, d->amountField(), d->payButton());
        }
        field->setText(amount);
        QTest::mouseClick(press, Qt::LeftButton);
        QCOMPARE(w.bars(), QStringList {message});
        // A refused amount keeps the dialog open, adds no row and leaves the seeded invoice equal
        // to its copy.
        QVERIFY(open->isVisible());
        QCOMPARE(storedInvoices(w).size(), 1);
        QCOMPARE(*storedInvoice(w, invoice.id), invoice);

        // Mended, the amount goes through, and the refusal goes with the dialog instead of holding the next bar back.
        field->setText(QStringLiteral("20"));
        QTest::mouseClick(press, Qt::LeftButton);
        QVERIFY(!open->isVisible());
        QVERIFY(!w.bars().contains(message));
        // A new invoice adds a row, while an edit or a payment changes the seeded one. Either way,
        // something was stored.
        QVERIFY(storedInvoices(w).size() == 2 || *storedInvoice(w, invoice.id) != invoice);
    }

    // Every amount field of the page reads an amount written the Italian way.
    void amountsWithThousandsPointsAreRead_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("new") << "new";
        QTest::newRow("edit") << "edit";
        QTest::newRow("payment") << "payment";
    }
    void amountsWithThousandsPointsAreRead()
    {
        QFETCH(QString, dialog);
        ShopWindow w;
        const Supplier s = addSupplier(w, "Alfa Gomme");
        // The invoice total of 2000 leaves room for a payment of 1500.50.
        const PurchaseInvoice invoice = addInvoice(w, s, "F-1", 2000, 10, "02/03/2026");
        SupplierInvoicesScreen *screen = showSupplier(w, s);
        if (dialog == "new") {
            screen->openNewInvoiceDialog();
            auto *d = w.openDialog<NewSupplierInvoiceDialog>();
            // "1.500,50" uses the point to group thousands and the comma for decimals, which gives
            // 1500.5.
            d->amountField()->setText("1.500,50");
            QTest::mouseClick(d->saveButton(), Qt::LeftButton);
            QVERIFY(!w.openDialog<NewSupplierInvoiceDialog>());
            QCOMPARE(PurchaseInvoice::fromMap(storedInvoices(w).last()).totalAmount, 1500.5);
        } else if (dialog == "edit") {
            QTest::mouseClick(screen->cards().first()->editButton(), Qt::LeftButton);
            auto *d = w.openDialog<EditSupplierInvoiceDialog>();
            d->amountField()->setText("1.500,50");
            QTest::mouseClick(d->saveButton(), Qt::LeftButton);
            QVERIFY(!w.openDialog<EditSupplierInvoiceDialog>());
            QCOMPARE(storedInvoice(w, invoice.id)->totalAmount, 1500.5);
        } else {
            QTest::mouseClick(screen->cards().first()->payButton(), Qt::LeftButton);
            auto *d = w.openDialog<SupplierInvoicePaymentDialog>();
            d->amountField()->setText("1.500,50");
            QTest::mouseClick(d->payButton(), Qt::LeftButton);
            QVERIFY(!w.openDialog<SupplierInvoicePaymentDialog>());
            // A payment adds to what was already paid: 10 + 1500.5 = 1510.5.
            QCOMPARE(storedInvoice(w, invoice.id)->paidAmount, 1510.5);
        }
    }

    // Summed payments carry a rounding error: 50.00 + 50.04 settles an invoice of 100.04 for good, while 99.9995
    // paid on 100 is still open by a twentieth of a cent.
    void settledComparesWithinAMillionthOfAEuro()
    {
        ShopWindow w;
        const Supplier s = addSupplier(w, "Alfa Gomme");
        // QUASI leaves 100 − 99.9995 = 0.0005 to pay. That is above the tolerance of a millionth,
        // so it stays open, yet it rounds to €0.00 for display.
        const PurchaseInvoice almost = addInvoice(w, s, "QUASI", 100, 99.9995, "01/03/2026");
        const PurchaseInvoice invoice = addInvoice(w, s, "F-1", 100.04, 50.00, "02/03/2026");
        // A month is chosen for the dashboard first, so the check further down can see that a
        // payment resets it.
        w.data()->loadDashboardTotals(2026, 3);
        SupplierInvoicesScreen *screen = showSupplier(w, s);
        // F-1 is dated later than QUASI and is listed first.
        QCOMPARE(titles(screen), (QStringList {"Doc. F-1", "Doc. QUASI"}));
        SupplierInvoiceCard *open = screen->cards().at(1);
        QVERIFY(open->payButton());
        QCOMPARE(open->lines().last(), QStringLiteral("DA PAGARE: €0.00"));

        QTest::mouseClick(screen->cards().first()->payButton(), Qt::LeftButton);
        auto *dialog = w.openDialog<SupplierInvoicePaymentDialog>();
        QCOMPARE(dialog->texts(), (QStringList {"Fattura N: F-1", "Totale Fattura: €100.04", "Già Pagato: €50.00"}));
        // The payment field starts at the balance still due: 100.04 − 50.00 = 50.04.
        QCOMPARE(dialog->amountField()->text(), QStringLiteral("50.04"));
        QTest::mouseClick(dialog->payButton(), Qt::LeftButton);
        QVERIFY(!w.openDialog<SupplierInvoicePaymentDialog>());
        QCOMPARE(w.bars(), QStringList {"Pagamento registrato!"});
        // The stored sum of 50.00 and 50.04 is not exactly 100.04 as a double. The card below
        // still counts it as settled, which shows that the comparison uses a tolerance.
        QVERIFY(storedInvoice(w, invoice.id)->paidAmount != 100.04); // the sum is not exact
        SupplierInvoiceCard *paid = screen->cards().first();
        QVERIFY(!paid->payButton());
        QVERIFY(paid->settledLabel());
        // A settled card drops the "DA PAGARE" line.
        QCOMPARE(paid->lines(), (QStringList {"Data: 02/03/2026", "Totale: €100.04"}));
        QCOMPARE(w.data()->selectedMonth(), std::nullopt); // figures of the whole year
        // QUASI is only checked through its card, so the variable itself is otherwise unused.
        Q_UNUSED(almost);
    }

    void editingKeepsTheDueDateAndWhatWasPaid()
    {
        ShopWindow w;
        const Supplier s = addSupplier(w, "Alfa Gomme");
        // The stored number "Senza Numero" appears as an empty number field, and the due date
        // passed here is one the dialog never shows.
        const PurchaseInvoice invoice = addInvoice(w, s, "Senza Numero", 100, 30, "02/03/2026", "01/04/2026");
        SupplierInvoicesScreen *screen = showSupplier(w, s);
        QTest::mouseClick(screen->cards().first()->editButton(), Qt::LeftButton);
        auto *dialog = w.openDialog<EditSupplierInvoiceDialog>();
        QCOMPARE(dialog->title(), QStringLiteral("Modifica Fattura"));
        QCOMPARE(dialog->numberField()->text(), QString());
        QCOMPARE(dialog->amountField()->text(), QStringLiteral("100.00"));
        QCOMPARE(dialog->dateField()->text(), QStringLiteral("02/03/2026"));
        QTest::mouseClick(dialog->dateField(), Qt::LeftButton);
        DatePickerDialog *picker = w.openDialog<DatePickerDialog>();
        // The date picker opens at the invoice's stored date, not at the pinned clock's day.
        QCOMPARE(picker->selectedDate(), QDate(2026, 3, 2));
        picker->calendar()->setSelectedDate(QDate(2026, 3, 9));
        QTest::mouseClick(picker->okButton(), Qt::LeftButton);
        dialog->numberField()->setText(" A/12 ");
        dialog->amountField()->setText("120");
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QCOMPARE(w.bars(), QStringList {"Fattura aggiornata!"});
        const PurchaseInvoice stored = *storedInvoice(w, invoice.id);
        // The typed number loses its surrounding spaces. The due date and the paid 30 are kept, so
        // 120 − 30 = 90 is left to pay.
        QCOMPARE(stored.invoiceNumber, QStringLiteral("A/12"));
        QCOMPARE(stored.date, QStringLiteral("09/03/2026"));
        QCOMPARE(stored.dueDate, QStringLiteral("01/04/2026"));
        QCOMPARE(stored.totalAmount, 120.0);
        QCOMPARE(stored.paidAmount, 30.0);
        QCOMPARE(titles(screen), QStringList {"Doc. A/12"});
        QCOMPARE(screen->cards().first()->lines().last(), QStringLiteral("DA PAGARE: €90.00"));
    }

    void onlyTheAdministratorDeletesHere_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("canDelete");
        QTest::newRow("admin") << "admin" << true;
        QTest::newRow("mechanic") << "mechanic" << false;
        QTest::newRow("employee") << "employee" << false;
    }
    // The role is passed to ShopWindow. Only "admin" gets the delete button, and the test checks
    // it both through the accessor and by its caption.
    void onlyTheAdministratorDeletesHere()
    {
        QFETCH(QString, role);
        QFETCH(bool, canDelete);
        ShopWindow w(role);
        const Supplier s = addSupplier(w, "Alfa Gomme");
        const PurchaseInvoice invoice = addInvoice(w, s, "F-1", 100, 100, "02/03/2026");
        addInvoice(w, s, "F-2", 30, 0, "03/03/2026");
        SupplierInvoicesScreen *screen = showSupplier(w, s);
        // F-2 is dated later and is listed first, so index 1 is the F-1 invoice being deleted.
        QTest::mouseClick(screen->cards().at(1)->editButton(), Qt::LeftButton);
        auto *dialog = w.openDialog<EditSupplierInvoiceDialog>();
        QCOMPARE(dialog->deleteButton() != nullptr, canDelete);
        QCOMPARE(buttonNamed(dialog, "Elimina") != nullptr, canDelete);
        if (!canDelete)
            return;
        QTest::mouseClick(dialog->deleteButton(), Qt::LeftButton);
        // Deletion goes through a separate confirmation dialog, found by its object name.
        AppDialog *confirmation = w.openDialog<AppDialog>("deleteInvoiceConfirmation");
        QCOMPARE(confirmation->title(), QStringLiteral("Elimina Fattura"));
        QTest::mouseClick(buttonNamed(confirmation, "ELIMINA FATTURA"), Qt::LeftButton);
        QVERIFY(!storedInvoice(w, invoice.id));
        QCOMPARE(w.bars(), QStringList {"Fattura eliminata con successo."});
        QCOMPARE(titles(screen), QStringList {"Doc. F-2"});
        // Only F-2's 30 is left in the totals and in the window's list.
        QCOMPARE(screen->totalSpent(), 30.0);
        QCOMPARE(w.data()->purchaseInvoices().rows.size(), 1);
    }

    // A database that fails on the way is logged; the page and the dialogs stay, nothing is shown as done.
    void failuresAreLoggedAndNothingIsShownAsDone_data()
    {
        // Each row names the step at which the table is dropped, and the text the debug log must
        // then contain.
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("logged");
        QTest::newRow("opening the page") << "open"
                                          << "Errore nel caricamento delle spese del fornitore: ";
        QTest::newRow("a new invoice") << "new"
                                       << "Errore nel salvataggio della fattura: ";
        QTest::newRow("a payment") << "payment"
                                   << "Errore nella registrazione del pagamento: ";
        QTest::newRow("a delete") << "delete"
                                  << "Errore nell'eliminazione della fattura: ";
    }
    void failuresAreLoggedAndNothingIsShownAsDone()
    {
        QFETCH(QString, step);
        QFETCH(QString, logged);
        ShopWindow w;
        const Supplier s = addSupplier(w, "Alfa Gomme");
        addInvoice(w, s, "F-1", 100, 100, "02/03/2026");
        DebugLogCapture log;
        // Dropping the invoices table through raw SQL makes the next database call of the page or
        // dialog fail.
        const auto breakTable = [&] { w.db().database().execute(QStringLiteral("DROP TABLE purchase_invoices")); };
        // For "open" the table goes before the page loads, so the load itself fails and no dialog
        // is opened.
        if (step == "open")
            breakTable();
        SupplierInvoicesScreen *screen = showSupplier(w, s);
        QDialog *open = nullptr;
        if (step == "new") {
            screen->openNewInvoiceDialog();
            auto *d = w.openDialog<NewSupplierInvoiceDialog>();
            d->amountField()->setText("10");
            breakTable();
            QTest::mouseClick(d->saveButton(), Qt::LeftButton);
            open = d;
        } else if (step == "payment") {
            // F-1 is fully paid, and a settled card has no pay button. The payment dialog is
            // therefore built directly on the page's first invoice.
            auto *d = new SupplierInvoicePaymentDialog(screen->invoices().first(), screen, {});
            d->open();
            d->amountField()->setText("10");
            breakTable();
            QTest::mouseClick(d->payButton(), Qt::LeftButton);
            open = d;
        } else if (step == "delete") {
            QTest::mouseClick(screen->cards().first()->editButton(), Qt::LeftButton);
            QTest::mouseClick(w.openDialog<EditSupplierInvoiceDialog>()->deleteButton(), Qt::LeftButton);
            AppDialog *confirmation = w.openDialog<AppDialog>("deleteInvoiceConfirmation");
            breakTable();
            QTest::mouseClick(buttonNamed(confirmation, "ELIMINA FATTURA"), Qt::LeftButton);
            open = confirmation;
        }
        // After a failure the page is not left loading, no success bar is shown, and any dialog
        // that was open stays visible.
        QVERIFY(log.text().contains(logged));
        QVERIFY(!screen->isLoading());
        QVERIFY(w.bars().isEmpty());
        if (open)
            QVERIFY(open->isVisible());
    }
};

QTEST_MAIN(TestSupplierInvoices)
#include "tst_supplier_invoices.moc"
