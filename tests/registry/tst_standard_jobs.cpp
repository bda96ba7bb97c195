/*
 * Drives the kit (standard job) screens end to end through a ShopWindow. Each test builds its own
 * window, wipes the seeded kits, and stores rows directly through the database layer. It then
 * pushes a StandardJobsScreen or KitItemsScreen onto the navigator, clicks through it with QTest,
 * and checks titles, message bars, open dialogs and the stored rows. Data-driven tests pair a
 * *_data table with a body that reads each row through QFETCH or QTEST. cleanup clears
 * ScreenRegistry after every test, so a screen factory registered by one test does not carry into
 * the next.
 */
#include "add_kit_item_dialog.h"
#include "app_button.h"
#include "app_dialog.h"
#include "app_text.h"
#include "app_text_field.h"
#include "circular_progress_indicator.h"
#include "dashboard_screen.h"
#include "edit_kit_item_dialog.h"
#include "kit_card.h"
#include "kit_item_row.h"
#include "kit_items_screen.h"
#include "new_kit_dialog.h"
#include "rename_kit_dialog.h"
#include "screen_registry.h"
#include "shop_window.h"
#include "standard_jobs_screen.h"
#include "update_check.h"

#include <QAbstractButton>
#include <QLabel>
#include <QToolButton>
#include <QtTest>

namespace {

// Replaces a field's whole content through key events: focus it, select everything, delete the
// selection with one Backspace, then type the new text. On an empty field the Backspace has
// nothing to delete, so the result is just the typed text.
void retype(AppTextField *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// Kits hold only what the test stores (the new database comes with the seed list).
void noKits(ShopWindow &w)
{
    // Item rows are removed before the kit rows they point to, leaving both tables empty so each
    // test sees only the rows it stores.
    w.db().database().execute(QStringLiteral("DELETE FROM standard_job_items"));
    w.db().database().execute(QStringLiteral("DELETE FROM standard_jobs"));
}

StandardJob storeKit(ShopWindow &w, const QString &name)
{
    // newUuid() gives every call its own id, so two kits with the same name are still separate
    // rows. The returned value is what tests later compare screen state against.
    const StandardJob kit {newUuid(), name};
    w.db().insertStandardJobRow(kit.toMap());
    return kit;
}

StandardJobItem storeItem(ShopWindow &w, const StandardJob &kit, const QString &name, double price, double quantity)
{
    // The item is tied to its kit only through kit.id. Price and quantity are stored as the
    // doubles passed, e.g. 12.5 and 2.
    const StandardJobItem item {newUuid(), kit.id, name, price, quantity};
    w.db().insertStandardJobItemRow(item.toMap());
    return item;
}

QList<StandardJobItem> storedItems(ShopWindow &w, const StandardJob &kit)
{
    QList<StandardJobItem> items;
    // Reads back through the database rather than the screen, so assertions prove what was really
    // written.
    for (const ColumnMap &row : w.db().queryStandardJobItems(kit.id))
        items << StandardJobItem::fromMap(row);
    return items;
}

// The only kit, "Tagliando", holds "Filtro olio": 2 × 12.50.
StandardJob oneKitOfOneItem(ShopWindow &w)
{
    // Shown on the items screen this row reads "2.0 x € 12.50" with a total of "€ 25.00", as
    // rowTexts checks.
    noKits(w);
    const StandardJob kit = storeKit(w, "Tagliando");
    storeItem(w, kit, "Filtro olio", 12.5, 2);
    return kit;
}

int count(ShopWindow &w, const char *table)
{
    // The table name is pasted into the SQL with arg(), so callers pass only the fixed table names
    // used in these tests.
    return w.db().database().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
}

StandardJobsScreen *showKits(ShopWindow &w)
{
    // The tests read the screen's kits right after this returns, which relies on the push having
    // already loaded them.
    auto *screen = new StandardJobsScreen;
    w.navigator->push(screen);
    return screen;
}

QStringList kitNames(StandardJobsScreen *screen)
{
    QStringList names;
    for (KitCard *card : screen->cards())
        names << card->nameView()->text();
    return names;
}

KitItemsScreen *showItems(ShopWindow &w, const StandardJob &kit)
{
    auto *screen = new KitItemsScreen(kit);
    w.navigator->push(screen);
    return screen;
}

AddKitItemDialog *openAdd(ShopWindow &w, KitItemsScreen *screen)
{
    // A null return means no dialog of that type opened. The tests use this both to find a dialog
    // and to prove it closed.
    QTest::mouseClick(screen->addItemButton(), Qt::LeftButton);
    return w.openDialog<AddKitItemDialog>();
}

EditKitItemDialog *openEdit(ShopWindow &w, KitItemsScreen *screen, int index = 0)
{
    // index picks the row whose edit button is clicked; the default 0 is the first row as the
    // screen lists them.
    QTest::mouseClick(screen->rows().at(index)->editButton(), Qt::LeftButton);
    return w.openDialog<EditKitItemDialog>();
}

} // namespace

class TestStandardJobs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initTestEnvironment(); }
    // Runs after every test, including dashboardTileOpensTheKits, which registers a factory of its
    // own.
    void cleanup() { ScreenRegistry::clear(); }

    void emptyTextsAndTitles()
    {
        // A fresh window per test means a fresh database holding the seed list, which noKits then
        // empties.
        ShopWindow w;
        noKits(w);
        StandardJobsScreen *kits = showKits(w);
        QCOMPARE(kits->title(), QStringLiteral("Lavori Frequenti"));
        QCOMPARE(kits->emptyText(), QStringLiteral("Nessun lavoro standard creato."));
        const StandardJob kit = storeKit(w, "Tagliando Base");
        KitItemsScreen *items = showItems(w, kit);
        QCOMPARE(items->title(), QStringLiteral("Kit: Tagliando Base"));
        QVERIFY(items->findChild<QLabel *>("appBarTitle")->font().bold());
        QCOMPARE(items->emptyText(), QStringLiteral("Il kit è vuoto. Aggiungi ricambi o manodopera."));
        QVERIFY(items->addItemButton()->isVisible());
    }

    void kitsAreListedByNameAndOpenTheirItems()
    {
        ShopWindow w;
        noKits(w);
        // The kits are stored out of order on purpose; the screen must list them by name: "Cambio
        // gomme", "Freni", "Tagliando".
        storeKit(w, "Tagliando");
        const StandardJob tyres = storeKit(w, "Cambio gomme");
        storeKit(w, "Freni");
        storeItem(w, tyres, "Equilibratura", 10, 4);
        StandardJobsScreen *screen = showKits(w);
        QCOMPARE(kitNames(screen), (QStringList {"Cambio gomme", "Freni", "Tagliando"}));
        // After sorting, the first card is "Cambio gomme", the kit that got the one
        // "Equilibratura" item.
        KitCard *card = screen->cards().first();
        QCOMPARE(card->editButton()->toolTip(), QStringLiteral("Modifica o Elimina Kit"));
        QCOMPARE(card->openButton()->toolTip(), QStringLiteral("Vedi Ricambi"));

        // Clicks the card body at x = 30, not one of its buttons, to show that a tap on the card
        // itself opens the kit's items.
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(30, card->height() / 2));
        auto *items = qobject_cast<KitItemsScreen *>(w.navigator->top());
        QVERIFY(items);
        QCOMPARE(items->kit(), tyres);
        QCOMPARE(items->rows().size(), 1);

        // Coming back does not read the kits again.
        w.db().updateStandardJobRow(StandardJob {tyres.id, "Gomme invernali"}.toMap());
        w.navigator->pop();
        QCOMPARE(w.navigator->top(), screen);
        QCOMPARE(kitNames(screen), (QStringList {"Cambio gomme", "Freni", "Tagliando"}));
        // Index 1 in the sorted list is "Freni". Its open button leads to the same items screen as
        // a tap on the card.
        QTest::mouseClick(screen->cards().at(1)->openButton(), Qt::LeftButton);
        QCOMPARE(qobject_cast<KitItemsScreen *>(w.navigator->top())->kit().name, QStringLiteral("Freni"));
    }

    void blankNamesAreRefused_data()
    {
        // rename selects the rename dialog (true) or the new-kit dialog (false); bar is the one
        // warning expected for a blank name in that dialog.
        QTest::addColumn<bool>("rename");
        QTest::addColumn<QString>("bar");
        QTest::newRow("create") << false << "Il nome del Kit è obbligatorio!";
        QTest::newRow("rename") << true << "Il nome non può essere vuoto!";
    }
    void blankNamesAreRefused()
    {
        QFETCH(bool, rename);
        QFETCH(QString, bar);
        ShopWindow w;
        noKits(w);
        storeKit(w, "Tagliando");
        StandardJobsScreen *screen = showKits(w);
        // Both dialogs are handled through the shared KitNameDialog base, so one set of checks
        // after the branch covers create and rename.
        KitNameDialog *dialog = nullptr;
        QPushButton *confirm = nullptr;
        if (rename) {
            QTest::mouseClick(screen->cards().first()->editButton(), Qt::LeftButton);
            auto *d = w.openDialog<RenameKitDialog>();
            QVERIFY(d);
            QCOMPARE(d->nameField()->text(), QStringLiteral("Tagliando"));
            dialog = d;
            confirm = d->saveButton();
        } else {
            QTest::mouseClick(screen->newKitButton(), Qt::LeftButton);
            auto *d = w.openDialog<NewKitDialog>();
            QVERIFY(d);
            dialog = d;
            confirm = d->createButton();
        }
        // Three spaces are blank once trimmed, so both dialogs must refuse them.
        retype(dialog->nameField(), "   ");
        QTest::mouseClick(confirm, Qt::LeftButton);
        // Exactly one warning bar, the dialog stays open with the spaces still in the field, and
        // the list and table keep only "Tagliando".
        QCOMPARE(w.bars(), QStringList {bar});
        QCOMPARE(MessageBarHost::find(&w.window)->currentKind(), MessageBarHost::Kind::Warning);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->nameField()->text(), QStringLiteral("   "));
        QCOMPARE(kitNames(screen), QStringList {"Tagliando"});
        QCOMPARE(count(w, "standard_jobs"), 1);
    }

    void createAndRenameAKit()
    {
        ShopWindow w;
        noKits(w);
        StandardJobsScreen *screen = showKits(w);
        QTest::mouseClick(screen->newKitButton(), Qt::LeftButton);
        auto *create = w.openDialog<NewKitDialog>();
        QVERIFY(create);
        QCOMPARE(create->title(), QStringLiteral("Nuovo Kit"));
        QCOMPARE(create->nameField()->label(), QStringLiteral("Nome Kit (es. Tagliando Base) *"));
        // Leading and trailing spaces and lower case are typed in. The stored name is trimmed but
        // keeps its letters as typed: "tagliando base".
        QTest::keyClicks(create->nameField(), "  tagliando base ");
        QTest::mouseClick(create->createButton(), Qt::LeftButton);
        QVERIFY(!w.openDialog<NewKitDialog>());
        // Creating a kit shows no bar; renaming one does (see below).
        QVERIFY(w.bars().isEmpty());
        QCOMPARE(kitNames(screen), QStringList {"tagliando base"}); // trimmed, letters as typed
        const StandardJob stored = screen->kits().first();
        // The id is checked to be a random (version 4) UUID, the kind newUuid() is expected to
        // produce.
        QCOMPARE(QUuid::fromString(stored.id).version(), QUuid::Random);

        QTest::mouseClick(screen->cards().first()->editButton(), Qt::LeftButton);
        auto *rename = w.openDialog<RenameKitDialog>();
        QVERIFY(rename);
        QCOMPARE(rename->title(), QStringLiteral("Modifica Nome Kit"));
        // The trailing space is trimmed on rename too, and the id from creation is kept, so the
        // kit is updated rather than replaced.
        retype(rename->nameField(), "Tagliando Completo ");
        QTest::mouseClick(rename->saveButton(), Qt::LeftButton);
        QVERIFY(!w.openDialog<RenameKitDialog>());
        QCOMPARE(w.bars(), QStringList {"Nome modificato con successo"});
        QCOMPARE(screen->kits(), (QList<StandardJob> {{stored.id, "Tagliando Completo"}}));
    }

    void deletingAKitRemovesItsItems()
    {
        ShopWindow w;
        noKits(w);
        const StandardJob kit = storeKit(w, "Tagliando");
        storeKit(w, "Freni");
        for (const char *name : {"Filtro olio", "Olio motore", "Manodopera"})
            storeItem(w, kit, name, 10, 1);
        StandardJobsScreen *screen = showKits(w);
        // Sorted, the cards are "Freni" then "Tagliando", so index 1 is the kit holding the three
        // items.
        QTest::mouseClick(screen->cards().at(1)->editButton(), Qt::LeftButton);
        auto *rename = w.openDialog<RenameKitDialog>();
        QVERIFY(rename);

        QTest::mouseClick(rename->deleteButton(), Qt::LeftButton);
        AppDialog *confirmation = w.openDialog<AppDialog>("deleteKitConfirmation");
        QVERIFY(confirmation);
        QCOMPARE(confirmation->title(), QStringLiteral("Elimina Kit"));
        QVERIFY(qobject_cast<AppText *>(confirmation->content())
                    ->text()
                    .contains("Sei sicuro di voler eliminare questo lavoro standard e tutti i suoi ricambi?"));
        // Cancelling the confirmation must leave the rename dialog open and all three items in
        // place.
        QTest::mouseClick(buttonNamed(confirmation, "ANNULLA"), Qt::LeftButton);
        QVERIFY(rename->isVisible());
        QCOMPARE(count(w, "standard_job_items"), 3);

        QTest::mouseClick(rename->deleteButton(), Qt::LeftButton);
        // The second round confirms. The rename dialog closes, a bar reports the deletion, and the
        // kit's items go with it while "Freni" remains.
        QTest::mouseClick(buttonNamed(w.openDialog<AppDialog>("deleteKitConfirmation"), "ELIMINA"), Qt::LeftButton);
        QVERIFY(!w.openDialog<RenameKitDialog>());
        QCOMPARE(w.bars(), QStringList {"Kit eliminato."});
        QCOMPARE(kitNames(screen), QStringList {"Freni"});
        QCOMPARE(count(w, "standard_jobs"), 1);
        QCOMPARE(count(w, "standard_job_items"), 0);
    }

    void rowTexts()
    {
        ShopWindow w;
        const StandardJob kit = oneKitOfOneItem(w);
        // The second item is 40 × 1.5, shown as "1.5 x € 40.00" with total "€ 60.00". The quantity
        // keeps one decimal and the money two.
        storeItem(w, kit, "Manodopera", 40, 1.5);
        KitItemsScreen *screen = showItems(w, kit);
        QCOMPARE(screen->rows().size(), 2);
        KitItemRow *row = screen->rows().first();
        QCOMPARE(row->titleView()->text(), QStringLiteral("Filtro olio"));
        QCOMPARE(row->subtitleView()->text(), QStringLiteral("2.0 x € 12.50"));
        QCOMPARE(row->totalView()->text(), QStringLiteral("€ 25.00"));
        QCOMPARE(row->editButton()->toolTip(), QStringLiteral("Modifica o Elimina"));
        QCOMPARE(screen->rows().at(1)->subtitleView()->text(), QStringLiteral("1.5 x € 40.00"));
        QCOMPARE(screen->rows().at(1)->totalView()->text(), QStringLiteral("€ 60.00"));
        // A tap on the row opens the edit dialog too.
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(30, row->height() / 2));
        auto *edit = w.openDialog<EditKitItemDialog>();
        QVERIFY(edit);
        QCOMPARE(edit->item().name, QStringLiteral("Filtro olio"));
    }

    void addItem_data()
    {
        // price and quantity are what goes into the fields; storedPrice and storedQuantity are
        // what the saved row must hold.
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<double>("storedPrice");
        QTest::addColumn<double>("storedQuantity");
        // Saving the defaults as they are stores price 0 and quantity 1.
        QTest::newRow("left as filled") << "0.00"
                                        << "1" << 0.0 << 1.0;
        // A comma is read as the decimal sign (12,5 becomes 12.5), and an empty quantity falls
        // back to 1.
        QTest::newRow("comma price, empty quantity") << "12,5"
                                                     << "" << 12.5 << 1.0;
        QTest::newRow("empty price") << ""
                                     << "2" << 0.0 << 2.0;
        // Blank text counts as empty, so the fallbacks 0 and 1 apply.
        QTest::newRow("blank price and quantity") << "  "
                                                  << " " << 0.0 << 1.0;
        // On add, a quantity of 0 is stored as typed, unlike the edit dialog, which refuses it
        // (see updateChecksInOrder).
        QTest::newRow("quantity 0 as typed") << "5"
                                             << "0" << 5.0 << 0.0;
    }
    void addItem()
    {
        QFETCH(QString, price);
        QFETCH(QString, quantity);
        ShopWindow w;
        noKits(w);
        const StandardJob kit = storeKit(w, "Tagliando");
        KitItemsScreen *screen = showItems(w, kit);
        AddKitItemDialog *dialog = openAdd(w, screen);
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), QStringLiteral("Aggiungi Voce"));
        QCOMPARE(dialog->priceField()->text(), QStringLiteral("0.00"));
        QCOMPARE(dialog->quantityField()->text(), QStringLiteral("1"));
        // The add dialog has no note view; the edit dialog shows one (see
        // editShowsTheQuantityAsItIs).
        QVERIFY(!dialog->noteView());
        QTest::keyClicks(dialog->descriptionField(), " filtro olio ");
        // setText places each table value exactly, blanks included, without going through key
        // events.
        dialog->priceField()->setText(price);
        dialog->quantityField()->setText(quantity);
        QTest::mouseClick(dialog->addButton(), Qt::LeftButton);
        QVERIFY(!w.openDialog<AddKitItemDialog>());
        QVERIFY(w.bars().isEmpty());
        const QList<StandardJobItem> items = storedItems(w, kit);
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.first().name, QStringLiteral("filtro olio"));
        QTEST(items.first().price, "storedPrice");
        QTEST(items.first().quantity, "storedQuantity");
        QCOMPARE(QUuid::fromString(items.first().id).version(), QUuid::Random);
        // The screen's own list must match the stored rows, so an add refreshes the page.
        QCOMPARE(screen->items(), items);
    }

    // A typed price or quantity that cannot be read is refused, not stored as 0 or 1.
    void addRefusesWhatCannotBeRead_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QStringList>("bars");
        QTest::newRow("price with two commas")
            << "Filtro"
            << "1,2,3"
            << "1" << QStringList {"ATTENZIONE: Il Prezzo inserito non è un numero valido!"};
        QTest::newRow("quantity 1.5.2") << "Filtro"
                                        << "10"
                                        << "1.5.2"
                                        << QStringList {"ATTENZIONE: La Quantità inserita non è un numero valido!"};
        // A blank description blocks the add with no bar at all, even though the quantity "x"
        // cannot be read.
        QTest::newRow("blank description") << "   "
                                           << "1.250,00"
                                           << "x" << QStringList();
    }
    void addRefusesWhatCannotBeRead()
    {
        QFETCH(QString, description);
        QFETCH(QString, price);
        QFETCH(QString, quantity);
        QFETCH(QStringList, bars);
        ShopWindow w;
        noKits(w);
        const StandardJob kit = storeKit(w, "Tagliando");
        KitItemsScreen *screen = showItems(w, kit);
        AddKitItemDialog *dialog = openAdd(w, screen);
        dialog->descriptionField()->setText(description);
        dialog->priceField()->setText(price);
        dialog->quantityField()->setText(quantity);
        QTest::mouseClick(dialog->addButton(), Qt::LeftButton);
        QCOMPARE(w.bars(), bars);
        QVERIFY(dialog->isVisible());
        // The unreadable text stays in the field so the user can correct it, and nothing is
        // stored.
        QCOMPARE(dialog->priceField()->text(), price);
        QCOMPARE(count(w, "standard_job_items"), 0);
    }

    void itemAddedAtZeroCannotBeSavedUnchanged()
    {
        ShopWindow w;
        noKits(w);
        const StandardJob kit = storeKit(w, "Tagliando");
        KitItemsScreen *screen = showItems(w, kit);
        AddKitItemDialog *add = openAdd(w, screen);
        add->descriptionField()->setText("Controllo livelli");
        QTest::mouseClick(add->addButton(), Qt::LeftButton);
        // The add dialog's default price 0.00 is accepted and stored as 0.
        QCOMPARE(storedItems(w, kit).value(0).price, 0.0);

        EditKitItemDialog *edit = openEdit(w, screen);
        QVERIFY(edit);
        QCOMPARE(edit->priceField()->text(), QStringLiteral("0.00"));
        // The same value is refused on edit: saving the dialog unchanged shows the price warning
        // and keeps it open.
        QTest::mouseClick(edit->saveButton(), Qt::LeftButton);
        QCOMPARE(w.bars(), QStringList {"ATTENZIONE: Il Prezzo inserito non è un numero valido!"});
        QVERIFY(edit->isVisible());
    }

    // The quantity shows in its shortest form, so saving unchanged stores what was there.
    void editShowsTheQuantityAsItIs_data()
    {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("shown");
        // Each quantity is shown in its shortest form: 2.0 appears as "2", while 1.5 and 0.25 keep
        // their decimals.
        QTest::newRow("1.5") << 1.5 << "1.5";
        QTest::newRow("2.0") << 2.0 << "2";
        QTest::newRow("0.25") << 0.25 << "0.25";
    }
    void editShowsTheQuantityAsItIs()
    {
        QFETCH(double, quantity);
        ShopWindow w;
        noKits(w);
        const StandardJob kit = storeKit(w, "Tagliando");
        const StandardJobItem item = storeItem(w, kit, "Manodopera", 40, quantity);
        KitItemsScreen *screen = showItems(w, kit);
        EditKitItemDialog *dialog = openEdit(w, screen);
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), QStringLiteral("Modifica Voce"));
        QCOMPARE(dialog->noteView()->text(), QStringLiteral("Le modifiche si applicheranno ai futuri preventivi."));
        QCOMPARE(dialog->descriptionField()->text(), QStringLiteral("Manodopera"));
        QCOMPARE(dialog->priceField()->text(), QStringLiteral("40.00"));
        QTEST(dialog->quantityField()->text(), "shown");
        // Saving unchanged must store a row equal to the original, so reading back the shown text
        // must give the same numbers.
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QVERIFY(!w.openDialog<EditKitItemDialog>());
        QVERIFY(w.bars().isEmpty());
        QCOMPARE(storedItems(w, kit), QList<StandardJobItem> {item});
    }

    void updateChecksInOrder_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("bar");
        const QString price = QStringLiteral("ATTENZIONE: Il Prezzo inserito non è un numero valido!");
        const QString quantity = QStringLiteral("ATTENZIONE: La Quantità inserita non è un numero valido!");
        // Every field is bad here, yet only the description warning appears. Each row yields a
        // single bar, from the first check that fails.
        QTest::newRow("blank description") << " "
                                           << ""
                                           << ""
                                           << "La Descrizione è obbligatoria!";
        // On edit an empty price is refused, while the add dialog treats it as 0.
        QTest::newRow("empty price") << "Filtro"
                                     << " "
                                     << "1" << price;
        // "0,0" is read with a comma decimal as zero, and zero is refused as a price on edit.
        QTest::newRow("price 0") << "Filtro"
                                 << "0,0"
                                 << "1" << price;
        QTest::newRow("price 1.2.3") << "Filtro"
                                     << "1.2.3"
                                     << "1" << price;
        // Empty and zero quantities are refused on edit, while the add dialog turns them into 1
        // and 0.
        QTest::newRow("empty quantity") << "Filtro"
                                        << "5"
                                        << "" << quantity;
        QTest::newRow("quantity 0") << "Filtro"
                                    << "5"
                                    << "0" << quantity;
    }
    void updateChecksInOrder()
    {
        QFETCH(QString, description);
        QFETCH(QString, price);
        QFETCH(QString, quantity);
        QFETCH(QString, bar);
        ShopWindow w;
        noKits(w);
        const StandardJob kit = storeKit(w, "Tagliando");
        const StandardJobItem item = storeItem(w, kit, "Filtro olio", 12.5, 1);
        KitItemsScreen *screen = showItems(w, kit);
        EditKitItemDialog *dialog = openEdit(w, screen);
        dialog->descriptionField()->setText(description);
        dialog->priceField()->setText(price);
        dialog->quantityField()->setText(quantity);
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QCOMPARE(w.bars(), QStringList {bar});
        QVERIFY(dialog->isVisible());
        // The field keeps what was typed, and the stored row is unchanged from the original.
        QCOMPARE(dialog->quantityField()->text(), quantity);
        QCOMPARE(storedItems(w, kit), QList<StandardJobItem> {item});
    }

    void updateAndDeleteAnItem()
    {
        ShopWindow w;
        noKits(w);
        const StandardJob kit = storeKit(w, "Tagliando");
        const StandardJobItem filter = storeItem(w, kit, "Filtro olio", 12.5, 1);
        storeItem(w, kit, "Olio motore", 9, 4);
        KitItemsScreen *screen = showItems(w, kit);
        EditKitItemDialog *dialog = openEdit(w, screen);
        retype(dialog->descriptionField(), "Filtro olio originale ");
        // "14,9" is typed with a comma decimal and must be stored as 14.9.
        retype(dialog->priceField(), "14,9");
        retype(dialog->quantityField(), "2");
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QVERIFY(!w.openDialog<EditKitItemDialog>());
        // Same id as the original item, so the save updated the row instead of adding one; the
        // trailing space of the description was trimmed.
        const StandardJobItem changed {filter.id, kit.id, "Filtro olio originale", 14.9, 2};
        QVERIFY(storedItems(w, kit).contains(changed));
        QVERIFY(screen->items().contains(changed));

        // Finds the changed item's position rather than assuming it stays first, since this test
        // does not pin the list order after an update.
        dialog = openEdit(w, screen, int(screen->items().indexOf(changed)));
        QTest::mouseClick(dialog->deleteButton(), Qt::LeftButton);
        AppDialog *confirmation = w.openDialog<AppDialog>("deleteKitItemConfirmation");
        QVERIFY(confirmation);
        QCOMPARE(confirmation->title(), QStringLiteral("Elimina Voce"));
        QCOMPARE(qobject_cast<AppText *>(confirmation->content())->text(),
            QStringLiteral("Vuoi davvero eliminare 'Filtro olio originale' da questo kit?"));
        // The confirmation opens over the edit dialog, which stays visible until the deletion is
        // confirmed.
        QVERIFY(dialog->isVisible());
        QTest::mouseClick(buttonNamed(confirmation, "ELIMINA"), Qt::LeftButton);
        // After confirming, the edit dialog closes, one bar reports the deletion, and only "Olio
        // motore" is left in the table and on the screen.
        QVERIFY(!w.openDialog<EditKitItemDialog>());
        QCOMPARE(w.bars(), QStringList {"Voce eliminata dal kit."});
        QCOMPARE(storedItems(w, kit).size(), 1);
        QCOMPARE(screen->rows().size(), 1);
        QCOMPARE(screen->rows().first()->item().name, QStringLiteral("Olio motore"));
    }

    void itemDialogLayout_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("twoColumn");
        QTest::addColumn<int>("requested");
        // A 1280 × 720 window gives a two-column dialog asking for width 700; a 700 × 900 window
        // gives one column asking for 500.
        QTest::newRow("wide") << QSize(1280, 720) << true << 700;
        QTest::newRow("tall") << QSize(700, 900) << false << 500;
    }
    void itemDialogLayout()
    {
        QFETCH(QSize, window);
        // The window is built at the row's size, since the dialog chooses its layout from the
        // window it opens in.
        ShopWindow w(QStringLiteral("admin"), window);
        noKits(w);
        KitItemsScreen *screen = showItems(w, storeKit(w, "Tagliando"));
        AddKitItemDialog *dialog = openAdd(w, screen);
        QTEST(dialog->isTwoColumn(), "twoColumn");
        QTEST(dialog->requestedWidth(), "requested");
    }

    void dashboardTileOpensTheKits()
    {
        // Points the release check at a closed local port before the window exists, so whatever
        // the dashboard triggers fails at once.
        setReleasesFeedAddress(QUrl("http://127.0.0.1:1/")); // no network in tests
        ShopWindow w;
        // cleanup empties the registry after every test, so the tile has a StandardJobsScreen to
        // open only because it is registered here.
        ScreenRegistry::registerScreen(ScreenRegistry::standardJobs, [] { return new StandardJobsScreen; });
        auto *dashboard = new DashboardScreen;
        w.navigator->push(dashboard);
        QAbstractButton *tile = nullptr;
        // The tile is found by its accessible name; if several buttons share that name, the last
        // one found is used.
        for (QAbstractButton *b : dashboard->findChildren<QAbstractButton *>())
            if (b->accessibleName() == "Lavori Freq.")
                tile = b;
        QVERIFY(tile && tile->isEnabled());
        QTest::mouseClick(tile, Qt::LeftButton);
        auto *screen = qobject_cast<StandardJobsScreen *>(w.navigator->top());
        QVERIFY(screen);
        // noKits is not called here, so the seed list's kits must show up on the screen the tile
        // opened.
        QVERIFY(!screen->cards().isEmpty()); // the seed list's kits
    }

    // A read that fails is logged, and the page keeps the list it showed instead of claiming there is nothing.
    void aFailedReadKeepsTheList_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("logged");
        QTest::newRow("kits") << "kits"
                              << "Errore nel caricamento dei kit: ";
        QTest::newRow("items") << "items"
                               << "Errore nel caricamento delle voci del kit: ";
    }
    void aFailedReadKeepsTheList()
    {
        QFETCH(QString, page);
        QFETCH(QString, logged);
        ShopWindow w;
        const StandardJob kit = oneKitOfOneItem(w);
        if (page == QLatin1String("kits")) {
            StandardJobsScreen *screen = showKits(w);
            QCOMPARE(kitNames(screen), QStringList {"Tagliando"});
            // Renaming the table makes the next read fail while the rows themselves stay in the
            // database.
            w.db().database().execute(QStringLiteral("ALTER TABLE standard_jobs RENAME TO moved_away"));
            // The capture is created just before the reload, so the logged error has to come from
            // that call.
            DebugLogCapture log;
            screen->loadKits();
            QVERIFY(log.text().contains(logged));
            QCOMPARE(kitNames(screen), QStringList {"Tagliando"});
            // After the failure the old card stays, and emptyText() stays empty, as it is while a
            // list is shown.
            QVERIFY(screen->emptyText().isEmpty());
        } else {
            KitItemsScreen *screen = showItems(w, kit);
            QCOMPARE(screen->rows().size(), 1);
            w.db().database().execute(QStringLiteral("ALTER TABLE standard_job_items RENAME TO moved_away"));
            DebugLogCapture log;
            // Same scenario on the items page: the failed reload logs its error and keeps the one
            // "Filtro olio" row.
            screen->loadKitItems();
            QVERIFY(log.text().contains(logged));
            QCOMPARE(screen->rows().size(), 1);
            QCOMPARE(screen->rows().first()->titleView()->text(), QStringLiteral("Filtro olio"));
            QVERIFY(screen->emptyText().isEmpty());
        }
    }

    // The pages have no loading indicator: a first read that fails leaves the empty text, not a spinner for good.
    void aFailedFirstReadShowsTheEmptyText_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("logged");
        QTest::addColumn<QString>("empty");
        QTest::newRow("kits") << "kits"
                              << "Errore nel caricamento dei kit: "
                              << "Nessun lavoro standard creato.";
        QTest::newRow("items") << "items"
                               << "Errore nel caricamento delle voci del kit: "
                               << "Il kit è vuoto. Aggiungi ricambi o manodopera.";
    }
    void aFailedFirstReadShowsTheEmptyText()
    {
        QFETCH(QString, page);
        QFETCH(QString, logged);
        ShopWindow w;
        const StandardJob kit = oneKitOfOneItem(w);
        // The table is renamed before the screen is pushed, so the very first read is the one that
        // fails.
        w.db().database().execute(page == QLatin1String("kits")
                ? QStringLiteral("ALTER TABLE standard_jobs RENAME TO moved_away")
                : QStringLiteral("ALTER TABLE standard_job_items RENAME TO moved_away"));
        DebugLogCapture log;
        Scaffold *screen = nullptr;
        QString shown;
        if (page == QLatin1String("kits")) {
            auto *kits = showKits(w);
            QVERIFY(kits->cards().isEmpty());
            shown = kits->emptyText();
            screen = kits;
        } else {
            auto *items = showItems(w, kit);
            QVERIFY(items->rows().isEmpty());
            shown = items->emptyText();
            screen = items;
        }
        QVERIFY(log.text().contains(logged));
        QTEST(shown, "empty");
        // Every spinner found must be hidden. With none found the loop checks nothing, which also
        // satisfies "no spinner for good".
        for (const CircularProgressIndicator *spinner : screen->findChildren<CircularProgressIndicator *>())
            QVERIFY(!spinner->isVisibleTo(screen));
    }

    // Database failures are logged; the dialog stays open with what was typed and no bar is shown.
    void failuresAreLoggedAndTheDialogStays_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("logged");
        QTest::newRow("new kit") << "kit"
                                 << "Errore nella creazione del kit: ";
        QTest::newRow("new item") << "item"
                                  << "Errore nell'aggiunta della voce al kit: ";
    }
    void failuresAreLoggedAndTheDialogStays()
    {
        QFETCH(QString, step);
        QFETCH(QString, logged);
        ShopWindow w;
        noKits(w);
        const StandardJob kit = storeKit(w, "Tagliando");
        DebugLogCapture log;
        QDialog *dialog = nullptr;
        if (step == QLatin1String("kit")) {
            StandardJobsScreen *screen = showKits(w);
            // The dialog is opened by a direct call rather than a button click, and the name is
            // filled in before the tables go away.
            NewKitDialog *create = screen->openNewKitDialog();
            create->nameField()->setText("Freni");
            // Both tables are dropped, items first, so creating the kit fails inside the database
            // after the name has passed its blank check.
            w.db().database().execute(QStringLiteral("DROP TABLE standard_job_items"));
            w.db().database().execute(QStringLiteral("DROP TABLE standard_jobs"));
            QTest::mouseClick(create->createButton(), Qt::LeftButton);
            dialog = create;
        } else {
            KitItemsScreen *screen = showItems(w, kit);
            AddKitItemDialog *add = openAdd(w, screen);
            add->descriptionField()->setText("Filtro");
            // Only the items table is dropped, so the kit still exists and only the item insert
            // fails.
            w.db().database().execute(QStringLiteral("DROP TABLE standard_job_items"));
            QTest::mouseClick(add->addButton(), Qt::LeftButton);
            dialog = add;
        }
        // In both cases the dialog stays open, no bar is shown, and the step's error text reaches
        // the log.
        QVERIFY(dialog->isVisible());
        QVERIFY(w.bars().isEmpty());
        QVERIFY(log.text().contains(logged));
    }
};

// QTEST_MAIN builds the application object and runs every private slot. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestStandardJobs)
#include "tst_standard_jobs.moc"
