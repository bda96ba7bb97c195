/*
 * Exercises the spare-parts catalogue screen end to end: searching, card texts, the new and edit
 * dialog with its input filters and order of refusals, deletion with its confirmation, paging, the
 * dashboard tile and database failures. Most slots empty the seeded catalogue, store parts
 * straight into the database with storePart, push a SparePartsScreen with showParts, then act
 * through keystrokes and clicks. Checks read the message bars, the cards and the rows fetched back
 * with raw queries. cleanup clears ScreenRegistry after each slot because
 * dashboardTileOpensTheCatalogue registers a screen factory there.
 */
#include "app_button.h"
#include "app_dialog.h"
#include "app_text.h"
#include "app_text_field.h"
#include "dashboard_screen.h"
#include "screen_registry.h"
#include "shop_window.h"
#include "spare_part_card.h"
#include "spare_part_dialog.h"
#include "spare_parts_screen.h"
#include "update_check.h"

#include <QAbstractButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

namespace {

// Clears a field and types into it as the user does (through its capitalisation and input filters).
void retype(AppTextField *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    // Backspace over the whole selection empties the field through a key event, so the field's
    // filters see the same events as when a user deletes.
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// A catalogue that holds only what the test stores (the new database comes with the seed list).
SparePart storePart(ShopWindow &w, const QString &name, const QString &code, double priceBuy = 10,
    double priceSell = 20, const QString &brand = QString(), qint64 quantity = 1)
{
    // A new id for each call; the row is inserted directly, bypassing the dialog and its checks.
    const SparePart part {newUuid(), name, code, brand, priceBuy, priceSell, quantity};
    w.db().insertSparePartRow(part.toMap());
    return part;
}

void emptyCatalogue(ShopWindow &w)
{
    // Drops the seed rows so counts and card lists hold only the test's own parts.
    w.db().database().execute(QStringLiteral("DELETE FROM spare_parts"));
}

// Scans every row and returns the first whose name matches exactly, case included, or nullopt when
// none does.
std::optional<SparePart> storedPart(ShopWindow &w, const QString &name)
{
    for (const ColumnMap &row : w.db().database().rawQuery(QStringLiteral("SELECT * FROM spare_parts")))
        if (row.value("name").toString() == name)
            return SparePart::fromMap(row);
    return std::nullopt;
}

int storedPartCount(ShopWindow &w)
{
    // Total rows in the table, used to prove refusals store nothing and edits add nothing.
    return w.db().database().scalar("SELECT COUNT(*) FROM spare_parts").toInt();
}

// Shows the catalogue page and waits for its first load.
SparePartsScreen *showParts(ShopWindow &w)
{
    auto *screen = new SparePartsScreen;
    w.navigator->push(screen);
    // QTRY_VERIFY returns on failure, so it sits in a void lambda. The load counts as finished
    // when loading is off and the offset has advanced.
    [&] { QTRY_VERIFY(!w.data()->spareParts().isLoading && w.data()->spareParts().offset > 0); }();
    return screen;
}

// Part names of the cards in display order.
QStringList cardNames(SparePartsScreen *screen)
{
    QStringList names;
    for (SparePartCard *card : screen->cards())
        names << card->part().name;
    return names;
}

// Presses the screen's new-part button and returns the dialog it opens, or null.
SparePartDialog *openNewPartDialog(ShopWindow &w, SparePartsScreen *screen)
{
    QTest::mouseClick(screen->newPartButton(), Qt::LeftButton);
    return w.openDialog<SparePartDialog>();
}

// Presses the pencil of the card at index (display order) and returns the same dialog type opened
// for editing.
SparePartDialog *openEditDialog(ShopWindow &w, SparePartsScreen *screen, int index = 0)
{
    QTest::mouseClick(screen->cards().at(index)->editButton(), Qt::LeftButton);
    return w.openDialog<SparePartDialog>();
}

} // namespace

class TestSpareParts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initTestEnvironment(); }
    // Removes the factory registered by dashboardTileOpensTheCatalogue so it does not carry into
    // later slots.
    void cleanup() { ScreenRegistry::clear(); }

    void emptyTexts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Nothing typed shows the catalogue's empty text; any typed text, blanks included, shows
        // the search text.
        QTest::newRow("nothing typed") << QString() << "Catalogo vuoto. Usa il + per aggiungere.";
        QTest::newRow("a letter") << "x"
                                  << "Nessun articolo trovato.";
        QTest::newRow("blanks only") << "  "
                                     << "Nessun articolo trovato.";
    }
    void emptyTexts()
    {
        QFETCH(QString, typed);
        ShopWindow w;
        emptyCatalogue(w);
        SparePartsScreen *screen = showParts(w);
        QCOMPARE(screen->title(), QStringLiteral("Catalogo Ricambi"));
        QTest::keyClicks(screen->searchField()->field(), typed);
        // QTEST compares against the row's "shown" column.
        QTEST(screen->emptyText(), "shown");
        QVERIFY(screen->cards().isEmpty());
    }

    void codeFragmentFindsThePartAndTheClearButtonListsAll()
    {
        ShopWindow w;
        emptyCatalogue(w);
        storePart(w, "Pastiglie freno anteriori", "BRK-7781");
        storePart(w, "Filtro aria", "");
        storePart(w, "Candela 7781", "NGK");
        SparePartsScreen *screen = showParts(w);
        // Cards come in name order, whatever order they were stored in.
        QCOMPARE(cardNames(screen), (QStringList {"Candela 7781", "Filtro aria", "Pastiglie freno anteriori"}));

        QToolButton *clear = screen->searchField()->clearButton();
        // The clear button is hidden while the field is empty.
        QVERIFY(!clear->isVisible());
        QTest::keyClicks(screen->searchField()->field(), " 778");
        QVERIFY(clear->isVisible());
        // The leading blank is trimmed from the query.
        QCOMPARE(w.data()->spareParts().search, QStringLiteral("778"));
        // "778" matches the code BRK-7781 and the name Candela 7781, not Filtro aria.
        QCOMPARE(cardNames(screen), (QStringList {"Candela 7781", "Pastiglie freno anteriori"}));
        QTest::mouseClick(clear, Qt::LeftButton);
        QCOMPARE(screen->searchField()->text(), QString());
        // Clearing the field lists all three parts again.
        QCOMPARE(screen->cards().size(), 3);
    }

    void cardTexts_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<double>("priceBuy");
        QTest::addColumn<double>("priceSell");
        QTest::addColumn<QString>("codeText");
        QTest::addColumn<QString>("costText");
        QTest::addColumn<QString>("priceText");
        QTest::newRow("with a code") << "OF-12" << 12.5 << 20.0 << "Codice: OF-12"
                                     << "Costo acquisto: €12.50"
                                     << "€ 20.00";
        // An empty code shows N/D; a sale price of 7.125 is shown rounded to 7.13.
        QTest::newRow("empty code") << "" << 0.0 << 7.125 << "Codice: N/D"
                                    << "Costo acquisto: €0.00"
                                    << "€ 7.13";
    }
    void cardTexts()
    {
        QFETCH(QString, code);
        QFETCH(double, priceBuy);
        QFETCH(double, priceSell);
        ShopWindow w;
        emptyCatalogue(w);
        storePart(w, "Filtro olio", code, priceBuy, priceSell);
        SparePartsScreen *screen = showParts(w);
        SparePartCard *card = screen->cards().value(0);
        QVERIFY(card);
        QCOMPARE(card->nameView()->text(), QStringLiteral("Filtro olio"));
        QTEST(card->codeView()->text(), "codeText");
        QTEST(card->costView()->text(), "costText");
        QTEST(card->priceView()->text(), "priceText");
        // The pencil tooltip says only Modifica.
        QCOMPARE(card->editButton()->toolTip(), QStringLiteral("Modifica"));
        // A tap on the card opens the same dialog as the pencil.
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(30, card->height() / 2));
        auto *dialog = w.openDialog<SparePartDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), QStringLiteral("Modifica Ricambio"));
    }

    void saveRefusesInOrder_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("bar");
        QTest::addColumn<int>("kind");
        // Bar kinds are kept as ints so they fit a test column.
        const int warning = int(MessageBarHost::Kind::Warning);
        const int error = int(MessageBarHost::Kind::Error);
        const QString costRefused = QStringLiteral("ATTENZIONE: Il Costo inserito non è un numero valido!");
        const QString priceRefused = QStringLiteral("ATTENZIONE: Il Prezzo di Vendita non è un numero valido!");
        // Everything is wrong, yet only the description is reported, as a warning: the checks run
        // description, cost, sale price and stop at the first refusal.
        QTest::newRow("blank description, every amount wrong")
            << "   "
            << ""
            << "" << QStringLiteral("La Descrizione del Ricambio è obbligatoria!") << warning;
        QTest::newRow("empty cost") << "Filtro"
                                    << ""
                                    << "20" << costRefused << error;
        // "0,00" parses, but zero gets the same refusal as text that is not a number.
        QTest::newRow("cost of 0") << "Filtro"
                                   << "0,00"
                                   << "20" << costRefused << error;
        QTest::newRow("cost 1.2.3") << "Filtro"
                                    << "1.2.3"
                                    << "20" << costRefused << error;
        QTest::newRow("cost with two commas") << "Filtro"
                                              << "1,2,3"
                                              << "20" << costRefused << error;
        // A valid cost lets the check reach the sale price.
        QTest::newRow("empty sale price") << "Filtro"
                                          << "10"
                                          << "" << priceRefused << error;
        QTest::newRow("sale price a lone comma") << "Filtro"
                                                 << "10"
                                                 << "," << priceRefused << error;
    }
    void saveRefusesInOrder()
    {
        QFETCH(QString, description);
        QFETCH(QString, cost);
        QFETCH(QString, price);
        QFETCH(QString, bar);
        QFETCH(int, kind);
        ShopWindow w;
        emptyCatalogue(w);
        SparePartsScreen *screen = showParts(w);
        SparePartDialog *dialog = openNewPartDialog(w, screen);
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), QStringLiteral("Nuovo Ricambio"));
        QCOMPARE(dialog->saveButton()->text(), QStringLiteral("SALVA"));
        // A new part has no delete button.
        QVERIFY(!dialog->deleteButton());
        // The description is set directly; the amounts are typed, so their input filters apply.
        dialog->descriptionField()->setText(description);
        retype(dialog->costField(), cost);
        retype(dialog->priceField(), price);
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QCOMPARE(w.bars(), QStringList {bar});
        QCOMPARE(int(MessageBarHost::find(&w.window)->currentKind()), kind);
        QVERIFY(dialog->isVisible());
        // A refusal leaves the typed amounts untouched.
        QCOMPARE(dialog->costField()->text(), cost);
        QCOMPARE(dialog->priceField()->text(), price);
        QCOMPARE(storedPartCount(w), 0);
    }

    void newPartIsStoredAndShown()
    {
        ShopWindow w;
        emptyCatalogue(w);
        SparePartsScreen *screen = showParts(w);
        SparePartDialog *dialog = openNewPartDialog(w, screen);
        // The dialog opens in its two-column layout.
        QVERIFY(dialog && dialog->isTwoColumn());
        QTest::keyClicks(dialog->descriptionField(), "  filtro aria ");
        QTest::keyClicks(dialog->codeField(), " fa-12 ");
        QCOMPARE(dialog->codeField()->text(), QStringLiteral(" fa-12 ")); // kept as typed until it is saved
        QTest::keyClicks(dialog->costField(), "12,5e");
        QCOMPARE(dialog->costField()->text(), QStringLiteral("12,5")); // only digits, point and comma
        QTest::keyClicks(dialog->priceField(), "20");
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);

        QVERIFY(!w.openDialog<SparePartDialog>());
        QCOMPARE(w.bars(), QStringList {"Ricambio Salvato con Successo!"});
        // The description trimmed, its letters as typed; the code trimmed and in capitals.
        const std::optional<SparePart> stored = storedPart(w, "filtro aria");
        QVERIFY(stored);
        QCOMPARE(stored->code, QStringLiteral("FA-12"));
        QCOMPARE(stored->priceBuy, 12.5);
        QCOMPARE(stored->priceSell, 20.0);
        QCOMPARE(stored->brand, QString());
        // A part made in the dialog gets a quantity of 1.
        QCOMPARE(stored->quantity, 1);
        // The id is a random UUID.
        QCOMPARE(QUuid::fromString(stored->id).version(), QUuid::Random);
        QCOMPARE(cardNames(screen), QStringList {"filtro aria"});
        QCOMPARE(screen->cards().first()->costView()->text(), QStringLiteral("Costo acquisto: €12.50"));

        SparePartDialog *edit = openEditDialog(w, screen);
        QVERIFY(edit);
        QCOMPARE(edit->saveButton()->text(), QStringLiteral("AGGIORNA"));
        QCOMPARE(edit->descriptionField()->text(), QStringLiteral("filtro aria"));
        QCOMPARE(edit->codeField()->text(), QStringLiteral("FA-12"));
        // Amounts come back with a point and two decimals.
        QCOMPARE(edit->costField()->text(), QStringLiteral("12.50"));
        QCOMPARE(edit->priceField()->text(), QStringLiteral("20.00"));
    }

    // No field shows the brand or the stock: an edit keeps both.
    void editKeepsBrandAndQuantity()
    {
        ShopWindow w;
        emptyCatalogue(w);
        const SparePart part = storePart(w, "Filtro olio", "OF-1", 4, 9, "Bosch", 7);
        SparePartsScreen *screen = showParts(w);
        SparePartDialog *dialog = openEditDialog(w, screen);
        QVERIFY(dialog);
        retype(dialog->priceField(), "11,9");
        retype(dialog->descriptionField(), "Filtro olio motore");
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QCOMPARE(w.bars(), QStringList {"Ricambio Salvato con Successo!"});
        const std::optional<SparePart> stored = storedPart(w, "Filtro olio motore");
        QVERIFY(stored);
        // Same id and, below, still one row: the edit updated the part instead of adding one.
        QCOMPARE(stored->id, part.id);
        QCOMPARE(stored->brand, QStringLiteral("Bosch"));
        QCOMPARE(stored->quantity, 7);
        QCOMPARE(stored->priceSell, 11.9);
        QCOMPARE(storedPartCount(w), 1);
    }

    // A part added from the quote editor has no cost: saving it unchanged is refused.
    void partWithoutCostCannotBeSavedUnchanged()
    {
        ShopWindow w;
        emptyCatalogue(w);
        storePart(w, "Spazzola tergicristallo", "", 0, 15);
        SparePartsScreen *screen = showParts(w);
        SparePartDialog *dialog = openEditDialog(w, screen);
        QVERIFY(dialog);
        // A zero cost shows as 0.00 and, saved unchanged, gets the same refusal as a typed zero.
        QCOMPARE(dialog->costField()->text(), QStringLiteral("0.00"));
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QCOMPARE(w.bars(), QStringList {"ATTENZIONE: Il Costo inserito non è un numero valido!"});
        QVERIFY(dialog->isVisible());
    }

    void addEditAndDeleteKeepTheFilter()
    {
        ShopWindow w;
        emptyCatalogue(w);
        storePart(w, "Filtro olio", "");
        storePart(w, "Candela", "");
        SparePartsScreen *screen = showParts(w);
        QTest::keyClicks(screen->searchField()->field(), "filtro");
        QCOMPARE(cardNames(screen), QStringList {"Filtro olio"});

        SparePartDialog *dialog = openNewPartDialog(w, screen);
        dialog->descriptionField()->setText("Filtro aria");
        dialog->costField()->setText("5");
        dialog->priceField()->setText("9");
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        // A new part matching "filtro" joins the filtered list, in name order.
        QCOMPARE(cardNames(screen), (QStringList {"Filtro aria", "Filtro olio"}));

        dialog = openNewPartDialog(w, screen);
        dialog->descriptionField()->setText("Tergicristallo");
        dialog->costField()->setText("5");
        dialog->priceField()->setText("9");
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        // "Tergicristallo" is stored but does not match the query, so the list stays as it was.
        QCOMPARE(cardNames(screen), (QStringList {"Filtro aria", "Filtro olio"}));
        // Two seeded parts plus two new ones.
        QCOMPARE(storedPartCount(w), 4);
        QCOMPARE(w.data()->spareParts().search, QStringLiteral("filtro"));
    }

    void deleteIsOfferedToEveryRole_data()
    {
        QTest::addColumn<QString>("role");
        QTest::newRow("admin") << "admin";
        QTest::newRow("mechanic") << "mechanic";
        QTest::newRow("employee") << "employee";
    }
    void deleteIsOfferedToEveryRole()
    {
        QFETCH(QString, role);
        ShopWindow w(role);
        emptyCatalogue(w);
        storePart(w, "Filtro olio", "");
        SparePartsScreen *screen = showParts(w);
        SparePartDialog *dialog = openEditDialog(w, screen);
        QVERIFY(dialog);
        // The delete button exists and is visible for this role.
        QVERIFY(dialog->deleteButton() && dialog->deleteButton()->isVisible());
        QCOMPARE(dialog->deleteButton()->text(), QStringLiteral("Elimina"));
    }

    // Quote lines copy what they need: deleting their part leaves the quote as it was.
    void deletingAPartUsedByAQuoteLeavesTheQuote()
    {
        ShopWindow w;
        emptyCatalogue(w);
        const SparePart part = storePart(w, "Filtro olio", "OF-1", 4, 9);
        storePart(w, "Candela", "");
        // The quote item refers to the part by id and holds its own description, quantity and
        // price.
        const Quote quote = w.addQuote(w.addVehicle(w.addClient("Mario Rossi"), "AB123CD"));
        w.db().insertQuoteItemRow({{"id", newUuid()}, {"quoteId", quote.id}, {"sparePartId", part.id},
            {"description", "Filtro olio"}, {"quantity", 2.0}, {"unitPrice", 9.0}});
        // Snapshot of the quote lines and the quote total, compared after the deletion.
        const Rows before = w.db().database().rawQuery(QStringLiteral("SELECT * FROM quote_items"));
        const QVariant totalBefore = w.db().database().scalar("SELECT total FROM quotes");

        SparePartsScreen *screen = showParts(w);
        // Index 1 is Filtro olio, after Candela in name order.
        SparePartDialog *dialog = openEditDialog(w, screen, 1);
        QVERIFY(dialog);
        QCOMPARE(dialog->editedPart()->id, part.id);

        // "ANNULLA" of the confirmation keeps the part and the edit dialog.
        QTest::mouseClick(dialog->deleteButton(), Qt::LeftButton);
        AppDialog *confirmation = w.openDialog<AppDialog>("deleteSparePartConfirmation");
        QVERIFY(confirmation);
        QCOMPARE(confirmation->title(), QStringLiteral("Sei sicuro?"));
        // The confirmation opens over the edit dialog, which stays visible.
        QVERIFY(dialog->isVisible());
        QTest::mouseClick(buttonNamed(confirmation, "ANNULLA"), Qt::LeftButton);
        QVERIFY(dialog->isVisible());
        QCOMPARE(storedPartCount(w), 2);

        QTest::mouseClick(dialog->deleteButton(), Qt::LeftButton);
        confirmation = w.openDialog<AppDialog>("deleteSparePartConfirmation");
        QVERIFY(confirmation);
        QTest::mouseClick(buttonNamed(confirmation, "SI, ELIMINA"), Qt::LeftButton);
        QVERIFY(!w.openDialog<SparePartDialog>());
        // A successful delete closes the dialog and shows no bar.
        QVERIFY(w.bars().isEmpty());
        QVERIFY(!storedPart(w, "Filtro olio"));
        QCOMPARE(cardNames(screen), QStringList {"Candela"});
        // The quote lines and the total are exactly as before.
        QCOMPARE(w.db().database().rawQuery(QStringLiteral("SELECT * FROM quote_items")), before);
        QCOMPARE(w.db().database().scalar("SELECT total FROM quotes"), totalBefore);
    }

    void scrollingNearTheEndLoadsTheNextPage()
    {
        ShopWindow w;
        emptyCatalogue(w);
        w.db().database().transaction([&] {
            for (int i = 0; i < 70; ++i)
                storePart(w, QStringLiteral("Ricambio %1").arg(i, 3, 10, QLatin1Char('0')), "");
        });
        SparePartsScreen *screen = showParts(w);
        // The cards come a batch per turn of the event loop.
        QTRY_COMPARE(screen->cards().size(), 50);
        QVERIFY(screen->isShowingMoreEntry());
        QScrollBar *bar = screen->listView()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 1000);
        // 300 pixels short of the end does not load the next page yet.
        bar->setValue(bar->maximum() - 300);
        QCOMPARE(screen->cards().size(), 50);
        bar->setValue(bar->maximum());
        // Reaching the end loads the remaining 20.
        QTRY_COMPARE(screen->cards().size(), 70);
        QVERIFY(!screen->isShowingMoreEntry());
        QCOMPARE(screen->cards().last()->part().name, QStringLiteral("Ricambio 069"));
    }

    void dashboardTileOpensTheCatalogue()
    {
        setReleasesFeedAddress(QUrl("http://127.0.0.1:1/")); // no network in tests
        ShopWindow w;
        // Registers the factory the tile calls to build the catalogue page.
        ScreenRegistry::registerScreen(ScreenRegistry::spareParts, [] { return new SparePartsScreen; });
        auto *dashboard = new DashboardScreen;
        w.navigator->push(dashboard);
        QAbstractButton *tile = nullptr;
        // Finds the tile by its accessible name; if several match, the last one found is kept.
        for (QAbstractButton *b : dashboard->findChildren<QAbstractButton *>())
            if (b->accessibleName() == "Catalogo")
                tile = b;
        QVERIFY(tile && tile->isEnabled());
        QTest::mouseClick(tile, Qt::LeftButton);
        // The tile pushes the catalogue onto the navigator.
        auto *screen = qobject_cast<SparePartsScreen *>(w.navigator->top());
        QVERIFY(screen);
        // The seed list fills a new catalogue.
        QTRY_VERIFY(!screen->cards().isEmpty());
    }

    // Database failures are logged; the page stays and a dialog stays open with what was typed.
    void failuresAreLoggedAndNothingIsLost_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("logged");
        // Each row names the step to break and the log prefix its failure must produce.
        QTest::newRow("search") << "search"
                                << "Errore nel caricamento dei ricambi: ";
        QTest::newRow("save") << "save"
                              << "Errore nel salvataggio del ricambio: ";
        QTest::newRow("delete") << "delete"
                                << "Errore nell'eliminazione del ricambio: ";
    }
    void failuresAreLoggedAndNothingIsLost()
    {
        QFETCH(QString, step);
        QFETCH(QString, logged);
        ShopWindow w;
        emptyCatalogue(w);
        storePart(w, "Filtro olio", "");
        SparePartsScreen *screen = showParts(w);
        // Captures the debug log before anything fails.
        DebugLogCapture log;
        // The edit dialog opens before the table is dropped, so only the step under test meets the
        // failure.
        SparePartDialog *dialog = step == QLatin1String("search") ? nullptr : openEditDialog(w, screen);
        // With the table gone every later query on it fails.
        w.db().database().execute(QStringLiteral("DROP TABLE spare_parts"));
        if (dialog) {
            // The typed price must still be there after the failure.
            retype(dialog->priceField(), "30");
            if (step == QLatin1String("save")) {
                QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
            } else {
                QTest::mouseClick(dialog->deleteButton(), Qt::LeftButton);
                QTest::mouseClick(
                    buttonNamed(w.openDialog<AppDialog>("deleteSparePartConfirmation"), "SI, ELIMINA"), Qt::LeftButton);
            }
            QVERIFY(dialog->isVisible());
            QCOMPARE(dialog->priceField()->text(), QStringLiteral("30"));
            // The failure shows no bar; only the log records it.
            QVERIFY(w.bars().isEmpty());
        } else {
            QTest::keyClicks(screen->searchField()->field(), "f");
            // The failed search leaves neither a loading state nor a progress indicator behind.
            QVERIFY(!w.data()->spareParts().isLoading);
            QVERIFY(!screen->isShowingProgress());
        }
        QVERIFY(log.text().contains(logged));
        // The catalogue page is still the top of the navigator.
        QCOMPARE(w.navigator->top(), screen);
    }
};

// Creates the application and runs every slot of the class.
QTEST_MAIN(TestSpareParts)
#include "tst_spare_parts.moc"
