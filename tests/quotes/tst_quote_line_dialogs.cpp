/*
 * Drives the quote editor's line dialogs with simulated clicks and keystrokes and checks the
 * results in three places: the editor's items, the message bar's text and kind, and the database
 * rows. The dialogs covered are labour, kit picker, catalogue search, customising a found part,
 * new part and editing a line. Before each test function, init builds a fresh EditorWindow in m_w
 * and reloads the spare_parts table from kParts, and cleanup destroys that window, so no test sees
 * another test's lines or open dialogs. Helpers in the anonymous namespace build parts, rewrite
 * the catalogue and standard-job tables directly through DatabaseHelper, and collect titles and
 * names for comparison. Each data-driven test pairs a _data function, which declares columns and
 * rows, with a body that reads them through QFETCH or compares against them with QTEST. Many
 * checks hold a dialog in a QPointer and use QTRY_VERIFY to wait until the closed dialog object
 * has been destroyed.
 */
#include "app_button.h"
#include "app_list_tile.h"
#include "app_text.h"
#include "app_text_field.h"
#include "customize_row_dialog.h"
#include "edit_quote_row_dialog.h"
#include "kit_picker_dialog.h"
#include "labour_dialog.h"
#include "new_spare_part_in_quote_dialog.h"
#include "part_search_dialog.h"
#include "quote_editor_test_window.h"
#include "quote_item_row.h"
#include "quote_totals_panel.h"

#include <QPushButton>
#include <QTimer>
#include <QToolButton>

using namespace QuoteEditorTest;

namespace {

// Clears a field and types into it as the user does (through its input filters).
void retype(AppTextField *field, const QString &text)
{
    field->setFocus();
    // Selecting everything and pressing Backspace once empties a field of any length with a single
    // keystroke. When text is empty, the call ends with the field simply cleared.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    // keyClicks sends one key event per character, so the field's input filter can drop
    // characters. The resulting text can differ from text, which is why the tests compare what the
    // field shows.
    QTest::keyClicks(field, text);
}

// The buy price is always half the sell price and the brand is fixed. For example, part("p-1",
// ..., 12.5, 7) gives priceBuy 6.25 and a stock quantity of 7. Stock defaults to 0 when not given.
SparePart part(const QString &id, const QString &name, const QString &code, double priceSell, qint64 stock = 0)
{
    SparePart p;
    p.id = id;
    p.name = name;
    p.code = code;
    p.brand = QStringLiteral("Bosch");
    p.priceBuy = priceSell / 2;
    p.priceSell = priceSell;
    p.quantity = stock;
    return p;
}

void storeParts(const QList<SparePart> &parts)
{
    DatabaseHelper &db = DatabaseHelper::instance();
    // Every row is deleted first, so the catalogue afterwards holds exactly the given parts. An
    // empty list leaves the catalogue empty.
    db.database().execute(QStringLiteral("DELETE FROM spare_parts"));
    for (const SparePart &p : parts)
        db.insertSparePartRow(p.toMap());
}

void storeKits(const QList<QPair<QString, QList<StandardJobItem>>> &kits)
{
    DatabaseHelper &db = DatabaseHelper::instance();
    // Items are deleted before the jobs they belong to, and both tables are emptied even when kits
    // is empty.
    db.database().execute(QStringLiteral("DELETE FROM standard_job_items"));
    db.database().execute(QStringLiteral("DELETE FROM standard_jobs"));
    // A single counter numbers both kits and items, so every id is distinct. With a three-item kit
    // followed by a second kit, the ids are kit-1, item-2, item-3, item-4, then kit-5.
    int n = 0;
    for (const auto &[name, items] : kits) {
        const QString jobId = QStringLiteral("kit-%1").arg(++n);
        db.insertStandardJobRow(StandardJob {jobId, name}.toMap());
        // The loop takes each item by value, so setting id and jobId changes a copy and the
        // caller's list stays untouched.
        for (StandardJobItem item : items) {
            item.id = QStringLiteral("item-%1").arg(++n);
            item.jobId = jobId;
            // Each item row is linked to its kit through jobId. Kits are inserted in the order
            // given, which the picker does not keep, because it sorts by name.
            db.insertStandardJobItemRow(item.toMap());
        }
    }
}

QStringList tileTitles(PartSearchDialog *search)
{
    // Titles come out in the order resultTiles() returns the tiles, so comparisons check the
    // display order as well as the content.
    QStringList titles;
    for (AppListTile *tile : search->resultTiles())
        titles << tile->title();
    return titles;
}

QStringList partNames(const QList<SparePart> &parts)
{
    QStringList names;
    for (const SparePart &p : parts)
        names << p.name;
    return names;
}

// The parts are inserted as p-1, p-2, p-3, but the search lists them by name: Candela, Filtro
// aria, Filtro olio. That makes resultTiles().at(2) the tile for p-1. The stocks 7, 3 and 20 are
// checked again at the end of the file.
const QList<SparePart> kParts {part("p-1", "Filtro olio", "FO-1", 12.5, 7), part("p-2", "Filtro aria", "FA-2", 18, 3),
    part("p-3", "Candela", "CN-9", 6.4, 20)};

} // namespace

// QtTest runs every private slot as a test. initTestCase runs once, while init and cleanup run
// around each test function and around each data row of a data-driven test.
class TestQuoteLineDialogs : public QObject
{
    Q_OBJECT

private slots:
    // initTestEnvironment runs once, before any window or database access by the tests.
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        // emplace constructs a new window for each test. The catalogue is then reloaded because
        // some tests add parts, empty the table or rename it.
        m_w.emplace();
        storeParts(kParts);
    }
    // Resetting the optional destroys the window and everything parented to it, including any
    // dialog a test left open.
    void cleanup() { m_w.reset(); }

    // ---- labour

    void labourDefaults()
    {
        QuoteEditorScreen *editor = m_w->open();
        // The dialog is opened through the totals panel's real button rather than
        // openLabourDialog, so this checks the button's wiring as well.
        QTest::mouseClick(editor->totalsPanel()->labourButton(), Qt::LeftButton);
        // The dialog is looked up as a child of the editor screen.
        QPointer<LabourDialog> dialog = editor->findChild<LabourDialog *>();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->title(), QStringLiteral("Aggiungi Manodopera / Altro"));
        QCOMPARE(dialog->descriptionField()->label(), QStringLiteral("Descrizione"));
        QCOMPARE(dialog->descriptionField()->text(), QStringLiteral("Manodopera"));
        QCOMPARE(dialog->priceField()->label(), QStringLiteral("Prezzo Unitario (€)"));
        QCOMPARE(dialog->priceField()->text(), QStringLiteral("40"));
        QCOMPARE(dialog->quantityField()->label(), QStringLiteral("Quantità / Ore"));
        QCOMPARE(dialog->quantityField()->text(), QStringLiteral("1"));
        QCOMPARE(dialog->cancelButton()->text(), QStringLiteral("ANNULLA"));
        QCOMPARE(dialog->addButton()->label(), QStringLiteral("AGGIUNGI"));

        // With the defaults untouched, pressing add creates one line: Manodopera, quantity 1,
        // price 40, with no spare part. Its quote id is empty because the editor was opened
        // without a stored quote, but the line still gets a fresh id of its own.
        QTest::mouseClick(dialog->addButton(), Qt::LeftButton);
        QTRY_VERIFY(dialog.isNull());
        QCOMPARE(editor->items().size(), 1);
        const QuoteItem added = editor->items().at(0);
        QCOMPARE(added.description, QStringLiteral("Manodopera"));
        QCOMPARE(added.quantity, 1.0);
        QCOMPARE(added.unitPrice, 40.0);
        QCOMPARE(added.sparePartId, std::nullopt);
        QCOMPARE(added.quoteId, QString());
        QVERIFY(!added.id.isEmpty());
        // The subtitle prints the quantity with one decimal and the price with two, so quantity 1
        // and price 40 read "1.0 x € 40.00".
        QCOMPARE(editor->rows().at(0)->subtitleView()->text(), QStringLiteral("1.0 x € 40.00"));
        // A successful add shows exactly one bar, of kind Success.
        QCOMPARE(barTexts(editor), QStringList {QStringLiteral("Manodopera Aggiunta")});
        QCOMPARE(MessageBarHost::find(editor)->currentKind(), MessageBarHost::Kind::Success);
    }

    void labourNumbers_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("priceShown"); // what the field keeps of what was typed
        QTest::addColumn<QString>("quantityShown");
        // unitPrice and lineQuantity are the numbers expected on the added line. They are read
        // only for rows whose refusal column is empty.
        QTest::addColumn<double>("unitPrice");
        QTest::addColumn<double>("lineQuantity");
        QTest::addColumn<QString>("refusal"); // the error bar, when the line is refused
        const QString badPrice = QStringLiteral("ATTENZIONE: Prezzo non valido!");
        const QString badQuantity = QStringLiteral("ATTENZIONE: Quantità non valida! Deve essere maggiore di 0.");
        // Both a comma and a point are taken as the decimal separator, so "40,50" and "40.50" both
        // give 40.5.
        QTest::newRow("decimal comma") << "40,50"
                                       << "1"
                                       << "40,50"
                                       << "1" << 40.5 << 1.0 << QString();
        QTest::newRow("decimal point") << "40.50"
                                       << "1.5"
                                       << "40.50"
                                       << "1.5" << 40.5 << 1.5 << QString();
        QTest::newRow("hours with a comma") << "35"
                                            << "2,5"
                                            << "35"
                                            << "2,5" << 35.0 << 2.5 << QString();
        // An emptied quantity is taken as 1, not refused.
        QTest::newRow("emptied quantity counts as one") << "40"
                                                        << ""
                                                        << "40"
                                                        << "" << 40.0 << 1.0 << QString();
        // Letters and the minus sign cannot be typed.
        QTest::newRow("a price in words leaves it empty") << "quaranta"
                                                          << "2"
                                                          << ""
                                                          << "2" << 0.0 << 2.0 << QString();
        // The filter drops the letter from "4a0" and keeps "40". The quantity "x" disappears
        // entirely, so it is empty and counts as 1.
        QTest::newRow("letters among the digits") << "4a0"
                                                  << "x"
                                                  << "40"
                                                  << "" << 40.0 << 1.0 << QString();
        // The minus signs are dropped as they are typed, so the values stored are positive.
        QTest::newRow("negative quantity") << "-15"
                                           << "-2"
                                           << "15"
                                           << "2" << 15.0 << 2.0 << QString();
        // The filter drops the e from "1e2", giving 12 rather than 100. It also drops the spaces
        // around the 3.
        QTest::newRow("exponent") << "1e2"
                                  << " 3 "
                                  << "12"
                                  << "3" << 12.0 << 3.0 << QString();
        // With a point before a comma, the text reads as 1234.5: the point groups thousands and
        // the comma marks the decimals.
        QTest::newRow("thousands point and comma") << "1.234,50"
                                                   << "1"
                                                   << "1.234,50"
                                                   << "1" << 1234.5 << 1.0 << QString();
        // The labour dialog accepts a quantity of 0, unlike the customise and edit dialogs, which
        // refuse it.
        QTest::newRow("zero taken as typed") << "0"
                                             << "0"
                                             << "0"
                                             << "0" << 0.0 << 0.0 << QString();
        // A text that reads as no number is refused, never taken as 0 or 1.
        QTest::newRow("two commas") << "1,2,3"
                                    << "1"
                                    << "1,2,3"
                                    << "1" << 0.0 << 0.0 << badPrice;
        // "1.2,3" is refused even though "1.234,50" above is accepted.
        QTest::newRow("a point, then a comma after one digit") << "1.2,3"
                                                               << "1"
                                                               << "1.2,3"
                                                               << "1" << 0.0 << 0.0 << badPrice;
        QTest::newRow("lone point") << "."
                                    << "1"
                                    << "."
                                    << "1" << 0.0 << 0.0 << badPrice;
        // When both texts are unreadable, only the price message is shown, so the price is checked
        // before the quantity.
        QTest::newRow("price before quantity") << "1,2,3"
                                               << "1,2,3"
                                               << "1,2,3"
                                               << "1,2,3" << 0.0 << 0.0 << badPrice;
        // The price is fine here, so the refusal comes from the quantity and carries the quantity
        // message.
        QTest::newRow("unreadable hours") << "40"
                                          << "2.5,1"
                                          << "40"
                                          << "2.5,1" << 0.0 << 0.0 << badQuantity;
    }

    void labourNumbers()
    {
        QFETCH(QString, price);
        QFETCH(QString, quantity);
        QFETCH(QString, refusal);
        QuoteEditorScreen *editor = m_w->open();
        // openLabourDialog returns the dialog directly, so there is no need to press the totals
        // panel button.
        QPointer<LabourDialog> dialog = editor->openLabourDialog();
        retype(dialog->priceField(), price);
        retype(dialog->quantityField(), quantity);
        // QTEST compares the value with the named column of the current data row.
        QTEST(dialog->priceField()->text(), "priceShown");
        QTEST(dialog->quantityField()->text(), "quantityShown");
        QTest::mouseClick(dialog->addButton(), Qt::LeftButton);
        // A refusal adds no line, shows one Error bar and keeps the dialog open with the typed
        // price.
        if (!refusal.isEmpty()) {
            // No line; the dialog stays open with what was typed.
            QVERIFY(editor->items().isEmpty());
            QCOMPARE(barTexts(editor), QStringList {refusal});
            QCOMPARE(MessageBarHost::find(editor)->currentKind(), MessageBarHost::Kind::Error);
            QVERIFY(dialog && dialog->isVisible());
            QTEST(dialog->priceField()->text(), "priceShown");
            return;
        }
        QCOMPARE(editor->items().size(), 1);
        QTEST(editor->items().at(0).unitPrice, "unitPrice");
        QTEST(editor->items().at(0).quantity, "lineQuantity");
    }

    void labourDescription()
    {
        QuoteEditorScreen *editor = m_w->open();
        QPointer<LabourDialog> dialog = editor->openLabourDialog();
        // Retyping with an empty string leaves the description empty.
        retype(dialog->descriptionField(), QString());
        QCOMPARE(dialog->descriptionField()->text(), QString());
        // An empty description is refused silently: no line is added, no bar appears and the
        // dialog stays open.
        QTest::mouseClick(dialog->addButton(), Qt::LeftButton);
        // Nothing at all: no line, no bar, the dialog stays.
        QVERIFY(dialog && dialog->isVisible());
        QVERIFY(editor->items().isEmpty());
        QVERIFY(barTexts(editor).isEmpty());

        // A description of spaces is taken as typed, and so are small letters.
        QTest::keyClicks(dialog->descriptionField(), QStringLiteral("  "));
        QTest::mouseClick(dialog->addButton(), Qt::LeftButton);
        // A description made only of spaces is accepted and closes the dialog. The customise
        // dialog refuses the same text.
        QTRY_VERIFY(dialog.isNull());
        QCOMPARE(editor->items().at(0).description, QStringLiteral("  "));

        // The closed dialog was destroyed, so this opens a new one. The new line goes after the
        // first.
        dialog = editor->openLabourDialog();
        retype(dialog->descriptionField(), QStringLiteral("smontaggio ruota"));
        QTest::mouseClick(dialog->addButton(), Qt::LeftButton);
        QCOMPARE(editor->items().at(1).description, QStringLiteral("smontaggio ruota"));
    }

    void labourLineOfAStoredQuoteCarriesItsId()
    {
        // The quote is stored with one line that already belongs to q-7, and the editor then opens
        // that quote.
        Quote quote;
        quote.id = QStringLiteral("q-7");
        quote.vehicleId = QStringLiteral("v1");
        quote.date = QStringLiteral("2025-01-10T08:00:00.000");
        quote.status = QStringLiteral("Bozza");
        EditorWindow::storeQuote(quote, {line("l-1", "Olio", 1, 10, std::nullopt, "q-7")});
        QuoteEditorScreen *editor = m_w->open(quote);
        // The labour line is added after the stored line and takes the opened quote's id.
        QTest::mouseClick(editor->openLabourDialog()->addButton(), Qt::LeftButton);
        QCOMPARE(editor->items().size(), 2);
        QCOMPARE(editor->items().at(1).quoteId, QStringLiteral("q-7"));
    }

    void cancellingChangesNothing_data()
    {
        QTest::addColumn<QString>("dialog");
        // closeCross picks the close path other than ANNULLA. The labour and new-part dialogs have
        // no close button.
        QTest::addColumn<bool>("closeCross");
        QTest::newRow("labour, ANNULLA") << "labour" << false;
        // The labour dialog has no cross, so this row presses a widget outside the dialog, the
        // totals panel's save button.
        QTest::newRow("labour, press outside") << "labour" << true;
        QTest::newRow("customise, ANNULLA") << "customise" << false;
        QTest::newRow("customise, close cross") << "customise" << true;
        QTest::newRow("edit, ANNULLA") << "edit" << false;
        QTest::newRow("edit, close cross") << "edit" << true;
        // The new-part dialog has only one row: there is no cross, and pressing outside is not
        // tested for it.
        QTest::newRow("new part, ANNULLA") << "new part" << false;
    }

    void cancellingChangesNothing()
    {
        QFETCH(QString, dialog);
        QFETCH(bool, closeCross);
        QuoteEditorScreen *editor = m_w->open();
        // One existing line lets the edit dialog open on index 0 and gives before something to
        // compare against.
        editor->appendQuoteLine(line("a", "Olio", 1, 10));
        const QList<QuoteItem> before = editor->items();
        // A QPointer to the QDialog base lets all four dialog types be watched the same way until
        // they are destroyed.
        QPointer<QDialog> shown;
        QAbstractButton *cancel = nullptr;
        QAbstractButton *cross = nullptr;
        if (dialog == "labour") {
            auto *d = editor->openLabourDialog();
            // The labour and edit branches type a new price first, so closing has a pending change
            // to throw away.
            retype(d->priceField(), QStringLiteral("99"));
            shown = d;
            cancel = d->cancelButton();
        } else if (dialog == "customise") {
            auto *d = editor->openCustomizeRow(kParts[0]);
            shown = d;
            cancel = d->cancelButton();
            // Only the customise and edit dialogs expose a close button. It stays null for the
            // other two.
            cross = d->closeButton();
        } else if (dialog == "edit") {
            auto *d = editor->openEditQuoteRow(0, editor->items().at(0));
            retype(d->priceField(), QStringLiteral("99"));
            shown = d;
            cancel = d->cancelButton();
            cross = d->closeButton();
        } else {
            auto *d = editor->openNewPartInQuote(QStringLiteral("Nuovo"));
            shown = d;
            cancel = d->cancelButton();
        }
        QVERIFY(shown->isVisible());
        // When closeCross is true and there is no cross, the code falls through to the outside
        // press.
        if (!closeCross)
            QTest::mouseClick(cancel, Qt::LeftButton);
        else if (cross)
            QTest::mouseClick(cross, Qt::LeftButton);
        else
            QTest::mouseClick(editor->totalsPanel()->saveButton(), Qt::LeftButton); // a press outside the dialog
        // Each close path ends with the dialog destroyed before the checks.
        QTRY_VERIFY(shown.isNull());
        QCOMPARE(editor->items(), before);
        // The press that closed the dialog went no further: nothing was saved.
        QVERIFY(barTexts(editor).isEmpty());
        // quoteRows() being empty shows the outside press on the save button stored no quote.
        QVERIFY(quoteRows().isEmpty());
        // The catalogue still holds only the seeded parts, so cancelling the new-part dialog
        // stored nothing.
        QCOMPARE(DatabaseHelper::instance().searchSpareParts(QString()).size(), kParts.size());
    }

    // ---- kits

    void kitAddsItsItemsInOrder()
    {
        // Each StandardJobItem is built with empty id and job id, which storeKits fills in,
        // followed by description, price and quantity. For example, Olio motore 5W30 costs 9.5
        // with quantity 4.
        storeKits(
            {{"Tagliando",
                 {StandardJobItem {{}, {}, "Olio motore 5W30", 9.5, 4}, StandardJobItem {{}, {}, "Filtro olio", 12, 1},
                     StandardJobItem {{}, {}, "Manodopera tagliando", 40, 1.5}}},
                {"Cambio gomme", {StandardJobItem {{}, {}, "Equilibratura", 10, 4}}}});
        QuoteEditorScreen *editor = m_w->open();
        // The line already present must stay first, with the kit's items added after it.
        editor->appendQuoteLine(line("a", "Già presente", 1, 1));
        QTest::mouseClick(editor->totalsPanel()->kitsButton(), Qt::LeftButton);
        QPointer<KitPickerDialog> picker = editor->findChild<KitPickerDialog *>();
        QVERIFY(picker && picker->isVisible());
        QCOMPARE(picker->title(), QStringLiteral("Scegli Kit da Importare"));
        // The picker shows no action buttons; choosing a row is the only way to import.
        QVERIFY(picker->actionWidgets().isEmpty());
        // Two kits were stored with Tagliando first, yet the rows come out in a different order.
        QCOMPARE(picker->kitRows().size(), 2);
        QCOMPARE(picker->kitRows().at(0)->text(), QStringLiteral("Cambio gomme")); // by name
        QCOMPARE(picker->kitRows().at(1)->text(), QStringLiteral("Tagliando"));

        // Clicking a kit's row imports it and closes the picker.
        QTest::mouseClick(picker->kitRows().at(1), Qt::LeftButton);
        QTRY_VERIFY(picker.isNull());
        QCOMPARE(barTexts(editor), QStringList {QStringLiteral("Kit Aggiunto")});
        const QList<QuoteItem> &items = editor->items();
        QCOMPARE(items.size(), 4);
        QCOMPARE(items.at(0).description, QStringLiteral("Già presente"));
        QCOMPARE(items.at(1).description, QStringLiteral("Olio motore 5W30"));
        QCOMPARE(items.at(1).quantity, 4.0);
        QCOMPARE(items.at(1).unitPrice, 9.5);
        QCOMPARE(items.at(2).description, QStringLiteral("Filtro olio"));
        QCOMPARE(items.at(3).description, QStringLiteral("Manodopera tagliando"));
        QCOMPARE(items.at(3).quantity, 1.5);
        // The imported lines carry no spare part and no quote id, but each gets its own id.
        for (int i = 1; i < 4; ++i) {
            QCOMPARE(items.at(i).sparePartId, std::nullopt);
            QCOMPARE(items.at(i).quoteId, QString());
            QVERIFY(!items.at(i).id.isEmpty());
        }
        // The subtotal covers all four lines: 1 x 1 + 4 x 9.5 + 1 x 12 + 1.5 x 40 = 1 + 38 + 12 +
        // 60 = 111.
        QCOMPARE(editor->totalsPanel()->subtotalView()->text(), QStringLiteral("€ 111.00"));
    }

    void emptyKitAddsNothing()
    {
        storeKits({{"Vuoto", {}}});
        QuoteEditorScreen *editor = m_w->open();
        KitPickerDialog *picker = editor->openKitPicker();
        QVERIFY(picker);
        // Choosing a kit with no items still shows the Kit Aggiunto bar but adds no line.
        QTest::mouseClick(picker->kitRows().at(0), Qt::LeftButton);
        QCOMPARE(barTexts(editor), QStringList {QStringLiteral("Kit Aggiunto")});
        QVERIFY(editor->items().isEmpty());
    }

    void noKitsShowsAWarning()
    {
        // With both kit tables emptied, the button opens no picker and shows a Warning bar
        // instead.
        storeKits({});
        QuoteEditorScreen *editor = m_w->open();
        QTest::mouseClick(editor->totalsPanel()->kitsButton(), Qt::LeftButton);
        QVERIFY(!editor->findChild<KitPickerDialog *>());
        QCOMPARE(barTexts(editor), QStringList {QStringLiteral("Nessun Lavoro Standard configurato.")});
        QCOMPARE(MessageBarHost::find(editor)->currentKind(), MessageBarHost::Kind::Warning);
    }

    void kitsAreReadEachTime()
    {
        storeKits({{"Tagliando", {}}});
        QuoteEditorScreen *editor = m_w->open();
        KitPickerDialog *first = editor->openKitPicker();
        QCOMPARE(first->kitRows().size(), 1);
        // The first picker is closed, and then the kits are rewritten underneath it.
        first->reject();
        storeKits({{"Freni", {}}, {"Tagliando", {}}});
        // The new picker lists both stored kits, so the kits are read again on every opening
        // rather than kept from the first one.
        QCOMPARE(editor->openKitPicker()->kitRows().size(), 2);
    }

    // ---- catalogue search

    void searchStartsWithTheFirstPartsByName()
    {
        QuoteEditorScreen *editor = m_w->open();
        QTest::mouseClick(editor->totalsPanel()->catalogueButton(), Qt::LeftButton);
        // The search dialog is looked up on the window rather than the editor, and it reports
        // being open through isOpen.
        auto *search = m_w->window.findChild<PartSearchDialog *>();
        QVERIFY(search && search->isOpen());
        QCOMPARE(search->titleView()->text(), QStringLiteral("Cerca Ricambio"));
        QCOMPARE(search->searchField()->hint(), QStringLiteral("Nome o Codice ricambio..."));
        // Focus reaches the search field only after the dialog has been shown, so the check waits
        // for it.
        QTRY_VERIFY(search->searchField()->hasFocus());
        // With no text typed, the search lists every seeded part, ordered by name.
        QCOMPARE(tileTitles(search), (QStringList {"Candela", "Filtro aria", "Filtro olio"}));
        // The subtitle shows the code and the sell price with two decimals, so 12.5 reads "€
        // 12.50".
        QCOMPARE(search->resultTiles().at(2)->subtitle(), QStringLiteral("Cod: FO-1 | € 12.50"));
        auto *heading = search->findChild<AppText *>(QStringLiteral("resultsHeading"));
        QVERIFY(heading && heading->isVisible());
        QCOMPARE(heading->text(), QStringLiteral("ARTICOLI TROVATI"));
        // There is no create button while some part matches.
        QVERIFY(!search->createButton());
    }

    void searchRunsAfterAPauseWithTheTextTypedLast()
    {
        QuoteEditorScreen *editor = m_w->open();
        PartSearchDialog *search = editor->openPartSearch();
        // The search runs on a 300 ms single-shot timer, not on every keystroke.
        QCOMPARE(search->searchTimer()->interval(), 300);
        QVERIFY(search->searchTimer()->isSingleShot());
        // Typing restarts the timer without searching, so the three starting tiles are still
        // shown.
        QTest::keyClicks(search->searchField(), QStringLiteral("fi"));
        // Typing only restarts the pause: the results are still the starting ones.
        QVERIFY(search->searchTimer()->isActive());
        QCOMPARE(search->lastTypedText(), QStringLiteral("fi"));
        QCOMPARE(tileTitles(search).size(), 3);
        QTest::keyClicks(search->searchField(), QStringLiteral("ltro o"));
        QVERIFY(search->searchTimer()->isActive());
        // QTRY polls until the timer has fired. By then the search has used the full text, "filtro
        // o".
        QTRY_VERIFY(!search->searchTimer()->isActive());
        // The lower-case "filtro o" matches Filtro olio but not Filtro aria, so matching ignores
        // case.
        QCOMPARE(tileTitles(search), QStringList {"Filtro olio"});
        QVERIFY(!search->isSearching());

        // A code matches too.
        retype(search->searchField(), QStringLiteral("CN-"));
        // The results change only after the next pause, hence QTRY_COMPARE.
        QTRY_COMPARE(tileTitles(search), QStringList {"Candela"});
    }

    void searchWithoutAMatchOffersANewPart()
    {
        QuoteEditorScreen *editor = m_w->open();
        QPointer<PartSearchDialog> search = editor->openPartSearch();
        // Nothing matches, so after the pause there is no tile and the create offer appears.
        QTest::keyClicks(search->searchField(), QStringLiteral("Tergicristallo "));
        QTRY_VERIFY(search->createButton());
        QVERIFY(search->resultTiles().isEmpty());
        auto *none = search->findChild<AppText *>(QStringLiteral("noMatchText"));
        QVERIFY(none && none->isVisible());
        QCOMPARE(none->text(), QStringLiteral("Nessun match in catalogo."));
        QCOMPARE(search->createButton()->label(), QStringLiteral("CREA NUOVO E AGGIUNGI"));

        // Pressing create closes the search and opens the new-part dialog, with the typed text as
        // the name.
        QTest::mouseClick(search->createButton(), Qt::LeftButton);
        QTRY_VERIFY(search.isNull());
        auto *dialog = editor->findChild<NewSparePartInQuoteDialog *>();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->nameField()->text(), QStringLiteral("Tergicristallo ")); // untrimmed
    }

    void emptyCatalogueWithoutTextOffersNoNewPart()
    {
        // With an empty catalogue and no text, the no-match text shows but the create offer does
        // not.
        storeParts({});
        QuoteEditorScreen *editor = m_w->open();
        PartSearchDialog *search = editor->openPartSearch();
        QVERIFY(search->resultTiles().isEmpty());
        QVERIFY(search->findChild<AppText *>(QStringLiteral("noMatchText")));
        QVERIFY(!search->createButton());
        // Typed and then cleared: still no offer.
        QTest::keyClicks(search->searchField(), QStringLiteral("x"));
        // A non-empty search text with no match brings the offer.
        QTRY_VERIFY(search->createButton());
        retype(search->searchField(), QString());
        // After clearing the text and waiting out the pause, the offer is gone again.
        QTRY_VERIFY(!search->searchTimer()->isActive());
        QVERIFY(!search->createButton());
    }

    void tappingAPartOpensItsCustomisation()
    {
        QuoteEditorScreen *editor = m_w->open();
        QPointer<PartSearchDialog> search = editor->openPartSearch();
        // Tile 2 is Filtro olio (p-1), because the tiles are ordered by name.
        QTest::mouseClick(search->resultTiles().at(2), Qt::LeftButton);
        QTRY_VERIFY(search.isNull());
        auto *dialog = editor->findChild<CustomizeRowDialog *>();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->title(), QStringLiteral("Personalizza Riga"));
        QCOMPARE(dialog->descriptionField()->label(), QStringLiteral("Descrizione / Nome *"));
        // Every field is filled from the part: name, code, price with two decimals, and a quantity
        // of 1.
        QCOMPARE(dialog->descriptionField()->text(), QStringLiteral("Filtro olio"));
        QCOMPARE(dialog->codeField()->label(), QStringLiteral("Codice Articolo"));
        QCOMPARE(dialog->codeField()->text(), QStringLiteral("FO-1"));
        QCOMPARE(dialog->priceField()->label(), QStringLiteral("Prezzo (€) *"));
        QCOMPARE(dialog->priceField()->text(), QStringLiteral("12.50"));
        QCOMPARE(dialog->quantityField()->label(), QStringLiteral("Quantità *"));
        QCOMPARE(dialog->quantityField()->text(), QStringLiteral("1"));
        QCOMPARE(dialog->addButton()->label(), QStringLiteral("AGGIUNGI"));
    }

    // ---- customise a found part

    void customiseChecks_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("kind");
        // The message kind is stored as an int in the data and compared as an int in the body.
        const int warning = int(MessageBarHost::Kind::Warning);
        const int error = int(MessageBarHost::Kind::Error);
        const QString noDescription = QStringLiteral("La descrizione del ricambio è obbligatoria!");
        const QString badPrice = QStringLiteral("ATTENZIONE: Prezzo non valido!");
        const QString badQuantity = QStringLiteral("ATTENZIONE: Quantità non valida! Deve essere maggiore di 0.");
        // A missing description raises a Warning, while every other refusal in this dialog is an
        // Error.
        QTest::newRow("no description") << ""
                                        << "12"
                                        << "1" << noDescription << warning;
        // A description made only of spaces counts as missing here, unlike in the labour dialog.
        QTest::newRow("description of spaces") << "   "
                                               << "12"
                                               << "1" << noDescription << warning;
        // The description is checked before anything else, even when the price and quantity are
        // also wrong.
        QTest::newRow("description first") << ""
                                           << ""
                                           << "0" << noDescription << warning;
        // An empty price is refused here, whereas the labour dialog takes it as 0.
        QTest::newRow("no price") << "Filtro"
                                  << ""
                                  << "1" << badPrice << error;
        QTest::newRow("two separators") << "Filtro"
                                        << "1.2,3"
                                        << "1" << badPrice << error;
        QTest::newRow("lone point") << "Filtro"
                                    << "."
                                    << "1" << badPrice << error;
        // With an empty price and a zero quantity, the price message wins, so the price is checked
        // before the quantity.
        QTest::newRow("price before quantity") << "Filtro"
                                               << ""
                                               << "0" << badPrice << error;
        // Zero is refused whether it is typed as "0" or "0,0".
        QTest::newRow("zero quantity") << "Filtro"
                                       << "12"
                                       << "0" << badQuantity << error;
        QTest::newRow("zero with a comma") << "Filtro"
                                           << "12"
                                           << "0,0" << badQuantity << error;
        // An empty quantity is refused here, whereas the labour dialog counts it as one.
        QTest::newRow("no quantity") << "Filtro"
                                     << "12"
                                     << "" << badQuantity << error;
    }

    void customiseChecks()
    {
        QFETCH(QString, description);
        QFETCH(QString, price);
        QFETCH(QString, quantity);
        QFETCH(QString, message);
        QFETCH(int, kind);
        QuoteEditorScreen *editor = m_w->open();
        // kParts[0] is p-1, and its fields are replaced before add is pressed.
        CustomizeRowDialog *dialog = editor->openCustomizeRow(kParts[0]);
        retype(dialog->descriptionField(), description);
        retype(dialog->priceField(), price);
        retype(dialog->quantityField(), quantity);
        QTest::mouseClick(dialog->addButton(), Qt::LeftButton);
        QCOMPARE(barTexts(editor), QStringList {message});
        QCOMPARE(int(MessageBarHost::find(editor)->currentKind()), kind);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->priceField()->text(), price); // what was typed stays
        // No refused add ever produces a line.
        QVERIFY(editor->items().isEmpty());
    }

    void customisedPartBecomesALine_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<double>("unitPrice");
        QTest::addColumn<double>("lineQuantity");
        // A price of 0 is accepted; only an unreadable or empty price is refused.
        QTest::newRow("free part") << "0"
                                   << "1" << 0.0 << 1.0;
        QTest::newRow("quantity with a comma") << "12,50"
                                               << "1,5" << 12.5 << 1.5;
        QTest::newRow("price with a point") << "9.90"
                                            << "3" << 9.9 << 3.0;
    }

    void customisedPartBecomesALine()
    {
        QFETCH(QString, price);
        QFETCH(QString, quantity);
        QuoteEditorScreen *editor = m_w->open();
        QPointer<CustomizeRowDialog> dialog = editor->openCustomizeRow(kParts[0]);
        // The description is trimmed on add, as the check on added.description below shows.
        retype(dialog->descriptionField(), QStringLiteral(" filtro olio speciale "));
        // The code field takes any text, but the line records only the part's id.
        retype(dialog->codeField(), QStringLiteral("zz-1"));
        QCOMPARE(dialog->codeField()->text(), QStringLiteral("zz-1")); // as typed; a line has no code
        retype(dialog->priceField(), price);
        retype(dialog->quantityField(), quantity);
        QTest::mouseClick(dialog->addButton(), Qt::LeftButton);
        QTRY_VERIFY(dialog.isNull());
        QCOMPARE(editor->items().size(), 1);
        const QuoteItem added = editor->items().at(0);
        QCOMPARE(added.description, QStringLiteral("filtro olio speciale"));
        // The line keeps the id of the part the dialog was opened with, p-1, whatever code was
        // typed.
        QCOMPARE(added.sparePartId, std::optional<QString>(QStringLiteral("p-1")));
        QTEST(added.unitPrice, "unitPrice");
        QTEST(added.quantity, "lineQuantity");
        // A successful add shows one bar with this text.
        QCOMPARE(barTexts(editor), QStringList {QStringLiteral("Articolo aggiunto!")});
    }

    void lettersCannotBeTypedInCommaReadFields()
    {
        QuoteEditorScreen *editor = m_w->open();
        editor->appendQuoteLine(line("a", "Olio", 1, 10));
        CustomizeRowDialog *customise = editor->openCustomizeRow(kParts[0]);
        // All three dialogs are opened together, and each filter is checked in turn.
        NewSparePartInQuoteDialog *newPart = editor->openNewPartInQuote(QStringLiteral("X"));
        EditQuoteRowDialog *edit = editor->openEditQuoteRow(0, editor->items().at(0));
        // These five fields filter out characters in the same way.
        for (AppTextField *field : {customise->priceField(), customise->quantityField(), newPart->priceField(),
                 edit->priceField(), edit->quantityField()}) {
            retype(field, QStringLiteral("1a2,b5-e.0 x"));
            // Letters, the minus sign and the space are dropped, while digits, commas and points
            // stay. "1a2,b5-e.0 x" becomes "12,5.0", because the filter does not check that a
            // number is well formed.
            QCOMPARE(field->text(), QStringLiteral("12,5.0"));
        }
    }

    // ---- new part

    void newPartIsStoredAndAdded()
    {
        QuoteEditorScreen *editor = m_w->open();
        // The name handed in has spaces at both ends, which are trimmed when the part is saved.
        QPointer<NewSparePartInQuoteDialog> dialog = editor->openNewPartInQuote(QStringLiteral(" Spazzola tergi "));
        QCOMPARE(dialog->title(), QStringLiteral("Nuovo Ricambio"));
        QCOMPARE(dialog->nameField()->label(), QStringLiteral("Nome Ricambio *"));
        QCOMPARE(dialog->codeField()->label(), QStringLiteral("Codice Articolo (Opzionale)"));
        QCOMPARE(dialog->codeField()->text(), QString());
        QCOMPARE(dialog->priceField()->label(), QStringLiteral("Prezzo Vendita (€) *"));
        QCOMPARE(dialog->priceField()->text(), QString());
        QCOMPARE(dialog->saveButton()->label(), QStringLiteral("SALVA E AGGIUNGI"));
        // The code is typed in lower case with a trailing space, and the dialog normalises it when
        // it saves.
        QTest::keyClicks(dialog->codeField(), QStringLiteral("sp-44 "));

        // An empty price counts as 0.
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(dialog.isNull());
        // The part is looked up by its trimmed name, and exactly one row is found.
        const Rows stored = DatabaseHelper::instance().database().rawQuery(
            QStringLiteral("SELECT * FROM spare_parts WHERE name = ?"), {QStringLiteral("Spazzola tergi")});
        QCOMPARE(stored.size(), 1);
        const SparePart created = SparePart::fromMap(stored[0]);
        QCOMPARE(created.code, QStringLiteral("SP-44")); // typed "sp-44 ": trimmed and in capitals
        // The brand is stored as an empty string, not as NULL.
        QCOMPARE(stored[0].value("brand").toString(), QString());
        QVERIFY(!stored[0].isNull("brand"));
        // The buy price, sell price and stock all start at 0 for a part created here.
        QCOMPARE(created.priceBuy, 0.0);
        QCOMPARE(created.priceSell, 0.0);
        QCOMPARE(created.quantity, 0);

        QCOMPARE(editor->items().size(), 1);
        const QuoteItem added = editor->items().at(0);
        // The new line points to the stored part's generated id and uses the trimmed name as its
        // description.
        QCOMPARE(added.sparePartId, std::optional<QString>(created.id));
        QCOMPARE(added.description, QStringLiteral("Spazzola tergi"));
        QCOMPARE(added.quantity, 1.0);
        QCOMPARE(added.unitPrice, 0.0);
        QCOMPARE(barTexts(editor), QStringList {QStringLiteral("Salvato e aggiunto!")});
        // The catalogue list follows.
        QVERIFY(partNames(holder<AppDataState>()->spareParts().rows).contains(QStringLiteral("Spazzola tergi")));
    }

    void newPartPriceWithAComma()
    {
        QuoteEditorScreen *editor = m_w->open();
        NewSparePartInQuoteDialog *dialog = editor->openNewPartInQuote(QStringLiteral("Lampadina"));
        // The comma is read as the decimal separator both on the line and in the stored priceSell.
        QTest::keyClicks(dialog->priceField(), QStringLiteral("3,20"));
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QCOMPARE(editor->items().size(), 1);
        QCOMPARE(editor->items().at(0).unitPrice, 3.2);
        QCOMPARE(DatabaseHelper::instance().searchSpareParts(QStringLiteral("Lampadina")).at(0).value("priceSell"),
            QVariant(3.2));
    }

    // A price that reads as no number stores no part and adds no line; an empty one is a part sold at 0 (above).
    void newPartWithAnUnreadablePriceIsRefused_data()
    {
        QTest::addColumn<QString>("price");
        QTest::newRow("a point, then a comma after one digit") << "1.2,3";
        QTest::newRow("two commas") << "1,2,3";
        // A lone comma is refused even though the filter lets it in.
        QTest::newRow("lone comma") << ",";
    }

    void newPartWithAnUnreadablePriceIsRefused()
    {
        QFETCH(QString, price);
        QuoteEditorScreen *editor = m_w->open();
        QPointer<NewSparePartInQuoteDialog> dialog = editor->openNewPartInQuote(QStringLiteral("Lampadina"));
        QTest::keyClicks(dialog->priceField(), price);
        // The filter lets these texts through unchanged; the refusal comes only when save is
        // pressed.
        QCOMPARE(dialog->priceField()->text(), price);
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QVERIFY(dialog && dialog->isVisible());
        QVERIFY(editor->items().isEmpty());
        QCOMPARE(barTexts(editor), QStringList {QStringLiteral("ATTENZIONE: Prezzo non valido!")});
        QCOMPARE(MessageBarHost::find(editor)->currentKind(), MessageBarHost::Kind::Error);
        // A refused save stores no part.
        QVERIFY(DatabaseHelper::instance().searchSpareParts(QStringLiteral("Lampadina")).isEmpty());

        // Mended, the same dialog stores the part and adds the line.
        retype(dialog->priceField(), QStringLiteral("1.234,50"));
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(dialog.isNull());
        QCOMPARE(editor->items().size(), 1);
        QCOMPARE(editor->items().at(0).unitPrice, 1234.5);
        QCOMPARE(DatabaseHelper::instance().searchSpareParts(QStringLiteral("Lampadina")).at(0).value("priceSell"),
            QVariant(1234.5));
    }

    void newPartWithoutANameDoesNothing()
    {
        QuoteEditorScreen *editor = m_w->open();
        // With no name, save does nothing at all: there is no line, no bar and no stored part.
        NewSparePartInQuoteDialog *dialog = editor->openNewPartInQuote(QString());
        QTest::keyClicks(dialog->priceField(), QStringLiteral("5"));
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QVERIFY(dialog->isVisible());
        QVERIFY(editor->items().isEmpty());
        QVERIFY(barTexts(editor).isEmpty());
        QCOMPARE(DatabaseHelper::instance().searchSpareParts(QString()).size(), kParts.size());
    }

    void newPartThatCannotBeStoredAddsNothing()
    {
        QuoteEditorScreen *editor = m_w->open();
        // The trigger makes every insert into spare_parts abort, so the dialog's save fails.
        DatabaseHelper::instance().database().execute(
            QStringLiteral("CREATE TRIGGER refuse_part BEFORE INSERT ON spare_parts "
                           "BEGIN SELECT RAISE(ABORT, 'catalogo bloccato'); END"));
        NewSparePartInQuoteDialog *dialog = editor->openNewPartInQuote(QStringLiteral("Lampadina"));
        // The failed store leaves the editor untouched, shows no bar and keeps the dialog open.
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QVERIFY(editor->items().isEmpty());
        QVERIFY(barTexts(editor).isEmpty());
        QVERIFY(dialog->isVisible());
    }

    // A read of kits or parts that fails ends the action: nothing is added and the editor stays as it was.
    void failedReadsAddNothing_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("table");
        QTest::newRow("opening the catalogue") << "catalogue"
                                               << "spare_parts";
        QTest::newRow("searching the catalogue") << "search"
                                                 << "spare_parts";
        QTest::newRow("opening the kits") << "kits"
                                          << "standard_jobs";
        QTest::newRow("importing a kit") << "import"
                                         << "standard_job_items";
    }
    void failedReadsAddNothing()
    {
        QFETCH(QString, step);
        QFETCH(QString, table);
        // One kit with one item ensures the import path has something to read.
        storeKits({{"Tagliando", {StandardJobItem {{}, {}, "Olio motore 5W30", 9.5, 4}}}});
        QuoteEditorScreen *editor = m_w->open();
        // Renaming the table makes later reads of it fail for lack of the table.
        const auto moveTable = [&] {
            DatabaseHelper::instance().database().execute(
                QStringLiteral("ALTER TABLE %1 RENAME TO moved_away").arg(table));
        };
        if (step == QLatin1String("catalogue")) {
            // When the catalogue cannot be read, the button opens no search dialog.
            moveTable();
            QTest::mouseClick(editor->totalsPanel()->catalogueButton(), Qt::LeftButton);
            QVERIFY(!m_w->window.findChild<PartSearchDialog *>());
        } else if (step == QLatin1String("search")) {
            // The dialog opens first, and only the search that follows the typing hits the missing
            // table.
            PartSearchDialog *search = editor->openPartSearch();
            QVERIFY(search);
            moveTable();
            QTest::keyClicks(search->searchField(), QStringLiteral("fi"));
            QTRY_VERIFY(!search->searchTimer()->isActive());
            // The starting results stay, without the spinner.
            QVERIFY(!search->isSearching());
            QCOMPARE(tileTitles(search), (QStringList {"Candela", "Filtro aria", "Filtro olio"}));
        } else if (step == QLatin1String("kits")) {
            // When the kits cannot be read, the button opens no picker.
            moveTable();
            QTest::mouseClick(editor->totalsPanel()->kitsButton(), Qt::LeftButton);
            QVERIFY(!editor->findChild<KitPickerDialog *>());
        } else {
            // The picker has already read the kit's row, so only the item read happens after the
            // rename.
            QPointer<KitPickerDialog> picker = editor->openKitPicker();
            QVERIFY(picker);
            moveTable();
            QTest::mouseClick(picker->kitRows().at(0), Qt::LeftButton);
            // The picker closes even though the item read fails.
            QTRY_VERIFY(picker.isNull());
        }
        QVERIFY(editor->items().isEmpty());
        // The editor is still the top screen in every case.
        QCOMPARE(m_w->navigator->top(), editor);
        // The kit's bar comes before its items are read; the other actions show none.
        QCOMPARE(barTexts(editor),
            step == QLatin1String("import") ? QStringList {QStringLiteral("Kit Aggiunto")} : QStringList());
    }

    // ---- change a line

    void editOpensWithTheLine_data()
    {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("shown");
        // The quantity is shown without trailing zeros: 2.0 reads "2", 2.5 reads "2.5" and 0.125
        // reads "0.125".
        QTest::newRow("whole number") << 2.0 << "2";
        QTest::newRow("half") << 2.5 << "2.5";
        QTest::newRow("small fraction") << 0.125 << "0.125";
    }

    void editOpensWithTheLine()
    {
        QFETCH(double, quantity);
        QuoteEditorScreen *editor = m_w->open();
        editor->appendQuoteLine(line("a", "Olio", quantity, 7.5));
        // The dialog is opened through the row's own edit button.
        QTest::mouseClick(editor->rows().at(0)->editButton(), Qt::LeftButton);
        auto *dialog = editor->findChild<EditQuoteRowDialog *>();
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), QStringLiteral("Modifica Riga"));
        QCOMPARE(
            dialog->noteView()->text(), QStringLiteral("Queste modifiche avranno effetto solo su questo preventivo."));
        QCOMPARE(dialog->descriptionField()->label(), QStringLiteral("Descrizione *"));
        QCOMPARE(dialog->priceField()->label(), QStringLiteral("Prezzo Unitario (€)"));
        // The price is always shown with two decimals, so 7.5 reads "7.50".
        QCOMPARE(dialog->priceField()->text(), QStringLiteral("7.50"));
        QCOMPARE(dialog->quantityField()->label(), QStringLiteral("Quantità"));
        QTEST(dialog->quantityField()->text(), "shown");
        QCOMPARE(dialog->applyButton()->label(), QStringLiteral("APPLICA MODIFICA"));
    }

    void editKeepsTheLinesIdentity()
    {
        QuoteEditorScreen *editor = m_w->open();
        editor->appendQuoteLine(line("a", "Olio", 1, 10));
        // The second line carries a part id and a quote id, which the edit must keep.
        editor->appendQuoteLine(line("b", "Filtro olio", 2, 12.5, QStringLiteral("p-1"), "q-x"));
        QPointer<EditQuoteRowDialog> dialog = editor->openEditQuoteRow(1, editor->items().at(1));
        retype(dialog->descriptionField(), QStringLiteral(" filtro originale "));
        retype(dialog->priceField(), QStringLiteral("14,90"));
        retype(dialog->quantityField(), QStringLiteral("1,5"));
        QTest::mouseClick(dialog->applyButton(), Qt::LeftButton);
        QTRY_VERIFY(dialog.isNull());
        // After applying, line b keeps its id, part id and quote id. Its description is trimmed,
        // and the comma-read numbers give 1.5 and 14.9.
        QCOMPARE(editor->items().at(1), line("b", "filtro originale", 1.5, 14.9, QStringLiteral("p-1"), "q-x"));
        // The other line is untouched.
        QCOMPARE(editor->items().at(0), line("a", "Olio", 1, 10));
        QCOMPARE(barTexts(editor), QStringList {QStringLiteral("Riga modificata!")});
        QCOMPARE(editor->rows().at(1)->titleView()->text(), QStringLiteral("filtro originale"));
        // The subtotal is 1 x 10 + 1.5 x 14.9 = 10 + 22.35 = 32.35.
        QCOMPARE(editor->totalsPanel()->subtotalView()->text(), QStringLiteral("€ 32.35"));
    }

    void editChecks_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("message");
        const QString noDescription = QStringLiteral("La descrizione è obbligatoria!");
        // This dialog's price message names the unit price, unlike the other dialogs' message.
        const QString badPrice = QStringLiteral("ATTENZIONE: Prezzo unitario non valido!");
        const QString badQuantity = QStringLiteral("ATTENZIONE: Quantità non valida! Deve essere maggiore di 0.");
        // A description of one space counts as missing, and it is checked before the empty price
        // and the zero quantity.
        QTest::newRow("no description") << " "
                                        << ""
                                        << "0" << noDescription;
        // An empty price is refused here, whereas the labour dialog takes it as 0.
        QTest::newRow("no price") << "Olio"
                                  << ""
                                  << "0" << badPrice;
        QTest::newRow("unreadable price") << "Olio"
                                          << "1,2,3"
                                          << "1" << badPrice;
        QTest::newRow("zero quantity") << "Olio"
                                       << "0"
                                       << "0" << badQuantity;
        // A quantity made only of separators is refused with the quantity message.
        QTest::newRow("unreadable quantity") << "Olio"
                                             << "5"
                                             << ".," << badQuantity;
    }

    void editChecks()
    {
        QFETCH(QString, description);
        QFETCH(QString, price);
        QFETCH(QString, quantity);
        QFETCH(QString, message);
        QuoteEditorScreen *editor = m_w->open();
        editor->appendQuoteLine(line("a", "Olio", 1, 10));
        EditQuoteRowDialog *dialog = editor->openEditQuoteRow(0, editor->items().at(0));
        retype(dialog->descriptionField(), description);
        retype(dialog->priceField(), price);
        retype(dialog->quantityField(), quantity);
        QTest::mouseClick(dialog->applyButton(), Qt::LeftButton);
        QCOMPARE(barTexts(editor), QStringList {message});
        // Every refusal in this dialog is an Error, including the missing description.
        QCOMPARE(MessageBarHost::find(editor)->currentKind(), MessageBarHost::Kind::Error);
        QVERIFY(dialog->isVisible());
        // A refused apply leaves the line exactly as it was.
        QCOMPARE(editor->items().at(0), line("a", "Olio", 1, 10));
    }

    void editAcceptsAFreeLine()
    {
        QuoteEditorScreen *editor = m_w->open();
        editor->appendQuoteLine(line("a", "Olio", 1, 10));
        EditQuoteRowDialog *dialog = editor->openEditQuoteRow(0, editor->items().at(0));
        // A unit price of 0 is accepted when applying an edit.
        retype(dialog->priceField(), QStringLiteral("0"));
        QTest::mouseClick(dialog->applyButton(), Qt::LeftButton);
        QCOMPARE(editor->items().at(0).unitPrice, 0.0);
    }

    // ---- layouts

    void formDialogsFollowTheWindowsShape_data()
    {
        QTest::addColumn<QSize>("windowSize");
        QTest::addColumn<bool>("wide");
        // Only a window strictly wider than it is tall counts as wide. A square window gets the
        // narrow layout.
        QTest::newRow("wider than tall") << QSize(1000, 800) << true;
        QTest::newRow("taller than wide") << QSize(700, 900) << false;
        QTest::newRow("square") << QSize(800, 800) << false;
    }

    void formDialogsFollowTheWindowsShape()
    {
        QFETCH(QSize, windowSize);
        QFETCH(bool, wide);
        // The window is resized before the editor opens, so the dialogs see its final shape.
        m_w->window.resize(windowSize);
        QuoteEditorScreen *editor = m_w->open();
        editor->appendQuoteLine(line("a", "Olio", 1, 10));
        // Wide windows get 700-pixel dialogs, and the others get 500.
        const int width = wide ? 700 : 500;

        CustomizeRowDialog *customise = editor->openCustomizeRow(kParts[0]);
        QCOMPARE(customise->requestedWidth(), width);
        QCOMPARE(customise->width(), width);
        QCOMPARE(customise->isTwoColumn(), wide);
        // Both lambdas map a widget's origin into its top-level window, so fields in different
        // layouts can be compared by their position.
        auto y = [](QWidget *w) { return w->mapTo(w->window(), QPoint(0, 0)).y(); };
        auto x = [](QWidget *w) { return w->mapTo(w->window(), QPoint(0, 0)).x(); };
        // Price and quantity side by side in both shapes; description and code side by side only when wide.
        QCOMPARE(y(customise->priceField()), y(customise->quantityField()));
        QCOMPARE(y(customise->descriptionField()) == y(customise->codeField()), wide);
        // Each dialog is closed before the next one is opened.
        customise->reject();

        NewSparePartInQuoteDialog *newPart = editor->openNewPartInQuote(QStringLiteral("X"));
        QCOMPARE(newPart->requestedWidth(), width);
        QCOMPARE(y(newPart->nameField()) == y(newPart->codeField()), wide);
        // The price sits below the name in both shapes. When wide, it takes less than half the
        // dialog's width.
        QVERIFY(y(newPart->priceField()) > y(newPart->nameField()));
        if (wide)
            QVERIFY(newPart->priceField()->width() < newPart->width() / 2);
        newPart->reject();

        EditQuoteRowDialog *edit = editor->openEditQuoteRow(0, editor->items().at(0));
        QCOMPARE(edit->requestedWidth(), width);
        // The note always sits above the description.
        QVERIFY(y(edit->noteView()) < y(edit->descriptionField()));
        QCOMPARE(y(edit->descriptionField()) == y(edit->priceField()), wide);
        // When wide, the description and price share a row and the quantity goes under the
        // description. When narrow, the price and quantity share a row.
        QCOMPARE(y(edit->priceField()) == y(edit->quantityField()), !wide);
        if (wide)
            QCOMPARE(x(edit->quantityField()), x(edit->descriptionField()));
    }

    // ---- the catalogue stock

    void linesNeverChangeAPartsStock()
    {
        QuoteEditorScreen *editor = m_w->open();
        PartSearchDialog *search = editor->openPartSearch();
        QTest::mouseClick(search->resultTiles().at(2), Qt::LeftButton); // Filtro olio, stock 7
        auto *customise = editor->findChild<CustomizeRowDialog *>();
        // A quantity of 3 is taken from a part whose stock is 7.
        retype(customise->quantityField(), QStringLiteral("3"));
        QTest::mouseClick(customise->addButton(), Qt::LeftButton);
        // Calling addCustomizedPartLine adds the Candela line without pressing the button.
        editor->openCustomizeRow(kParts[2])->addCustomizedPartLine(); // Candela, stock 20
        // The first line's quantity is then raised to 5, the second line is deleted, and the quote
        // is saved.
        EditQuoteRowDialog *edit = editor->openEditQuoteRow(0, editor->items().at(0));
        retype(edit->quantityField(), QStringLiteral("5"));
        QTest::mouseClick(edit->applyButton(), Qt::LeftButton);
        QTest::mouseClick(editor->rows().at(1)->deleteButton(), Qt::LeftButton);
        QCOMPARE(editor->items().size(), 1);
        QTest::mouseClick(editor->totalsPanel()->saveButton(), Qt::LeftButton);
        // Saving stores a single quote row.
        QCOMPARE(quoteRows().size(), 1);

        // The stock is collected by part id from every catalogue row.
        QHash<QString, qint64> stock;
        for (const ColumnMap &row : DatabaseHelper::instance().searchSpareParts(QString()))
            stock.insert(row.value("id").toString(), row.value("quantity").toLongLong());
        // Adding, editing, deleting and saving lines left every part's stock at its seeded value.
        QCOMPARE(stock.value("p-1"), 7);
        QCOMPARE(stock.value("p-2"), 3);
        QCOMPARE(stock.value("p-3"), 20);
    }

private:
    // Keeping the window in an optional lets init build a new one and cleanup destroy it for every
    // test.
    std::optional<EditorWindow> m_w;
};

// QTEST_MAIN provides main(). The moc include is needed because a Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestQuoteLineDialogs)
#include "tst_quote_line_dialogs.moc"
