/*
 * Drives the shop settings page through its widgets and checks what reaches the database, the data
 * folder and the message bars. The areas covered are loading, the save button tracking edits, VAT
 * and password parsing, picking and deleting the logo, prompts on leaving with unsaved changes,
 * and local backup export and import. The file dialogs are replaced by doubles registered in the
 * platform registry, so each test queues the paths a dialog will return before acting. A test
 * builds a SettingsWindow, seeds the settings row and files if needed, then opens the page and
 * waits for its load before touching fields. The import that ends the program runs in a child copy
 * of this binary started from main, so the test runner itself survives it.
 */
#include "about_screen.h"
#include "app_button.h"
#include "app_drawer.h"
#include "app_text_field.h"
#include "clock.h"
#include "drive_backup_card.h"
#include "file_picker.h"
#include "file_saver.h"
#include "garage_app.h"
#include "large_pictures.h"
#include "local_backup_card.h"
#include "local_restore_confirm_dialog.h"
#include "navigator.h"
#include "password_hash.h"
#include "platform_registry.h"
#include "settings_screen.h"
#include "shop_window.h"
#include "toggle_switch.h"
#include "unsaved_changes_dialog.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QToolButton>
#include <QtTest>

namespace {

// Fixed clock reading for logo picks: a picked logo is copied as "shop_logo_" plus this number
// plus the picked file's extension with its case kept, so tests can predict the name, e.g. "Logo
// Nuovo.PNG" becomes shop_logo_<this number>.PNG.
constexpr qint64 kPickTime = 1765000000123;

// Stands in for the system's open dialog: answers with the next path it was given (empty: closed).
class PickerDouble : public FilePicker
{
public:
    // Paths handed out in order, one per pickFile call; once they run out every further call
    // returns an empty string, which the tests use as a closed dialog.
    QStringList answers;
    // Title and offered extensions of each call, recorded in parallel so index 0 of both lists
    // belongs to the first dialog the page opened.
    QStringList titles;
    QList<QStringList> extensions;
    QString pickFile(const QString &title, const QStringList &offered, QWidget *) override
    {
        titles << title;
        extensions << offered;
        // takeFirst consumes the answer, so a page that picks twice needs two queued paths.
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
};

// Stands in for the system's save dialog: answers with the path it was given (empty: closed).
class SaverDouble : public FileSaver
{
public:
    // The same path is returned for every call; it starts empty, which the tests use as a closed
    // save dialog.
    QString answer;
    // Arguments of each askSavePath call, recorded in parallel lists so tests can check the title,
    // the suggested name and the filter the page asked for.
    QStringList titles;
    QStringList defaultNames;
    QList<QStringList> extensions;
    Result savePdf(const QByteArray &, const QString &, const QRect &, QWidget *) override { return {}; }
    QString askSavePath(
        const QString &title, const QString &defaultFileName, const QStringList &offered, QWidget *) override
    {
        titles << title;
        defaultNames << defaultFileName;
        extensions << offered;
        return answer;
    }
};

// Reads the whole file, or gives an empty array when it cannot be opened, so a missing file and an
// empty one compare equal.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failing QVERIFY or QCOMPARE returns only from this helper; the caller keeps running, but the
// test is already marked failed.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Loose test for a red pixel, leaving room for the colour drift of a lossy JPEG decode in the
// preview.
bool isRed(const QColor &c)
{
    return c.red() > 200 && c.green() < 60 && c.blue() < 60;
}

// Always writes PNG bytes whatever the name says, so a file named ".gif" or ".jpeg" still holds a
// readable PNG.
void writePicture(const QString &path, const QColor &color)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(color);
    QVERIFY(image.save(path, "PNG"));
}

// The settings window: the program's holders and a navigator holding a first page, with the doubles of the
// file dialogs registered.
struct SettingsWindow : ShopWindow
{
    // Created with the window and registered in its constructor, so every page opened from this
    // window reaches these doubles and tests can queue answers through them.
    PickerDouble *picker = new PickerDouble;
    SaverDouble *saver = new SaverDouble;
    // A folder outside the data folder: picked files come from here and exports land here, so
    // copies and originals never share a path.
    QTemporaryDir files;

    SettingsWindow()
    {
        // Registration happens before any page is pushed, so pages opened later find the doubles
        // instead of the system dialogs.
        PlatformRegistry::instance().registerInterface(QString::fromLatin1(FilePicker::interfaceName), picker);
        PlatformRegistry::instance().registerInterface(QString::fromLatin1(FileSaver::interfaceName), saver);
        // A blank first page under the settings page gives back navigation somewhere to go: a
        // depth of 1 after leaving means the settings page was popped.
        navigator->push(new QWidget);
    }
    // Clearing the registry keeps one test's doubles from reaching the next test.
    ~SettingsWindow() { PlatformRegistry::instance().clear(); }

    // Path inside the program's data folder, where the database lives and picked logos are copied.
    QString dataFile(const QString &name) const { return QDir(database.folder()).filePath(name); }
    QString outsideFile(const QString &name) const { return QDir(files.path()).filePath(name); }

    // Read-modify-write of the settings row, so a test changes only the fields it sets and the
    // others keep their stored values; it must run before open() for the page to load the change.
    void storeSettings(const std::function<void(ShopSettings &)> &change)
    {
        ShopSettings s = db().querySettings();
        change(s);
        db().updateSettingsRow(s);
    }

    // Pushes the page and waits for its load.
    SettingsScreen *open()
    {
        auto *screen = new SettingsScreen;
        navigator->push(screen);
        // The lambda gives QTRY_VERIFY a void function to return from on failure, since open()
        // returns a pointer; the wait ends on a finished load or on a load error, so a failing
        // load still hands the page back.
        [&] { QTRY_VERIFY(!screen->isLoading() || !screen->loadErrorText().isEmpty()); }();
        return screen;
    }

    // The back action of the page (the page carries the navigation drawer in place of a back arrow).
    void pressBack(SettingsScreen *screen)
    {
        // Focus first so the key event reaches the page; Alt+Left is the back action used by every
        // leaving test.
        screen->setFocus();
        QTest::keyClick(screen, Qt::Key_Left, Qt::AltModifier);
    }
};

// Sends one key event per character, so each keystroke goes through the page's change handling as
// a user's typing would.
void type(AppTextField *field, const QString &text)
{
    field->setFocus();
    QTest::keyClicks(field, text);
}

// Select-all plus Backspace empties the field through key events; with empty text only the
// clearing happens.
void replaceText(AppTextField *field, const QString &text)
{
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    type(field, text);
}

void pressSave(SettingsScreen *screen)
{
    // A real mouse click, so a disabled save button leaves the save undone, as it would for a
    // user.
    QTest::mouseClick(screen->saveButton(), Qt::LeftButton);
}

} // namespace

// Each slot builds its own SettingsWindow, so no row, file or double outlives a test.
class TestSettingsScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initTestEnvironment(); }
    // Resets the clock source after every test, so a fixed time set by one test cannot leak into
    // the next.
    void cleanup() { Clock::setSource({}); }

    void loadsTheRowAndSaveFollowsEveryKeystroke()
    {
        SettingsWindow w;
        w.storeSettings([](ShopSettings &s) {
            s.shopName = "Officina Rossi";
            s.taxCode = "01234567890";
            s.vatRate = 22;
            s.requireLogin = false;
        });
        auto *screen = w.open();
        QCOMPARE(screen->title(), QStringLiteral("Impostazioni Officina"));
        QCOMPARE(screen->shopNameField()->text(), QStringLiteral("Officina Rossi"));
        QCOMPARE(screen->taxCodeField()->text(), QStringLiteral("01234567890"));
        // A rate stored as 22 loads as "22.0", with one decimal.
        QCOMPARE(screen->vatField()->text(), QStringLiteral("22.0"));
        QVERIFY(!screen->requireLoginSwitch()->isChecked());
        QVERIFY(screen->newPasswordField()->text().isEmpty());
        QVERIFY(!screen->saveButton()->isEnabled());

        type(screen->addressField(), "V");
        QVERIFY(screen->saveButton()->isEnabled());
        // Deleting the typed letter brings the field back to its stored value and the button turns
        // off, so the state comes from comparing with the loaded row, not from counting edits.
        QTest::keyClick(screen->addressField(), Qt::Key_Backspace);
        QVERIFY(!screen->saveButton()->isEnabled());

        // An empty VAT text counts as the loaded rate; "22,0" is the same number.
        replaceText(screen->vatField(), "");
        // Empty VAT text compares equal to the loaded 22, so clearing the field alone is no
        // change.
        QVERIFY(!screen->hasUnsavedChanges());
        type(screen->vatField(), "22,0");
        QVERIFY(!screen->saveButton()->isEnabled());
        type(screen->vatField(), "5");
        QVERIFY(screen->saveButton()->isEnabled());
        // Back to the stored rate, so the only change left is the login switch below.
        replaceText(screen->vatField(), "22");

        QTest::mouseClick(screen->requireLoginSwitch(), Qt::LeftButton);
        QVERIFY(screen->requireLogin());
        QVERIFY(screen->saveButton()->isEnabled());
        pressSave(screen);
        // After a save the stored values become the new baseline, so the button goes off again and
        // a success bar appears.
        QVERIFY(w.db().querySettings().requireLogin);
        QVERIFY(!screen->saveButton()->isEnabled());
        QCOMPARE(w.bars(), QStringList {"Impostazioni Salvate con successo!"});
    }

    void vatTextAsSaved_data()
    {
        // Typed VAT text and the rate expected in the row, with 4 stored beforehand; empty or
        // unparsable text such as "1.2.3" is saved as 22, not the loaded 4, so the fallback is a
        // fixed rate rather than the previous one.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::newRow("decimal comma") << "10,5" << 10.5;
        QTest::newRow("decimal point") << "4.5" << 4.5;
        QTest::newRow("flat-rate scheme") << "0" << 0.0;
        QTest::newRow("empty") << "" << 22.0;
        QTest::newRow("no number") << "1.2.3" << 22.0;
    }
    void vatTextAsSaved()
    {
        QFETCH(QString, typed);
        SettingsWindow w;
        w.storeSettings([](ShopSettings &s) { s.vatRate = 4; });
        auto *screen = w.open();
        replaceText(screen->vatField(), typed);
        type(screen->emailField(), "x"); // a change that always enables "SALVA"
        pressSave(screen);
        QTEST(w.db().querySettings().vatRate, "stored");
        // The shared SettingsState holder must carry the same rate as the row after a save, so
        // other readers of the holder see the new value.
        QCOMPARE(holder<SettingsState>()->settings().vatRate, w.db().querySettings().vatRate);
    }

    void vatFieldTakesOnlyAmountCharacters()
    {
        SettingsWindow w;
        auto *screen = w.open();
        // Letters, minus and percent are dropped as they are typed; digits and the comma stay, so
        // "1a0,-5%" becomes "10,5".
        replaceText(screen->vatField(), "1a0,-5%");
        QCOMPARE(screen->vatField()->text(), QStringLiteral("10,5"));
    }

    void emptyShopNameIsRefused()
    {
        SettingsWindow w;
        auto *screen = w.open();
        const QString stored = w.db().querySettings().shopName;
        // An empty name is refused with an error under the field, no message bar and no write to
        // the row.
        replaceText(screen->shopNameField(), "");
        pressSave(screen);
        QCOMPARE(screen->shopNameError(), QStringLiteral("Il nome è obbligatorio"));
        QCOMPARE(w.db().querySettings().shopName, stored);
        QVERIFY(w.bars().isEmpty());

        // A name of only spaces passes, since the check looks at emptiness and not at blanks; it
        // is stored as typed.
        type(screen->shopNameField(), "  ");
        pressSave(screen);
        // The error clears on the next accepted save.
        QVERIFY(screen->shopNameError().isEmpty());
        QCOMPARE(w.db().querySettings().shopName, QStringLiteral("  "));
    }

    void newPasswordIsStoredAsTheLoginReadsIt_data()
    {
        // Typed password and the text the login form would send: blanks around it are dropped
        // before storing, blanks inside are kept.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("signInWith");
        QTest::newRow("as typed") << "Officina24"
                                  << "Officina24";
        QTest::newRow("a stray space") << "Officina24 "
                                       << "Officina24";
        QTest::newRow("blanks around") << "  Segreta 9  "
                                       << "Segreta 9";
    }
    void newPasswordIsStoredAsTheLoginReadsIt()
    {
        QFETCH(QString, typed);
        QFETCH(QString, signInWith);
        SettingsWindow w;
        auto *screen = w.open();
        type(screen->newPasswordField(), typed);
        QVERIFY(screen->newPasswordField()->obscureText());
        QVERIFY(screen->saveButton()->isEnabled());
        pressSave(screen);
        // A successful save clears the password field; with it blank there is no change left, so
        // the button turns off.
        QVERIFY(screen->newPasswordField()->text().isEmpty());
        QVERIFY(!screen->saveButton()->isEnabled());
        QCOMPARE(w.bars(), QStringList {"Impostazioni Salvate con successo!"});
        // What the login does: it trims what is typed, then signs in.
        SessionState session;
        // Padding with spaces and trimming stands in for the login form; the sign-in must then
        // match what was stored for "admin".
        QVERIFY(session.signIn("admin", (QStringLiteral(" ") + signInWith + QStringLiteral(" ")).trimmed()));
        // The column holds a value in hash format rather than the typed text.
        QVERIFY(
            isPasswordHash(w.db().database().scalar("SELECT password FROM users WHERE username = 'admin'").toString()));
    }

    void blankPasswordIsNoNewPassword()
    {
        SettingsWindow w;
        auto *screen = w.open();
        const QVariant before = w.db().database().scalar("SELECT password FROM users WHERE username = 'admin'");
        // Blanks only count as no new password: no unsaved change, and a save caused by another
        // field leaves the admin's stored value untouched.
        type(screen->newPasswordField(), "   ");
        QVERIFY(!screen->hasUnsavedChanges());
        QVERIFY(!screen->saveButton()->isEnabled());
        type(screen->phoneField(), "1");
        pressSave(screen);
        QCOMPARE(w.db().database().scalar("SELECT password FROM users WHERE username = 'admin'"), before);
    }

    void passwordWithoutAnAdminAccountIsAnError()
    {
        SettingsWindow w;
        w.db().database().execute("DELETE FROM users WHERE username = 'admin'");
        auto *screen = w.open();
        type(screen->newPasswordField(), "Officina24");
        pressSave(screen);
        // Without an admin row the other settings still save but the password is not set; the
        // typed password stays in the field and the button stays on, so the user can retry.
        QCOMPARE(w.bars(),
            QStringList {"Impostazioni salvate, ma la password non è stata cambiata: l'account \"admin\" non esiste."});
        QCOMPARE(screen->newPasswordField()->text(), QStringLiteral("Officina24"));
        QVERIFY(screen->saveButton()->isEnabled());
    }

    void eyeButtonShowsAndHidesThePassword()
    {
        SettingsWindow w;
        auto *screen = w.open();
        // Starts obscured; the eye button flips obscurePassword and the field's obscureText
        // together and swaps its accessible name to match.
        QVERIFY(screen->obscurePassword());
        AppTextField *field = screen->newPasswordField();
        type(field, "abc");
        QCOMPARE(field->displayText(), QStringLiteral("•••"));
        QCOMPARE(screen->passwordEyeButton()->accessibleName(), QStringLiteral("Mostra password"));
        screen->passwordEyeButton()->click();
        QVERIFY(!screen->obscurePassword());
        QVERIFY(!screen->newPasswordField()->obscureText());
        QCOMPARE(field->displayText(), QStringLiteral("abc"));
        QCOMPARE(screen->passwordEyeButton()->accessibleName(), QStringLiteral("Nascondi password"));
    }

    // A stored name whose file is missing loads as no logo and counts as no change; the next save
    // writes an empty path, so the row stops naming the missing file.
    void deletedLogoFileLoadsAsNoLogo()
    {
        SettingsWindow w;
        w.storeSettings([](ShopSettings &s) { s.logoPath = "shop_logo_1700000000000.png"; });
        auto *screen = w.open();
        QVERIFY(screen->logoFileName().isEmpty());
        QVERIFY(screen->logoFullPath().isEmpty());
        QVERIFY(!screen->isShowingLogo());
        QCOMPARE(screen->pickLogoButton()->label(), QStringLiteral("CARICA LOGO OFFICINA"));
        QVERIFY(!screen->removeLogoButton()->isVisible());
        QVERIFY(!screen->hasUnsavedChanges());
        type(screen->addressField(), "Via");
        pressSave(screen);
        QCOMPARE(w.db().querySettings().logoPath, QString());
    }

    void storedLogoIsShownFromTheDataFolder_data()
    {
        // However the row names the file, as a bare name, a POSIX path or a Windows path, only its
        // last part is used and looked up in the current data folder.
        QTest::addColumn<QString>("stored");
        QTest::newRow("bare name") << "shop_logo_1700000000000.png";
        QTest::newRow("full path") << "/home/officina/vecchia/data/shop_logo_1700000000000.png";
        QTest::newRow("Windows path") << "C:\\Officina\\data\\shop_logo_1700000000000.png";
    }
    void storedLogoIsShownFromTheDataFolder()
    {
        QFETCH(QString, stored);
        SettingsWindow w;
        writePicture(w.dataFile("shop_logo_1700000000000.png"), Qt::red);
        w.storeSettings([&](ShopSettings &s) { s.logoPath = stored; });
        auto *screen = w.open();
        QCOMPARE(screen->logoFileName(), QStringLiteral("shop_logo_1700000000000.png"));
        QCOMPARE(screen->logoFullPath(), w.dataFile("shop_logo_1700000000000.png"));
        QVERIFY(screen->isShowingLogo());
        QCOMPARE(screen->pickLogoButton()->label(), QStringLiteral("CAMBIA LOGO"));
        QVERIFY(screen->removeLogoButton()->isVisible());
    }

    void pickingALogoAndSavingDeletesThePreviousFile()
    {
        SettingsWindow w;
        Clock::setSource([] { return QDateTime::fromMSecsSinceEpoch(kPickTime); });
        const QString previous = w.dataFile("shop_logo_1700000000000.png");
        writePicture(previous, Qt::red);
        w.storeSettings([](ShopSettings &s) { s.logoPath = "shop_logo_1700000000000.png"; });
        const QString picked = w.outsideFile("Logo Nuovo.PNG");
        writePicture(picked, Qt::blue);
        w.picker->answers << picked;
        auto *screen = w.open();

        QTest::mouseClick(screen->pickLogoButton(), Qt::LeftButton);
        QCOMPARE(w.picker->titles, QStringList {"Seleziona il Logo dell'Officina"});
        // The pick dialog offers the three extensions in lowercase as its filter.
        QCOMPARE(w.picker->extensions.value(0), (QStringList {"jpg", "jpeg", "png"}));
        // Name from the fixed clock with the picked extension's case kept: "Logo Nuovo.PNG" gives
        // ".PNG".
        const QString name = QStringLiteral("shop_logo_%1.PNG").arg(kPickTime);
        QCOMPARE(screen->logoFileName(), name);
        // The pick itself copies the file byte for byte into the data folder, before any save.
        QCOMPARE(fileBytes(w.dataFile(name)), fileBytes(picked));
        QVERIFY(screen->isShowingLogo());
        // Nothing is deleted before the save: the stored row still names the previous file.
        QVERIFY(QFile::exists(previous));
        QVERIFY(screen->saveButton()->isEnabled());

        pressSave(screen);
        // The save writes the new name and only then deletes the file the old row named; the new
        // copy stays.
        QCOMPARE(w.db().querySettings().logoPath, name);
        QVERIFY(!QFile::exists(previous));
        QVERIFY(QFile::exists(w.dataFile(name)));
    }

    void pickingAgainBeforeSavingDropsOnlyTheUnsavedCopy()
    {
        SettingsWindow w;
        qint64 time = kPickTime;
        Clock::setSource([&] { return QDateTime::fromMSecsSinceEpoch(time); });
        const QString saved = w.dataFile("shop_logo_1700000000000.jpg");
        writePicture(saved, Qt::red);
        w.storeSettings([](ShopSettings &s) { s.logoPath = "shop_logo_1700000000000.jpg"; });
        const QString picked = w.outsideFile("a.png");
        writePicture(picked, Qt::blue);
        w.picker->answers << picked << picked;
        auto *screen = w.open();
        screen->pickShopLogo();
        const QString first = screen->logoFullPath();
        // The second pick comes 5000 ms later and so gets a different copy name; it deletes the
        // first copy, which no row names, while the saved logo stays.
        time += 5000;
        screen->pickShopLogo();
        QVERIFY(!QFile::exists(first));
        QVERIFY(QFile::exists(screen->logoFullPath()));
        QVERIFY(QFile::exists(saved));
    }

    void leavingWithAPickedLogoUnsavedKeepsTheSavedFile()
    {
        SettingsWindow w;
        Clock::setSource([] { return QDateTime::fromMSecsSinceEpoch(kPickTime); });
        const QString saved = w.dataFile("shop_logo_1700000000000.png");
        writePicture(saved, Qt::red);
        w.storeSettings([](ShopSettings &s) { s.logoPath = "shop_logo_1700000000000.png"; });
        const QString picked = w.outsideFile("b.jpeg");
        writePicture(picked, Qt::green);
        w.picker->answers << picked;
        auto *screen = w.open();
        screen->pickShopLogo();
        const QString unsaved = screen->logoFullPath();
        QVERIFY(QFile::exists(unsaved));

        // With a picked logo unsaved, back opens the dialog; choosing to leave deletes the copy
        // from the pick and keeps the saved file and row.
        w.pressBack(screen);
        auto *dialog = w.openDialog<UnsavedChangesDialog>();
        QVERIFY(dialog);
        dialog->leaveButton()->click();
        // Waits until the navigator is back on the blank first page before checking the files.
        QTRY_COMPARE(w.navigator->depth(), 1);
        QVERIFY(QFile::exists(saved));
        QVERIFY(!QFile::exists(unsaved));
        QCOMPARE(w.db().querySettings().logoPath, QStringLiteral("shop_logo_1700000000000.png"));
    }

    void removedLogoGoesOnlyWithTheSave()
    {
        SettingsWindow w;
        const QString saved = w.dataFile("shop_logo_1700000000000.png");
        writePicture(saved, Qt::red);
        w.storeSettings([](ShopSettings &s) { s.logoPath = "shop_logo_1700000000000.png"; });
        auto *screen = w.open();
        // Remove only clears the page's logo; the file stays until the save writes an empty path
        // and then deletes it.
        QTest::mouseClick(screen->removeLogoButton(), Qt::LeftButton);
        QVERIFY(screen->logoFileName().isEmpty());
        QVERIFY(!screen->isShowingLogo());
        QCOMPARE(screen->pickLogoButton()->label(), QStringLiteral("CARICA LOGO OFFICINA"));
        QVERIFY(QFile::exists(saved));
        QVERIFY(screen->saveButton()->isEnabled());
        pressSave(screen);
        QCOMPARE(w.db().querySettings().logoPath, QString());
        QVERIFY(!QFile::exists(saved));
    }

    void foreignLogoPathIsNeverDeleted_data()
    {
        // Stored paths that name something the page did not make: the database file, a picture
        // outside the shop_logo_<digits> pattern, or a number with letters in it; none may be
        // deleted when the logo is replaced or removed.
        QTest::addColumn<QString>("stored");
        QTest::newRow("the database") << "ribolta.db";
        QTest::newRow("the database by full path") << "/home/officina/data/ribolta.db";
        QTest::newRow("a picture the program did not make") << "logo.png";
        QTest::newRow("letters in the number") << "shop_logo_12a.png";
    }
    void foreignLogoPathIsNeverDeleted()
    {
        QFETCH(QString, stored);
        SettingsWindow w;
        Clock::setSource([] { return QDateTime::fromMSecsSinceEpoch(kPickTime); });
        w.db().database(); // the database file is there
        // Takes the last path part, so a full path resolves to the file of that name in the data
        // folder; the file is made only when absent, so the database is left as it is.
        const QString foreign = w.dataFile(stored.section('/', -1));
        if (!QFile::exists(foreign))
            writePicture(foreign, Qt::red);
        const QByteArray foreignBytes = fileBytes(foreign);
        w.storeSettings([&](ShopSettings &s) { s.logoPath = stored; });
        const QString picked = w.outsideFile("c.png");
        writePicture(picked, Qt::blue);
        w.picker->answers << picked;
        auto *screen = w.open();
        // Such a path loads as no logo and no change, so the page does not treat the file as its
        // own from the start.
        QVERIFY(screen->logoFileName().isEmpty());
        QVERIFY(!screen->hasUnsavedChanges());

        // Pick-and-save, then remove-and-save: each save deletes the file the previous row named
        // when that file is one of the page's own, which these are not.
        screen->pickShopLogo();
        pressSave(screen);
        screen->removeShopLogo();
        pressSave(screen);
        QCOMPARE(w.db().querySettings().logoPath, QString());
        QVERIFY(QFile::exists(foreign));
        // The database is written by the saves themselves, so only the other files are compared
        // byte for byte.
        if (stored != QLatin1String("ribolta.db") && !stored.endsWith(QLatin1String("/ribolta.db")))
            QCOMPARE(fileBytes(foreign), foreignBytes);
        QVERIFY(w.db().querySettings().shopName.size() > 0); // the database still reads
    }

    void pickedFileOfAnotherTypeIsRefused()
    {
        SettingsWindow w;
        const QString picked = w.outsideFile("logo.gif");
        // Readable PNG content under a ".gif" name: the refusal comes from the extension, since
        // the content itself decodes.
        writePicture(picked, Qt::blue);
        w.picker->answers << picked;
        auto *screen = w.open();
        screen->pickShopLogo();
        QVERIFY(screen->logoFileName().isEmpty());
        QCOMPARE(w.bars(),
            QStringList {"Errore nel caricamento del logo: formato non supportato, scegli un'immagine "
                         "jpg, jpeg o png"});
        // Only the database is left in the data folder: the refused pick made no copy.
        QCOMPARE(QDir(w.database.folder()).entryList(QDir::Files), QStringList {"ribolta.db"});
    }

    // A photo straight from a camera, 8000 × 6000: shown at once, kept as picked, and saved like any logo.
    void pickedPhotoOfACameraIsShown()
    {
        SettingsWindow w;
        Clock::setSource([] { return QDateTime::fromMSecsSinceEpoch(kPickTime); });
        const QString picked = w.outsideFile("Foto Officina.jpg");
        // An 8000 × 6000 JPEG built by the test helper must be accepted, copied unchanged and
        // previewed with no error bar.
        writeBytes(picked, LargePictures::uniformJpeg(QSize(8000, 6000), Qt::red));
        w.picker->answers << picked;
        auto *screen = w.open();

        QTest::mouseClick(screen->pickLogoButton(), Qt::LeftButton);
        QVERIFY(w.bars().isEmpty());
        const QString name = QStringLiteral("shop_logo_%1.jpg").arg(kPickTime);
        QCOMPARE(screen->logoFileName(), name);
        QCOMPARE(fileBytes(w.dataFile(name)), fileBytes(picked));
        QVERIFY(screen->isShowingLogo());
        const QImage shown = screen->logoPreview()->pixmap().toImage();
        // 4 : 3 fitted into the square of the preview, in the photo's colour.
        QCOMPARE(shown.size(), QSize(120, 90) * screen->devicePixelRatioF());
        QVERIFY(isRed(shown.pixelColor(shown.width() / 2, shown.height() / 2)));
        QCOMPARE(screen->pickLogoButton()->label(), QStringLiteral("CAMBIA LOGO"));

        pressSave(screen);
        QCOMPARE(w.db().querySettings().logoPath, name);
        QCOMPARE(w.bars(), QStringList {"Impostazioni Salvate con successo!"});
    }

    // A file that cannot be read as a picture is refused as it is picked: the logo shown until then stays, saved
    // or only just picked, and nothing is copied.
    void unreadablePictureIsRefusedBeforeTheLogoChanges_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("previousSaved");
        QTest::addColumn<QString>("reason");
        const QByteArray damaged = QByteArrayLiteral("\xff\xd8\xff questa non è una foto");
        const QString damagedReason = QStringLiteral("il file non è un'immagine valida o è danneggiato");
        // Each reason is tried over the saved logo and over a logo picked just before: bytes that
        // are not a readable picture, and a PNG whose declared 8000 × 6000 size cannot be decoded.
        const QByteArray huge = LargePictures::interlacedPngDeclaring(QSize(8000, 6000));
        const QString hugeReason = QStringLiteral("l'immagine non si può leggere (8000 × 6000 pixel): è troppo grande "
                                                  "o danneggiata");
        QTest::newRow("damaged, over the saved logo") << damaged << "rotta.jpg" << true << damagedReason;
        QTest::newRow("damaged, over a logo just picked") << damaged << "rotta.jpg" << false << damagedReason;
        QTest::newRow("too large to decode, over the saved logo") << huge << "enorme.png" << true << hugeReason;
        QTest::newRow("too large to decode, over a logo just picked") << huge << "enorme.png" << false << hugeReason;
    }
    void unreadablePictureIsRefusedBeforeTheLogoChanges()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, fileName);
        QFETCH(bool, previousSaved);
        QFETCH(QString, reason);
        SettingsWindow w;
        qint64 time = kPickTime;
        Clock::setSource([&] { return QDateTime::fromMSecsSinceEpoch(time); });
        writePicture(w.dataFile("shop_logo_1700000000000.png"), Qt::red);
        w.storeSettings([](ShopSettings &s) { s.logoPath = "shop_logo_1700000000000.png"; });
        const QString unreadable = w.outsideFile(fileName);
        writeBytes(unreadable, content);
        auto *screen = w.open();
        // Optionally pick a good logo first, then move the clock 5000 ms so a later accepted pick
        // would get a new name.
        if (!previousSaved) {
            const QString fine = w.outsideFile("nuovo.png");
            writePicture(fine, Qt::blue);
            w.picker->answers << fine;
            screen->pickShopLogo();
            time += 5000;
        }
        // Snapshot of the name, the folder listing, the change state and the preview; the failed
        // pick must leave all four as they were.
        const QString previous = screen->logoFileName();
        const QStringList files = QDir(w.database.folder()).entryList(QDir::Files);
        const bool unsavedBefore = screen->hasUnsavedChanges();
        // cacheKey identifies one pixmap, so an equal key afterwards shows the preview was not
        // replaced.
        const qint64 shown = screen->logoPreview()->pixmap().cacheKey();

        w.picker->answers << unreadable;
        QTest::mouseClick(screen->pickLogoButton(), Qt::LeftButton);
        QCOMPARE(w.bars(), QStringList {QStringLiteral("Errore nel caricamento del logo: ") + reason});
        QCOMPARE(screen->logoFileName(), previous);
        QCOMPARE(QDir(w.database.folder()).entryList(QDir::Files), files);
        QVERIFY(screen->isShowingLogo());
        QCOMPARE(screen->logoPreview()->pixmap().cacheKey(), shown);
        QCOMPARE(screen->hasUnsavedChanges(), unsavedBefore);
        QCOMPARE(screen->pickLogoButton()->label(), QStringLiteral("CAMBIA LOGO"));
    }

    void leavingAsksOnlyWithChanges()
    {
        SettingsWindow w;
        auto *screen = w.open();
        type(screen->emailField(), "a@b.it");
        // With a change in the email field, back opens the unsaved-changes dialog instead of
        // leaving.
        w.pressBack(screen);
        auto *dialog = w.openDialog<UnsavedChangesDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), QStringLiteral("Modifiche non salvate"));
        // Stay closes the dialog and keeps the page on top with its typed text.
        dialog->stayButton()->click();
        QTRY_VERIFY(!w.openDialog<UnsavedChangesDialog>());
        QCOMPARE(w.navigator->top(), screen);
        QCOMPARE(screen->emailField()->text(), QStringLiteral("a@b.it"));

        // Closed by Escape: also stays.
        w.pressBack(screen);
        dialog = w.openDialog<UnsavedChangesDialog>();
        QVERIFY(dialog);
        // Escape on the dialog acts as stay.
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTRY_VERIFY(!w.openDialog<UnsavedChangesDialog>());
        QCOMPARE(w.navigator->top(), screen);

        // After a save nothing is unsaved, so back leaves at once with no dialog and the navigator
        // drops to the blank first page.
        pressSave(screen);
        w.pressBack(screen);
        QVERIFY(!w.openDialog<UnsavedChangesDialog>());
        QCOMPARE(w.navigator->depth(), 1);
    }

    // Every way out through the navigation drawer asks first; staying keeps what was typed, leaving drops it.
    void leavingByTheDrawerAsks_data()
    {
        // The drawer entry used to leave: one that pushes another page over the settings page, and
        // logout.
        QTest::addColumn<QString>("entry");
        QTest::newRow("a page pushed over it") << "Info";
        QTest::newRow("logout") << "Logout";
    }
    void leavingByTheDrawerAsks()
    {
        QFETCH(QString, entry);
        SettingsWindow w;
        w.storeSettings([](ShopSettings &s) { s.phone = "0111"; });
        // A route for "/" so navigation to the root has a page to build.
        w.navigator->setRoutes({{QStringLiteral("/"), [] { return new QLabel(QStringLiteral("Accesso")); }}});
        auto *screen = w.open();
        replaceText(screen->phoneField(), "0222 333");
        QVERIFY(screen->hasUnsavedChanges());

        // Opens the drawer and picks the entry by its label; called once to stay and once to
        // leave.
        const auto choose = [&] {
            screen->openDrawer();
            auto *drawer = qobject_cast<AppDrawer *>(screen->drawer());
            QVERIFY(drawer);
            QVERIFY(drawer->choose(entry));
        };
        choose();
        auto *dialog = w.openDialog<UnsavedChangesDialog>();
        QVERIFY(dialog);
        dialog->stayButton()->click();
        QTRY_VERIFY(!w.openDialog<UnsavedChangesDialog>());
        QCOMPARE(w.navigator->top(), screen);
        QCOMPARE(screen->phoneField()->text(), QStringLiteral("0222 333"));
        QVERIFY(screen->hasUnsavedChanges());
        // Staying before a logout keeps the session signed in.
        QVERIFY(holder<SessionState>()->isLoggedIn());

        // Guarded pointer, so the test can tell whether the page object was destroyed after
        // leaving.
        const QPointer<SettingsScreen> page(screen);
        choose();
        dialog = w.openDialog<UnsavedChangesDialog>();
        QVERIFY(dialog);
        dialog->leaveButton()->click();
        QTRY_VERIFY(!w.openDialog<UnsavedChangesDialog>());
        // Leaving did not save: the row keeps the phone stored before the test typed.
        QCOMPARE(w.db().querySettings().phone, QStringLiteral("0111"));
        if (entry == QLatin1String("Info")) {
            QVERIFY(qobject_cast<AboutScreen *>(w.navigator->top()));
            // Coming back shows the settings as stored: what was not saved was dropped.
            QVERIFY(page);
            QCOMPARE(screen->phoneField()->text(), QStringLiteral("0111"));
            QVERIFY(!screen->hasUnsavedChanges());
        } else {
            QVERIFY(!holder<SessionState>()->isLoggedIn());
            QCOMPARE(w.navigator->depth(), 1);
            // After logout only the first page remains, and the wait ends once the settings page
            // object is gone.
            QTRY_VERIFY(!page);
        }
    }

    // Closing the program's window asks too; the window closes only once the user chooses to leave.
    void closingTheWindowAsks()
    {
        SettingsWindow w;
        // The program's root view opens on the login screen: a password is asked and nobody is signed in.
        w.storeSettings([](ShopSettings &s) { s.requireLogin = true; });
        holder<SessionState>()->signOut();
        GarageApp app;
        app.resize(1280, 720);
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app));
        auto *screen = new SettingsScreen;
        app.navigator()->push(screen);
        QTRY_VERIFY(!screen->isLoading());
        replaceText(screen->phoneField(), "0222");

        // close() returns false while the dialog is shown: the close is refused and the window
        // stays visible.
        QVERIFY(!app.close());
        QVERIFY(app.isVisible());
        auto *dialog = app.findChild<UnsavedChangesDialog *>();
        QTRY_VERIFY(dialog && dialog->isVisible());
        dialog->stayButton()->click();
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        QVERIFY(app.isVisible());
        QCOMPARE(screen->phoneField()->text(), QStringLiteral("0222"));

        QVERIFY(!app.close());
        // The first dialog may still exist hidden, so the visible one is searched among all
        // children.
        QPointer<UnsavedChangesDialog> second;
        for (UnsavedChangesDialog *d : app.findChildren<UnsavedChangesDialog *>())
            if (d->isVisible())
                second = d;
        QVERIFY(second);
        second->leaveButton()->click();
        // Leave lets the pending close through and the window hides.
        QTRY_VERIFY(!app.isVisible());
    }

    // Typing does not decode the logo again: the picture shown stays the one made when the logo was chosen.
    void typingKeepsTheLogoPicture()
    {
        SettingsWindow w;
        writePicture(w.dataFile("shop_logo_1700000000000.png"), Qt::red);
        w.storeSettings([](ShopSettings &s) { s.logoPath = "shop_logo_1700000000000.png"; });
        auto *screen = w.open();
        QVERIFY(screen->isShowingLogo());
        // Typing re-runs the change check but the pixmap's cache key stays, so the logo was not
        // decoded again.
        const qint64 shown = screen->logoPreview()->pixmap().cacheKey();
        type(screen->addressField(), "Via Roma 1");
        type(screen->phoneField(), "0123");
        QVERIFY(screen->saveButton()->isEnabled());
        QCOMPARE(screen->logoPreview()->pixmap().cacheKey(), shown);

        const QString picked = w.outsideFile("nuovo.png");
        writePicture(picked, Qt::blue);
        w.picker->answers << picked;
        screen->pickShopLogo();
        QVERIFY(screen->logoPreview()->pixmap().cacheKey() != shown);
        // The new 40 × 30 blue picture is scaled up into the preview, so the point (60, 60) falls
        // inside it and reads blue.
        QCOMPARE(screen->logoPreview()->pixmap().toImage().pixelColor(60, 60), QColor(Qt::blue));
    }

    void failedLoadShowsTheErrorWithTheBackArrow()
    {
        SettingsWindow w;
        // Dropping the table makes the load fail; the page stays loading, shows an error text and
        // hides the save button.
        w.db().database().execute("DROP TABLE settings");
        auto *screen = w.open();
        QVERIFY(screen->isLoading());
        QVERIFY2(screen->loadErrorText().startsWith("Errore nel caricamento delle impostazioni: "),
            qPrintable(screen->loadErrorText()));
        QVERIFY(!screen->saveButton()->isVisible());
        // With nothing loaded there are no changes, so back leaves without asking.
        w.pressBack(screen);
        QVERIFY(!w.openDialog<UnsavedChangesDialog>());
        QCOMPARE(w.navigator->depth(), 1);
    }

    void driveCardShowsItIsNotConnected()
    {
        SettingsWindow w;
        auto *screen = w.open();
        DriveBackupCard *card = screen->driveBackupCard();
        QVERIFY(!screen->driveConnected());
        QCOMPARE(card->statusText(), QStringLiteral("Salvataggio automatico Drive: Non attivo"));
        QCOMPARE(card->button()->label(), QStringLiteral("COLLEGA GOOGLE DRIVE"));
        QVERIFY(card->button()->isEnabled());
        // setDriveConnected switches the status text and the button label; the button stays
        // enabled in both states.
        screen->setDriveConnected(true);
        QCOMPARE(card->statusText(), QStringLiteral("Salvataggio automatico Drive: Attivo"));
        QCOMPARE(card->button()->label(), QStringLiteral("GESTISCI GOOGLE DRIVE"));
        QVERIFY(card->button()->isEnabled());
    }

    void exportOffersTheDefaultNameAndAddsDb()
    {
        SettingsWindow w;
        // Fixed clock for the suggested name, which carries the date, hours and minutes: 14:30:12
        // gives "14-30", dropping the seconds.
        Clock::setSource([] { return QDateTime(QDate(2026, 3, 5), QTime(14, 30, 12)); });
        w.addClient("Mario Rossi");
        // An answer without an extension: the page adds ".db" and writes only the suffixed file.
        w.saver->answer = w.outsideFile("copia del lunedì");
        auto *screen = w.open();
        QTest::mouseClick(screen->localBackupCard()->exportButton(), Qt::LeftButton);
        QCOMPARE(w.saver->titles, QStringList {"Salva copia di sicurezza"});
        QCOMPARE(w.saver->defaultNames, QStringList {"backup_2026-03-05_14-30.db"});
        QCOMPARE(w.saver->extensions.value(0), QStringList {"db"});
        const QString written = w.outsideFile("copia del lunedì.db");
        // The export is a byte copy of the live database file, taken after a client was added.
        QCOMPARE(fileBytes(written), fileBytes(w.database.filePath()));
        QVERIFY(!QFile::exists(w.outsideFile("copia del lunedì")));
        QCOMPARE(w.bars(), QStringList {"Backup salvato con successo!"});
    }

    void exportCancelledOrOntoTheDatabase()
    {
        SettingsWindow w;
        auto *screen = w.open();
        const QByteArray before = fileBytes(w.database.filePath());
        screen->exportLocalBackup(); // the dialog closed
        QVERIFY(w.bars().isEmpty());
        QCOMPARE(QDir(w.files.path()).entryList(QDir::Files), QStringList());

        // Choosing the database file itself as the target is refused with one error bar and leaves
        // the database bytes as they were.
        w.saver->answer = w.database.filePath();
        screen->exportLocalBackup();
        QCOMPARE(w.bars().size(), 1);
        QVERIFY2(w.bars().first().startsWith("Errore durante il backup: la copia non può sostituire il database"),
            qPrintable(w.bars().first()));
        QCOMPARE(fileBytes(w.database.filePath()), before);
    }

    void importRefusesNamesNotEndingInDb()
    {
        SettingsWindow w;
        const QString picked = w.outsideFile("BACKUP.DB");
        QFile::copy(w.database.filePath(), picked);
        w.picker->answers << picked;
        auto *screen = w.open();
        QTest::mouseClick(screen->localBackupCard()->restoreButton(), Qt::LeftButton);
        QCOMPARE(w.picker->titles, QStringList {"Seleziona il file di backup (.db)"});
        // The restore dialog offers no filter; the page checks the name itself and refuses
        // "BACKUP.DB", so the check on ".db" is case-sensitive.
        QCOMPARE(w.picker->extensions.value(0), QStringList());
        QCOMPARE(w.bars(), QStringList {"Formato non valido. Seleziona un file di backup .db"});
        QVERIFY(!w.openDialog<LocalRestoreConfirmDialog>());
    }

    void importOfWhatIsNoBackupChangesNothing_data()
    {
        // Picked files the restore must reject after confirmation, each with its own message: a
        // file that is not SQLite, a SQLite file without the clients table, and one whose user
        // version, 9, is above the highest the program reads, 5.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("a text file") << "text"
                                     << "Errore durante il ripristino: il file non è un database SQLite";
        QTest::newRow("a database with only settings")
            << "settings"
            << "Errore durante il ripristino: il file non è un backup di Ribolta (manca la tabella clients)";
        QTest::newRow("a backup of a newer version")
            << "newer"
            << "Errore durante il ripristino: il backup viene da una versione più recente di Ribolta (database "
               "versione 9, questa versione del programma legge fino alla 5): aggiorna il programma per "
               "ripristinarlo";
    }
    void importOfWhatIsNoBackupChangesNothing()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        SettingsWindow w;
        const QString picked = w.outsideFile("x.db");
        if (kind == "text") {
            QFile text(picked);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write("Lista clienti da richiamare\n");
        } else if (kind == "settings") {
            // A SQLite file with only a settings table and the readable user version 5, so only
            // the missing clients table can fail it.
            SqliteConnection file(picked);
            file.execute("CREATE TABLE settings (id INTEGER PRIMARY KEY, shopName TEXT NOT NULL)");
            file.execute("INSERT INTO settings VALUES (1, 'Officina')");
            file.setUserVersion(5);
        } else {
            w.db().database(); // a file of the program, as made at its first open
            // Closed before copying, so the copy is taken from a file no connection has open.
            w.db().close();
            QVERIFY(QFile::copy(w.database.filePath(), picked));
            // Only the user version changes, to 9, above the 5 the program reads.
            SqliteConnection(picked).setUserVersion(9);
        }
        // Added after the picked file was made, so the live database differs from it and a restore
        // that went through would show.
        w.addClient("Anna Bianchi");
        const QByteArray before = fileBytes(w.database.filePath());
        w.picker->answers << picked;
        auto *screen = w.open();
        screen->importLocalBackup();
        auto *confirm = w.openDialog<LocalRestoreConfirmDialog>();
        QVERIFY(confirm);
        QCOMPARE(confirm->title(), QStringLiteral("ATTENZIONE: Sovrascrittura Dati"));
        QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
        QCOMPARE(w.bars(), QStringList {message});
        // A rejected restore leaves the live database byte for byte as it was, still readable with
        // its one client, and the page still on top.
        QCOMPARE(fileBytes(w.database.filePath()), before);
        QCOMPARE(w.db().queryClientsPage(10, QString()).size(), 1);
        QCOMPARE(w.navigator->top(), screen);
    }

    void importCancelledChangesNothing()
    {
        SettingsWindow w;
        const QString picked = w.outsideFile("copia.db");
        QFile::copy(w.database.filePath(), picked);
        w.addClient("Anna Bianchi");
        const QByteArray before = fileBytes(w.database.filePath());
        auto *screen = w.open();
        screen->importLocalBackup(); // the open dialog closed
        QVERIFY(!w.openDialog<LocalRestoreConfirmDialog>());
        w.picker->answers << picked;
        screen->importLocalBackup();
        auto *confirm = w.openDialog<LocalRestoreConfirmDialog>();
        QVERIFY(confirm);
        // Cancel closes the confirm dialog with no message, keeps the database bytes and keeps the
        // connection open.
        QTest::mouseClick(confirm->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!w.openDialog<LocalRestoreConfirmDialog>());
        QVERIFY(w.bars().isEmpty());
        QCOMPARE(fileBytes(w.database.filePath()), before);
        QVERIFY(w.db().isOpen());
    }

    // A confirmed valid restore ends the program, so it runs in a child copy of this test binary
    // and the parent checks the folder afterwards.
    void importOfAValidBackupEndsTheProgram()
    {
        QTemporaryDir live;
        QTemporaryDir out;
        const QString backup = QDir(out.path()).filePath("backup_2026-03-05_14-30.db");
        {
            // The backup holds one client; the live copy is made after deleting the clients, so
            // the two files differ before the restore.
            TestDatabase database;
            database.helper().insertClientRow({{"id", "c1"}, {"name", "Mario Rossi"}, {"phone", "333"}});
            database.helper().close();
            QVERIFY(QFile::copy(database.filePath(), backup));
            database.helper().database().execute("DELETE FROM clients");
            database.helper().close();
            QVERIFY(QFile::copy(database.filePath(), QDir(live.path()).filePath("ribolta.db")));
        }
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        // The child gets "--import-child", the live folder and the backup path, which with the
        // program name makes the 4 arguments main checks for.
        child.start(QCoreApplication::applicationFilePath(), {"--import-child", live.path(), backup});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        // Exit code 0 means the program ended through the restore; the child exits with 2 or 3
        // when the restore or the confirm dialog fails.
        QCOMPARE(child.exitCode(), 0);
        const QString restored = QDir(live.path()).filePath("ribolta.db");
        // The live file becomes a byte copy of the backup, and neither the WAL file nor the
        // shared-memory file is left beside it.
        QCOMPARE(fileBytes(restored), fileBytes(backup));
        QVERIFY(!QFile::exists(restored + "-wal"));
        QVERIFY(!QFile::exists(restored + "-shm"));
    }
};

namespace {

// Run as a child process: the settings page imports the backup into the database of the folder, whose
// write-ahead log holds a change and whose side files another connection keeps on disk, and the program ends.
// Exit code 2: the page is still there after the confirmation.
int runImportChild(int argc, char **argv)
{
    // The child builds its own application and environment, points the data folder at argv[2], and
    // imports argv[3].
    QApplication app(argc, argv);
    initTestEnvironment();
    DatabaseHelper::setDataFolderOverride(QString::fromLocal8Bit(argv[2]));
    const QString backup = QString::fromLocal8Bit(argv[3]);
    SqliteConnection &db = DatabaseHelper::instance().database();
    // WAL mode with automatic checkpoints off keeps the inserted row in the side file, so the main
    // file alone does not hold it and the side files exist on disk.
    db.rawQuery("PRAGMA journal_mode=WAL");
    db.rawQuery("PRAGMA wal_autocheckpoint=0");
    db.execute("INSERT INTO clients (id, name, phone) VALUES ('c2', 'Luigi Verdi', '333')");
    // Left open until the process ends: only the restore can take the side files away.
    auto *other = new SqliteConnection(db.path());
    // A query makes the second connection open and read the database.
    other->scalar("SELECT COUNT(*) FROM clients");

    // The holders the page reads, registered by hand because this child builds its window without
    // the test fixture.
    HolderRegistry holders;
    holders.registerHolder<SessionState>();
    holders.registerHolder<SettingsState>();
    holders.registerHolder<AppDataState>();
    // The picker double answers the restore's open dialog with the backup path.
    auto *picker = new PickerDouble;
    picker->answers << backup;
    PlatformRegistry::instance().registerInterface(QString::fromLatin1(FilePicker::interfaceName), picker);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *navigator = new Navigator(&window);
    layout->addWidget(navigator);
    navigator->push(new QWidget);
    auto *screen = new SettingsScreen;
    navigator->push(screen);
    window.resize(1280, 720);
    window.show();

    // Runs once the event loop starts, so the window is already shown when the page loads and the
    // import begins.
    QTimer::singleShot(0, screen, [&] {
        screen->loadSettingsScreen();
        screen->importLocalBackup();
        auto *confirm = window.findChild<LocalRestoreConfirmDialog *>();
        // Exit 3 tells the parent that the confirm dialog never appeared.
        if (!confirm) {
            QCoreApplication::exit(3);
            return;
        }
        // Confirming starts the restore; a successful one ends the process, so code after this
        // runs only when the restore failed.
        confirm->confirmButton()->click();
        // Past this point only a failed restore, which keeps the program running.
        if (DatabaseHelper::instance().isOpen())
            QCoreApplication::exit(2);
    });
    // Exits only through one of the exit calls or the restore ending the program.
    return app.exec();
}

} // namespace

// The same binary serves as the test runner and as the import child.
int main(int argc, char **argv)
{
    // The child mode needs exactly three arguments after the program name, the first being
    // "--import-child"; any other command line runs the tests.
    if (argc == 4 && qstrcmp(argv[1], "--import-child") == 0)
        return runImportChild(argc, argv);
    QApplication app(argc, argv);
    TestSettingsScreen test;
    // Lets QFINDTESTDATA resolve paths relative to this source file.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settings_screen.moc"
