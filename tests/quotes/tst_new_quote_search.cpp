/*
 * Exercises the new-quote search screen as it sits over a ShopWindow. Each test builds a fresh
 * window with its own clients and vehicles, then opens the search the way the dashboard does. It
 * types into the field and waits on searchCount, which rises once for each search actually run
 * after the typing pause. Results are checked through the screen's view state, its section
 * headings and its vehicle and client tiles. From the empty-result view the quick-add dialog is
 * driven to store a client together with a car, and tapping a tile must open the matching vehicles
 * or history screen on the navigator.
 */
#include "app_button.h"
#include "app_list_tile.h"
#include "app_text.h"
#include "app_text_field.h"
#include "client_vehicles_screen.h"
#include "dashboard_action_card.h"
#include "dashboard_screen.h"
#include "new_quote_search_screen.h"
#include "quick_add_client_vehicle_dialog.h"
#include "screen_registry.h"
#include "shop_window.h"
#include "update_check.h"
#include "vehicle_card.h"
#include "vehicle_history_screen.h"

#include <QToolButton>
#include <QtTest>

namespace {

// Keeps the tiles' order, so comparing with a QStringList checks both which tiles are shown and in
// what order.
QStringList titles(const QList<AppListTile *> &tiles)
{
    QStringList texts;
    for (AppListTile *tile : tiles)
        texts << tile->title();
    return texts;
}

// The search opened over the window, as the dashboard opens it.
NewQuoteSearchScreen *openSearch(ShopWindow &w)
{
    // The screen is parented to the window widget and opened there, not pushed on the navigator,
    // so the navigator's top stays what it was; several tests compare w.navigator->top() against
    // that.
    auto *search = new NewQuoteSearchScreen(&w.window);
    search->open();
    return search;
}

// Types the text and waits for the search that follows the pause.
void search(NewQuoteSearchScreen *page, const QString &text)
{
    // The count is read before setText so the wait is for exactly one more search. A blank text,
    // or one equal to the current text, never makes the count rise, and the QTRY_COMPARE then
    // fails on its timeout.
    const int before = page->searchCount();
    page->searchField()->setText(text);
    QTRY_COMPARE(page->searchCount(), before + 1);
}

} // namespace

class TestNewQuoteSearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        // Registered before every test because cleanup clears the registry. Client tiles and a
        // successful quick add open the screen this factory builds.
        ScreenRegistry::registerClientVehiclesScreen([](const Client &c) { return new ClientVehiclesScreen(c); });
    }
    // Clearing here keeps factories registered by one test, such as the newQuote one, from
    // reaching the next.
    void cleanup() { ScreenRegistry::clear(); }

    void opensEmptyWithThePrompt()
    {
        ShopWindow w;
        NewQuoteSearchScreen *page = openSearch(w);
        QCOMPARE(page->titleView()->text(), QStringLiteral("Nuovo Preventivo"));
        QCOMPARE(page->searchField()->hint(), QStringLiteral("Targa o Nome Cliente..."));
        // Before anything is typed the screen shows the prompt, and the clear button is hidden
        // while the field holds no non-blank text.
        QCOMPARE(page->view(), NewQuoteSearchScreen::View::Prompt);
        QVERIFY(!page->clearButton()->isVisible());
        // Focus reaches the field only after open returns, hence the retrying compare.
        QTRY_COMPARE(QApplication::focusWidget(), page->searchField());
    }

    void fastTypingRunsOneSearchWithTheWholeText()
    {
        ShopWindow w;
        const Client mario = w.addClient("Mario Rossi");
        w.addVehicle(mario, "AB123CD");
        w.addVehicle(mario, "XAB999");
        NewQuoteSearchScreen *page = openSearch(w);
        // Three keystrokes one after the other, well within the pause.
        QTest::keyClicks(page->searchField(), "ab1");
        // Kept as typed: the plate search does not mind the case.
        QCOMPARE(page->searchField()->text(), QStringLiteral("ab1"));
        QVERIFY(page->clearButton()->isVisible());
        // Straight after the keystrokes no search has run yet, because the pause must pass first.
        // The one search then uses "ab1": "AB123CD" matches and "XAB999" does not, since it holds
        // "AB9" but not "AB1".
        QCOMPARE(page->searchCount(), 0);
        QTRY_COMPARE(page->searchCount(), 1);
        QCOMPARE(titles(page->vehicleTiles()), QStringList {"AB123CD"});
        QCOMPARE(page->view(), NewQuoteSearchScreen::View::Results);
        // Waiting 400 ms more and still counting one shows that no late search runs for the
        // shorter texts "a" and "ab".
        QTest::qWait(400);
        QCOMPARE(page->searchCount(), 1);
    }

    void blanksNeverSearch()
    {
        ShopWindow w;
        // This client's phone holds spaces, so a search for spaces could match it; the checks
        // below show none is run.
        w.addClient("Mario Rossi", "333 1 2");
        NewQuoteSearchScreen *page = openSearch(w);
        QTest::keyClicks(page->searchField(), "   ");
        // Text made only of spaces counts as empty: the clear button stays hidden and the prompt
        // stays.
        QVERIFY(!page->clearButton()->isVisible());
        QTest::qWait(400);
        QCOMPARE(page->searchCount(), 0);
        QCOMPARE(page->view(), NewQuoteSearchScreen::View::Prompt);
    }

    void emptyingTheFieldReturnsAtOnceToThePrompt()
    {
        ShopWindow w;
        const Client mario = w.addClient("Mario Rossi");
        w.addVehicle(mario, "AB123CD");
        NewQuoteSearchScreen *page = openSearch(w);
        search(page, "AB");
        QCOMPARE(page->view(), NewQuoteSearchScreen::View::Results);
        // The clear button empties the field and returns to the prompt at once, without waiting
        // for the pause, and drops the clients and vehicles found before.
        QTest::mouseClick(page->clearButton(), Qt::LeftButton);
        QCOMPARE(page->searchField()->text(), QString());
        QCOMPARE(page->view(), NewQuoteSearchScreen::View::Prompt);
        QVERIFY(page->clients().isEmpty() && page->vehicles().isEmpty());

        // A search still pending when the field is emptied never runs.
        QTest::keyClicks(page->searchField(), "ab");
        // "ab" followed by two Backspaces leaves the field empty before the pause ends. The count
        // stays at the one earlier search for "AB".
        QTest::keyClick(page->searchField(), Qt::Key_Backspace);
        QTest::keyClick(page->searchField(), Qt::Key_Backspace);
        QTest::qWait(400);
        QCOMPARE(page->searchCount(), 1);
        QCOMPARE(page->view(), NewQuoteSearchScreen::View::Prompt);
    }

    void onlyTheFirstTenCustomersByName()
    {
        ShopWindow w;
        QStringList names;
        // Clients are added from 12 down to 1, so the order in which they are stored is the
        // reverse of name order. Prepending builds names ascending from "Cliente 01" to "Cliente
        // 12", and only the first ten of those are expected; zero-padding keeps "Cliente 10" after
        // "Cliente 09".
        for (int i = 12; i >= 1; --i) {
            const QString name = QStringLiteral("Cliente %1").arg(i, 2, 10, QLatin1Char('0'));
            w.addClient(name);
            names.prepend(name);
        }
        NewQuoteSearchScreen *page = openSearch(w);
        search(page, "cliente");
        QCOMPARE(titles(page->clientTiles()), names.mid(0, 10));
        QCOMPARE(page->sectionHeadings(), QStringList {"CLIENTI TROVATI"});
        // A client added with a name only gets the phone "333 0000000", which the client tile
        // shows as its subtitle.
        QCOMPARE(page->clientTiles().first()->subtitle(), QStringLiteral("333 0000000"));
    }

    void bothSectionsVehiclesFirst()
    {
        ShopWindow w;
        const Client rossi = w.addClient("Rossi Mario");
        w.addVehicle(rossi, "ROS123", "Alfa", "Giulia");
        w.addVehicle(w.addClient("Anna Bianchi"), "AROS99", "Fiat", "Uno");
        NewQuoteSearchScreen *page = openSearch(w);
        search(page, "ros");
        // "ros" matches both plates, "ROS123" and "AROS99", but only one client name, so both
        // sections appear with vehicles above clients.
        QCOMPARE(page->sectionHeadings(), (QStringList {"VEICOLI TROVATI", "CLIENTI TROVATI"}));
        QCOMPARE(titles(page->vehicleTiles()).size(), 2);
        QVERIFY(titles(page->vehicleTiles()).contains("ROS123"));
        QCOMPARE(titles(page->clientTiles()), QStringList {"Rossi Mario"});
        // A vehicle tile's subtitle is the brand followed by the model.
        for (AppListTile *tile : page->vehicleTiles())
            if (tile->title() == "ROS123")
                QCOMPARE(tile->subtitle(), QStringLiteral("Alfa Giulia"));
    }

    void nothingFoundOffersTheQuickAdd()
    {
        ShopWindow w;
        NewQuoteSearchScreen *page = openSearch(w);
        search(page, "zz");
        // With an empty database any text finds nothing: the NothingFound view offers the add
        // button and shows no section headings.
        QCOMPARE(page->view(), NewQuoteSearchScreen::View::NothingFound);
        QVERIFY(page->addNewButton());
        QCOMPARE(page->addNewButton()->label(), QStringLiteral("AGGIUNGI NUOVO"));
        QVERIFY(page->sectionHeadings().isEmpty());
    }

    void quickAddFromSmallLetters()
    {
        ShopWindow w;
        auto *dashboard = new QWidget;
        w.navigator->push(dashboard);
        // The window's client list is left filtered so the check after saving can show that it was
        // reloaded with no filter.
        w.data()->loadClients("filtro");
        QPointer<NewQuoteSearchScreen> page = openSearch(w);
        // A search typed in small letters.
        search(page, " fiorella ");
        QTest::mouseClick(page->addNewButton(), Qt::LeftButton);
        auto *dialog = w.openDialog<QuickAddClientVehicleDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), QStringLiteral("Nuovo Cliente e Auto"));
        QCOMPARE(dialog->nameField()->text(), QStringLiteral(" fiorella "));
        QCOMPARE(dialog->plateField()->text(), QStringLiteral(" fiorella "));
        QVERIFY(dialog->phoneField()->text().isEmpty());
        QVERIFY(dialog->brandField()->text().isEmpty());
        dialog->brandField()->setText(" Fiat ");
        // On save the name and brand are trimmed and the plate is also put in capitals. The phone,
        // tax code and model are stored empty.
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);

        // An unfiltered read of the stored clients; exactly one must exist after the save.
        const Rows clients = w.db().queryClientsPage(10, QString(), 0);
        QCOMPARE(clients.size(), 1);
        const Client stored = Client::fromMap(clients.first());
        QCOMPARE(stored.name, QStringLiteral("fiorella"));
        QCOMPARE(stored.phone, QString());
        QCOMPARE(stored.taxCode, QString());
        const Rows vehicles = w.db().queryVehiclesOfClient(stored.id);
        QCOMPARE(vehicles.size(), 1);
        QCOMPARE(vehicles.first().value("plate").toString(), QStringLiteral("FIORELLA"));
        QCOMPARE(vehicles.first().value("brand").toString(), QStringLiteral("Fiat"));
        QCOMPARE(vehicles.first().value("model").toString(), QString());

        // Both closed; the customer list reloaded unfiltered; the new customer's vehicles shown.
        QTRY_VERIFY(!page);
        QVERIFY(!w.openDialog<QuickAddClientVehicleDialog>());
        QCOMPARE(w.data()->clients().search, QString());
        QCOMPARE(w.data()->clients().rows.size(), 1);
        // After the save the new client's vehicles screen is on top of the navigator.
        auto *vehiclesPage = qobject_cast<ClientVehiclesScreen *>(w.navigator->top());
        QVERIFY(vehiclesPage);
        QCOMPARE(vehiclesPage->client(), stored);
        QCOMPARE(vehiclesPage->cards().size(), 1);
        QCOMPARE(vehiclesPage->cards().first()->vehicle().plate, QStringLiteral("FIORELLA"));
    }

    void quickAddStoresTheNameAsTyped()
    {
        ShopWindow w;
        NewQuoteSearchScreen *page = openSearch(w);
        search(page, "zz");
        QTest::mouseClick(page->addNewButton(), Qt::LeftButton);
        auto *dialog = w.openDialog<QuickAddClientVehicleDialog>();
        QVERIFY(dialog);
        // Each prefilled field is selected and erased so the typed text replaces it instead of
        // adding to it.
        for (AppTextField *field : {dialog->nameField(), dialog->plateField(), dialog->brandField()}) {
            field->setFocus();
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Backspace);
        }
        QTest::keyClicks(dialog->nameField(), QStringLiteral("mario d'annunzio"));
        QTest::keyClicks(dialog->plateField(), QStringLiteral("ab123cd"));
        QTest::keyClicks(dialog->brandField(), QStringLiteral("alfa romeo"));
        // The name field keeps small letters as typed, and so does the stored name.
        QCOMPARE(dialog->nameField()->text(), QStringLiteral("mario d'annunzio"));
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);

        const Rows clients = w.db().queryClientsPage(10, QString(), 0);
        QCOMPARE(clients.size(), 1);
        const Client stored = Client::fromMap(clients.first());
        QCOMPARE(stored.name, QStringLiteral("mario d'annunzio"));
        const Rows vehicles = w.db().queryVehiclesOfClient(stored.id);
        QCOMPARE(vehicles.size(), 1);
        // The plate is put in capitals on save; the brand keeps its letters.
        QCOMPARE(vehicles.first().value("plate").toString(), QStringLiteral("AB123CD"));
        QCOMPARE(vehicles.first().value("brand").toString(), QStringLiteral("alfa romeo"));
    }

    void quickAddNeedsNameAndPlate_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("plate");
        // Whitespace-only counts as missing, as an empty value does: each row leaves one of the
        // two required fields unusable.
        QTest::newRow("blank name") << "   "
                                    << "AB123CD";
        QTest::newRow("empty plate") << "Mario"
                                     << "";
        QTest::newRow("blank plate") << "Mario"
                                     << "  ";
    }
    void quickAddNeedsNameAndPlate()
    {
        QFETCH(QString, name);
        QFETCH(QString, plate);
        ShopWindow w;
        NewQuoteSearchScreen *page = openSearch(w);
        search(page, "QQ");
        // Opens the dialog directly and returns it, skipping the click on the add button.
        QuickAddClientVehicleDialog *dialog = page->openQuickAddClientVehicle();
        dialog->nameField()->setText(name);
        dialog->plateField()->setText(plate);
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        // A missing field shows one error bar and writes nothing: both tables stay empty, while
        // the dialog and the search stay open.
        QCOMPARE(w.bars(), QStringList {"Nome e Targa sono obbligatori!"});
        QCOMPARE(MessageBarHost::find(&w.window)->currentKind(), MessageBarHost::Kind::Error);
        QVERIFY(dialog->isVisible());
        QVERIFY(page->isOpen());
        QCOMPARE(w.db().database().scalar("SELECT COUNT(*) FROM clients").toInt(), 0);
        QCOMPARE(w.db().database().scalar("SELECT COUNT(*) FROM vehicles").toInt(), 0);

        // "ANNULLA" closes the quick add only.
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        QVERIFY(!w.openDialog<QuickAddClientVehicleDialog>());
        QVERIFY(page->isOpen() && page->isVisible());
    }

    void quickAddStoresBothOrNeither()
    {
        ShopWindow w;
        NewQuoteSearchScreen *page = openSearch(w);
        search(page, "NUOVO");
        QuickAddClientVehicleDialog *dialog = page->openQuickAddClientVehicle();
        // The car cannot be written: the customer must not be left behind alone.
        w.db().database().execute(
            "CREATE TRIGGER no_cars BEFORE INSERT ON vehicles BEGIN SELECT RAISE(ABORT, 'no cars'); END");
        // The trigger aborts the vehicle insert, and the client count of zero shows the client
        // insert was undone with it. The dialog stays open and no message bar is shown for this
        // failure.
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QCOMPARE(w.db().database().scalar("SELECT COUNT(*) FROM clients").toInt(), 0);
        QVERIFY(dialog->isVisible());
        QVERIFY(page->isOpen());
        QVERIFY(w.bars().isEmpty());

        w.db().database().execute("DROP TRIGGER no_cars");
        // Saving again from the same dialog, once inserts are allowed, stores one client and one
        // vehicle.
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QCOMPARE(w.db().database().scalar("SELECT COUNT(*) FROM clients").toInt(), 1);
        QCOMPARE(w.db().database().scalar("SELECT COUNT(*) FROM vehicles").toInt(), 1);
    }

    void foundVehicleOpensItsHistory()
    {
        ShopWindow w;
        const Client mario = w.addClient("Mario Rossi");
        const Vehicle car = w.addVehicle(mario, "AB123CD");
        QPointer<NewQuoteSearchScreen> page = openSearch(w);
        // "123" matches the plate only, giving a single vehicle tile.
        search(page, "123");
        QCOMPARE(page->vehicleTiles().size(), 1);
        QTest::mouseClick(page->vehicleTiles().first(), Qt::LeftButton);
        // After the tap the search is either destroyed or closed.
        QVERIFY(!page || !page->isOpen());
        auto *history = qobject_cast<VehicleHistoryScreen *>(w.navigator->top());
        QVERIFY(history);
        QCOMPARE(history->vehicle(), car);
        QCOMPARE(history->client(), mario);
    }

    void foundCustomerOpensTheVehicles()
    {
        ShopWindow w;
        const Client mario = w.addClient("Mario Rossi");
        w.addVehicle(mario, "AB123CD");
        QPointer<NewQuoteSearchScreen> page = openSearch(w);
        search(page, "mario");
        QTest::mouseClick(page->clientTiles().first(), Qt::LeftButton);
        QVERIFY(!page || !page->isOpen());
        auto *vehicles = qobject_cast<ClientVehiclesScreen *>(w.navigator->top());
        QVERIFY(vehicles);
        QCOMPARE(vehicles->client(), mario);
        QCOMPARE(vehicles->cards().size(), 1);
    }

    void dashboardTileOpensTheSearchOverTheWindow()
    {
        setReleasesFeedAddress(QUrl("http://127.0.0.1:1/")); // no network in tests
        ShopWindow w;
        // The dashboard builds its new-quote screen through this factory, so it must be registered
        // before the dashboard is pushed.
        ScreenRegistry::registerScreen(ScreenRegistry::newQuote, [] { return new NewQuoteSearchScreen; });
        auto *dashboard = new DashboardScreen;
        w.navigator->push(dashboard);
        DashboardActionCard *tile = nullptr;
        // The tile is picked by its accessible name; if several cards matched, the last one found
        // would win.
        for (DashboardActionCard *card : dashboard->findChildren<DashboardActionCard *>())
            if (card->accessibleName().contains("NUOVO PREVENTIVO"))
                tile = card;
        QVERIFY(tile && tile->isEnabled());
        QTest::mouseClick(tile, Qt::LeftButton);
        auto *page = w.window.findChild<NewQuoteSearchScreen *>();
        QVERIFY(page);
        QCOMPARE(page->parentWidget(), &w.window);
        QVERIFY(page->isOpen() && page->isVisible());
        // The search covers the whole window. Its panel is 650 wide and starts 60 from the top,
        // and its height 720 - 60 - 20 leaves 20 below in a window 720 high.
        QCOMPARE(page->geometry(), w.window.rect());
        QCOMPARE(page->panel()->width(), 650);
        QCOMPARE(page->panel()->y(), 60);
        QCOMPARE(page->panel()->height(), 720 - 60 - 20);
        QCOMPARE(w.navigator->top(), dashboard); // over the page, not pushed

        w.window.resize(600, 800);
        // At 600 wide the panel narrows to 570. The layout follows the resize later, hence the
        // retrying compare.
        QTRY_COMPARE(page->panel()->width(), 570);
        page->closeButton()->click();
        QVERIFY(!page->isOpen());
    }

    // A read that fails is logged; the page stays open and nothing else is opened.
    void failedReadsKeepThePageOpen_data()
    {
        // afterTheSearch false breaks the table before the search, so the search itself fails.
        // True breaks it after the tiles are shown, so reading the found vehicle's client fails
        // instead.
        QTest::addColumn<bool>("afterTheSearch");
        QTest::addColumn<QString>("logged");
        QTest::newRow("search") << false << "Errore nella ricerca per il nuovo preventivo: ";
        QTest::newRow("customer of a found vehicle") << true << "Errore nella lettura del cliente: ";
    }
    void failedReadsKeepThePageOpen()
    {
        QFETCH(bool, afterTheSearch);
        QFETCH(QString, logged);
        ShopWindow w;
        w.addVehicle(w.addClient("Mario Rossi"), "AB123CD");
        QWidget *top = w.navigator->top();
        NewQuoteSearchScreen *page = openSearch(w);
        // Renaming the clients table makes every later query on clients fail.
        const auto moveClients = [&] { w.db().database().execute("ALTER TABLE clients RENAME TO moved_away"); };
        // Collects the debug log from here until the end of the test.
        DebugLogCapture log;
        if (!afterTheSearch)
            moveClients();
        search(page, "AB1");
        if (afterTheSearch) {
            QCOMPARE(page->vehicleTiles().size(), 1);
            moveClients();
            QTest::mouseClick(page->vehicleTiles().first(), Qt::LeftButton);
        } else {
            QCOMPARE(page->view(), NewQuoteSearchScreen::View::Failed);
        }
        QVERIFY(log.text().contains(logged));
        QVERIFY(page->isOpen());
        // Neither failure opens a screen or shows a message bar; the only trace is the logged
        // text.
        QCOMPARE(w.navigator->top(), top);
        QVERIFY(w.bars().isEmpty());
    }
};

QTEST_MAIN(TestNewQuoteSearch)
#include "tst_new_quote_search.moc"
