/*
 * Tests the dashboard page: which quick-access tiles each role sees, the picture under the grid,
 * tiles for screens that are not registered, and the check for a newer release against a local
 * HTTP server. Each test builds a DashboardWindow, which signs in a session in its own holder
 * registry and pushes a fresh DashboardScreen onto a Navigator in a 1280×720 window. The screen
 * registry, the platform registry and the releases feed address are process-wide, so cleanup
 * resets them after every test. Tests that do not exercise the update check point the feed at a
 * closed loopback port, and the others use an HttpTestServer they can inspect.
 */
#include "dashboard_screen.h"
#include "holder_registry.h"
#include "http_test_server.h"
#include "link_opener.h"
#include "navigator.h"
#include "platform_registry.h"
#include "screen_registry.h"
#include "session_state.h"
#include "test_support.h"
#include "update_available_dialog.h"
#include "update_check.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// Stands in for the platform's link opener, so the test can see which addresses the update dialog
// asks to open.
class RecordingLinkOpener : public LinkOpener
{
public:
    QList<QUrl> opened;
    bool openExternal(const QUrl &url) override
    {
        opened.append(url);
        return false; // the opener refusing changes nothing
    }
};

// A signed-in session with the given role and a dashboard shown in a window of the program's size.
struct DashboardWindow
{
    // Declared before the window, so it is destroyed after it: the session outlives the navigator
    // and the dashboard.
    HolderRegistry holders;
    QWidget window;
    // Owned by the window through its parent, so it is never deleted here.
    Navigator *navigator;
    // Goes null once the navigator deletes the page, which pageGoneBeforeTheAnswer waits for.
    QPointer<DashboardScreen> dashboard;

    explicit DashboardWindow(const QString &role)
    {
        holders.registerHolder<SessionState>();
        SessionState *session = holder<SessionState>();
        // "admin" uses the built-in administrator; any other role gets a user row "u"/"p" with
        // that role and signs in through the normal password check.
        if (role == "admin")
            session->signInAsDefaultAdmin();
        else {
            TestDatabase t;
            t.helper().insertUserRow(
                {{"username", "u"}, {"password", "p"}, {"name", "N"}, {"surname", ""}, {"role", role}});
            QVERIFY(session->signIn("u", "p"));
        }
        navigator = new Navigator(&window);
        // Both are sized to the program's window, so the page lays out at the size the host uses.
        window.resize(1280, 720);
        navigator->resize(1280, 720);
        dashboard = new DashboardScreen;
        navigator->push(dashboard);
        window.show();
    }
};

// Reads the tile labels from their accessible names, in the order findChildren returns the buttons
// under the grid.
QStringList gridTiles(DashboardScreen *dashboard)
{
    QStringList labels;
    QWidget *grid = dashboard->findChild<QWidget *>("quickAccessGrid");
    for (QAbstractButton *b : grid->findChildren<QAbstractButton *>())
        labels << b->accessibleName();
    return labels;
}

} // namespace

class TestDashboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        initTestEnvironment();
        // Feed tags are compared against this: v1.3.1 counts as newer, and v1.3.0 does not,
        // despite the build suffix.
        QCoreApplication::setApplicationVersion(QStringLiteral("1.3.0+15"));
    }
    void cleanup()
    {
        // Clears registrations so a screen factory or link opener from one test cannot reach the
        // next.
        ScreenRegistry::clear();
        PlatformRegistry::instance().clear();
        setReleasesFeedAddress(QUrl());
    }

    void quickAccessByRole_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QStringList>("tiles");
        // Mechanics see these five tiles; admin and employee also get "Bilancio", so six.
        const QStringList five {"Clienti", "Catalogo", "Lavori Freq.", "Fornitori", "Fatture"};
        QTest::newRow("mechanic") << "mechanic" << five;
        QTest::newRow("admin") << "admin" << (five + QStringList {"Bilancio"});
        QTest::newRow("employee") << "employee" << (five + QStringList {"Bilancio"});
    }

    void quickAccessByRole()
    {
        QFETCH(QString, role);
        setReleasesFeedAddress(QUrl("http://127.0.0.1:1/")); // no network in tests
        DashboardWindow w(role);
        QTEST(gridTiles(w.dashboard), "tiles");
        QCOMPARE(w.dashboard->title(), QStringLiteral("Dashboard"));
    }

    // The picture under the grid, read ahead on another thread or when the page is built: the same picture at a
    // height of 120; a dashboard built after the one that took the picture read ahead reads its own.
    void pictureUnderTheGrid_data()
    {
        QTest::addColumn<bool>("readAhead");
        QTest::newRow("read when the page is built") << false;
        QTest::newRow("read ahead") << true;
    }

    void pictureUnderTheGrid()
    {
        QFETCH(bool, readAhead);
        setReleasesFeedAddress(QUrl("http://127.0.0.1:1/"));
        const QImage expected(QStringLiteral(RIBOLTA_SOURCE_DIR "/assets/images/dashboard_bg_120.png"));
        QVERIFY(!expected.isNull());
        if (readAhead)
            DashboardScreen::readPictureAhead();
        // Two pages in a row: in the read-ahead row the first page uses the picture read ahead and
        // the second must read its own, and both must match.
        for (int page = 0; page < 2; ++page) {
            DashboardWindow w("admin");
            QLabel *picture = nullptr;
            for (QLabel *label : w.dashboard->findChildren<QLabel *>()) {
                if (label->accessibleName() == QStringLiteral("Officina"))
                    picture = label;
            }
            QVERIFY(picture);
            const QPixmap shown = picture->pixmap();
            // Device-independent height divides out the pixel ratio, so 120 holds on high-density
            // screens as well.
            QCOMPARE(shown.deviceIndependentSize().height(), 120.0);
            // Both are converted to one format, so only the pixels are compared and not how each
            // image was stored.
            QCOMPARE(shown.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                expected.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        }
    }

    void screensNotBuiltYetAreShownDisabled()
    {
        setReleasesFeedAddress(QUrl("http://127.0.0.1:1/"));
        bool opened = false;
        // Only the clients screen is registered, so every other tile should come up disabled.
        ScreenRegistry::registerScreen(ScreenRegistry::clients, [&] {
            opened = true;
            return new QLabel("clienti");
        });
        DashboardWindow w("admin");
        int disabled = 0;
        for (QAbstractButton *b : w.dashboard->findChildren<QAbstractButton *>()) {
            if (b->accessibleName() == "Clienti") {
                QVERIFY(b->isEnabled());
                QTest::mouseClick(b, Qt::LeftButton);
            } else if (!b->isEnabled() && b->toolTip() == "Disponibile a breve") {
                ++disabled;
            }
        }
        QCOMPARE(disabled, 3 + 5); // the three action tiles and the other grid tiles
        QVERIFY(opened);
        // The click pushed the clients screen on top of the dashboard: 1 + 1 = 2.
        QCOMPARE(w.navigator->depth(), 2);
    }

    void newerReleaseShowsTheUpdateButton()
    {
        HttpTestServer server;
        server.respond(200, R"({"tag_name": "v1.3.1"})");
        setReleasesFeedAddress(server.url("/latest"));
        auto *opener = new RecordingLinkOpener;
        PlatformRegistry::instance().registerInterface(LinkOpener::interfaceName, opener);

        // Capture starts before the page is built, so messages from its start-up tasks are caught.
        auto log = std::make_unique<DebugLogCapture>();
        DashboardWindow w("admin");
        // The spy is connected after construction and still sees exactly one start, so the
        // start-up tasks begin later, from the event loop.
        QSignalSpy started(w.dashboard.data(), &DashboardScreen::startTasksStarted);
        QTRY_VERIFY(started.count() == 1);
        const QString logged = log->text();
        log.reset(); // the test's own report goes to standard output too
        QVERIFY(logged.contains("Errore inizializzazione Drive Backup silenzioso: "));
        QTRY_VERIFY(w.dashboard->updateAvailable());
        QCOMPARE(w.dashboard->latestVersion(), QStringLiteral("1.3.1"));
        QVERIFY(w.dashboard->updateButton());
        QCOMPARE(w.dashboard->updateButton()->toolTip(), QStringLiteral("Nuovo aggiornamento disponibile!"));

        // The test builds the dialog itself from the version the page found; pressing "Scarica
        // Ora" must close it and open the product site through the recording opener.
        UpdateAvailableDialog dialog(w.dashboard->latestVersion(), w.dashboard);
        QVERIFY(dialog.message().startsWith("È disponibile la versione 1.3.1 di Ribolta.\n\nScarica subito"));
        QCOMPARE(dialog.title(), QStringLiteral("🎉 Nuovo Aggiornamento!"));
        dialog.show();
        QPushButton *download = nullptr;
        for (QPushButton *b : dialog.findChildren<QPushButton *>())
            if (b->text() == "Scarica Ora")
                download = b;
        QVERIFY(download);
        QTest::mouseClick(download, Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(opener->opened, QList<QUrl> {productWebSite()});

        // The check runs once per page: a repaint does not start it again.
        w.dashboard->update();
        // Gives the event loop time to send a second request, if a repaint were to start one.
        QTest::qWait(50);
        QCOMPARE(server.requestCount(), 1);
    }

    void noButtonWhenTheFeedHasNothingNewer_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("same version") << 200 << QByteArray(R"({"tag_name": "v1.3.0"})");
        // A newer tag in a refused answer still gives no button, so the status is checked before
        // the body.
        QTest::newRow("forbidden") << 403 << QByteArray(R"({"tag_name": "v2.0.0"})");
        QTest::newRow("not found") << 404 << QByteArray("");
        QTest::newRow("not JSON") << 200 << QByteArray("<html></html>");
    }

    void noButtonWhenTheFeedHasNothingNewer()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        HttpTestServer server;
        server.respond(status, body);
        setReleasesFeedAddress(server.url());
        DashboardWindow w("mechanic");
        // Waits first for the request, then for the check to end, so the button is tested after
        // the answer was handled.
        QTRY_COMPARE(server.requestCount(), 1);
        QTRY_VERIFY(!w.dashboard->isCheckingForUpdate());
        QVERIFY(!w.dashboard->updateAvailable());
        QVERIFY(!w.dashboard->updateButton());
    }

    void silentFeedEndsAfterTheLimit()
    {
        HttpTestServer server;
        // The request is held unanswered, so only the check's own time limit can end it, within
        // the 6 seconds allowed below.
        server.neverAnswer();
        setReleasesFeedAddress(server.url());
        DashboardWindow w("mechanic");
        QTRY_COMPARE(server.requestCount(), 1);
        QVERIFY(w.dashboard->isCheckingForUpdate());
        QTRY_VERIFY_WITH_TIMEOUT(!w.dashboard->isCheckingForUpdate(), 6000);
        QVERIFY(!w.dashboard->updateButton());
    }

    void pageGoneBeforeTheAnswer()
    {
        HttpTestServer server;
        server.neverAnswer();
        setReleasesFeedAddress(server.url());
        DashboardWindow w("admin");
        QTRY_COMPARE(server.requestCount(), 1);
        // The check is a child of the page; the QPointer shows when it is deleted together with
        // the page.
        QPointer<UpdateCheck> check = w.dashboard->findChild<UpdateCheck *>();
        QVERIFY(check && check->isRunning());
        auto *other = new QLabel("altro");
        // Replacing the top page deletes the dashboard, with the check still waiting.
        w.navigator->replace(other);
        QTRY_VERIFY(w.dashboard.isNull());
        // The check goes with its page, and its request with it.
        QTRY_VERIFY(check.isNull());

        // A newer release arrives for the request held so far: nothing is left to receive it.
        server.respond(200, R"({"tag_name": "v9.0.0"})");
        // Releases the held request only now, with a newer version that would have produced a
        // button.
        server.answerHeld();
        // Two passes of the event loop, so a late reply and any dialog it might open get the
        // chance to appear.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        // No visible dialog may exist at all, not even one opened as its own top-level window.
        for (QWidget *top : QApplication::topLevelWidgets())
            QVERIFY2(!top->isVisible() || !qobject_cast<QDialog *>(top), qPrintable(top->objectName()));
        QVERIFY(w.window.findChildren<UpdateAvailableDialog *>().isEmpty());
        QCOMPARE(w.navigator->depth(), 1);
        QCOMPARE(w.navigator->top(), other);
        // Still one request: nothing retried after the page was gone.
        QCOMPARE(server.requestCount(), 1);
    }
};

QTEST_MAIN(TestDashboard)
#include "tst_dashboard.moc"
