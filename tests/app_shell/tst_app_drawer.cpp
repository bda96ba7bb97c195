/*
 * Tests the navigation drawer of top-level pages. Each test signs a user in, shows a window whose
 * navigator holds pages made with useAppDrawer, opens the drawer by clicking the app bar's menu
 * button, and checks what the drawer lists and what choosing an entry does. The checks cover
 * entries and role labels per role, a fresh drawer on each opening that leaves no accessible
 * objects behind, entries that push, replace or reset pages, and support and feedback entries that
 * go through a fake link opener. cleanup empties the screen and platform registries, so every test
 * starts with no screen factories and no opener.
 */
#include "accessibility_check.h"
#include "accessible_role.h"
#include "app_button.h"
#include "app_drawer.h"
#include "auth_gate.h"
#include "dashboard_screen.h"
#include "email_not_configured_dialog.h"
#include "garage_app.h"
#include "holder_registry.h"
#include "link_opener.h"
#include "login_screen.h"
#include "message_bars.h"
#include "navigator.h"
#include "platform_registry.h"
#include "scaffold.h"
#include "screen_registry.h"
#include "session_state.h"
#include "settings_state.h"
#include "support_actions.h"
#include "test_support.h"
#include "update_check.h"

#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <stdexcept>

namespace {

// The platform's link opener as a test sets it up: it records what it is given and opens it, refuses it or
// fails with an error.
class FakeLinkOpener : public LinkOpener
{
public:
    // Open makes openExternal return true, Refuse makes it return false, and Fail makes it throw.
    enum class Answer { Open, Refuse, Fail };
    explicit FakeLinkOpener(Answer answer)
        : m_answer(answer)
    {
    }
    // Every address asked for, in order, whatever the answer.
    QList<QUrl> given;
    bool openExternal(const QUrl &url) override
    {
        given.append(url);
        if (m_answer == Answer::Fail)
            throw std::runtime_error("no handler");
        return m_answer == Answer::Open;
    }

private:
    Answer m_answer;
};

// Registers a new opener under LinkOpener's interface name and returns it, so the test can read
// what it was given.
FakeLinkOpener *installOpener(FakeLinkOpener::Answer answer)
{
    auto *opener = new FakeLinkOpener(answer);
    PlatformRegistry::instance().registerInterface(QString::fromLatin1(LinkOpener::interfaceName), opener);
    return opener;
}

// A top-level page of another part of the program, as the drawer sees it: a page with the navigation drawer.
Scaffold *topLevelPage(const QString &title)
{
    // useAppDrawer gives the page the drawer and the menu button that opens it.
    auto *page = new Scaffold(title);
    page->useAppDrawer();
    page->setBody(new QLabel(title));
    return page;
}

QToolButton *leadingButton(Scaffold *page)
{
    // The first tool button under the child named appBar, or null when there is none; value(0)
    // avoids indexing an empty list.
    return page->findChild<QWidget *>(QStringLiteral("appBar"))->findChildren<QToolButton *>().value(0);
}

// Opens the page's drawer as the menu button does.
AppDrawer *openDrawer(Scaffold *page)
{
    QToolButton *menu = leadingButton(page);
    // Null unless the leading button is visible and carries the menu's accessible name, so a page
    // whose leading button is something else yields null.
    if (!menu || !menu->isVisible() || menu->accessibleName() != QLatin1String("Apri menu di navigazione"))
        return nullptr;
    menu->click();
    // Null when the click did not open the drawer or when the drawer is not an AppDrawer.
    return page->isDrawerOpen() ? qobject_cast<AppDrawer *>(page->drawer()) : nullptr;
}

// A signed-in session and a window whose navigator shows a top-level page.
struct DrawerWindow
{
    // Declared first, so it is built before the holders and the window and destroyed after them.
    TestDatabase database;
    HolderRegistry holders;
    QWidget window;
    Navigator *navigator;

    explicit DrawerWindow(const QString &role, const QString &name = QStringLiteral("Mario"),
        const QString &surname = QStringLiteral("Rossi"))
    {
        // Both holders are registered before session() is used below.
        holders.registerHolder<SessionState>();
        holders.registerHolder<SettingsState>();
        // The inserted user signs in as u/p with the given name, surname and role; the greeting
        // and the role label come from these.
        database.helper().insertUserRow(
            {{"username", "u"}, {"password", "p"}, {"name", name}, {"surname", surname}, {"role", role}});
        session()->signIn("u", "p");
        navigator = new Navigator(&window);
        // Only the root route exists, and it leads to an AuthGate; tests push their own pages on
        // top of it.
        navigator->setRoutes({{QStringLiteral("/"), [] { return new AuthGate; }}});
        window.resize(1280, 720);
        navigator->resize(1280, 720);
        window.show();
        // The window is made active so that key presses and focus reach its pages.
        QApplication::setActiveWindow(&window);
    }
    SessionState *session() { return holders.get<SessionState>(); }
    Scaffold *push(Scaffold *page)
    {
        navigator->push(page);
        return page;
    }
};

QString snackText(QWidget *context)
{
    // Empty text when the context has no bar host or its host is showing no bar.
    MessageBarHost *host = MessageBarHost::find(context);
    return host && host->isShowingBar() ? host->currentText() : QString();
}

// The entries every role sees, in the order the drawer lists them. kStaff and kAdmin follow for
// employees and admins, and kLast ends every list.
const QStringList kEveryRole {"Dashboard", "Nuovo Preventivo", "Lavori in Corso", "Lavori Completati", "Clienti",
    "Catalogo Ricambi", "Lavori Frequenti", "Fornitori", "Fatture Fornitori"};
const QStringList kStaff {"Dipendenti", "Stipendi Dipendenti", "Consulta bilancio totale"};
const QStringList kAdmin {"Gestione Utenti", "Impostazioni"};
const QStringList kLast {"Info", "Invia Feedback", "Assistenza Tecnica", "Logout"};

} // namespace

// QtTest runs each private slot as a test: initTestCase runs once first, cleanup runs after every
// test function, and a slot with a _data twin runs once per row.
class TestAppDrawer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        initTestEnvironment();
        installAccessibleInterfaces();
        // The dashboards that the drawer makes look for a release nowhere.
        setReleasesFeedAddress(QUrl(QStringLiteral("http://127.0.0.1:1/")));
    }
    void cleanup()
    {
        ScreenRegistry::clear();
        PlatformRegistry::instance().clear();
    }

    void entriesAndRoleLabel_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("entries");
        // Each row pairs a stored role with the label shown and the full entry list expected, in
        // order.
        QTest::newRow("mechanic") << "mechanic"
                                  << "Meccanico" << (kEveryRole + kLast);
        QTest::newRow("employee") << "employee"
                                  << "Segreteria" << (kEveryRole + kStaff + kLast);
        QTest::newRow("admin") << "admin"
                               << "Amministratore" << (kEveryRole + kStaff + kAdmin + kLast);
        // Roles are compared exactly: a capital letter makes another role.
        QTest::newRow("Admin") << "Admin"
                               << "Utente" << (kEveryRole + kLast);
        // An empty role is treated like any unknown one: the generic label and the basic list.
        QTest::newRow("empty") << ""
                               << "Utente" << (kEveryRole + kLast);
    }

    void entriesAndRoleLabel()
    {
        QFETCH(QString, role);
        DrawerWindow w(role);
        Scaffold *page = w.push(topLevelPage("Clienti Officina"));
        AppDrawer *drawer = openDrawer(page);
        QVERIFY(drawer);
        // The greeting joins the name and surname that DrawerWindow inserted.
        QCOMPARE(drawer->greeting(), QStringLiteral("Ciao Mario Rossi!"));
        QTEST(drawer->shownRoleLabel(), "label");
        QTEST(drawer->entryLabels(), "entries");
        // Every control in the drawer must have an accessible name.
        QCOMPARE(unnamedControls(drawer), QStringList());
    }

    void drawerFollowsTheSessionWhileOpen()
    {
        DrawerWindow w("mechanic");
        Scaffold *page = w.push(topLevelPage("Fornitori"));
        AppDrawer *drawer = openDrawer(page);
        QVERIFY(drawer);
        QVERIFY(!drawer->entryLabels().contains("Impostazioni"));
        // The open drawer updates in place: greeting, label and entries follow the new session
        // without reopening.
        w.session()->signInAsDefaultAdmin();
        QCOMPARE(drawer->greeting(), QStringLiteral("Ciao Amministratore!"));
        QCOMPARE(drawer->shownRoleLabel(), QStringLiteral("Amministratore"));
        QVERIFY(drawer->entryLabels().contains("Impostazioni"));

        // Each opening builds the drawer anew; the old one is out of view at once and gone after the event.
        page->closeDrawers();
        QPointer<AppDrawer> first = drawer;
        AppDrawer *second = openDrawer(page);
        QVERIFY(second);
        QVERIFY(second != first);
        // The old drawer may already be deleted. If it is not, it must be hidden at once, and it
        // is deleted once events run.
        QVERIFY(!first || first->isHidden());
        QTRY_VERIFY(first.isNull());
    }

    // A screen reader's press on the menu button builds a new drawer; the old one, and every entry it read in
    // it, leave the accessible tree without a trace.
    void reopenedDrawerLeavesNoAccessibleBehind()
    {
        DrawerWindow w("admin");
        Scaffold *page = w.push(topLevelPage("Fornitori"));
        QPointer<AppDrawer> first = openDrawer(page);
        QVERIFY(first);
        QList<QAccessible::Id> read;
        // The ids of the entry buttons a reader could see; the count check below proves there is
        // one button per entry.
        for (QPushButton *entry : first->findChildren<QPushButton *>())
            read << QAccessible::uniqueId(QAccessible::queryAccessibleInterface(entry));
        QCOMPARE(read.size(), first->entryLabels().size());
        page->closeDrawers();

        QAccessibleInterface *menu = QAccessible::queryAccessibleInterface(leadingButton(page));
        QCOMPARE(menu->text(QAccessible::Name), QStringLiteral("Apri menu di navigazione"));
        // Presses through the accessible action, as a screen reader does, rather than by a click.
        menu->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(page->isDrawerOpen());
        QVERIFY(page->drawer() != first);
        QTRY_VERIFY(first.isNull());
        // No id read in the old drawer still resolves to an interface.
        for (QAccessible::Id id : std::as_const(read))
            QVERIFY(!QAccessible::accessibleInterface(id));
        // An empty string from brokenAccessibleTree means the window's tree has no broken links.
        QCOMPARE(brokenAccessibleTree(QAccessible::queryAccessibleInterface(&w.window)), QString());
    }

    // A press through accessibility takes effect once the call has returned, as a click does: the page a screen
    // reader pressed on is still there when it reads the answer; the page replaced afterwards leaves no accessible.
    void accessiblePressReplacesThePageAfterTheCall()
    {
        DrawerWindow w("employee");
        w.push(new DashboardScreen);
        QPointer<Scaffold> clients = w.push(topLevelPage("Clienti Officina"));
        QPointer<AppDrawer> drawer = openDrawer(clients);
        QVERIFY(drawer);
        QPushButton *entry = nullptr;
        for (QPushButton *button : drawer->findChildren<QPushButton *>())
            if (button->accessibleName() == QLatin1String("Dashboard"))
                entry = button;
        QVERIFY(entry);
        const QAccessible::Id pageId = QAccessible::uniqueId(QAccessible::queryAccessibleInterface(clients));
        QAccessibleInterface *access = QAccessible::queryAccessibleInterface(entry);

        // Right after the press the page is still on top with its drawer open, and the pressed
        // entry's interface is still valid.
        access->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(w.navigator->top(), clients.data());
        QVERIFY(clients->isDrawerOpen());
        QVERIFY(access->isValid());
        QCOMPARE(QAccessible::accessibleInterface(pageId)->object(), clients.data());

        // Only after events run does the dashboard replace the page, which is then deleted
        // together with its accessible id.
        QTRY_VERIFY(qobject_cast<DashboardScreen *>(w.navigator->top()));
        QTRY_VERIFY(clients.isNull());
        QVERIFY(!QAccessible::accessibleInterface(pageId));
        QCOMPARE(brokenAccessibleTree(QAccessible::queryAccessibleInterface(&w.window)), QString());
    }

    void entryClosesTheDrawerAndPushesItsPage_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("key");
        // The keys are the ScreenRegistry names as QStrings.
        const auto key = [](const char *k) { return QString::fromLatin1(k); };
        QTest::newRow("Lavori in Corso") << "Lavori in Corso" << key(ScreenRegistry::jobsInProgress);
        QTest::newRow("Fatture Fornitori") << "Fatture Fornitori" << key(ScreenRegistry::purchaseInvoices);
        QTest::newRow("Consulta bilancio totale") << "Consulta bilancio totale" << key(ScreenRegistry::balance);
        QTest::newRow("Gestione Utenti") << "Gestione Utenti" << key(ScreenRegistry::users);
    }

    void entryClosesTheDrawerAndPushesItsPage()
    {
        QFETCH(QString, entry);
        QFETCH(QString, key);
        DrawerWindow w("admin");
        Scaffold *first = w.push(topLevelPage("Clienti Officina"));
        // Each key gets a factory that makes a page titled with the key, so the title shows which
        // screen was pushed.
        ScreenRegistry::registerScreen(key, [key] { return topLevelPage(key); });
        QVERIFY(openDrawer(first)->choose(entry));
        QVERIFY(!first->isDrawerOpen());
        // The chosen screen is pushed on top of the page, not put in its place.
        QCOMPARE(w.navigator->depth(), 2);
        auto *pushed = qobject_cast<Scaffold *>(w.navigator->top());
        QVERIFY(pushed);
        QCOMPARE(pushed->title(), key);
        // The page below stays, and going back returns there.
        pushed->goBack();
        QCOMPARE(w.navigator->top(), first);
    }

    void entryOfAScreenNotThereYetOpensNothing()
    {
        DrawerWindow w("admin");
        Scaffold *first = w.push(topLevelPage("Clienti Officina"));
        // No factory is registered for this screen after cleanup. Choosing it still succeeds and
        // closes the drawer, but the stack stays at one page.
        QVERIFY(openDrawer(first)->choose("Gestione Utenti"));
        QVERIFY(!first->isDrawerOpen());
        QCOMPARE(w.navigator->depth(), 1);
        QCOMPARE(w.navigator->top(), first);
    }

    void newQuoteOpensAsADialogOverThePage()
    {
        DrawerWindow w("mechanic");
        Scaffold *first = w.push(topLevelPage("Clienti Officina"));
        QPointer<QWidget> search;
        // The factory remembers the dialog it made, so the test can find it and delete it.
        ScreenRegistry::registerScreen(ScreenRegistry::newQuote, [&search] {
            auto *dialog = new QDialog;
            dialog->setAccessibleName("Nuovo Preventivo");
            search = dialog;
            return dialog;
        });
        QVERIFY(openDrawer(first)->choose("Nuovo Preventivo"));
        QVERIFY(search);
        QVERIFY(search->isVisible());
        // Shown as a dialog parented to the window, with nothing pushed on the navigator.
        QCOMPARE(search->parentWidget(), &w.window);
        QCOMPARE(w.navigator->depth(), 1);
        delete search;
    }

    void dashboardReplacesThePushedPageAndKeepsTheOneBelow()
    {
        DrawerWindow w("employee");
        QPointer<DashboardScreen> home = new DashboardScreen;
        w.push(home);
        QPointer<Scaffold> clients = w.push(topLevelPage("Clienti Officina"));
        // Dashboard replaces the top page with a new dashboard and keeps the one at the bottom.
        QVERIFY(openDrawer(clients)->choose("Dashboard"));
        QCOMPARE(w.navigator->depth(), 2);
        QCOMPARE(w.navigator->widget(0), home.data());
        auto *fresh = qobject_cast<DashboardScreen *>(w.navigator->top());
        QVERIFY(fresh);
        QVERIFY(fresh != home);
        QTRY_VERIFY(clients.isNull());
        // The new dashboard carries the drawer too.
        QVERIFY(openDrawer(fresh));
    }

    void infoPushesTheAboutPage()
    {
        DrawerWindow w("mechanic");
        Scaffold *first = w.push(topLevelPage("Fornitori"));
        // Info pushes a new page titled as the about page, which carries the drawer as well.
        QVERIFY(openDrawer(first)->choose("Info"));
        auto *about = qobject_cast<Scaffold *>(w.navigator->top());
        QVERIFY(about && about != first);
        QCOMPARE(about->title(), QStringLiteral("Informazioni e Supporto"));
        QVERIFY(openDrawer(about));
    }

    void logoutLeavesNoPageOfTheSessionBehind()
    {
        DrawerWindow w("admin");
        // With login required, resetting to the root gives an AuthGate that shows the dashboard
        // for the signed-in admin.
        w.database.db().execute(QStringLiteral("UPDATE settings SET requireLogin = 1"), {});
        w.navigator->resetTo(QStringLiteral("/"));
        auto *gate = qobject_cast<AuthGate *>(w.navigator->top());
        QTRY_VERIFY(qobject_cast<DashboardScreen *>(gate->currentView()));
        // Every page of the session, watched so the test can see each one deleted.
        QList<QPointer<QWidget>> session {gate};
        session << w.push(topLevelPage("Clienti Officina")) << w.push(topLevelPage("Fornitori"));
        auto *last = qobject_cast<Scaffold *>(w.navigator->top());
        // Logout signs out, clears the role and resets the navigator to a single new gate that
        // shows the login screen.
        QVERIFY(openDrawer(last)->choose("Logout"));

        QVERIFY(!w.session()->isLoggedIn());
        QCOMPARE(w.session()->role(), QString());
        QCOMPARE(w.navigator->depth(), 1);
        auto *newGate = qobject_cast<AuthGate *>(w.navigator->top());
        QVERIFY(newGate);
        QTRY_VERIFY(qobject_cast<LoginScreen *>(newGate->currentView()));
        for (const QPointer<QWidget> &page : session)
            QTRY_VERIFY(page.isNull());
        // Going back cannot reach anything of the session that ended.
        w.navigator->pop();
        // Popping the only page leaves it in place.
        QCOMPARE(w.navigator->depth(), 1);
        QCOMPARE(w.navigator->top(), newGate);
    }

    void encodeMailtoQuery_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("query");
        // Spaces and line breaks become %20 and %0A, not + and not raw characters.
        QTest::newRow("space and line break") << "a b"
                                              << "x\ny"
                                              << "a%20b=x%0Ay";
        // Letters, digits and - _ . ! ~ * ' ( ) pass through unchanged.
        QTest::newRow("kept as they are") << "k"
                                          << "Az09-_.!~*'()"
                                          << "k=Az09-_.!~*'()";
        // &, =, ?, #, / and + are escaped in keys and values alike, so they cannot split the
        // query.
        QTest::newRow("separators") << "a&b"
                                    << "c=d?e#f/g+h"
                                    << "a%26b=c%3Dd%3Fe%23f%2Fg%2Bh";
        // Other characters are escaped byte by byte in UTF-8: è is C3 A8 and € is E2 82 AC.
        QTest::newRow("UTF-8") << "è"
                               << "perché 100€"
                               << "%C3%A8=perch%C3%A9%20100%E2%82%AC";
        // The percent sign itself becomes %25.
        QTest::newRow("percent") << "p"
                                 << "50%"
                                 << "p=50%25";
    }

    void encodeMailtoQuery()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QTEST(::encodeMailtoQuery({{key, value}}), "query");
        // Entries keep their order.
        QCOMPARE(::encodeMailtoQuery({{"z", "1"}, {"a", "2"}}), QStringLiteral("z=1&a=2"));
        // No entries give an empty string, not a lone separator.
        QCOMPARE(::encodeMailtoQuery({}), QString());
    }

    void supportRequestAddress()
    {
        const QByteArray address = ::supportRequestAddress().toEncoded();
        // The address is mailto: followed by the support address, then the subject and then the
        // body, each encoded as encodeMailtoQuery does.
        QVERIFY(address.startsWith("mailto:" + supportEmailAddress().toUtf8() + "?subject="));
        QVERIFY(address.contains("subject=Richiesta%20Assistenza%20-%20Ribolta&body="));
        QVERIFY(address.endsWith("&body=Ciao%2C%20vorrei%20segnalare%20il%20seguente%20problema%3A%0A%0A"));
        QVERIFY(!supportEmailAddress().isEmpty());
        // The feedback form is opened as an https page.
        QCOMPARE(feedbackFormAddress().scheme(), QStringLiteral("https"));
    }

    void supportRequestWithoutAMailProgramOffersTheAddress_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("dialog");
        // Each row gives the opener's answer and whether the address dialog should appear.
        QTest::newRow("opened") << int(FakeLinkOpener::Answer::Open) << false;
        // A desktop without a mail program refuses the address: the user is offered it all the same.
        QTest::newRow("refused") << int(FakeLinkOpener::Answer::Refuse) << true;
        QTest::newRow("failed") << int(FakeLinkOpener::Answer::Fail) << true;
    }

    void supportRequestWithoutAMailProgramOffersTheAddress()
    {
        QFETCH(int, answer);
        QFETCH(bool, dialog);
        DrawerWindow w("mechanic");
        Scaffold *page = w.push(topLevelPage("Clienti Officina"));
        FakeLinkOpener *opener = installOpener(FakeLinkOpener::Answer(answer));
        QVERIFY(openDrawer(page)->choose("Assistenza Tecnica"));
        QVERIFY(!page->isDrawerOpen());
        // Exactly one open is tried, with the support request address.
        QCOMPARE(opener->given, QList<QUrl> {::supportRequestAddress()});
        QList<EmailNotConfiguredDialog *> shown = page->findChildren<EmailNotConfiguredDialog *>();
        QCOMPARE(shown.size(), dialog ? 1 : 0);
        // No outcome shows a bar; the dialog is the only message.
        QCOMPARE(snackText(page), QString());
        if (!dialog)
            return;
        EmailNotConfiguredDialog *d = shown.first();
        QVERIFY(d->isVisible());
        QCOMPARE(d->title(), QStringLiteral("Email non configurata"));
        // The message ends with the support address, so the user can write to it by hand.
        QCOMPARE(d->message(),
            QStringLiteral("Impossibile aprire automaticamente il tuo programma di posta.\n\nPer ricevere "
                           "assistenza, scrivici direttamente a:\n")
                + supportEmailAddress());
        QCOMPARE(d->closeButton()->text(), QStringLiteral("CHIUDI"));
        QCOMPARE(d->copyButton()->label(), QStringLiteral("COPIA EMAIL"));
        QCOMPARE(unnamedControls(d), QStringList());
        QPointer<EmailNotConfiguredDialog> guard = d;
        // The close button deletes the dialog, which shows once events run.
        QTest::mouseClick(d->closeButton(), Qt::LeftButton);
        QTRY_VERIFY(guard.isNull());
    }

    void noOpenerAtAllOffersTheAddress()
    {
        DrawerWindow w("mechanic");
        Scaffold *page = w.push(topLevelPage("Clienti Officina"));
        // With no opener registered at all, the address dialog is offered just as it is on a
        // refusal.
        QVERIFY(openDrawer(page)->choose("Assistenza Tecnica"));
        QCOMPARE(page->findChildren<EmailNotConfiguredDialog *>().size(), 1);
    }

    void copyEmailPutsTheAddressOnTheClipboardAndCloses()
    {
        DrawerWindow w("mechanic");
        Scaffold *page = w.push(topLevelPage("Clienti Officina"));
        // The clipboard starts with other text, so a match proves the copy.
        QGuiApplication::clipboard()->setText(QStringLiteral("altro"));
        installOpener(FakeLinkOpener::Answer::Refuse);
        // sendSupportRequest returns the dialog it shows.
        QPointer<EmailNotConfiguredDialog> d = sendSupportRequest(page);
        QVERIFY(d);
        QTest::mouseClick(d->copyButton(), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), supportEmailAddress());
        QTRY_VERIFY(d.isNull());
        // No bar confirms the copy.
        QCOMPARE(snackText(page), QString());
    }

    void supportRequestFromAPageGoneMeanwhileShowsNothing()
    {
        DrawerWindow w("mechanic");
        Scaffold *page = w.push(topLevelPage("Clienti Officina"));
        w.push(topLevelPage("Fornitori"));
        installOpener(FakeLinkOpener::Answer::Fail);
        w.navigator->pop(); // the page that started it is gone
        // Replacing the remaining top page removes the page that started the request, so
        // stillShown must say false.
        w.navigator->replace(topLevelPage("Altro"));
        QVERIFY(!stillShown(page));
        // From a page no longer shown, neither call shows anything: no dialog is returned and no
        // bar appears on the window.
        QVERIFY(!sendSupportRequest(page));
        openFeedbackForm(page);
        QCOMPARE(snackText(&w.window), QString());
    }

    void feedbackForm_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("bar");
        // An opened form shows no bar, while a refusal and a failure each show their own bar text.
        QTest::newRow("opened") << int(FakeLinkOpener::Answer::Open) << QString();
        QTest::newRow("refused") << int(FakeLinkOpener::Answer::Refuse)
                                 << "Impossibile aprire il browser per inviare il feedback.";
        QTest::newRow("failed") << int(FakeLinkOpener::Answer::Fail)
                                << "Si è verificato un errore durante l'apertura del modulo.";
    }

    void feedbackForm()
    {
        QFETCH(int, answer);
        QFETCH(QString, bar);
        DrawerWindow w("employee");
        Scaffold *page = w.push(topLevelPage("Stipendi Dipendenti"));
        FakeLinkOpener *opener = installOpener(FakeLinkOpener::Answer(answer));
        QVERIFY(openDrawer(page)->choose("Invia Feedback"));
        QVERIFY(!page->isDrawerOpen());
        QCOMPARE(opener->given, QList<QUrl> {feedbackFormAddress()});
        QCOMPARE(snackText(page), bar);
        // The feedback entry never falls back to the address dialog.
        QVERIFY(page->findChildren<EmailNotConfiguredDialog *>().isEmpty());
    }

    void backActionClosesTheDrawerThenLeavesThePage()
    {
        DrawerWindow w("mechanic");
        Scaffold *first = w.push(topLevelPage("Clienti Officina"));
        Scaffold *second = w.push(topLevelPage("Fornitori"));
        QVERIFY(openDrawer(second));
        // Alt+Left on the open drawer only closes it; the page stays on top.
        QTest::keyClick(second->drawer(), Qt::Key_Left, Qt::AltModifier);
        QVERIFY(!second->isDrawerOpen());
        QCOMPARE(w.navigator->top(), second);
        second->setFocus();
        // The same keys on the page then go back to the page below.
        QTest::keyClick(second, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(w.navigator->top(), first);
        // The first page stays whatever is asked.
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(w.navigator->depth(), 1);
    }
};

QTEST_MAIN(TestAppDrawer)
#include "tst_app_drawer.moc"
