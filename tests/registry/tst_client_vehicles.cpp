/*
 * GUI tests for the screen that lists one client's vehicles. Each test builds a ShopWindow with
 * its own fresh database, seeds clients, vehicles and quotes directly as rows, and pushes a
 * ClientVehiclesScreen onto the navigator. It then drives the screen and its new, edit and
 * confirmation dialogs by clicks or direct calls. Results are checked three ways: the widgets, the
 * rows read back from the database, and the message bar texts from ShopWindow::bars.
 */
#include "app_button.h"
#include "app_dialog.h"
#include "app_text.h"
#include "app_text_field.h"
#include "client_vehicles_screen.h"
#include "edit_vehicle_dialog.h"
#include "new_vehicle_dialog.h"
#include "shop_window.h"
#include "vehicle_card.h"
#include "vehicle_history_screen.h"

#include <QToolButton>
#include <QtTest>

namespace {

// Reads from the database rather than the screen, so a check proves what was saved and not just
// what the cards show.
QList<Vehicle> storedVehicles(ShopWindow &w, const Client &client)
{
    QList<Vehicle> vehicles;
    for (const ColumnMap &row : w.db().queryVehiclesOfClient(client.id))
        vehicles << Vehicle::fromMap(row);
    return vehicles;
}

ClientVehiclesScreen *showVehicles(ShopWindow &w, const Client &client)
{
    // The screen is pushed as the navigator's top page; the returned pointer lets the test inspect
    // its cards and open its dialogs.
    auto *screen = new ClientVehiclesScreen(client);
    w.navigator->push(screen);
    return screen;
}

// Titles come in the same order as screen->cards(), so comparisons also check the order of the
// cards.
QStringList cardTitles(ClientVehiclesScreen *screen)
{
    QStringList titles;
    for (VehicleCard *card : screen->cards())
        titles << card->titleView()->text();
    return titles;
}

} // namespace

class TestClientVehicles : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before every other slot.
    void initTestCase() { initTestEnvironment(); }

    // A client with no rows gets the empty view; the page title is the client's name and the
    // heading prefixes it with "Le Auto di".
    void customerWithoutVehicles()
    {
        ShopWindow w;
        const Client mario = w.addClient("Mario Rossi");
        ClientVehiclesScreen *screen = showVehicles(w, mario);
        QCOMPARE(screen->title(), QStringLiteral("Mario Rossi"));
        QCOMPARE(screen->heading()->text(), QStringLiteral("Le Auto di Mario Rossi"));
        QVERIFY(screen->isShowingEmptyView());
        QVERIFY(screen->emptyText()->isVisible());
        QCOMPARE(screen->emptyText()->text(), QStringLiteral("Nessun veicolo registrato."));
        QVERIFY(screen->cards().isEmpty());
    }

    // Anna's vehicle must not appear, and Mario's two cards follow insertion order; the Ford with
    // an empty year shows no parentheses.
    void listsOnlyTheCustomersVehiclesAtOnce()
    {
        ShopWindow w;
        const Client mario = w.addClient("Mario Rossi");
        const Client anna = w.addClient("Anna Bianchi");
        w.addVehicle(mario, "AB123CD", "Fiat", "Panda", "2018");
        w.addVehicle(anna, "ZZ999ZZ", "Opel", "Corsa", "2010");
        w.addVehicle(mario, "CD456EF", "Ford", "Fiesta", "");
        ClientVehiclesScreen *screen = showVehicles(w, mario);
        // Read when the page is made, before its first frame.
        QCOMPARE(cardTitles(screen), (QStringList {"Fiat Panda (2018)", "Ford Fiesta"}));
        QCOMPARE(screen->cards().at(0)->plateView()->text(), QStringLiteral("Targa: AB123CD"));
        QVERIFY(!screen->isShowingEmptyView());
    }

    void cardTitle_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("title");
        QTest::newRow("with year") << "2018"
                                   << "Fiat Panda (2018)";
        QTest::newRow("empty year") << ""
                                    << "Fiat Panda";
    }
    // titleFor is called without a screen or database; the id and client id are placeholders
    // because the title uses only brand, model and year.
    void cardTitle()
    {
        QFETCH(QString, year);
        const Vehicle v {"v", "c", "AB123CD", "Fiat", "Panda", year, ""};
        QTEST(VehicleCard::titleFor(v), "title");
    }

    // The plate is trimmed and put in capitals only on save, the brand is trimmed but keeps its
    // case, and the year is taken as free text.
    void newVehiclePlateTrimmedInCapitals()
    {
        ShopWindow w;
        const Client mario = w.addClient("Mario Rossi");
        ClientVehiclesScreen *screen = showVehicles(w, mario);
        QTest::mouseClick(screen->addVehicleButton(), Qt::LeftButton);
        auto *dialog = w.openDialog<NewVehicleDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), QStringLiteral("Nuovo Veicolo"));
        QVERIFY(dialog->plateField()->text().isEmpty());
        // The new-vehicle dialog offers no delete button.
        QVERIFY(!buttonNamed(dialog, "Elimina"));
        QTest::keyClicks(dialog->plateField(), " ab");
        QCOMPARE(dialog->plateField()->text(), QStringLiteral(" ab")); // as typed: capitals come on save
        // setText replaces the typed text; the leading and trailing spaces check the trim, so "
        // ab123cd " is stored as "AB123CD".
        dialog->plateField()->setText("  ab123cd ");
        dialog->brandField()->setText(" fiat ");
        dialog->modelField()->setText("panda 4x4");
        dialog->yearField()->setText("duemila");
        QTest::mouseClick(buttonNamed(dialog, "SALVA VEICOLO"), Qt::LeftButton);

        const QList<Vehicle> stored = storedVehicles(w, mario);
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().plate, QStringLiteral("AB123CD"));
        QCOMPARE(stored.first().brand, QStringLiteral("fiat"));
        QCOMPARE(stored.first().model, QStringLiteral("panda 4x4"));
        QCOMPARE(stored.first().year, QStringLiteral("duemila")); // free text
        QCOMPARE(stored.first().clientId, mario.id);
        // Only one vehicle exists, so scalar reads that row; its vin must be written as a non-NULL
        // value.
        const QVariant vin = w.db().database().scalar("SELECT vin FROM vehicles");
        QVERIFY(!vin.isNull());
        QVERIFY(!w.openDialog<NewVehicleDialog>());
        QCOMPARE(w.bars(), QStringList {"Veicolo Salvato con Successo!"});
        QCOMPARE(cardTitles(screen), QStringList {"fiat panda 4x4 (duemila)"});
    }

    // Saving an edit updates the same row: the id stays, and " xy987zz  " becomes "XY987ZZ" in
    // both the database and the card.
    void editedVehicleKeepsItsIdsWithThePlateInCapitals()
    {
        ShopWindow w;
        const Client mario = w.addClient("Mario Rossi");
        const Vehicle car = w.addVehicle(mario, "AB123CD");
        ClientVehiclesScreen *screen = showVehicles(w, mario);
        QTest::mouseClick(screen->cards().first()->editButton(), Qt::LeftButton);
        auto *dialog = w.openDialog<EditVehicleDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), QStringLiteral("Modifica Veicolo o Elimina"));
        QCOMPARE(dialog->plateField()->text(), QStringLiteral("AB123CD"));
        // "2018" comes from addVehicle's default year, showing that the dialog is filled from the
        // stored vehicle.
        QCOMPARE(dialog->yearField()->text(), QStringLiteral("2018"));
        dialog->plateField()->setText(" xy987zz  ");
        dialog->modelField()->setText("Punto");
        QTest::mouseClick(buttonNamed(dialog, "SALVA MODIFICHE"), Qt::LeftButton);
        const QList<Vehicle> stored = storedVehicles(w, mario);
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().id, car.id);
        QCOMPARE(stored.first().plate, QStringLiteral("XY987ZZ"));
        QCOMPARE(stored.first().model, QStringLiteral("Punto"));
        QCOMPARE(w.bars(), QStringList {"Veicolo aggiornato con successo!"});
        QCOMPARE(screen->cards().first()->plateView()->text(), QStringLiteral("Targa: XY987ZZ"));
    }

    void blankPlateIsRefused_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::newRow("new") << false;
        QTest::newRow("edit") << true;
    }
    void blankPlateIsRefused()
    {
        QFETCH(bool, edit);
        ShopWindow w;
        const Client mario = w.addClient("Mario Rossi");
        const Vehicle car = w.addVehicle(mario, "AB123CD");
        ClientVehiclesScreen *screen = showVehicles(w, mario);
        // The cast is needed because the conditional operator needs one common pointer type for
        // both branches.
        VehicleFormDialog *dialog = edit ? static_cast<VehicleFormDialog *>(screen->openEditVehicleDialog(car))
                                         : screen->openNewVehicleDialog();
        // A plate of spaces only counts as blank, since it trims to empty.
        dialog->plateField()->setText("    ");
        dialog->brandField()->setText("Lancia");
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QCOMPARE(w.bars(), QStringList {"La targa è obbligatoria!"});
        // Refusal keeps the dialog open with the typed brand intact and leaves the stored vehicle
        // unchanged.
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->brandField()->text(), QStringLiteral("Lancia"));
        QCOMPARE(storedVehicles(w, mario), QList<Vehicle> {car});
    }

    // A quote on the vehicle blocks deletion with an error bar; once the quote row is removed, the
    // same steps delete it.
    void deleteIsRefusedWhileTheVehicleHasAQuote()
    {
        ShopWindow w;
        const Client mario = w.addClient("Mario Rossi");
        const Vehicle car = w.addVehicle(mario, "AB123CD");
        const Quote quote = w.addQuote(car);
        ClientVehiclesScreen *screen = showVehicles(w, mario);

        // QVERIFY inside the lambda returns only from the lambda, not from the test.
        auto deleteFromTheEditDialog = [&] {
            screen->cards().first()->editButton()->click();
            auto *dialog = w.openDialog<EditVehicleDialog>();
            QVERIFY(dialog);
            QTest::mouseClick(dialog->deleteButton(), Qt::LeftButton);
            auto *confirmation = w.openDialog<AppDialog>("deleteVehicleConfirmation");
            QVERIFY(confirmation);
            QCOMPARE(confirmation->title(), QStringLiteral("Elimina Auto"));
            QVERIFY(dialog->isVisible()); // the edit dialog stays under the confirmation
            QTest::mouseClick(buttonNamed(confirmation, "ELIMINA"), Qt::LeftButton);
            // The edit dialog closes after ELIMINA whether the delete is refused or done.
            QVERIFY(!w.openDialog<EditVehicleDialog>());
        };

        deleteFromTheEditDialog();
        QCOMPARE(w.bars(),
            QStringList {"IMPOSSIBILE ELIMINARE: Sono presenti preventivi o fatture nello storico di questa auto."});
        QCOMPARE(MessageBarHost::find(&w.window)->currentKind(), MessageBarHost::Kind::Error);
        QCOMPARE(storedVehicles(w, mario).size(), 1);
        QCOMPARE(screen->cards().size(), 1);

        w.db().deleteQuoteRow(quote.id);
        // Ends the error bar now, so that on the second pass bars() holds only the new message and
        // not the old one followed by it.
        MessageBarHost::find(&w.window)->finishCurrent();
        deleteFromTheEditDialog();
        QCOMPARE(w.bars(), QStringList {"Auto Eliminata."});
        QVERIFY(storedVehicles(w, mario).isEmpty());
        QVERIFY(screen->isShowingEmptyView());
    }

    // ANNULLA or Escape in the confirmation closes only the confirmation; the edit dialog keeps
    // its typed text, nothing is deleted and no bar is shown.
    void cancelInTheConfirmationKeepsTheEditDialog()
    {
        ShopWindow w;
        const Client mario = w.addClient("Mario Rossi");
        const Vehicle car = w.addVehicle(mario, "AB123CD");
        ClientVehiclesScreen *screen = showVehicles(w, mario);
        EditVehicleDialog *dialog = screen->openEditVehicleDialog(car);
        dialog->modelField()->setText("Typed Model");
        // Called directly, which opens the same confirmation as clicking the delete button.
        dialog->deleteVehicle();
        auto *confirmation = w.openDialog<AppDialog>("deleteVehicleConfirmation");
        QVERIFY(confirmation);
        QTest::mouseClick(buttonNamed(confirmation, "ANNULLA"), Qt::LeftButton);
        QVERIFY(!w.openDialog<AppDialog>("deleteVehicleConfirmation"));
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->modelField()->text(), QStringLiteral("Typed Model"));
        QCOMPARE(storedVehicles(w, mario), QList<Vehicle> {car});

        // Escape counts as no as well.
        dialog->deleteVehicle();
        confirmation = w.openDialog<AppDialog>("deleteVehicleConfirmation");
        QVERIFY(confirmation);
        QTest::keyClick(confirmation, Qt::Key_Escape);
        QVERIFY(dialog->isVisible());
        QCOMPARE(storedVehicles(w, mario), QList<Vehicle> {car});
        QVERIFY(w.bars().isEmpty());
    }

    // Only the admin role gets the delete button. Other roles are signed in through the user row
    // that ShopWindow inserts.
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
        ShopWindow w(role);
        const Client mario = w.addClient("Mario Rossi");
        const Vehicle car = w.addVehicle(mario, "AB123CD");
        ClientVehiclesScreen *screen = showVehicles(w, mario);
        EditVehicleDialog *dialog = screen->openEditVehicleDialog(car);
        // For non-admins deleteButton() is null, and no visible button reads "Elimina";
        // buttonNamed matches text exactly, so the confirmation's "ELIMINA" is a different text.
        QCOMPARE(bool(dialog->deleteButton()), offered);
        QCOMPARE(bool(buttonNamed(dialog, "Elimina")), offered);
    }

    // Plates are not unique, whether within one client or across clients: three vehicles with one
    // plate all end up stored.
    void samePlateTwiceIsAccepted()
    {
        ShopWindow w;
        const Client mario = w.addClient("Mario Rossi");
        const Client anna = w.addClient("Anna Bianchi");
        // Each pass pushes a new screen and pops it again, so the next push starts from a fresh
        // page.
        auto addThroughTheDialog = [&](const Client &owner) {
            ClientVehiclesScreen *screen = showVehicles(w, owner);
            NewVehicleDialog *dialog = screen->openNewVehicleDialog();
            dialog->plateField()->setText("AB123CD");
            // Only the plate is set; saving with blank brand, model and year still succeeds and
            // closes the dialog.
            dialog->saveVehicle();
            QVERIFY(!dialog->isVisible());
            w.navigator->pop();
        };
        addThroughTheDialog(mario);
        addThroughTheDialog(mario);
        addThroughTheDialog(anna);
        QCOMPARE(storedVehicles(w, mario).size(), 2);
        QCOMPARE(storedVehicles(w, anna).size(), 1);
        QCOMPARE(w.db().queryVehiclesByPlate("AB123CD").size(), 3);
    }

    // Both the history button and a click on the card itself open the history screen for that
    // vehicle and its owner.
    void vehicleOpensItsJobHistory()
    {
        ShopWindow w;
        const Client mario = w.addClient("Mario Rossi");
        const Vehicle car = w.addVehicle(mario, "AB123CD");
        ClientVehiclesScreen *screen = showVehicles(w, mario);
        QCOMPARE(screen->cards().first()->historyButton()->toolTip(), QStringLiteral("Storico Lavori"));
        QCOMPARE(screen->cards().first()->editButton()->toolTip(), QStringLiteral("Modifica Dati Auto"));
        QTest::mouseClick(screen->cards().first()->historyButton(), Qt::LeftButton);
        auto *history = qobject_cast<VehicleHistoryScreen *>(w.navigator->top());
        QVERIFY(history);
        QCOMPARE(history->vehicle(), car);
        QCOMPARE(history->client(), mario);
        w.navigator->pop();
        // After the pop the list screen is on top again, so its first card can take the click.
        QTest::mouseClick(screen->cards().first(), Qt::LeftButton);
        QVERIFY(qobject_cast<VehicleHistoryScreen *>(w.navigator->top()));
    }
};

// QTEST_MAIN makes the application object and runs every private slot; the moc include is needed
// because the Q_OBJECT class is defined in this file.
QTEST_MAIN(TestClientVehicles)
#include "tst_client_vehicles.moc"
