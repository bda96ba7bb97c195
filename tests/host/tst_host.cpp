// The window host on this desktop's implementation of the window layer: the entry, the top-level window
// and the engine window running the real application module.
#include "engine.h"
#include "engine_window.h"
#include "host_entry.h"
#include "program_icon.h"
#include "view_controller.h"
#include "win32_qt.h"
#include "win32_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// Counts the top-level windows that are shown while it lives.
class ShowWatcher : public QObject
{
public:
    ShowWatcher() { qApp->installEventFilter(this); }
    ~ShowWatcher() override { qApp->removeEventFilter(this); }
    int shownWindows = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Show && widget && widget->isWindow())
            ++shownWindows;
        return false;
    }
};

// A data folder holding the assets, for the application module.
struct DataFolder
{
    QTemporaryDir dir;
    DataFolder() { QFile::link(QStringLiteral(RIBOLTA_SOURCE_DIR "/assets"), QDir(dir.path()).filePath("assets")); }

    HostStartupDescription description(const QString &module = QStringLiteral(RIBOLTA_APP_MODULE)) const
    {
        HostStartupDescription d;
        d.assetFolderPath = QDir(dir.path()).filePath("assets").toStdU16String();
        d.applicationModulePath = module.toStdU16String();
        return d;
    }
};

// The visible button inside `root` with the text or the accessible name, or null.
QAbstractButton *visibleButton(QWidget *root, const QString &name)
{
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        if (button->isVisible() && (button->text() == name || button->accessibleName() == name))
            return button;
    }
    return nullptr;
}

// The visible text field inside `root` with the accessible name, or null.
QLineEdit *visibleField(QWidget *root, const QString &name)
{
    for (QLineEdit *field : root->findChildren<QLineEdit *>()) {
        if (field->isVisible() && field->accessibleName() == name)
            return field;
    }
    return nullptr;
}

// The view put in the window as the Windows layer puts it: a top-level widget without a frame whose native window
// is made a child of the window's, with no Qt parent.
void putAsNativeChildOnly(QWidget *view, QWidget *window)
{
    view->setParent(nullptr);
    view->setWindowFlag(Qt::FramelessWindowHint);
    view->winId();
    view->windowHandle()->setParent(window->windowHandle());
    view->setGeometry(window->rect());
    view->show();
}

std::vector<std::u16string> commandLine(std::initializer_list<const char16_t *> arguments)
{
    std::vector<std::u16string> all;
    for (const char16_t *argument : arguments)
        all.emplace_back(argument);
    return all;
}

} // namespace

class TestHost : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        win32::testing::setMonitorDpi(std::nullopt);
        win32::testing::setUserDword(std::nullopt);
        win32::testing::setDarkModeObserver(nullptr);
        win32::testing::setCommandLine(std::nullopt);
    }

    // The icon's files are read on another thread: what the icon gives once asked is each file at its size, and a
    // folder without them gives a null icon. A copy made before the files are read shares what is read.
    void programIconReadsEverySize()
    {
        const QString folder = QStringLiteral(RIBOLTA_SOURCE_DIR "/assets/icon");
        const QIcon icon = programIcon(folder);
        const QIcon copy = icon;
        const QList<QSize> expected
            = {QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48), QSize(64, 64), QSize(128, 128)};
        QCOMPARE(copy.availableSizes(), expected);
        QCOMPARE(icon.availableSizes(), expected);
        QVERIFY(!icon.isNull());
        for (const QSize &size : expected) {
            const QImage file(QDir(folder).filePath(QStringLiteral("app_icon_%1.png").arg(size.width())));
            QCOMPARE(icon.pixmap(size, 1.0).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                file.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        }
        QTemporaryDir empty;
        QVERIFY(programIcon(empty.path()).isNull());
        QVERIFY(programIcon(empty.path()).availableSizes().isEmpty());
    }

    void toUtf8_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("empty") << QString() << QByteArray();
        QTest::newRow("ascii") << QStringLiteral("a") << QByteArray("a");
        QTest::newRow("accented") << QStringLiteral("Nicolò") << QByteArray("Nicol\xc3\xb2");
        QTest::newRow("surrogate pair") << QString::fromUtf16(u"\U0001F697") << QByteArray("\xf0\x9f\x9a\x97");
        QTest::newRow("unpaired high") << QString::fromUtf16(u"a\xD800"
                                                             "b")
                                       << QByteArray();
        QTest::newRow("unpaired low") << QString::fromUtf16(u"\xDC00") << QByteArray();
    }

    void toUtf8()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, expected);
        const std::u16string utf16 = text.toStdU16String();
        QCOMPARE(QByteArray::fromStdString(ToUtf8(utf16.c_str())), expected);
        QVERIFY(ToUtf8(nullptr).empty());
    }

    void programArguments()
    {
        win32::testing::setCommandLine(commandLine({u"Ribolta", u"a", u"b"}));
        QCOMPARE(ReadProgramArguments(), (std::vector<std::string> {"a", "b"}));
        win32::testing::setCommandLine(commandLine({u"Ribolta"}));
        QVERIFY(ReadProgramArguments().empty());
        win32::testing::setCommandLine(commandLine({u"Ribolta", u"\xD800", u"c"}));
        QCOMPARE(ReadProgramArguments(), (std::vector<std::string> {"", "c"}));
    }

    void argumentsReachTheModule()
    {
        DataFolder data;
        HostStartupDescription description = data.description();
        description.entryPointArguments = {"a", "b"};
        EngineWindow window(description);
        QCOMPARE(window.EngineDescription().arguments, (QStringList {"a", "b"}));
        QCOMPARE(window.EngineDescription().assetsPath, data.dir.path());
    }

    void scaledByTheMonitorDpi_data()
    {
        QTest::addColumn<unsigned>("dpi");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("96") << 96u << QRect(10, 10, 1280, 720);
        QTest::newRow("120") << 120u << QRect(12, 12, 1600, 900);
        QTest::newRow("144") << 144u << QRect(15, 15, 1920, 1080);
    }

    void scaledByTheMonitorDpi()
    {
        QFETCH(unsigned, dpi);
        QFETCH(QRect, expected);
        win32::testing::setMonitorDpi(dpi);
        Win32Window window;
        QVERIFY(window.OpenWindow(u"Ribolta", {10, 10}, {1280, 720}));
        const win32::Rect r = win32::windowRect(window.GetHandle());
        QCOMPARE(QRect(r.left, r.top, r.width(), r.height()), expected);
        QVERIFY(!win32::isWindowVisible(window.GetHandle()));
    }

    void titleBarFollowsTheTheme()
    {
        QList<bool> applied;
        win32::testing::setDarkModeObserver([&](win32::WindowHandle, bool dark) { applied << dark; });

        win32::testing::setUserDword(std::optional<std::uint32_t>());
        {
            Win32Window window;
            window.OpenWindow(u"t", {0, 0}, {100, 100});
            win32::sendMessage(window.GetHandle(), win32::kMessageColorizationColorChanged, 0, 0);
        }
        QVERIFY2(applied.isEmpty(), "without the theme value the attribute is never set");

        win32::testing::setUserDword(std::optional<std::uint32_t>(0));
        Win32Window window;
        window.OpenWindow(u"t", {0, 0}, {100, 100});
        QCOMPARE(applied, (QList<bool> {true}));
        QCOMPARE(win32::widgetOf(window.GetHandle())->property("darkTitleBar").toBool(), true);

        win32::testing::setUserDword(std::optional<std::uint32_t>(1));
        win32::sendMessage(window.GetHandle(), win32::kMessageColorizationColorChanged, 0, 0);
        QCOMPARE(applied, (QList<bool> {true, false}));
    }

    void windowClassLivesWithTheWindows()
    {
        {
            Win32Window first;
            Win32Window second;
            first.OpenWindow(u"a", {0, 0}, {100, 100});
            second.OpenWindow(u"b", {0, 0}, {100, 100});
            QVERIFY(WindowClassRegistry::Instance().IsRegistered());
            first.CloseWindow();
            QVERIFY(WindowClassRegistry::Instance().IsRegistered());
        }
        QVERIFY(!WindowClassRegistry::Instance().IsRegistered());
        // A window of an unregistered class cannot be made.
        QVERIFY(win32::createWindow(u"RIBOLTA_HOST_WINDOW", u"x", {}, nullptr) == nullptr);
    }

    void contentFillsTheClientArea()
    {
        Win32Window window;
        QVERIFY(window.OpenWindow(u"t", {0, 0}, {400, 300}));
        auto *content = new QWidget;
        window.SetContentWindow(win32::handleOf(content));
        QCOMPARE(content->parentWidget(), win32::widgetOf(window.GetHandle()));
        QCOMPARE(content->geometry(), QRect(0, 0, 400, 300));
        window.ShowOnScreen();
        win32::widgetOf(window.GetHandle())->resize(640, 480);
        QCOMPARE(content->geometry(), QRect(0, 0, 640, 480));
    }

    void aDpiChangeTakesTheSuggestedRectangle()
    {
        Win32Window window;
        QVERIFY(window.OpenWindow(u"t", {10, 10}, {400, 300}));
        win32::Rect suggested {20, 30, 620, 480};
        win32::sendMessage(window.GetHandle(), win32::kMessageDpiChanged, (144 << 16) | 144,
            reinterpret_cast<win32::LParam>(&suggested));
        QCOMPARE(win32::windowRect(window.GetHandle()), suggested);
    }

    void closingEndsTheEngineThenTheLoop()
    {
        DataFolder data;
        win32::testing::setCommandLine(commandLine({u"Ribolta", u"a"}));
        QStringList events;
        EngineWindow *made = nullptr;
        bool hiddenAfterOpen = false;
        bool fontsReloaded = false;

        HostStartupDescription fromHost;
        const int exitCode = RunHost([&](const HostStartupDescription &description) {
            fromHost = description;
            auto window = std::make_unique<EngineWindow>(data.description());
            made = window.get();
            // Runs once the window is open, inside the message loop.
            QTimer::singleShot(0, [&] {
                hiddenAfterOpen = !win32::isWindowVisible(made->GetHandle());
                QObject::connect(made->GetViewController()->view(), &QObject::destroyed,
                    [&] { events << QStringLiteral("engine ended"); });
                QObject::connect(
                    made->GetViewController()->engine(), &Engine::systemFontsReloaded, [&] { fontsReloaded = true; });
            });
            QTimer::singleShot(1500, [&] {
                events << (win32::isWindowVisible(made->GetHandle()) ? QStringLiteral("shown")
                                                                     : QStringLiteral("still hidden"));
                win32::sendMessage(made->GetHandle(), win32::kMessageFontChange, 0, 0);
                win32::widgetOf(made->GetHandle())->close();
            });
            return window;
        });
        events << QStringLiteral("loop ended");

        QCOMPARE(QString::fromStdU16String(fromHost.applicationModulePath), QStringLiteral("data\\app.so"));
        QCOMPARE(fromHost.entryPointArguments, (std::vector<std::string> {"a"}));
        QCOMPARE(exitCode, 0);
        QVERIFY(hiddenAfterOpen);
        QVERIFY(fontsReloaded);
        QCOMPARE(events, (QStringList {"shown", "engine ended", "loop ended"}));
    }

    void theModulesExitEndsTheLoop()
    {
        DataFolder data;
        QStringList events;
        EngineWindow *made = nullptr;
        bool closedInstead = false;
        QObject timers; // ends the timers that have not fired with the test
        const int exitCode = RunHost([&](const HostStartupDescription &) {
            auto window = std::make_unique<EngineWindow>(data.description());
            made = window.get();
            QTimer::singleShot(0, &timers, [&] {
                QObject::connect(made->GetViewController()->view(), &QObject::destroyed,
                    [&] { events << QStringLiteral("engine ended"); });
            });
            // What a restore of the database does once the backup is in place, with the window open.
            QTimer::singleShot(500, &timers, [&] {
                events << (win32::isWindowVisible(made->GetHandle()) ? QStringLiteral("open")
                                                                     : QStringLiteral("closed"));
                Engine::requestExit(0);
            });
            // Should the request not end the loop, the window is closed instead.
            QTimer::singleShot(10000, &timers, [&] {
                closedInstead = true;
                win32::widgetOf(made->GetHandle())->close();
            });
            return window;
        });
        events << QStringLiteral("loop ended");

        QCOMPARE(exitCode, 0);
        QVERIFY(!closedInstead);
        QCOMPARE(events, (QStringList {"open", "engine ended", "loop ended"}));
        // The host's own loop ended, not every event loop of Qt: a Win32 message loop knows nothing of Qt's.
        QEventLoop after;
        QTimer::singleShot(0, &after, [&] { after.exit(7); });
        QCOMPARE(after.exec(), 7);
    }

    // Closing the window over a page with changes not saved asks first, and the window stays; once the user agrees
    // to leave, the window closes and the engine ends, whether the view is a Qt child of the window, as this
    // desktop's layer makes it, or only its native window is the window's child, as on Windows.
    void leavingUnsavedChangesClosesTheWindow_data()
    {
        QTest::addColumn<bool>("nativeChildOnly");
        QTest::newRow("view a child of the window") << false;
        QTest::newRow("only the view's native window a child, as on Windows") << true;
    }
    void leavingUnsavedChangesClosesTheWindow()
    {
        QFETCH(bool, nativeChildOnly);
        DataFolder data;
        EngineWindow window(data.description());
        QVERIFY(window.OpenWindow(u"Ribolta", {10, 10}, {1280, 720}));
        QWidget *frame = win32::widgetOf(window.GetHandle());
        QTRY_VERIFY(frame->isVisible());
        const QPointer<QWidget> view = window.GetViewController()->view();
        if (nativeChildOnly) {
            putAsNativeChildOnly(view, frame);
            QVERIFY(!view->parentWidget());
        }

        // The settings page, opened from the navigation drawer, with a field changed.
        QAbstractButton *menu = nullptr;
        QTRY_VERIFY((menu = visibleButton(view, QStringLiteral("Apri menu di navigazione"))));
        menu->click();
        QAbstractButton *settings = nullptr;
        QTRY_VERIFY((settings = visibleButton(view, QStringLiteral("Impostazioni"))));
        settings->click();
        QLineEdit *phone = nullptr;
        QTRY_VERIFY((phone = visibleField(view, QStringLiteral("Telefono"))));
        QTest::keyClicks(phone, QStringLiteral("0461 123456"));

        frame->close();
        QAbstractButton *leave = nullptr;
        QTRY_VERIFY((leave = visibleButton(view, QStringLiteral("ESCI E IGNORA MODIFICHE"))));
        QVERIFY(window.GetHandle());
        QVERIFY(win32::isWindowVisible(window.GetHandle()));

        leave->click();
        QTRY_VERIFY(!window.GetHandle());
        QVERIFY(!view);
    }

    // A request to close the window goes to the view first: a view that refuses it keeps the window open.
    void theViewMayRefuseToClose()
    {
        DataFolder data;
        EngineStartupDescription description;
        description.assetsPath = data.dir.path();
        description.applicationModule = QStringLiteral(RIBOLTA_APP_MODULE);
        ViewController controller(800, 600, description);
        QVERIFY2(controller.isValid(), qPrintable(controller.errorString()));
        const unsigned close = win32::kMessageClose;
        QCOMPARE(controller.handleTopLevelWindowMessage(nullptr, close, 0, 0), std::nullopt);

        struct Refuser : QObject
        {
            int asked = 0;
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() != QEvent::Close)
                    return false;
                ++asked;
                event->ignore();
                return true;
            }
        } refuser;
        controller.view()->installEventFilter(&refuser);
        QCOMPARE(controller.handleTopLevelWindowMessage(nullptr, close, 0, 0), std::optional<std::intptr_t>(0));
        QCOMPARE(refuser.asked, 1);
        // Other messages are not taken.
        QCOMPARE(controller.handleTopLevelWindowMessage(nullptr, win32::kMessageFontChange, 0, 0), std::nullopt);
        QCOMPARE(refuser.asked, 1);
    }

    void aModuleThatCannotStartEndsWithOneUnshown()
    {
        DataFolder data;
        ShowWatcher watcher;
        const int exitCode = RunHost([&](const HostStartupDescription &) {
            return std::make_unique<EngineWindow>(data.description(QStringLiteral("/nonexistent/app.so")));
        });
        QCOMPARE(exitCode, 1);
        QCOMPARE(watcher.shownWindows, 0);
    }

    void theProgramWithoutItsModuleExitsWithOne()
    {
        // The program alone in a folder with no data/app.so next to it.
        QTemporaryDir folder;
        const QString program = QDir(folder.path()).filePath("Ribolta");
        QVERIFY(QFile::copy(QStringLiteral(RIBOLTA_PROGRAM), program));
        QVERIFY(QFile::copy(QStringLiteral(RIBOLTA_ENGINE_LIBRARY_FILE),
            QDir(folder.path()).filePath(QFileInfo(QStringLiteral(RIBOLTA_ENGINE_LIBRARY_FILE)).fileName())));
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(environment);
        process.start(program, {});
        QVERIFY(process.waitForFinished(20000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 1);
    }
};

QTEST_MAIN(TestHost)
#include "tst_host.moc"
