/*
 * Drives the customers page of the shop window through its real widgets and checks what it shows
 * against what the database holds. Each test builds a fresh ShopWindow, stores customers through
 * it, pushes a ClientsScreen onto the navigator with showClients, then types, clicks or scrolls.
 * It then compares the cards, the shared clients state in w.data(), the message bars and the rows
 * read back with storedClient or storedClientCount. Dialogs are found with w.openDialog after the
 * click that opens them, and screen factories registered by some tests are cleared after every
 * test function.
 */
#include "app_button.h"
#include "app_dialog.h"
#include "app_text.h"
#include "app_text_field.h"
#include "client_card.h"
#include "client_dialog.h"
#include "client_vehicles_screen.h"
#include "clients_screen.h"
#include "dashboard_screen.h"
#include "paged_list_view.h"
#include "screen_registry.h"
#include "shop_window.h"
#include "update_check.h"

#include <QAbstractButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

namespace {

// Returns the names in the order the cards appear, so each comparison also checks the sort order
// (for example "Anna Bianchi" before "Mario Rossi").
QStringList cardNames(ClientsScreen *screen)
{
    QStringList names;
    for (ClientCard *card : screen->cards())
        names << card->client().name;
    return names;
}

// Reads one unfiltered page of up to 1000 rows from offset 0 and returns the first row whose name
// matches exactly. An untrimmed name therefore finds nothing, and neither does a customer past the
// first 1000 rows.
std::optional<Client> storedClient(ShopWindow &w, const QString &name)
{
    for (const ColumnMap &row : w.db().queryClientsPage(1000, QString(), 0)) {
        if (row.value("name").toString() == name)
            return Client::fromMap(row);
    }
    return std::nullopt;
}

// Counts rows straight in SQL, so the result does not depend on paging or on what the screen has
// loaded.
int storedClientCount(ShopWindow &w)
{
    return w.db().database().scalar("SELECT COUNT(*) FROM clients").toInt();
}

// Shows the customers page and waits for its first load.
ClientsScreen *showClients(ShopWindow &w)
{
    // The navigator takes the new screen. The wait below is what makes the first page's cards
    // available to the caller.
    auto *screen = new ClientsScreen;
    w.navigator->push(screen);
    // The wait sits inside a lambda because QTRY_VERIFY leaves its enclosing function with a bare
    // return on failure, which cannot compile in a function returning a pointer. A failure is
    // still recorded, and only the lambda is left. The wait ends once loading is over and the
    // offset has moved past zero.
    [&] { QTRY_VERIFY(!w.data()->clients().isLoading && w.data()->clients().offset > 0); }();
    return screen;
}

void typeSearch(ClientsScreen *screen, const QString &text)
{
    // Sends real key events, so the screen reacts exactly as it would to typing, one character at
    // a time. Typed text is appended to whatever the field already holds.
    QTest::keyClicks(screen->searchField()->field(), text);
}

} // namespace

class TestClients : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initTestEnvironment(); }
    // Runs after every test function, so a factory registered by one test cannot reach the next.
    void cleanup() { ScreenRegistry::clear(); }

    void emptyTexts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // With no customers stored, the message depends only on whether the field holds any text.
        QTest::newRow("nothing typed") << QString() << "Nessun cliente registrato.";
        QTest::newRow("a letter") << "m"
                                  << "Nessun risultato trovato.";
        // Three blanks still pick the no-results message, even though the search they produce is
        // trimmed to empty (see the next test).
        QTest::newRow("blanks only") << "   "
                                     << "Nessun risultato trovato.";
    }
    void emptyTexts()
    {
        QFETCH(QString, typed);
        ShopWindow w;
        ClientsScreen *screen = showClients(w);
        typeSearch(screen, typed);
        QTEST(screen->emptyText(), "shown");
        QVERIFY(screen->cards().isEmpty());
        QCOMPARE(screen->title(), QStringLiteral("Clienti Officina"));
    }

    // The search state is trimmed, but the clear button follows the raw text of the field.
    void blankSearchListsEveryoneAndClearButtonFollowsTheText()
    {
        ShopWindow w;
        w.addClient("Mario Rossi");
        w.addClient("Anna Bianchi");
        ClientsScreen *screen = showClients(w);
        QToolButton *clear = screen->searchField()->clearButton();
        QVERIFY(!clear->isVisible());

        typeSearch(screen, "   ");
        // Blanks trim to an empty search, so both customers stay listed in name order.
        QCOMPARE(w.data()->clients().search, QString());
        QCOMPARE(cardNames(screen), (QStringList {"Anna Bianchi", "Mario Rossi"}));
        QVERIFY(clear->isVisible()); // any text, blanks too, shows it

        // Emptying the field directly, rather than through the button, lets "ross" start from an
        // empty field while the button is still visible for the click below.
        screen->searchField()->field()->clear();
        typeSearch(screen, "ross");
        QCOMPARE(cardNames(screen), QStringList {"Mario Rossi"});
        // The click empties the text, hides the button again and brings back the full list.
        QTest::mouseClick(clear, Qt::LeftButton);
        QCOMPARE(screen->searchField()->text(), QString());
        QVERIFY(!clear->isVisible());
        QCOMPARE(cardNames(screen), (QStringList {"Anna Bianchi", "Mario Rossi"}));
    }

    // A search key that leaves the results as they were (a blank after the word: the search is trimmed) keeps the
    // same cards on screen: the list neither switches to its progress indicator and back nor makes new cards. A key
    // that changes them shows the new results.
    void aSearchWithTheSameResultsKeepsItsCards()
    {
        ShopWindow w;
        w.addClient("Mario Rossi");
        w.addClient("Anna Rossi");
        w.addClient("Carla Bianchi");
        ClientsScreen *screen = showClients(w);
        typeSearch(screen, "rossi");
        QTRY_COMPARE(cardNames(screen), (QStringList {"Anna Rossi", "Mario Rossi"}));
        // Pointers are kept so the later comparison shows the very same card objects, not equal
        // new ones.
        const QList<ClientCard *> before = screen->cards();
        auto *views = screen->findChild<PagedListView *>();
        QVERIFY(views);
        // PagedListView is a QStackedWidget. Any page switch, such as to the progress indicator,
        // would count here.
        QSignalSpy switched(views, &QStackedWidget::currentChanged);
        // Counts every change of the shared state, which is used to know the reload for the next
        // key has run its course.
        QSignalSpy loads(w.data(), &AppDataState::changed);

        typeSearch(screen, " ");
        QTRY_VERIFY(loads.count() >= 3); // emptied, loading, first page
        // Gives any late rebuild of the cards time to happen before they are compared.
        QTest::qWait(50);
        QCOMPARE(screen->cards(), before);
        QCOMPARE(switched.count(), 0);
        for (ClientCard *card : before)
            QVERIFY(card->isVisible());

        // The field now reads "rossi x", which matches no one.
        typeSearch(screen, "x");
        QTRY_COMPARE(screen->emptyText(), QStringLiteral("Nessun risultato trovato."));
        QVERIFY(screen->cards().isEmpty());
    }

    void digitsMatchPhonesAndNamesInNameOrder()
    {
        ShopWindow w;
        w.addClient("Bruno Neri", "347 1234 000");
        w.addClient("Carlo Verdi", "02 555 666");
        w.addClient("Autofficina 1234 Srl", "06 000 111");
        ClientsScreen *screen = showClients(w);
        // "1234" matches Bruno Neri through his phone and Autofficina through its name. Carlo
        // Verdi matches neither and is left out.
        typeSearch(screen, "1234");
        QCOMPARE(cardNames(screen), (QStringList {"Autofficina 1234 Srl", "Bruno Neri"}));
        // Bruno Neri is second because the results are sorted by name.
        ClientCard *card = screen->cards().at(1);
        // The phone is shown as stored, spaces included.
        QCOMPARE(card->phoneView()->text(), QStringLiteral("347 1234 000"));
        QCOMPARE(card->avatarLetter(), QStringLiteral("B"));
    }

    void avatarLetter_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("letter");
        QTest::newRow("small letter") << "luigi"
                                      << "L";
        // An empty name yields "?" instead of a letter.
        QTest::newRow("empty name") << ""
                                    << "?";
    }
    void avatarLetter()
    {
        QFETCH(QString, name);
        QTEST(ClientCard::avatarText(name), "letter");
    }

    void pagingNearTheEnd_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("afterFirstScroll");
        QTest::addColumn<bool>("moreAfterFirstScroll");
        // With exactly 50 stored, the first page cannot tell that nothing follows. The request
        // made by scrolling finds no rows and turns hasMore off, yet the offset still moves to
        // 100.
        QTest::newRow("exactly 50") << 50 << 50 << false;
        // With 120 stored, the second page brings the total to 100 and more remain. The third page
        // adds the last 20.
        QTest::newRow("120") << 120 << 100 << true;
    }
    void pagingNearTheEnd()
    {
        QFETCH(int, stored);
        QFETCH(int, afterFirstScroll);
        QFETCH(bool, moreAfterFirstScroll);
        ShopWindow w;
        // All inserts run inside one transaction around the loop.
        w.db().database().transaction([&] {
            for (int i = 0; i < stored; ++i)
                w.addClient(QStringLiteral("Cliente %1").arg(i, 3, 10, QLatin1Char('0')));
        });
        ClientsScreen *screen = showClients(w);
        // The cards come a batch per turn of the event loop.
        QTRY_COMPARE(screen->cards().size(), 50);
        QVERIFY(w.data()->clients().hasMore);
        QVERIFY(screen->isShowingMoreEntry());

        // Scrolling to 300 pixels before the end loads nothing; within 200 pixels it asks for the next page.
        QScrollBar *bar = screen->listView()->verticalScrollBar();
        // Waits until the cards are laid out; otherwise the 300 and 200 pixel distances from the
        // end would not mean anything.
        QTRY_VERIFY(bar->maximum() > 1000);
        bar->setValue(bar->maximum() - 300);
        QCOMPARE(screen->cards().size(), 50);
        bar->setValue(bar->maximum() - 200);
        QTRY_COMPARE(screen->cards().size(), afterFirstScroll);
        QCOMPARE(w.data()->clients().hasMore, moreAfterFirstScroll);
        QCOMPARE(screen->isShowingMoreEntry(), moreAfterFirstScroll);
        // The offset moves by one page of 50 per request, whatever number of rows came back.
        QCOMPARE(w.data()->clients().offset, 100);
        if (moreAfterFirstScroll) {
            // Waits for the new cards to extend the range before jumping to the very end.
            QTRY_VERIFY(bar->maximum() > bar->value() + 1000);
            bar->setValue(bar->maximum());
            QTRY_COMPARE(screen->cards().size(), stored);
            QVERIFY(!screen->isShowingMoreEntry());
        }
        QCOMPARE(screen->cards().first()->client().name, QStringLiteral("Cliente 000"));
        // The last card carries index size − 1, so 100 cards end at "Cliente 099" and 120 at
        // "Cliente 119". That shows the pages arrived in order with no gaps or repeats.
        QCOMPARE(screen->cards().last()->client().name,
            QStringLiteral("Cliente %1").arg(screen->cards().size() - 1, 3, 10, QLatin1Char('0')));
    }

    void saveRefusesMissingNameOrPhone_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        // Blank-only fields count as missing, as does an empty phone.
        QTest::newRow("blank name") << "    "
                                    << "333 1111111";
        QTest::newRow("empty phone") << "Mario Rossi"
                                     << "";
        QTest::newRow("blank phone") << "Mario Rossi"
                                     << "   ";
    }
    void saveRefusesMissingNameOrPhone()
    {
        QFETCH(QString, name);
        QFETCH(QString, phone);
        ShopWindow w;
        ClientsScreen *screen = showClients(w);
        QTest::mouseClick(screen->newClientButton(), Qt::LeftButton);
        auto *dialog = w.openDialog<ClientDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), QStringLiteral("Nuovo Cliente"));
        dialog->nameField()->setText(name);
        dialog->phoneField()->setText(phone);
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        // The refusal is a warning bar, and the dialog stays open with the typed name untouched.
        QCOMPARE(w.bars(), QStringList {"Nome e Telefono sono obbligatori!"});
        QCOMPARE(MessageBarHost::find(&w.window)->currentKind(), MessageBarHost::Kind::Warning);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->nameField()->text(), name);
        QCOMPARE(storedClientCount(w), 0);
    }

    void newClientIsStoredTrimmedWithTaxCodeInCapitals()
    {
        ShopWindow w;
        ClientsScreen *screen = showClients(w);
        screen->openClientDialog();
        auto *dialog = w.openDialog<ClientDialog>();
        QVERIFY(dialog);
        QVERIFY(!dialog->deleteButton()); // a new customer never offers "Elimina"
        // Typing with real keys shows the field itself does no trimming; trimming happens on save.
        QTest::keyClicks(dialog->nameField(), "  mario d'annunzio ");
        QCOMPARE(dialog->nameField()->text(), QStringLiteral("  mario d'annunzio ")); // as typed
        dialog->phoneField()->setText(" 333 1234567 ");
        dialog->emailField()->setText("   ");
        dialog->taxCodeField()->setText("  rssmra80a01h501u ");
        dialog->addressField()->setText(" Via Roma 1 ");
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);

        // The lookup is exact, so finding the trimmed name proves the name was trimmed before
        // storing.
        const std::optional<Client> stored = storedClient(w, "mario d'annunzio");
        QVERIFY(stored);
        QCOMPARE(stored->phone, QStringLiteral("333 1234567"));
        QCOMPARE(stored->taxCode, QStringLiteral("RSSMRA80A01H501U"));
        QCOMPARE(stored->address, QStringLiteral("Via Roma 1"));
        // Read with SQL because the column value is what matters here. A blank email is stored as
        // an empty string, not as NULL.
        const QVariant email = w.db().database().scalar("SELECT email FROM clients WHERE id = ?", {stored->id});
        QVERIFY(!email.isNull());
        QCOMPARE(email.toString(), QString());
        // The new customer's id parses as a random (version 4) UUID.
        QCOMPARE(QUuid::fromString(stored->id).version(), QUuid::Random);
        // A successful save closes the dialog, shows "Cliente salvato!" and adds the card to the
        // list.
        QVERIFY(!w.openDialog<ClientDialog>());
        QCOMPARE(w.bars(), QStringList {"Cliente salvato!"});
        QCOMPARE(cardNames(screen), QStringList {"mario d'annunzio"});
    }

    void deleteIsOfferedToAdministratorsOnly_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("offered");
        QTest::newRow("admin") << "admin" << true;
        QTest::newRow("mechanic") << "mechanic" << false;
        QTest::newRow("employee") << "employee" << false;
    }
    void deleteIsOfferedToAdministratorsOnly()
    {
        QFETCH(QString, role);
        QFETCH(bool, offered);
        // The window is built for the role under test.
        ShopWindow w(role);
        w.addClient("Mario Rossi");
        ClientsScreen *screen = showClients(w);
        QTest::mouseClick(screen->cards().first()->editButton(), Qt::LeftButton);
        auto *dialog = w.openDialog<ClientDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), QStringLiteral("Modifica Cliente"));
        QCOMPARE(dialog->nameField()->text(), QStringLiteral("Mario Rossi"));
        QCOMPARE(bool(dialog->deleteButton()), offered);
        // Both the dialog's accessor and the button found by its label must agree on whether
        // deletion is offered.
        QCOMPARE(bool(buttonNamed(dialog, "Elimina")), offered);
    }

    void deleteIsRefusedWhileAVehicleExists()
    {
        ShopWindow w;
        const Client mario = w.addClient("Mario Rossi");
        w.addClient("Anna Bianchi");
        const Vehicle car = w.addVehicle(mario, "AB123CD");
        ClientsScreen *screen = showClients(w);
        typeSearch(screen, "mario");
        QCOMPARE(cardNames(screen), QStringList {"Mario Rossi"});

        // Edits the name before asking to delete. The later lookups under "Mario Rossi" show the
        // edit was never saved.
        auto askToDelete = [&] {
            screen->cards().first()->editButton()->click();
            auto *dialog = w.openDialog<ClientDialog>();
            // A failing QVERIFY here only leaves the lambda.
            QVERIFY(dialog);
            dialog->nameField()->setText("Nome cambiato");
            QTest::mouseClick(dialog->deleteButton(), Qt::LeftButton);
            // "Elimina" closes the edit dialog, dropping what was typed, and asks.
            QVERIFY(!w.openDialog<ClientDialog>());
            auto *confirmation = w.openDialog<AppDialog>("deleteClientConfirmation");
            QVERIFY(confirmation);
            QCOMPARE(confirmation->title(), QStringLiteral("Elimina Cliente"));
            QTest::mouseClick(buttonNamed(confirmation, "ELIMINA"), Qt::LeftButton);
            QVERIFY(!w.openDialog<AppDialog>("deleteClientConfirmation"));
        };

        // The first attempt is refused while a vehicle still belongs to the customer. The row and
        // the filtered card both stay.
        askToDelete();
        QCOMPARE(w.bars(),
            QStringList {"IMPOSSIBILE ELIMINARE: Questo cliente ha ancora delle auto. Elimina prima i veicoli."});
        QVERIFY(storedClient(w, "Mario Rossi"));
        QCOMPARE(cardNames(screen), QStringList {"Mario Rossi"});

        // The vehicle has no quotes, so it can be deleted, which clears the way for the customer.
        QVERIFY(w.db().deleteVehicleIfNoQuotes(car.id));
        // Ends the refusal bar so the next comparison of bars sees only the outcome of the second
        // attempt.
        MessageBarHost::find(&w.window)->finishCurrent();
        askToDelete();
        QCOMPARE(w.bars(), QStringList {"Cliente eliminato con successo."});
        QVERIFY(!storedClient(w, "Mario Rossi"));
        // The list starts again unfiltered while the field keeps its text.
        QCOMPARE(screen->searchField()->text(), QStringLiteral("mario"));
        QCOMPARE(cardNames(screen), QStringList {"Anna Bianchi"});
        // The shared search is empty even though the field still reads "mario".
        QCOMPARE(w.data()->clients().search, QString());
    }

    void cancelInTheConfirmationKeepsTheCustomer()
    {
        ShopWindow w;
        w.addClient("Mario Rossi");
        ClientsScreen *screen = showClients(w);
        // Asks for confirmation directly, without going through the edit dialog.
        screen->confirmDeleteClient(screen->cards().first()->client());
        auto *confirmation = w.openDialog<AppDialog>("deleteClientConfirmation");
        QVERIFY(confirmation);
        // Cancelling hides the confirmation, deletes nothing and shows no bar.
        QTest::mouseClick(buttonNamed(confirmation, "ANNULLA"), Qt::LeftButton);
        QVERIFY(!confirmation->isVisible());
        QVERIFY(storedClient(w, "Mario Rossi"));
        QVERIFY(w.bars().isEmpty());
    }

    void editReloadsUnfilteredWhileAddKeepsTheFilter()
    {
        ShopWindow w;
        w.addClient("Mario Rossi", "111");
        w.addClient("Anna Bianchi", "222");
        ClientsScreen *screen = showClients(w);

        typeSearch(screen, "mario");
        QCOMPARE(cardNames(screen), QStringList {"Mario Rossi"});
        screen->cards().first()->editButton()->click();
        auto *edit = w.openDialog<ClientDialog>();
        edit->phoneField()->setText("999");
        QTest::mouseClick(edit->saveButton(), Qt::LeftButton);
        // After an edit is saved, the list reloads unfiltered even though the field still reads
        // "mario".
        QCOMPARE(w.bars(), QStringList {"Cliente aggiornato!"});
        QCOMPARE(storedClient(w, "Mario Rossi")->phone, QStringLiteral("999"));
        QCOMPARE(screen->searchField()->text(), QStringLiteral("mario"));
        QCOMPARE(cardNames(screen), (QStringList {"Anna Bianchi", "Mario Rossi"}));

        // A keystroke brings field and list together again; adding keeps that filter.
        typeSearch(screen, " ");
        // The blank is trimmed away, so the search is "mario" again and only Mario Rossi is
        // listed.
        QCOMPARE(cardNames(screen), QStringList {"Mario Rossi"});
        screen->openClientDialog();
        auto *add = w.openDialog<ClientDialog>();
        add->nameField()->setText("Mario Verdi");
        add->phoneField()->setText("333");
        QTest::mouseClick(add->saveButton(), Qt::LeftButton);
        // The new customer matches the kept filter, so the card appears among the filtered
        // results.
        QCOMPARE(cardNames(screen), (QStringList {"Mario Rossi", "Mario Verdi"}));
        QCOMPARE(w.data()->clients().search, QStringLiteral("mario"));
    }

    void comingBackFromTheVehiclesReloadsUnfiltered()
    {
        ShopWindow w;
        w.addClient("Mario Rossi");
        w.addClient("Anna Bianchi");
        ClientsScreen *screen = showClients(w);
        typeSearch(screen, "rossi");
        QCOMPARE(screen->cards().size(), 1);
        // Clicking the card opens that customer's vehicles screen on top of the navigator.
        QTest::mouseClick(screen->cards().first(), Qt::LeftButton);
        auto *vehicles = qobject_cast<ClientVehiclesScreen *>(w.navigator->top());
        QVERIFY(vehicles);
        QCOMPARE(vehicles->client().name, QStringLiteral("Mario Rossi"));
        // Popping back reloads the list without the filter, while the field keeps "rossi".
        w.navigator->pop();
        QCOMPARE(w.navigator->top(), screen);
        QCOMPARE(cardNames(screen), (QStringList {"Anna Bianchi", "Mario Rossi"}));
        QCOMPARE(screen->searchField()->text(), QStringLiteral("rossi"));

        // The arrow leads to the same page.
        QTest::mouseClick(screen->cards().at(1)->vehiclesButton(), Qt::LeftButton);
        QVERIFY(qobject_cast<ClientVehiclesScreen *>(w.navigator->top()));
    }

    void dashboardTileOpensTheCustomers()
    {
        setReleasesFeedAddress(QUrl("http://127.0.0.1:1/")); // no network in tests
        ShopWindow w;
        // The dashboard tile looks up this factory to create the customers page.
        ScreenRegistry::registerScreen(ScreenRegistry::clients, [] { return new ClientsScreen; });
        auto *dashboard = new DashboardScreen;
        w.navigator->push(dashboard);
        QAbstractButton *tile = nullptr;
        // Tiles are found by accessible name. If several matched, the last one would be kept.
        for (QAbstractButton *b : dashboard->findChildren<QAbstractButton *>())
            if (b->accessibleName() == "Clienti")
                tile = b;
        QVERIFY(tile && tile->isEnabled());
        QTest::mouseClick(tile, Qt::LeftButton);
        QVERIFY(qobject_cast<ClientsScreen *>(w.navigator->top()));
    }

    // A read that fails on the way is logged; the page stays, without a spinner left turning.
    void failedReadsAreLoggedAndThePageStays_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("logged");
        const QString clients = QStringLiteral("Errore nel caricamento dei clienti: ");
        QTest::newRow("first load from the dashboard") << "open"
                                                       << "clients" << clients;
        QTest::newRow("search") << "search"
                                << "clients" << clients;
        QTest::newRow("next page") << "scroll"
                                   << "clients" << clients;
        QTest::newRow("back from the vehicles") << "back"
                                                << "clients" << clients;
        QTest::newRow("vehicles of a customer") << "vehicles"
                                                << "vehicles"
                                                << "Errore nel caricamento dei veicoli: ";
    }
    void failedReadsAreLoggedAndThePageStays()
    {
        QFETCH(QString, step);
        QFETCH(QString, table);
        QFETCH(QString, logged);
        ShopWindow w;
        w.db().database().transaction([&] {
            // With 60 customers, a second page of 10 exists for the scroll case.
            for (int i = 0; i < 60; ++i)
                w.addClient(QStringLiteral("Cliente %1").arg(i, 3, 10, QLatin1Char('0')));
        });
        // Dropping the table makes every later read from it fail.
        const auto breakTable = [&] { w.db().database().execute(QStringLiteral("DROP TABLE %1").arg(table)); };
        // Captures log output from here on, so the failure messages can be checked.
        DebugLogCapture log;
        ClientsScreen *screen = nullptr;
        if (step == QLatin1String("open")) {
            setReleasesFeedAddress(QUrl("http://127.0.0.1:1/")); // no network in tests
            ScreenRegistry::registerScreen(ScreenRegistry::clients, [] { return new ClientsScreen; });
            auto *dashboard = new DashboardScreen;
            w.navigator->push(dashboard);
            // The table is dropped before the tile is clicked, so even the first load of the new
            // page fails.
            breakTable();
            for (QAbstractButton *b : dashboard->findChildren<QAbstractButton *>())
                if (b->accessibleName() == "Clienti")
                    QTest::mouseClick(b, Qt::LeftButton);
            screen = qobject_cast<ClientsScreen *>(w.navigator->top());
            QVERIFY(screen);
            QTRY_VERIFY(log.text().contains(logged));
            // A failed first load leaves the page showing the message for no customers.
            QCOMPARE(screen->emptyText(), QStringLiteral("Nessun cliente registrato."));
        } else {
            screen = showClients(w);
            // Here the first page loads before anything is broken.
            QTRY_COMPARE(screen->cards().size(), 50);
            if (step == QLatin1String("back") || step == QLatin1String("vehicles")) {
                // The vehicles table goes first, so the vehicles page fails to load and shows its
                // empty view.
                if (step == QLatin1String("vehicles"))
                    breakTable();
                QTest::mouseClick(screen->cards().first(), Qt::LeftButton);
                auto *vehicles = qobject_cast<ClientVehiclesScreen *>(w.navigator->top());
                QVERIFY(vehicles);
                if (step == QLatin1String("vehicles")) {
                    QVERIFY(vehicles->isShowingEmptyView());
                } else {
                    // For the back case, the vehicles load normally. The clients table is dropped
                    // afterwards, so the reload on returning fails.
                    breakTable();
                    w.navigator->pop();
                }
            } else {
                breakTable();
                if (step == QLatin1String("search")) {
                    typeSearch(screen, "Cliente 01");
                } else {
                    QScrollBar *bar = screen->listView()->verticalScrollBar();
                    QTRY_VERIFY(bar->maximum() > 1000);
                    // Scrolling to the end asks for the second page, which now fails.
                    bar->setValue(bar->maximum());
                    QCOMPARE(screen->cards().size(), 50); // the page already shown stays
                }
            }
            QVERIFY(log.text().contains(logged));
        }
        // After every failure, loading is over and no progress indicator is left showing.
        QVERIFY(!w.data()->clients().isLoading);
        QVERIFY(!screen->isShowingProgress());
        // In the vehicles case, the vehicles page stays on top instead of the customers page.
        if (step != QLatin1String("vehicles"))
            QCOMPARE(w.navigator->top(), screen);
    }
};

// Creates the application object and runs every private slot of TestClients in declaration order.
QTEST_MAIN(TestClients)
#include "tst_clients.moc"
