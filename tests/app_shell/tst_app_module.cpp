// Starts the application module the way the host does: loaded from its file, given a data folder,
// asked for its view. The module holds its own copy of the core, so the test reads only what shows.
#include "engine_startup_description.h"
#include "view_controller.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <link.h>

namespace {

// The shared libraries mapped into the process, by file name.
QStringList loadedLibraries()
{
    QStringList names;
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *data) {
            static_cast<QStringList *>(data)->append(QFileInfo(QString::fromLocal8Bit(info->dlpi_name)).fileName());
            return 0;
        },
        &names);
    return names;
}

QStringList shownPageClasses(QWidget *root)
{
    QStringList names;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        const QString name = QString::fromLatin1(w->metaObject()->className());
        if ((name == "LoginScreen" || name == "DashboardScreen") && w->isVisible())
            names << name;
    }
    return names;
}

// A visible label with the text, or a visible field that carries it as its label (its accessible name).
bool showsText(QWidget *root, const QString &text)
{
    for (QLabel *label : root->findChildren<QLabel *>()) {
        if (label->isVisible() && label->text() == text)
            return true;
    }
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        if (widget->isVisible() && widget->accessibleName() == text)
            return true;
    }
    return false;
}

} // namespace

class TestAppModule : public QObject
{
    Q_OBJECT

private slots:
    // Runs first, before anything in this process has hashed a password.
    void theModuleStartsWithoutWhatItsFirstFrameDoesNotNeed()
    {
        QTemporaryDir data;
        QVERIFY(QFile::link(QStringLiteral(RIBOLTA_SOURCE_DIR "/assets"), QDir(data.path()).filePath("assets")));
        EngineStartupDescription description;
        description.assetsPath = data.path();
        description.applicationModule = QStringLiteral(RIBOLTA_APP_MODULE);
        ViewController controller(1280, 720, description);
        QVERIFY2(controller.isValid(), qPrintable(controller.errorString()));
        const QStringList loaded = loadedLibraries();
        QVERIFY2(loaded.contains(QStringLiteral("app.so")), qPrintable(loaded.join(' ')));
        // OpenSSL's libcrypto comes when a password is first hashed or checked.
        for (const QString &name : loaded)
            QVERIFY2(!name.startsWith(QStringLiteral("libcrypto.so")), qPrintable(name));
    }

    void firstStartOnAnEmptyDataFolderReachesTheDashboard()
    {
        QTemporaryDir data;
        QVERIFY(QFile::link(QStringLiteral(RIBOLTA_SOURCE_DIR "/assets"), QDir(data.path()).filePath("assets")));
        // What an earlier run that was killed left in the temporary folder: an upload's snapshot and a restore's
        // download.
        QTemporaryDir temporary;
        qputenv("TMPDIR", QFile::encodeName(temporary.path()));
        const QStringList leftovers
            = {temporary.filePath("ribolta_backup_a1B2c3.db"), temporary.filePath("temp_cloud_restore.db")};
        for (const QString &path : leftovers) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }

        EngineStartupDescription description;
        description.assetsPath = data.path();
        description.applicationModule = QStringLiteral(RIBOLTA_APP_MODULE);
        description.arguments = {QStringLiteral("a"), QStringLiteral("b")};

        ViewController controller(1280, 720, description);
        QVERIFY2(controller.isValid(), qPrintable(controller.errorString()));
        QWidget *view = controller.view();
        QCOMPARE(view->windowTitle(), QStringLiteral("Ribolta"));
        QCOMPARE(view->size(), QSize(1280, 720));

        // Put in a main window as the host does: assistive technology reads that as the program's window.
        QWidget window;
        window.setWindowTitle(QStringLiteral("Ribolta"));
        auto *frame = new QVBoxLayout(&window);
        frame->setContentsMargins(0, 0, 0, 0);
        frame->addWidget(view);
        QAccessibleInterface *windowAccess = QAccessible::queryAccessibleInterface(&window);
        QVERIFY(windowAccess);
        QCOMPARE(windowAccess->role(), QAccessible::Window);
        QCOMPARE(windowAccess->text(QAccessible::Name), QStringLiteral("Ribolta"));

        bool firstFrame = false;
        controller.setNextFrameCallback([&] { firstFrame = true; });
        window.show();
        QTRY_VERIFY(firstFrame);

        // The dashboard follows without the login form ever showing.
        bool sawForm = false;
        QTRY_VERIFY_WITH_TIMEOUT(([&] {
            sawForm = sawForm || showsText(view, QStringLiteral("Username"));
            return shownPageClasses(view) == QStringList {"DashboardScreen"};
        }()),
            10000);
        QVERIFY(!sawForm);
        QVERIFY(QFile::exists(QDir(data.path()).filePath("ribolta.db")));
        // The leftovers go once the first frame is drawn.
        for (const QString &path : leftovers)
            QTRY_VERIFY2(!QFile::exists(path), qPrintable(path));

        // The module has registered the screens of the three large tiles, so every one of them can be pressed.
        int tiles = 0;
        for (QWidget *w : view->findChildren<QWidget *>()) {
            if (QString::fromLatin1(w->metaObject()->className()) == "DashboardActionCard") {
                ++tiles;
                QVERIFY2(w->isEnabled(), qPrintable(w->accessibleName()));
            }
        }
        QCOMPARE(tiles, 3);
    }

    void aModuleThatCannotBeLoadedGivesNoView()
    {
        EngineStartupDescription description;
        description.applicationModule = QStringLiteral("/nonexistent/app.so");
        ViewController controller(1280, 720, description);
        QVERIFY(!controller.isValid());
        QVERIFY(!controller.errorString().isEmpty());
        QVERIFY(controller.view() == nullptr);
    }
};

QTEST_MAIN(TestAppModule)
#include "tst_app_module.moc"
