/*
 * Tests the application shell: the holder registry's lazy creation, the navigator's page stack,
 * the start path through the auth gate, the login form, how a signed-in name is shown, recovery
 * from an unreadable database file, and the settings holder. Each test that touches storage makes
 * its own TestDatabase first. Shell registers the three holders and shows a GarageApp. login() and
 * dashboard() then look at the view of the AuthGate on top of its navigator. They return null
 * until that view is the wanted screen, which lets QTRY_VERIFY poll them.
 */
#include "accessibility_check.h"
#include "app_data_state.h"
#include "app_text_field.h"
#include "auth_gate.h"
#include "dashboard_screen.h"
#include "garage_app.h"
#include "holder_registry.h"
#include "login_screen.h"
#include "navigator.h"
#include "password_eye.h"
#include "session_state.h"
#include "settings_state.h"
#include "test_support.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

// A holder that counts how often it is made.
struct Counted : QObject
{
    // Static, so it outlives each registry; the test resets it to zero before counting.
    static inline int made = 0;
    static inline QStringList order;
    Counted() { ++made; }
};
struct Other : QObject
{
};

// Writes 0 or 1 into every row of the settings table. Tests call it before building Shell so the
// gate reads the new value at start.
void setRequireLogin(TestDatabase &t, bool require)
{
    t.db().execute(QStringLiteral("UPDATE settings SET requireLogin = ?"), {require ? 1 : 0});
}

// Null whenever the navigator's top page is not an AuthGate, so callers can keep polling while the
// gate is not yet in place.
QWidget *gateView(GarageApp &app)
{
    auto *gate = qobject_cast<AuthGate *>(app.navigator()->top());
    return gate ? gate->currentView() : nullptr;
}

// The program's root view with its holders, shown in a window of the program's size.
struct Shell
{
    // Declared before app, so the registry is built before GarageApp and destroyed after it. The
    // holders themselves are registered in the constructor body, once app is already built.
    HolderRegistry holders;
    GarageApp app;
    Shell()
    {
        // registerHolders() always returns true; the value is discarded.
        Q_UNUSED(registerHolders());
        app.resize(1280, 720);
        app.show();
    }
    bool registerHolders()
    {
        holders.registerHolder<SessionState>();
        holders.registerHolder<SettingsState>();
        holders.registerHolder<AppDataState>();
        return true;
    }
    LoginScreen *login() { return qobject_cast<LoginScreen *>(gateView(app)); }
    DashboardScreen *dashboard() { return qobject_cast<DashboardScreen *>(gateView(app)); }
};

} // namespace

class TestShell : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initTestEnvironment(); }

    void holdersAreMadeOnceOnFirstLookup()
    {
        // Holders are not built when registered. The first holder<Counted>() builds one through
        // the current registry, and later lookups return that same object.
        Counted::made = 0;
        {
            HolderRegistry registry;
            registry.registerHolder<Counted>();
            registry.registerHolder<Other>();
            QCOMPARE(HolderRegistry::current(), &registry);
            QVERIFY(!registry.isCreated<Counted>());
            QCOMPARE(Counted::made, 0);
            Counted *first = holder<Counted>();
            QVERIFY(first);
            QCOMPARE(holder<Counted>(), first);
            QCOMPARE(Counted::made, 1);
            QVERIFY(!registry.isCreated<Other>());
            // SessionState was never registered here, so get() gives null rather than building
            // one.
            QVERIFY(registry.get<SessionState>() == nullptr);
        }
        QVERIFY(HolderRegistry::current() == nullptr);
    }

    void navigatorStack()
    {
        Navigator navigator;
        navigator.setRoutes({{"/", [] { return new QLabel("home"); }}});
        // Builds the "/" route's label as the only page.
        navigator.resetTo("/");
        QCOMPARE(navigator.depth(), 1);
        QPointer<QWidget> first = navigator.top();
        bool popped = false;
        auto *second = new QLabel("second");
        navigator.push(second, [&] { popped = true; });
        QCOMPARE(navigator.depth(), 2);
        QVERIFY(stillShown(second));
        navigator.pop();
        QVERIFY(popped);
        QVERIFY(!stillShown(second));
        QCOMPARE(navigator.top(), first.data());
        // Popping at depth 1 leaves the stack as it is.
        navigator.pop(); // the first page stays
        QCOMPARE(navigator.depth(), 1);
        navigator.replace(new QLabel("third"));
        QCOMPARE(navigator.depth(), 1);
        // The replaced page is not gone at once; QTRY_VERIFY runs the event loop until the
        // QPointer reads null.
        QTRY_VERIFY(first.isNull());
    }

    // A new database's settings do not require login, so the gate signs the built-in administrator
    // in and opens the dashboard without showing the form.
    void newDatabaseSignsTheAdministratorInWithoutAForm()
    {
        TestDatabase t;
        {
            // A new login page is busy until its check has run.
            LoginScreen fresh;
            // A login screen built outside the shell is busy before its check has run, and it
            // shows the waiting text meanwhile.
            QVERIFY(fresh.isBusy());
            bool busyText = false;
            for (QLabel *label : fresh.findChildren<QLabel *>())
                busyText = busyText || label->text() == "Verifica profilo in corso...";
            QVERIFY(busyText);
        }
        Shell shell;
        // The gate's check completes only after the event loop has run, so this polls.
        QTRY_VERIFY(shell.dashboard());
        SessionState *session = holder<SessionState>();
        QVERIFY(session->isLoggedIn());
        QCOMPARE(session->displayName(), QStringLiteral("Amministratore"));
        QVERIFY(session->isAdmin());
        QCOMPARE(shell.dashboard()->title(), QStringLiteral("Dashboard"));
        // The start never needed the holders of later screens.
        QVERIFY(!shell.holders.isCreated<AppDataState>());
        QVERIFY(!shell.holders.isCreated<SettingsState>());

        // Sign-out while no login is required: straight back to the dashboard.
        session->signOut();
        // Going back to "/" runs the gate again. With no login required, it signs the
        // administrator in once more.
        shell.app.navigator()->resetTo("/");
        QTRY_VERIFY(shell.dashboard());
        QVERIFY(session->isLoggedIn());
    }

    void loginForm()
    {
        TestDatabase t;
        // Login is now required, and the extra user "mario" has an empty name and surname, so its
        // display name falls back as in displayNames_data.
        setRequireLogin(t, true);
        t.helper().insertUserRow(
            {{"username", "mario"}, {"password", "chiave"}, {"name", ""}, {"surname", ""}, {"role", "mechanic"}});
        Shell shell;
        // Waits both for the form to appear and for its initial check to finish; before that, the
        // fields and button are not checked.
        QTRY_VERIFY(shell.login() && !shell.login()->isBusy());
        LoginScreen *login = shell.login();
        QCOMPARE(login->usernameField()->text(), QStringLiteral("admin"));
        QCOMPARE(login->passwordField()->text(), QString());
        QCOMPARE(login->passwordField()->echoMode(), QLineEdit::Password);
        // The program's fields, with their floating labels.
        QCOMPARE(login->usernameField()->label(), QStringLiteral("Username"));
        QCOMPARE(login->passwordField()->label(), QStringLiteral("Password"));
        QCOMPARE(login->usernameField()->prefixWidget()->accessibleName(), QStringLiteral("Icona utente"));
        QCOMPARE(login->passwordField()->prefixWidget()->accessibleName(), QStringLiteral("Icona lucchetto"));
        // unnamedControls lists visible controls with no accessible name or a name beginning with
        // an English word; an empty list means none.
        QCOMPARE(unnamedControls(login), QStringList());

        // The eye shows and hides the password; it is named in Italian for what it does, with no tooltip.
        QVERIFY(login->obscurePassword());
        QToolButton *eye = login->passwordEye();
        QCOMPARE(login->passwordField()->suffix(), eye);
        QCOMPARE(eye->accessibleName(), QStringLiteral("Mostra password"));
        QVERIFY(eye->toolTip().isEmpty());
        QTest::mouseClick(eye, Qt::LeftButton);
        QCOMPARE(login->passwordField()->echoMode(), QLineEdit::Normal);
        QCOMPARE(eye->accessibleName(), QStringLiteral("Nascondi password"));
        QTest::mouseClick(eye, Qt::LeftButton);
        QCOMPARE(login->passwordField()->echoMode(), QLineEdit::Password);

        // Wrong password: the message, both fields kept.
        QTest::keyClicks(login->passwordField(), "sbagliata");
        // Return in the password field submits. The error is checked right after, with no polling,
        // so the failed sign-in is handled synchronously.
        QTest::keyClick(login->passwordField(), Qt::Key_Return);
        QCOMPARE(login->errorText(), QStringLiteral("Credenziali errate o utente inesistente!"));
        QVERIFY(!login->isBusy());
        QCOMPARE(login->usernameField()->text(), QStringLiteral("admin"));
        QCOMPARE(login->passwordField()->text(), QStringLiteral("sbagliata"));
        bool shown = false;
        for (QLabel *label : login->findChildren<QLabel *>())
            shown = shown || (label->isVisible() && label->text() == login->errorText());
        QVERIFY(shown);

        // The user name is compared exactly.
        login->usernameField()->setText("Admin");
        login->passwordField()->setText("tovel");
        // "Admin" differs from the stored "admin" only in case, and sign-in fails.
        QTest::mouseClick(login->loginButton(), Qt::LeftButton);
        QVERIFY(!holder<SessionState>()->isLoggedIn());
        QCOMPARE(login->errorText(), QStringLiteral("Credenziali errate o utente inesistente!"));

        // A trailing space in the password is dropped; the right password opens the dashboard.
        login->usernameField()->setText("mario");
        login->passwordField()->setText("chiave ");
        QTest::mouseClick(login->loginButton(), Qt::LeftButton);
        QVERIFY(holder<SessionState>()->isLoggedIn());
        // With a blank name and surname, the display name is the username in capitals: "mario"
        // gives "MARIO".
        QCOMPARE(holder<SessionState>()->displayName(), QStringLiteral("MARIO"));
        QCOMPARE(holder<SessionState>()->role(), QStringLiteral("mechanic"));
        // The session is set synchronously, but the switch to the dashboard is polled.
        QTRY_VERIFY(shell.dashboard());
    }

    // A null or blank name gives the username in capitals; a name alone gives the name; name and
    // surname are joined by one space, so "Anna" and "Neri" give "Anna Neri".
    void displayNames_data()
    {
        QTest::addColumn<QVariant>("name");
        QTest::addColumn<QVariant>("surname");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no name") << QVariant() << QVariant() << "MARIO";
        QTest::newRow("blank name") << QVariant("  ") << QVariant("") << "MARIO";
        QTest::newRow("name only") << QVariant("Anna") << QVariant() << "Anna";
        QTest::newRow("both") << QVariant("Anna") << QVariant("Neri") << "Anna Neri";
    }

    void displayNames()
    {
        QFETCH(QVariant, name);
        QFETCH(QVariant, surname);
        TestDatabase t;
        t.helper().insertUserRow(
            {{"username", "mario"}, {"password", "x"}, {"name", name}, {"surname", surname}, {"role", "employee"}});
        SessionState session;
        QSignalSpy changed(&session, &SessionState::changed);
        // A wrong password must leave the session unchanged and emit nothing; the correct one
        // emits changed exactly once.
        QVERIFY(!session.signIn("mario", "y"));
        QCOMPARE(changed.count(), 0);
        QVERIFY(session.signIn("mario", "x"));
        QCOMPARE(changed.count(), 1);
        QTEST(session.displayName(), "expected");
        QVERIFY(session.isEmployee() && !session.isAdmin());
        session.signOut();
        // Signing out clears both the username and the role as well as the logged-in flag.
        QVERIFY(!session.isLoggedIn() && session.username().isEmpty() && session.role().isEmpty());
    }

    void unreadableDatabaseShowsAnErrorWithRetry()
    {
        TestDatabase t;
        QFile file(t.filePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 4096 bytes of 'x' replace the database file, so opening it fails and the login screen
        // shows its retry button instead of the form.
        file.write(QByteArray(4096, 'x'));
        file.close();
        Shell shell;
        QTRY_VERIFY(shell.login());
        LoginScreen *login = shell.login();
        // Returns null until a visible "RIPROVA" button exists, so QTRY_VERIFY can poll it; it is
        // searched by text because the button has no other handle here.
        auto retry = [&]() -> QPushButton * {
            for (QPushButton *b : login->findChildren<QPushButton *>())
                if (b->text() == "RIPROVA" && b->isVisible())
                    return b;
            return nullptr;
        };
        QTRY_VERIFY(retry());
        // With the bad file gone, the retry builds a new database, and that leads to the dashboard
        // as in a fresh start.
        QVERIFY(QFile::remove(t.filePath()));
        QTest::mouseClick(retry(), Qt::LeftButton);
        QTRY_VERIFY(shell.dashboard());
    }

    void settingsHolderReadsTheStoredRowWhenCreated()
    {
        TestDatabase t;
        // The row is changed before the holder exists, and the holder reads it when constructed.
        t.db().execute("UPDATE settings SET vatRate = 10.0, shopName = 'Officina Rossi'");
        SettingsState settings;
        QCOMPARE(settings.settings().vatRate, 10.0);
        QCOMPARE(settings.settings().shopName, QStringLiteral("Officina Rossi"));
        t.db().execute("UPDATE settings SET vatRate = 4.0");
        QSignalSpy changed(&settings, &SettingsState::changed);
        settings.loadShopSettings();
        // A reload emits changed twice and picks up the value written after construction.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(settings.settings().vatRate, 4.0);

        ShopSettings next = settings.settings();
        next.shopName = "Officina Nuova";
        settings.saveShopSettings(next);
        // The save reaches the stored row, read back through the test helper.
        QCOMPARE(t.helper().querySettings().shopName, QStringLiteral("Officina Nuova"));
        // A failed write keeps the held value.
        t.db().execute("DROP TABLE settings");
        next.shopName = "Mai salvata";
        // With the table dropped, the save throws DatabaseError and the held settings keep the
        // last saved shop name.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, settings.saveShopSettings(next));
        QCOMPARE(settings.settings().shopName, QStringLiteral("Officina Nuova"));

        // A holder whose read fails keeps the initial value and logs why.
        DebugLogCapture log;
        SettingsState unread;
        // The read fails on the dropped table, so the holder keeps its defaults: 22.0 and
        // requireLogin set.
        QCOMPARE(unread.settings().vatRate, 22.0);
        QVERIFY(unread.settings().requireLogin);
        QVERIFY(log.text().contains(QStringLiteral("Errore nella lettura delle impostazioni: ")));
    }
};

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
