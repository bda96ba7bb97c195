/*
 * Qt Test cases that drive the suppliers screen the way a user would, inside a fresh ShopWindow
 * for each test. They push a SuppliersScreen onto the window's navigator, click its cards and
 * buttons, and fill in the SupplierDialog fields. Each result is checked in three places: the
 * message bars, the rows read back from the database, and what the cards show. The helpers in the
 * anonymous namespace read card names and stored rows, push the screen and open a card's edit
 * dialog. No test depends on another's data.
 */
#include "app_button.h"
#include "app_dialog.h"
#include "app_text.h"
#include "app_text_field.h"
#include "supplier_card.h"
#include "supplier_dialog.h"
#include "supplier_invoices_screen.h"
#include "supplier_test_support.h"
#include "suppliers_screen.h"

#include <QToolButton>
#include <QtTest>

namespace {

// Reads the name shown on each card in display order, so a comparison also checks how the list is
// sorted.
QStringList cardNames(SuppliersScreen *screen)
{
    QStringList names;
    for (SupplierCard *card : screen->cards())
        names << card->nameView()->text();
    return names;
}

// Reads the database rather than the screen, turning each row map into a Supplier, so a test can
// tell what was saved apart from what is displayed.
QList<Supplier> storedSuppliers(ShopWindow &w)
{
    QList<Supplier> suppliers;
    for (const ColumnMap &row : w.db().querySuppliers())
        suppliers << Supplier::fromMap(row);
    return suppliers;
}

// Pushes a new suppliers screen onto the window's navigator and returns it so the test can inspect
// it after the push.
SuppliersScreen *showSuppliers(ShopWindow &w)
{
    auto *screen = new SuppliersScreen;
    w.navigator->push(screen);
    return screen;
}

// Clicks the edit button of the card at index, which must be within cards(), and returns whatever
// SupplierDialog the window reports as open afterwards.
SupplierDialog *openEdit(ShopWindow &w, SuppliersScreen *screen, int index)
{
    QTest::mouseClick(screen->cards().at(index)->editButton(), Qt::LeftButton);
    return w.openDialog<SupplierDialog>();
}

} // namespace

class TestSuppliers : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before any test function.
    void initTestCase() { initTestEnvironment(); }

    // With no suppliers stored, the screen shows only its empty text, but the new-supplier button
    // must still work.
    void emptyTableShowsItsTextAndTheButtonStillOpensTheDialog()
    {
        ShopWindow w;
        SuppliersScreen *screen = showSuppliers(w);
        QCOMPARE(screen->title(), QStringLiteral("Fornitori"));
        QCOMPARE(screen->emptyText(), QStringLiteral("Nessun fornitore registrato."));
        QTest::mouseClick(screen->newSupplierButton(), Qt::LeftButton);
        SupplierDialog *dialog = w.openDialog<SupplierDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), QStringLiteral("Nuovo Fornitore"));
        QVERIFY(!dialog->deleteButton()); // never for a new supplier, even for the administrator
    }

    // Both rows are refused, so whitespace-only text counts as blank.
    void blankNamesAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks only") << "    ";
    }
    // A refused save must keep the user's work: an error bar appears, nothing is stored, and the
    // same dialog stays open with the typed phone intact.
    void blankNamesAreRefused()
    {
        QFETCH(QString, name);
        ShopWindow w;
        SuppliersScreen *screen = showSuppliers(w);
        screen->openSupplierDialog();
        SupplierDialog *dialog = w.openDialog<SupplierDialog>();
        QTest::keyClicks(dialog->nameField(), name);
        QTest::keyClicks(dialog->phoneField(), "02 123");
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QCOMPARE(w.bars(), QStringList {"Il Nome Azienda è obbligatorio!"});
        QVERIFY(storedSuppliers(w).isEmpty());
        // Comparing pointers proves it is the same dialog instance, not one reopened empty.
        QCOMPARE(w.openDialog<SupplierDialog>(), dialog);
        QCOMPARE(dialog->phoneField()->text(), QStringLiteral("02 123"));
    }

    // Blanks around the texts go; the list and the supplier choice of the invoices follow.
    void aNewSupplierIsStoredTrimmedAndListedByName()
    {
        ShopWindow w;
        addSupplier(w, "Ricambi Zeta");
        SuppliersScreen *screen = showSuppliers(w);
        QCOMPARE(cardNames(screen), QStringList {"Ricambi Zeta"});
        screen->openSupplierDialog();
        SupplierDialog *dialog = w.openDialog<SupplierDialog>();
        // setText puts the surrounding blanks in directly, so only the save step can remove them.
        dialog->nameField()->setText("  Autoricambi Alfa ");
        dialog->contactField()->setText(" Gino ");
        dialog->phoneField()->setText(" 0761 222 ");
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);

        // A successful save closes the dialog.
        QVERIFY(!w.openDialog<SupplierDialog>());
        QCOMPARE(w.bars(), QStringList {"Fornitore salvato!"});
        const QList<Supplier> stored = storedSuppliers(w);
        // stored.first() is checked as the new supplier, so this relies on querySuppliers
        // returning it ahead of the one added earlier.
        QCOMPARE(stored.size(), 2);
        QCOMPARE(stored.first().name, QStringLiteral("Autoricambi Alfa"));
        QCOMPARE(stored.first().contactPerson, QStringLiteral("Gino"));
        QCOMPARE(stored.first().phone, QStringLiteral("0761 222"));
        QCOMPARE(stored.first().email, QString());
        // The new card is listed before the earlier one, matching the order of the names.
        QCOMPARE(cardNames(screen), (QStringList {"Autoricambi Alfa", "Ricambi Zeta"}));
        // The app-wide data state must match the database after the save, so other screens that
        // read suppliers from it see the change.
        QCOMPARE(w.data()->suppliers(), stored);
    }

    // Each card line appears only when its value is non-empty, and the contact line comes before
    // the phone line.
    void cardLinesShowOnlyWhatIsThere_data()
    {
        QTest::addColumn<QString>("contact");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("neither") << QString() << QString() << QStringList();
        QTest::newRow("phone only") << QString() << "333 1" << QStringList {"Tel: 333 1"};
        QTest::newRow("contact only") << "Anna" << QString() << QStringList {"Ref: Anna"};
        QTest::newRow("both") << "Anna"
                              << "333 1" << QStringList {"Ref: Anna", "Tel: 333 1"};
    }
    void cardLinesShowOnlyWhatIsThere()
    {
        QFETCH(QString, contact);
        QFETCH(QString, phone);
        ShopWindow w;
        // In this call addSupplier takes the phone before the contact.
        addSupplier(w, "Pneumatici Viterbo", phone, contact);
        SuppliersScreen *screen = showSuppliers(w);
        QCOMPARE(screen->cards().size(), 1);
        // QTEST compares the card's lines with the "lines" column of the current data row.
        QTEST(screen->cards().first()->lines(), "lines");
        QCOMPARE(screen->cards().first()->editButton()->toolTip(), QStringLiteral("Modifica Fornitore"));
        QCOMPARE(screen->cards().first()->historyButton()->toolTip(), QStringLiteral("Storico Fatture"));
    }

    // The e-mail has no field: an edit must not wipe it.
    void anEditKeepsTheStoredEmail()
    {
        ShopWindow w;
        const Supplier s = addSupplier(w, "Lubrificanti Sud", "06 1", "Rita", "ordini@lubrificanti.example");
        SuppliersScreen *screen = showSuppliers(w);
        SupplierDialog *dialog = openEdit(w, screen, 0);
        QCOMPARE(dialog->title(), QStringLiteral("Modifica Fornitore"));
        QCOMPARE(dialog->nameField()->text(), s.name);
        QCOMPARE(dialog->contactField()->text(), s.contactPerson);
        // Only the phone changes, so the e-mail check below can only pass if the save keeps the
        // stored value.
        dialog->phoneField()->setText("06 999");
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QCOMPARE(w.bars(), QStringList {"Fornitore aggiornato!"});
        const QList<Supplier> stored = storedSuppliers(w);
        QCOMPARE(stored.size(), 1);
        // The same id proves the save updated the row instead of inserting a new one.
        QCOMPARE(stored.first().id, s.id);
        QCOMPARE(stored.first().phone, QStringLiteral("06 999"));
        QCOMPARE(stored.first().email, QStringLiteral("ordini@lubrificanti.example"));
        // The card on the screen already shown is refreshed without pushing the screen again.
        QCOMPARE(screen->cards().first()->lines(), (QStringList {"Ref: Rita", "Tel: 06 999"}));
    }

    void onlyTheAdministratorCanDelete_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("canDelete");
        QTest::newRow("admin") << "admin" << true;
        QTest::newRow("mechanic") << "mechanic" << false;
        QTest::newRow("employee") << "employee" << false;
    }
    void onlyTheAdministratorCanDelete()
    {
        QFETCH(QString, role);
        QFETCH(bool, canDelete);
        // The window is built for the role under test.
        ShopWindow w(role);
        addSupplier(w, "Ricambi Zeta");
        SuppliersScreen *screen = showSuppliers(w);
        SupplierDialog *dialog = openEdit(w, screen, 0);
        QCOMPARE(dialog->deleteButton() != nullptr, canDelete);
        // Checks the dialog's accessor and also looks the button up by its label, so a button that
        // exists but is hidden from the accessor would still be caught.
        QCOMPARE(buttonNamed(dialog, "Elimina") != nullptr, canDelete);
    }

    // The database refuses the delete while an invoice names the supplier; once the invoices are gone it succeeds.
    void deleteIsRefusedWhileInvoicesExistAndAllowedAfter()
    {
        ShopWindow w;
        const Supplier s = addSupplier(w, "Ricambi Zeta");
        const PurchaseInvoice invoice = addInvoice(w, s, "F-1", 100);
        SuppliersScreen *screen = showSuppliers(w);

        // Runs the whole delete flow: the delete button closes the supplier dialog and opens the
        // confirmation named "deleteSupplierConfirmation", and confirming closes it. A failed
        // QVERIFY in here returns only from the lambda, not from the test function.
        auto askDelete = [&] {
            SupplierDialog *dialog = openEdit(w, screen, 0);
            QTest::mouseClick(dialog->deleteButton(), Qt::LeftButton);
            QVERIFY(!w.openDialog<SupplierDialog>());
            AppDialog *confirmation = w.openDialog<AppDialog>("deleteSupplierConfirmation");
            QVERIFY(confirmation);
            QCOMPARE(confirmation->title(), QStringLiteral("Elimina Fornitore"));
            QTest::mouseClick(buttonNamed(confirmation, "ELIMINA"), Qt::LeftButton);
            QVERIFY(!w.openDialog<AppDialog>("deleteSupplierConfirmation"));
        };
        askDelete();
        QCOMPARE(w.bars(),
            QStringList {"IMPOSSIBILE ELIMINARE: Sono presenti fatture associate a questo fornitore. Eliminale prima "
                         "di procedere."});
        QCOMPARE(storedSuppliers(w).size(), 1);
        QVERIFY(storedInvoice(w, invoice.id));
        QCOMPARE(cardNames(screen), QStringList {"Ricambi Zeta"});

        // Ends the bar on screen so that the next comparison of bars() does not also list the
        // refusal.
        MessageBarHost::find(&w.window)->finishCurrent();
        // Removes the invoice straight through the database helper, without going through any
        // screen.
        w.db().deletePurchaseInvoiceRow(invoice.id);
        askDelete();
        QCOMPARE(w.bars(), QStringList {"Fornitore Eliminato con successo."});
        QVERIFY(storedSuppliers(w).isEmpty());
        // Deleting the last supplier brings the screen back to its empty text.
        QCOMPARE(screen->emptyText(), QStringLiteral("Nessun fornitore registrato."));
    }

    // Cancelling must neither delete nor show any bar.
    void cancellingTheConfirmationKeepsTheSupplier()
    {
        ShopWindow w;
        addSupplier(w, "Ricambi Zeta");
        SuppliersScreen *screen = showSuppliers(w);
        SupplierDialog *dialog = openEdit(w, screen, 0);
        QTest::mouseClick(dialog->deleteButton(), Qt::LeftButton);
        AppDialog *confirmation = w.openDialog<AppDialog>("deleteSupplierConfirmation");
        QTest::mouseClick(buttonNamed(confirmation, "ANNULLA"), Qt::LeftButton);
        QCOMPARE(storedSuppliers(w).size(), 1);
        QVERIFY(w.bars().isEmpty());
    }

    // A tap on the card or on its arrow opens the supplier's invoices; back shows the same list.
    void theCardOpensTheSuppliersInvoices()
    {
        ShopWindow w;
        addSupplier(w, "Ricambi Alfa");
        addSupplier(w, "Ricambi Zeta");
        SuppliersScreen *screen = showSuppliers(w);
        // Keeps the card pointers to show later that returning did not rebuild the list.
        const QList<SupplierCard *> before = screen->cards();
        // Clicks the card itself, at index 1, the second card in display order.
        QTest::mouseClick(screen->cards().at(1), Qt::LeftButton);
        auto *invoices = qobject_cast<SupplierInvoicesScreen *>(w.navigator->top());
        QVERIFY(invoices);
        QCOMPARE(invoices->title(), QStringLiteral("Ricambi Zeta"));
        w.navigator->pop();
        QCOMPARE(w.navigator->top(), screen);
        // The same card objects after the pop mean the screen was not reloaded.
        QCOMPARE(screen->cards(), before);
        // Opens the invoices a second way, through the first card's history button.
        QTest::mouseClick(screen->cards().at(0)->historyButton(), Qt::LeftButton);
        invoices = qobject_cast<SupplierInvoicesScreen *>(w.navigator->top());
        QVERIFY(invoices);
        QCOMPARE(invoices->supplier().name, QStringLiteral("Ricambi Alfa"));
    }
};

// QTEST_MAIN supplies main(), and the .moc include is needed because a Q_OBJECT class is declared
// in this .cpp file.
QTEST_MAIN(TestSuppliers)
#include "tst_suppliers.moc"
