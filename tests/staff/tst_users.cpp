/*
 * Tests the staff users screen: the order and look of user cards, creating and editing accounts
 * through UserDialog, protection of the built-in administrator, the delete confirmation, failed
 * database writes, the password eye and dialog layout by window size. Each test function builds
 * its own UsersWindow, a StaffWindow with helpers that write rows straight to the database, read
 * rows back and push a UsersScreen onto the navigator. The free helpers find cards by username and
 * open dialogs by clicking their buttons, then fetch the open dialog with openDialog. Checks
 * compare visible text, stored rows, SessionState sign-in results and the message bars the window
 * collected.
 */
#include "app_button.h"
#include "app_colors.h"
#include "app_text.h"
#include "app_text_field.h"
#include "choice_box.h"
#include "delete_user_dialog.h"
#include "dialog_backdrop.h"
#include "password_eye.h"
#include "password_hash.h"
#include "staff_window.h"
#include "user_card.h"
#include "user_dialog.h"
#include "users_screen.h"

#include "accessibility_check.h"

#include <QToolButton>
#include <QtTest>

namespace {

// Inherits StaffWindow's constructors, so tests build it with the same arguments, such as a role
// string and a QSize.
struct UsersWindow : StaffWindow
{
    using StaffWindow::StaffWindow;

    // Inserts the row directly through db(), skipping the dialog's checks, so tests can store
    // names the dialog would refuse; name and surname default to empty strings, and a null
    // QVariant stores them as absent.
    void addUser(const QString &username, const QString &password, const QString &role,
        const QVariant &name = QString(), const QVariant &surname = QString())
    {
        db().insertUserRow(
            {{"username", username}, {"password", password}, {"name", name}, {"surname", surname}, {"role", role}});
    }
    // The username is bound as a parameter; with no matching row the result is nullopt, so tests
    // use it both to read columns and, through QVERIFY, to check that a row exists or is gone.
    std::optional<ColumnMap> stored(const QString &username)
    {
        const Rows rows = db().database().rawQuery("SELECT * FROM users WHERE username = ?", {username});
        return rows.isEmpty() ? std::nullopt : std::optional<ColumnMap>(rows.first());
    }
    // Counts every row, so a refused save can be checked to have inserted nothing.
    int userCount() { return db().database().scalar("SELECT COUNT(*) FROM users").toInt(); }
    // Pushes a new UsersScreen onto the window's navigator and returns it; the listing test reads
    // the screen's state straight after this call.
    UsersScreen *showUsers()
    {
        auto *screen = new UsersScreen;
        navigator->push(screen);
        return screen;
    }
};

// Linear search over the screen's current cards; nullptr when none matches, which tests use to
// check that a card disappeared after a delete.
UserCard *cardOf(UsersScreen *screen, const QString &username)
{
    for (UserCard *card : screen->cards()) {
        if (card->username() == username)
            return card;
    }
    return nullptr;
}

// One string per card, in display order, so the whole order and every label can be checked in one
// QCOMPARE, for example "Zeno Zanetti | Username: zeta | MECCANICO".
QStringList cardLines(UsersScreen *screen)
{
    QStringList lines;
    for (UserCard *card : screen->cards())
        lines << card->nameView()->text() + " | " + card->usernameView()->text() + " | " + card->roleView()->text();
    return lines;
}

// A null result means no UserDialog opened after the click; callers QVERIFY it before use.
UserDialog *openNewUser(UsersWindow &w, UsersScreen *screen)
{
    QTest::mouseClick(screen->newUserButton(), Qt::LeftButton);
    return w.openDialog<UserDialog>();
}

// Returns nullptr without clicking anything when no card has that username.
UserDialog *openEdit(UsersWindow &w, UsersScreen *screen, const QString &username)
{
    UserCard *card = cardOf(screen, username);
    if (!card)
        return nullptr;
    QTest::mouseClick(card->editButton(), Qt::LeftButton);
    return w.openDialog<UserDialog>();
}

} // namespace

class TestUsers : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before every test function.
    void initTestCase() { initTestEnvironment(); }

    // The built-in "admin" row is listed without being added, so it exists in every fresh window.
    void listsAdministratorsFirstThenByRoleAndName()
    {
        UsersWindow w;
        w.addUser("zeta", "pw", "mechanic", "Zeno", "Zanetti");
        w.addUser("carla", "pw", "mechanic", QVariant(), QVariant()); // name and surname absent
        w.addUser("anna", "pw", "employee", "Anna", "");
        w.addUser("bruno", "pw", "admin", "  ", "Neri");
        w.addUser("ospite", "pw", "guest", "", "");
        UsersScreen *screen = w.showUsers();
        // Read when the page is made: no frame, no event loop needed.
        QVERIFY(!screen->isLoading());
        QCOMPARE(screen->title(), QStringLiteral("Gestione Utenti"));
        QCOMPARE(screen->newUserButton()->label(), QStringLiteral("Nuovo Utente"));
        // Expected order: both admin rows first, then employee, then guest, then the two
        // mechanics, carla before zeta. A blank-only name with a surname shows the surname alone
        // (bruno), an empty surname shows the name alone (anna), and null or empty name and
        // surname both show "Nessun nome impostato"; the unknown role "guest" is labelled
        // SCONOSCIUTO.
        QCOMPARE(cardLines(screen),
            (QStringList {
                "Amministratore Sistema | Username: admin | AMMINISTRATORE",
                "Neri | Username: bruno | AMMINISTRATORE",
                "Anna | Username: anna | SEGRETERIA",
                "Nessun nome impostato | Username: ospite | SCONOSCIUTO",
                "Nessun nome impostato | Username: carla | MECCANICO",
                "Zeno Zanetti | Username: zeta | MECCANICO",
            }));
        // Each role has its own colour; "guest" gets grey.
        QCOMPARE(cardOf(screen, "anna")->roleView()->color(), QColor(AppColors::blue));
        QCOMPARE(cardOf(screen, "zeta")->roleView()->color(), QColor(AppColors::orange));
        QCOMPARE(cardOf(screen, "bruno")->roleView()->color(), QColor(AppColors::red));
        QCOMPARE(cardOf(screen, "ospite")->roleView()->color(), QColor(AppColors::grey));
        // Icons are looked up from the role string alone, without a card.
        QCOMPARE(UserRoleLook::of("employee").icon, QStringLiteral("support_agent"));
        QCOMPARE(UserRoleLook::of("mechanic").icon, QStringLiteral("build"));
        QCOMPARE(UserRoleLook::of("admin").icon, QStringLiteral("admin_panel_settings"));
        QCOMPARE(UserRoleLook::of("guest").icon, QStringLiteral("person"));
        // Every account can be edited; only the built-in administrator has no delete.
        QVERIFY(!cardOf(screen, "admin")->deleteButton());
        QCOMPARE(cardOf(screen, "bruno")->deleteButton()->toolTip(), QStringLiteral("Elimina Utente"));
        QCOMPARE(cardOf(screen, "admin")->editButton()->toolTip(), QStringLiteral("Modifica Utente"));
        // The screen must give an empty list from unnamedControls.
        QCOMPARE(unnamedControls(screen), QStringList());
    }

    // Username and password are trimmed before they are checked and stored: "  luca  " is stored
    // as "luca", and a password of spaces only counts as missing. "admin" is refused as taken
    // whatever its case and surrounding spaces, so " ADMIN " fails too. An empty stored value
    // means the save must be refused.
    void newAccount_data()
    {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored"); // the user name stored, empty when nothing is
        const QString required = QStringLiteral("Username e Password sono obbligatori!");
        const QString taken = QStringLiteral("Username già in uso! Scegline un altro.");
        QTest::newRow("trimmed") << "  luca  "
                                 << " segreta "
                                 << "Utente creato con successo!"
                                 << "luca";
        QTest::newRow("blank password") << "luca"
                                        << "   " << required << QString();
        QTest::newRow("no user name") << ""
                                      << "segreta" << required << QString();
        QTest::newRow("taken") << "mario"
                               << "segreta" << taken << QString();
        QTest::newRow("admin") << "admin"
                               << "segreta" << taken << QString();
        QTest::newRow("Admin") << "Admin"
                               << "segreta" << taken << QString();
        QTest::newRow("ADMIN with spaces") << " ADMIN "
                                           << "segreta" << taken << QString();
    }
    void newAccount()
    {
        QFETCH(QString, username);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        UsersWindow w;
        // "mario" exists so that the "taken" row has a clash.
        w.addUser("mario", "chiave", "employee", "Mario", "Rossi");
        UsersScreen *screen = w.showUsers();
        UserDialog *dialog = openNewUser(w, screen);
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), QStringLiteral("Nuovo Utente"));
        QVERIFY(!dialog->backdrop()->layers().isEmpty());
        QVERIFY(!dialog->adminNote());
        QVERIFY(dialog->usernameField()->isEnabled());
        // A new account starts with the mechanic role.
        QCOMPARE(dialog->role(), QStringLiteral("mechanic"));
        QCOMPARE(dialog->roleChoice()->currentText(), QStringLiteral("Meccanico (Solo Officina)"));
        QTest::keyClicks(dialog->nameField(), "Luca");
        QTest::keyClicks(dialog->usernameField(), username);
        QTest::keyClicks(dialog->passwordField(), password);
        // Counted after typing and before the click, so only the save can change it.
        const int before = w.userCount();
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);

        // Exactly one message bar appears, whether the save succeeds or fails.
        QCOMPARE(w.bars(), QStringList {message});
        // On refusal the dialog stays open with the untrimmed input still in the field, and the
        // bar is an error.
        if (stored.isEmpty()) {
            QCOMPARE(w.userCount(), before);
            QVERIFY(dialog->isVisible());
            QCOMPARE(dialog->usernameField()->text(), username);
            QCOMPARE(MessageBarHost::find(&w.window)->currentKind(), MessageBarHost::Kind::Error);
            // The built-in administrator is as it was.
            QCOMPARE(w.stored("admin")->value("name").toString(), QStringLiteral("Amministratore"));
            return;
        }
        // On success the dialog has closed.
        QVERIFY(!w.openDialog<UserDialog>());
        const std::optional<ColumnMap> row = w.stored(stored);
        QVERIFY(row);
        QCOMPARE(row->value("role").toString(), QStringLiteral("mechanic"));
        QCOMPARE(row->value("name").toString(), QStringLiteral("Luca"));
        // Stored as a hash, which the trimmed password signs in with.
        const QString hash = row->value("password").toString();
        QVERIFY(isPasswordHash(hash));
        // The hash must not contain the plain password.
        QVERIFY(!hash.contains(password.trimmed()));
        SessionState session;
        // A fresh SessionState signs in with the trimmed password and takes the stored role.
        QVERIFY(session.signIn(stored, password.trimmed()));
        QCOMPARE(session.role(), QStringLiteral("mechanic"));
        QVERIFY(cardOf(screen, stored));
    }

    // The first edit sends a password of spaces and keeps the old hash; the second sends " nuova "
    // and replaces it.
    void editKeepsOrReplacesThePassword()
    {
        UsersWindow w;
        w.addUser("mario", "chiave", "mechanic", "Mario", "Rossi");
        const QString oldHash = w.stored("mario")->value("password").toString();
        UsersScreen *screen = w.showUsers();
        UserDialog *dialog = openEdit(w, screen, "mario");
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), QStringLiteral("Modifica Utente"));
        QVERIFY(!dialog->adminNote());
        QCOMPARE(dialog->usernameField()->text(), QStringLiteral("mario"));
        // The username cannot be changed when editing.
        QVERIFY(!dialog->usernameField()->isEnabled());
        // The stored password is never shown nor filled in.
        QCOMPARE(dialog->passwordField()->text(), QString());
        QCOMPARE(dialog->roleChoice()->count(), 3);
        QCOMPARE(dialog->roleChoice()->itemText(0), QStringLiteral("Amministratore (Accesso Totale)"));
        QCOMPARE(dialog->roleChoice()->itemText(1), QStringLiteral("Segreteria (Solo Contabilità)"));
        QCOMPARE(dialog->roleChoice()->itemText(2), QStringLiteral("Meccanico (Solo Officina)"));
        QCOMPARE(dialog->roleChoice()->currentText(), QStringLiteral("Meccanico (Solo Officina)"));

        // Stored trimmed as "Bianchi", and the card shows "Mario Bianchi" after the save.
        dialog->surnameField()->setText(QStringLiteral("  Bianchi "));
        // Index 1 is the Segreteria entry, which maps to the "employee" role.
        dialog->roleChoice()->setCurrentIndex(1);
        QCOMPARE(dialog->role(), QStringLiteral("employee"));
        QTest::keyClicks(dialog->passwordField(), "   ");
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QVERIFY(!w.openDialog<UserDialog>());
        QCOMPARE(w.bars(), QStringList {"Utente aggiornato!"});
        std::optional<ColumnMap> row = w.stored("mario");
        QCOMPARE(row->value("surname").toString(), QStringLiteral("Bianchi"));
        QCOMPARE(row->value("role").toString(), QStringLiteral("employee"));
        QCOMPARE(row->value("password").toString(), oldHash);
        QCOMPARE(cardOf(screen, "mario")->nameView()->text(), QStringLiteral("Mario Bianchi"));

        // The dialog reopens from the refreshed card, so the role choice shows the saved employee
        // role.
        dialog = openEdit(w, screen, "mario");
        QCOMPARE(dialog->roleChoice()->currentText(), QStringLiteral("Segreteria (Solo Contabilità)"));
        QTest::keyClicks(dialog->passwordField(), " nuova ");
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QVERIFY(!w.openDialog<UserDialog>());
        SessionState session;
        // After the change the old password no longer signs in, and the trimmed new one does.
        QVERIFY(!session.signIn("mario", "chiave"));
        QVERIFY(session.signIn("mario", "nuova"));
        QVERIFY(isPasswordHash(w.stored("mario")->value("password").toString()));
    }

    // Editing the built-in administrator locks the role to a single disabled entry; saving a new
    // name still keeps the role "admin".
    void theBuiltInAdministratorKeepsItsRole()
    {
        UsersWindow w;
        UsersScreen *screen = w.showUsers();
        UserDialog *dialog = openEdit(w, screen, "admin");
        QVERIFY(dialog);
        QVERIFY(dialog->isBuiltInAdmin());
        QVERIFY(dialog->adminNote() && dialog->adminNote()->isVisible());
        QVERIFY(dialog->adminNote()->findChild<AppText *>());
        QCOMPARE(dialog->adminNote()->findChild<AppText *>()->text(),
            QStringLiteral("Stai modificando l'Amministratore di sistema. Alcuni campi sono bloccati."));
        QVERIFY(!dialog->roleChoice()->isEnabled());
        QCOMPARE(dialog->roleChoice()->count(), 1);
        QCOMPARE(dialog->roleChoice()->currentText(), QStringLiteral("Amministratore"));
        dialog->nameField()->setText(QStringLiteral("Titolare"));
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QCOMPARE(w.stored("admin")->value("name").toString(), QStringLiteral("Titolare"));
        QCOMPARE(w.stored("admin")->value("role").toString(), QStringLiteral("admin"));
    }

    // Lower, upper and mixed case of the built-in name.
    void theBuiltInAdministratorIsNeverDeleted_data()
    {
        QTest::addColumn<QString>("username");
        QTest::newRow("admin") << "admin";
        QTest::newRow("ADMIN") << "ADMIN";
        QTest::newRow("Admin") << "Admin";
    }
    // Deletion is refused at three levels: no delete button on the card, confirmDeleteUser
    // returning false with a message and no dialog, and db().deleteUserRow touching 0 rows.
    void theBuiltInAdministratorIsNeverDeleted()
    {
        QFETCH(QString, username);
        UsersWindow w;
        // Files written before the name was refused may hold such accounts.
        if (username != QLatin1String("admin"))
            w.addUser(username, "pw", "mechanic");
        UsersScreen *screen = w.showUsers();
        QVERIFY(cardOf(screen, username));
        QVERIFY(!cardOf(screen, username)->deleteButton());
        QVERIFY(!screen->confirmDeleteUser(username));
        QVERIFY(!w.openDialog<DeleteUserDialog>());
        QCOMPARE(w.bars(), QStringList {"L'amministratore di sistema non può essere eliminato!"});
        QCOMPARE(w.db().deleteUserRow(username), 0);
        QVERIFY(w.stored(username));
        // The built-in row survives even when another casing of its name was the target.
        QVERIFY(w.stored("admin"));
    }

    // The window is built with "utente" already present and signed in with the mechanic role;
    // cancelling keeps the row, and confirming deletes it, removes its card and shows one message.
    void deleteAsksFirst()
    {
        // Signed in as the account that is deleted: the session stays until sign-out.
        UsersWindow w(QStringLiteral("mechanic"));
        UsersScreen *screen = w.showUsers();
        QTest::mouseClick(cardOf(screen, "utente")->deleteButton(), Qt::LeftButton);
        auto *confirmation = w.openDialog<DeleteUserDialog>();
        QVERIFY(confirmation);
        QCOMPARE(confirmation->title(), QStringLiteral("Elimina Utente"));
        QVERIFY(!confirmation->backdrop()->layers().isEmpty());
        QCOMPARE(confirmation->content()->property("text").toString(),
            QStringLiteral("Sei sicuro di voler eliminare definitivamente l'accesso per l'utente 'utente'?"));
        QTest::mouseClick(confirmation->cancelButton(), Qt::LeftButton);
        QVERIFY(!w.openDialog<DeleteUserDialog>());
        QVERIFY(w.stored("utente"));

        QTest::mouseClick(cardOf(screen, "utente")->deleteButton(), Qt::LeftButton);
        confirmation = w.openDialog<DeleteUserDialog>();
        QTest::mouseClick(confirmation->deleteButton(), Qt::LeftButton);
        QVERIFY(!w.openDialog<DeleteUserDialog>());
        QVERIFY(!w.stored("utente"));
        QCOMPARE(w.bars(), QStringList {"Utente eliminato."});
        QVERIFY(!cardOf(screen, "utente"));
        // Deleting the signed-in account does not end the shared session.
        QVERIFY(holder<SessionState>()->isLoggedIn());
        QCOMPARE(holder<SessionState>()->username(), QStringLiteral("utente"));
    }

    // Both dialogs are opened before the table is dropped, so they hold the loaded data; then the
    // delete and the save both fail.
    void failedWritesKeepTheDialogOpenWithoutAMessage()
    {
        UsersWindow w;
        w.addUser("mario", "chiave", "mechanic");
        UsersScreen *screen = w.showUsers();
        UserDialog *dialog = openEdit(w, screen, "mario");
        QTest::mouseClick(cardOf(screen, "mario")->deleteButton(), Qt::LeftButton);
        auto *confirmation = w.openDialog<DeleteUserDialog>();
        QVERIFY(confirmation);
        w.db().database().execute("DROP TABLE users");
        QTest::mouseClick(confirmation->deleteButton(), Qt::LeftButton);
        // A failed delete leaves the confirmation open, so it is rejected by hand before the save
        // is tried.
        QVERIFY(confirmation->isVisible());
        confirmation->reject();
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QVERIFY(dialog->isVisible());
        // Neither failure adds a message bar.
        QVERIFY(w.bars().isEmpty());
        // The page keeps the list it showed.
        QVERIFY(cardOf(screen, "mario"));
    }

    // The dialog is built directly rather than through the screen; each click on the eye flips
    // obscureText and swaps its accessible name.
    void passwordEye()
    {
        UsersWindow w;
        UserDialog dialog(std::nullopt, &w.window, {});
        PasswordEye *eye = dialog.passwordEye();
        QVERIFY(dialog.passwordField()->obscureText());
        QCOMPARE(eye->accessibleName(), QStringLiteral("Mostra password"));
        eye->click();
        QVERIFY(!dialog.passwordField()->obscureText());
        QCOMPARE(eye->accessibleName(), QStringLiteral("Nascondi password"));
        eye->click();
        QVERIFY(dialog.passwordField()->obscureText());
        // Shown before the check on its controls.
        dialog.show();
        QCOMPARE(unnamedControls(&dialog), QStringList());
    }

    // A 1280x720 window makes the dialog ask for width 700 and place username and password on one
    // row; a 560x900 window asks for 500 and stacks them.
    void fieldsInTwoColumnsOnAWideWindow_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("side");
        QTest::newRow("wide") << QSize(1280, 720) << 700 << true;
        QTest::newRow("tall") << QSize(560, 900) << 500 << false;
    }
    void fieldsInTwoColumnsOnAWideWindow()
    {
        QFETCH(QSize, window);
        QFETCH(int, width);
        QFETCH(bool, side);
        UsersWindow w(QStringLiteral("admin"), window);
        UsersScreen *screen = w.showUsers();
        UserDialog *dialog = openNewUser(w, screen);
        QCOMPARE(dialog->requestedWidth(), width);
        // mapTo(dialog, QPoint()) gives each field's top-left corner in dialog coordinates, so
        // equal y values mean the same row.
        const int userTop = dialog->usernameField()->mapTo(dialog, QPoint()).y();
        const int passwordTop = dialog->passwordField()->mapTo(dialog, QPoint()).y();
        QCOMPARE(userTop == passwordTop, side);
        // Name and surname share a row in both window sizes.
        QCOMPARE(dialog->nameField()->mapTo(dialog, QPoint()).y(), dialog->surnameField()->mapTo(dialog, QPoint()).y());
    }
};

// Creates the application object and runs every private slot in order; the moc include is needed
// because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TestUsers)
#include "tst_users.moc"
