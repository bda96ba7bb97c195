/*
 * Tests the about page and the pages it opens: its version line, its four entries, the web pages
 * it hands to the platform's link opener, the licence list and the help page of questions. Each
 * test builds an AboutWindow, which signs in, pushes a blank first page and then the about page on
 * a navigator, and drives it by clicking its items. A RecordingLinkOpener registered in the
 * PlatformRegistry takes the place of the system browser and records every URL it is given.
 * cleanup empties the registry after each test or data row, so a row that registers nothing starts
 * with no opener at all.
 */
#include "about_screen.h"
#include "accessibility_check.h"
#include "app_text.h"
#include "faq_entry_tile.h"
#include "help_faq_screen.h"
#include "holder_registry.h"
#include "licenses_screen.h"
#include "link_opener.h"
#include "message_bars.h"
#include "navigator.h"
#include "platform_registry.h"
#include "session_state.h"
#include "test_support.h"
#include "update_check.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

// Takes the place of the platform's link opener: it keeps every URL it is asked to open, in call
// order, and answers with the fixed result given at construction, so false plays a browser that
// refuses the page.
class RecordingLinkOpener : public LinkOpener
{
public:
    explicit RecordingLinkOpener(bool opens)
        : m_opens(opens)
    {
    }
    // Every URL passed to openExternal, oldest first; the tests expect exactly one entry per
    // click.
    QList<QUrl> given;
    bool openExternal(const QUrl &url) override
    {
        given.append(url);
        return m_opens;
    }

private:
    bool m_opens;
};

// The about page pushed over a first page in a window of the program's size.
struct AboutWindow
{
    HolderRegistry holders;
    QWidget window;
    Navigator *navigator;
    QWidget *first;
    // A QPointer, so it reads as null instead of dangling if the about page is deleted while a
    // test runs.
    QPointer<AboutScreen> about;

    AboutWindow()
    {
        // The session is registered and signed in as the default administrator before any page is
        // built.
        holders.registerHolder<SessionState>();
        holders.get<SessionState>()->signInAsDefaultAdmin();
        navigator = new Navigator(&window);
        // Both the window and the navigator get the full 1280 × 720: the window has no layout, so
        // its child does not follow its size.
        window.resize(1280, 720);
        navigator->resize(1280, 720);
        first = new QWidget;
        // The blank first page makes the about page the second on the stack, so depth() and top()
        // show whether a tap pushed or popped anything.
        navigator->push(first);
        about = new AboutScreen;
        navigator->push(about);
        window.show();
    }
    // Looks an entry up by its shown title, first match first; nullptr when no entry has that
    // title.
    AboutListItem *item(const QString &title) const
    {
        for (AboutListItem *i : about->items())
            if (i->title() == title)
                return i;
        return nullptr;
    }
};

// The text of the bar now showing in the window of context, or an empty string when that window
// has no bar host or its bar is hidden; the tests compare with QString() to assert that no bar
// shows.
QString snackText(QWidget *context)
{
    MessageBarHost *host = MessageBarHost::find(context);
    return host && host->isShowingBar() ? host->currentText() : QString();
}

} // namespace

class TestAboutPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initTestEnvironment(); }
    // Each test starts from a version with a build suffix; the pages are expected to show only the
    // part before '+', that is 1.3.0.
    void init() { QCoreApplication::setApplicationVersion(QStringLiteral("1.3.0+15")); }
    // Drops any link opener a test registered, so the next test or data row begins with none.
    void cleanup() { PlatformRegistry::instance().clear(); }

    void versionIsLoadingUntilRead()
    {
        AboutWindow w;
        // Right after construction the version has not been read: both the getter and the label
        // show the loading text, and QTRY_COMPARE then waits for the event loop to bring 1.3.0.
        QCOMPARE(w.about->versionText(), QStringLiteral("Caricamento..."));
        QCOMPARE(w.about->findChild<AppText *>("aboutVersion")->text(), QStringLiteral("Caricamento..."));
        QTRY_COMPARE(w.about->versionText(), QStringLiteral("1.3.0"));
        QCOMPARE(w.about->findChild<AppText *>("aboutVersion")->text(), QStringLiteral("1.3.0"));
        QCOMPARE(w.about->title(), QStringLiteral("Informazioni e Supporto"));
        // A top-level page: the menu button opens the navigation drawer.
        QToolButton *menu = w.about->findChild<QWidget *>("appBar")->findChildren<QToolButton *>().value(0);
        QCOMPARE(menu->accessibleName(), QStringLiteral("Apri menu di navigazione"));
        // Every control of the page must carry an accessible name; the helper lists those that
        // lack one.
        QCOMPARE(unnamedControls(w.about), QStringList());
    }

    void versionThatCannotBeReadStaysLoading()
    {
        // An empty application version plays one that cannot be read.
        QCoreApplication::setApplicationVersion(QString());
        AboutWindow w;
        // Two turns of the event loop give a pending read its chance; the text must still be the
        // loading one afterwards.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(w.about->versionText(), QStringLiteral("Caricamento..."));
    }

    void entriesInOrder()
    {
        AboutWindow w;
        QStringList titles;
        for (AboutListItem *i : w.about->items())
            titles << i->title();
        // The four entries, in the order the page shows them.
        QCOMPARE(titles,
            QStringList(
                {"Guida all'uso e FAQ", "Informativa sulla Privacy", "Termini di Servizio", "Licenze Open Source"}));
    }

    void webPages_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("page");
        // Each row pairs an entry's title with the page it must open, relative to the product web
        // site.
        QTest::newRow("privacy") << "Informativa sulla Privacy"
                                 << "privacy.html";
        QTest::newRow("terms") << "Termini di Servizio"
                               << "terms.html";
    }

    void webPages()
    {
        QFETCH(QString, entry);
        QFETCH(QString, page);
        auto *opener = new RecordingLinkOpener(true);
        // Registered under LinkOpener's own interface name, before the window is built.
        PlatformRegistry::instance().registerInterface(QString::fromLatin1(LinkOpener::interfaceName), opener);
        AboutWindow w;
        w.item(entry)->click();
        QCOMPARE(opener->given.size(), 1);
        // The URL must be the page resolved against the product web site, as QUrl::resolved builds
        // it, and must end in the page's file name right after a slash.
        QCOMPARE(opener->given.first(), productWebSite().resolved(QUrl(page)));
        QVERIFY(opener->given.first().toString().endsWith("/" + page));
        // A page the opener accepted shows no bar.
        QCOMPARE(snackText(w.about), QString());
    }

    void pageThatCannotBeOpenedShowsTheErrorBar_data()
    {
        QTest::addColumn<bool>("withOpener");
        // The two ways to fail: an opener that answers false, and no opener in the registry at
        // all.
        QTest::newRow("browser refuses") << true;
        QTest::newRow("no opener") << false;
    }

    void pageThatCannotBeOpenedShowsTheErrorBar()
    {
        QFETCH(bool, withOpener);
        if (withOpener)
            PlatformRegistry::instance().registerInterface(
                QString::fromLatin1(LinkOpener::interfaceName), new RecordingLinkOpener(false));
        AboutWindow w;
        w.item("Informativa sulla Privacy")->click();
        // Either failure shows the same error text, and nothing is pushed: the about page stays on
        // top, and the depth is still the first page plus the about page.
        QCOMPARE(snackText(w.about), QStringLiteral("Impossibile aprire la pagina web."));
        QCOMPARE(w.navigator->top(), w.about.data());
        QCOMPARE(w.navigator->depth(), 2);
    }

    void licencesCarryTheVersionShownAtTheTap()
    {
        AboutWindow w;
        // Before the version has been read.
        w.item("Licenze Open Source")->click();
        // The licence screen takes the version text the about page shows at the moment of the tap,
        // so a tap before the read copies the loading text.
        auto *licences = qobject_cast<LicensesScreen *>(w.navigator->top());
        QVERIFY(licences);
        QCOMPARE(licences->applicationName(), QStringLiteral("Ribolta"));
        QCOMPARE(licences->applicationVersion(), QStringLiteral("Caricamento..."));
        QCOMPARE(
            licences->findChild<AppText *>("licensesApplicationVersion")->text(), QStringLiteral("Caricamento..."));
        // Pops the licences, waits for the read, then taps again: the new licence screen now
        // carries 1.3.0.
        w.navigator->pop();
        QTRY_COMPARE(w.about->versionText(), QStringLiteral("1.3.0"));
        w.item("Licenze Open Source")->click();
        licences = qobject_cast<LicensesScreen *>(w.navigator->top());
        QCOMPARE(licences->applicationVersion(), QStringLiteral("1.3.0"));
        QCOMPARE(unnamedControls(licences), QStringList());
    }

    void licencesOfWhatTheProgramContains()
    {
        QStringList names;
        // For each bundled component, the first word of its name is kept, and its licence text
        // must not contain the words "non disponibile".
        for (const LicensesScreen::Component &c : LicensesScreen::components()) {
            names << c.name.section(' ', 0, 0);
            const QString text = LicensesScreen::licenseText(c);
            QVERIFY2(!text.contains("non disponibile"), qPrintable(c.name));
        }
        QCOMPARE(names, QStringList({"Qt", "SQLite", "QtKeychain", "OpenSSL", "Material"}));
        const auto all = LicensesScreen::components();
        // components() is called again here, and its first and fifth entries must carry the LGPL
        // and the Apache licence texts, in the same order as the loop above.
        QVERIFY(LicensesScreen::licenseText(all.at(0)).contains("GNU LESSER GENERAL PUBLIC LICENSE"));
        QVERIFY(LicensesScreen::licenseText(all.at(4)).contains("Apache License"));

        // A tap opens the text of the licence.
        AboutWindow w;
        w.item("Licenze Open Source")->click();
        auto *licences = qobject_cast<LicensesScreen *>(w.navigator->top());
        // Opens the third licence entry found on the licence screen; the pushed page shows that
        // licence in a read-only QPlainTextEdit named licenseText.
        licences->findChildren<AboutListItem *>().value(2)->click();
        auto *text = w.navigator->top()->findChild<QPlainTextEdit *>("licenseText");
        QVERIFY(text);
        QVERIFY(text->toPlainText().contains("Frank Osterfeld"));
        QVERIFY(text->isReadOnly());
    }

    void helpListsTheNinePairsClosed()
    {
        AboutWindow w;
        w.item("Guida all'uso e FAQ")->click();
        auto *help = qobject_cast<HelpFaqScreen *>(w.navigator->top());
        QVERIFY(help);
        QCOMPARE(help->title(), QStringLiteral("Guida e FAQ"));
        QStringList questions;
        // Every tile starts closed, with its answer box hidden.
        for (FaqEntryTile *tile : help->tiles()) {
            questions << tile->question();
            QVERIFY(!tile->isExpanded());
            QVERIFY(!tile->answerBox()->isVisible());
        }
        QCOMPARE(questions,
            QStringList({"Come inizio a usare l'app?", "Come creo un nuovo preventivo?",
                "Come trasformo un preventivo in fattura?", "Posso segnare gli appuntamenti in officina? (NOVITÀ)",
                "Cosa sono i 'Lavori Frequenti' (o Kit)?", "Come funzionano le notifiche in Dashboard? (NOVITÀ)",
                "Come funziona il pagamento ai Fornitori?", "Come cancello un Fornitore, un Cliente o un'Auto?",
                "Se cambio l'aliquota IVA, i vecchi preventivi cambiano?"}));
        // Only fragments of two answers are checked: the seventh by a phrase in its middle, the
        // ninth by its opening words.
        QVERIFY(help->tiles().at(6)->answer().contains("'Regista Acconto Globale': inserisci una cifra (es. 1000€)"));
        QVERIFY(help->tiles().at(8)->answer().startsWith("Assolutamente no. Se modifichi l'IVA"));
        QCOMPARE(unnamedControls(help), QStringList());

        // Each tile opens and closes by itself; any number may be open.
        FaqEntryTile *second = help->tiles().at(1);
        FaqEntryTile *fifth = help->tiles().at(4);
        // Clicks on the header buttons, as a user would make them, open the second and the fifth
        // tiles.
        QTest::mouseClick(second->headerButton(), Qt::LeftButton);
        QTest::mouseClick(fifth->headerButton(), Qt::LeftButton);
        QVERIFY(second->isExpanded() && second->answerBox()->isVisible());
        QVERIFY(fifth->isExpanded());
        QVERIFY(!help->tiles().at(0)->isExpanded());
        // A second click closes only that tile; the fifth stays open, so opening or closing one
        // tile never closes another.
        QTest::mouseClick(second->headerButton(), Qt::LeftButton);
        QVERIFY(!second->isExpanded() && !second->answerBox()->isVisible());
        QVERIFY(fifth->isExpanded());

        // No drawer: the back arrow returns to the about page.
        QToolButton *back = help->findChild<QWidget *>("appBar")->findChildren<QToolButton *>().value(0);
        QCOMPARE(back->accessibleName(), QStringLiteral("Indietro"));
        // The back button pops the help page and leaves the about page on top.
        back->click();
        QCOMPARE(w.navigator->top(), w.about.data());
    }
};

QTEST_MAIN(TestAboutPages)
#include "tst_about_pages.moc"
