/*
 * Builds the dashboard as one scrolling column inside a Scaffold: the brand header, a row of three
 * DashboardActionCards and a grid of QuickAccessTiles. Below the grid it shows a picture, which
 * readPictureAhead may already have read on another thread. Every card or tile leads to a
 * ScreenRegistry entry through open(); entries that are not registered are shown disabled with a
 * tooltip. One zero-delay pass after the first frame starts the update check and the silent drive
 * backup. The update check adds a toolbar button the first time a newer version is found.
 */
#include "dashboard_screen.h"

#include "app_colors.h"
#include "app_text.h"
#include "assets.h"
#include "dashboard_action_card.h"
#include "debug_log.h"
#include "holder_registry.h"
#include "icons.h"
#include "navigator.h"
#include "screen_opening.h"
#include "screen_registry.h"
#include "scrolling_column.h"
#include "session_state.h"
#include "silent_drive_start.h"
#include "update_available_dialog.h"
#include "update_check.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <future>

namespace {

// The content column is at most 800 wide, and kGap separates the cards, the tiles and the tile
// rows.
constexpr int kMaxBodyWidth = 800;
constexpr int kGap = 16;
// The tooltip of cards and tiles whose screen is not registered.
const QString kSoon = QStringLiteral("Disponibile a breve");

// A tile of the quick-access grid: a white flat button with a light grey border, the icon in the tile's
// colour before a bold label of at most two lines.
class QuickAccessTile : public QPushButton
{
public:
    QuickAccessTile(const QString &label, const QString &iconName, const QColor &color, QWidget *parent = nullptr)
        : QPushButton(parent)
    {
        setAccessibleName(label);
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(48);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // Each tile sets its own small style sheet, covering the hover, pressed and disabled
        // backgrounds of the white button.
        setStyleSheet(
            QStringLiteral("QPushButton { background: white; border: 1px solid #E0E0E0; border-radius: 15px; }"
                           "QPushButton:hover { background: #F5F7F8; }"
                           "QPushButton:pressed { background: #ECEFF1; }"
                           "QPushButton:disabled { background: #FAFAFA; }"));
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(16, 10, 16, 10);
        row->setSpacing(10);
        row->addWidget(Icons::label(iconName, color, 22, this));
        AppText::Style style;
        style.fontSize = 18;
        style.fontWeight = QFont::Bold;
        style.color = QColor(0x21, 0x21, 0x21);
        style.overflow = AppText::Overflow::Ellipsis;
        style.maxLines = 2;
        m_label = new AppText(label, style, this);
        // The label lets presses through so that the button underneath gets them.
        m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(m_label, 1);
    }
    QSize sizeHint() const override { return layout()->sizeHint().expandedTo(QSize(0, 48)); }
    // A zero minimum width lets the tiles of a row shrink side by side; with stretch 1 in the row
    // they share the width evenly.
    QSize minimumSizeHint() const override { return QSize(0, 48); }

private:
    AppText *m_label;
};

QWidget *brandHeader()
{
    auto *header = new QWidget;
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(0, 10, 0, 0);
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    // The stretches on both sides centre the icon–name–icon group.
    row->addStretch();
    row->addWidget(Icons::label(QStringLiteral("handyman"), QColor(AppColors::blueGrey), 45, header));
    row->addSpacing(15);
    AppText::Style style;
    style.fontSize = 24;
    style.fontWeight = QFont::Bold;
    style.color = QColor(AppColors::blueGrey);
    row->addWidget(new AppText(QStringLiteral("RIBOLTA"), style, header));
    row->addSpacing(15);
    row->addWidget(Icons::label(QStringLiteral("settings"), QColor(AppColors::blueGrey), 45, header));
    row->addStretch();
    column->addLayout(row);
    return header;
}

// The picture under the grid at a height of 120, at 70 % opacity: shipped at that size and opacity (and at
// twice that size for dense screens, see scripts/make_sized_assets), so that nothing is scaled or painted here.
QString pictureFile(bool dense)
{
    return Assets::path(dense ? QStringLiteral("assets/images/dashboard_bg_240.png")
                              : QStringLiteral("assets/images/dashboard_bg_120.png"));
}

QImage readPicture(const QString &file)
{
    QImageReader reader(file, "png");
    // Read as PNG by its name: asking the image-format plugins which of them reads the file would load them all
    // before the first frame.
    reader.setAutoDetectImageFormat(false);
    // A failed read returns a null image, which dashboardPicture turns into an empty label.
    return reader.read();
}

// The picture being read ahead of the first dashboard (DashboardScreen::readPictureAhead), and its file.
struct PictureAhead
{
    QString file;
    std::future<QImage> image;
};

PictureAhead &pictureAhead()
{
    // A single shared slot: readPictureAhead fills it and the first dashboardPicture empties it,
    // so later dashboards read the file themselves.
    static PictureAhead ahead;
    return ahead;
}

QLabel *dashboardPicture()
{
    auto *label = new QLabel;
    label->setAlignment(Qt::AlignCenter);
    const QString file = pictureFile(label->devicePixelRatioF() > 1.0);
    PictureAhead &ahead = pictureAhead();
    // The result read ahead is used only if it was read for the same file, that is, for the same
    // density. Otherwise the file is read here, synchronously.
    const bool readAhead = ahead.image.valid() && ahead.file == file;
    // get() blocks until the other thread has finished reading.
    QPixmap picture = QPixmap::fromImage(readAhead ? ahead.image.get() : readPicture(file));
    // Clearing the slot releases the result. A std::async future that was never taken waits in its
    // destructor for its thread to finish.
    ahead = {};
    if (picture.isNull())
        return label;
    // A ratio of height / 120 makes either file show 120 logical pixels high: the 240-pixel file
    // gets ratio 2, the 120-pixel file ratio 1.
    picture.setDevicePixelRatio(picture.height() / 120.0);
    label->setPixmap(picture);
    // Only a label that actually holds the picture gets an accessible name.
    label->setAccessibleName(QStringLiteral("Officina"));
    return label;
}

} // namespace

DashboardScreen::DashboardScreen(QWidget *parent)
    : Scaffold(QStringLiteral("Dashboard"), parent)
{
    setAppBarShadow(false);
    useAppDrawer();
    // The bell and the agenda, whose panel is built anew each time the end drawer opens.
    if (QWidget *bell = ScreenRegistry::build(QString::fromLatin1(ScreenRegistry::notificationsBell)))
        addActionWidget(bell);
    if (ScreenRegistry::isAvailable(QString::fromLatin1(ScreenRegistry::agendaPanel)))
        addAction(QStringLiteral("calendar_month"), QStringLiteral("Apri Agenda"), [this] { openAgenda(); });
    // 8 pixels of space follow the last action.
    addActionSpacing(8);
    setBody(buildBody());
    // The start tasks run once for this page, after its first frame is on screen, once the events waiting
    // then (the rest of the first frame's work) have been handled: a zero timer fires when the queue is idle.
    connect(this, &Scaffold::firstFrameDrawn, this, [this] {
        // The page is the timer's context, so if the page is deleted before the timer fires,
        // nothing runs.
        QTimer::singleShot(0, this, [this] {
            checkForUpdate();
            startDriveBackupSilently();
            emit startTasksStarted();
        });
    });
}

void DashboardScreen::readPictureAhead()
{
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    // Without a QGuiApplication there is no screen density to go by, so nothing is read ahead and
    // the first dashboard reads the picture itself.
    if (!app)
        return;
    const QString file = pictureFile(app->devicePixelRatio() > 1.0);
    // Replacing the slot discards any earlier pending read, whose future waits for its thread as
    // it is destroyed.
    pictureAhead() = {file, std::async(std::launch::async, readPicture, file)};
}

QWidget *DashboardScreen::buildBody()
{
    // ScrollingColumn supplies the scroll area, the width-capped column and its layout; the caller
    // returns the scroll area as the page body.
    const ScrollingColumn body(QMargins(16, 0, 16, 16), kMaxBodyWidth);
    QWidget *column = body.column;
    QVBoxLayout *layout = body.layout;
    layout->addWidget(brandHeader());
    layout->addSpacing(40);

    auto *cards = new QHBoxLayout;
    cards->setSpacing(kGap);
    struct Card
    {
        QString title, subtitle, icon;
        QRgb color;
        const char *screen;
        bool asDialog;
    };
    // Only the new-quote card opens its screen as a dialog; the other two open as pages.
    const Card actionCards[] = {
        {"NUOVO PREVENTIVO", "Accettazione Auto", "outlined/add_circle_outline", AppColors::blueAccent,
            ScreenRegistry::newQuote, true},
        {"LAVORI IN CORSO", "Officina Attiva", "outlined/build_circle", AppColors::yellow800,
            ScreenRegistry::jobsInProgress, false},
        {"LAVORI COMPLETATI", "Cassa e Storico", "outlined/check_circle", AppColors::green600,
            ScreenRegistry::completedJobs, false},
    };
    for (const Card &c : actionCards) {
        auto *card = new DashboardActionCard(c.title, c.subtitle, c.icon, QColor(c.color), column);
        const QString screen = QString::fromLatin1(c.screen);
        const bool asDialog = c.asDialog;
        // The screen name and the dialog flag are captured by value, because the Card table goes
        // out of scope after building.
        card->setOnTap([this, screen, asDialog] { open(screen, asDialog); });
        if (!ScreenRegistry::isAvailable(screen)) {
            card->setEnabled(false);
            card->setToolTip(kSoon);
        }
        // Stretch 1 on each card makes the three cards equally wide.
        cards->addWidget(card, 1);
    }
    layout->addLayout(cards);
    layout->addSpacing(24);
    layout->addWidget(buildQuickAccessGrid());
    layout->addStretch();
    return body.scroll;
}

QWidget *DashboardScreen::buildQuickAccessGrid()
{
    const SessionState *session = holder<SessionState>();
    const QString role = session ? session->role() : QString();
    // With no session the role is empty, so the balance tile is left out.
    const bool seesBalance = role == QLatin1String("admin") || role == QLatin1String("employee");

    struct Tile
    {
        QString label, icon;
        QRgb color;
        const char *screen;
    };
    const QList<QList<Tile>> rows = {
        {{"Clienti", "people", AppColors::blue, ScreenRegistry::clients},
            {"Catalogo", "inventory_2", AppColors::orange, ScreenRegistry::spareParts},
            {"Lavori Freq.", "work_history", AppColors::purple, ScreenRegistry::standardJobs}},
        {{"Fornitori", "local_shipping", AppColors::teal, ScreenRegistry::suppliers},
            {"Fatture", "request_quote", AppColors::redAccent, ScreenRegistry::purchaseInvoices}},
    };

    auto *grid = new QWidget;
    grid->setObjectName(QStringLiteral("quickAccessGrid"));
    auto *layout = new QVBoxLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kGap);
    for (int r = 0; r < rows.size(); ++r) {
        QList<Tile> tiles = rows.at(r);
        // The second row gets a third tile, Bilancio, only for the admin and employee roles.
        if (r == 1 && seesBalance)
            tiles.append({"Bilancio", "account_balance", AppColors::blueGrey, ScreenRegistry::balance});
        auto *row = new QHBoxLayout;
        row->setSpacing(kGap);
        for (const Tile &t : tiles) {
            auto *tile = new QuickAccessTile(t.label, t.icon, QColor(t.color), grid);
            const QString screen = QString::fromLatin1(t.screen);
            // Tiles always open their screen as a page, the default of open().
            connect(tile, &QPushButton::clicked, this, [this, screen] { open(screen); });
            if (!ScreenRegistry::isAvailable(screen)) {
                tile->setEnabled(false);
                tile->setToolTip(kSoon);
            }
            row->addWidget(tile, 1);
        }
        layout->addLayout(row);
    }
    layout->addWidget(dashboardPicture());
    layout->addSpacing(20 - kGap); // with the layout's own spacing, a gap of 20 under the picture
    return grid;
}

void DashboardScreen::open(const QString &screen, bool asDialog)
{
    openRegisteredScreen(this, screen, asDialog);
}

void DashboardScreen::openAgenda()
{
    // A new agenda panel is built on each opening and handed to the end drawer before it opens.
    setEndDrawer(ScreenRegistry::build(QString::fromLatin1(ScreenRegistry::agendaPanel)), 0.75);
    openEndDrawer();
}

void DashboardScreen::checkForUpdate()
{
    // m_updateCheck is non-null only while a check runs, because deleteLater on finished clears
    // the QPointer; so a second call during a check does nothing, and a call after it starts a new
    // check.
    if (m_updateCheck)
        return;
    m_updateCheck = new UpdateCheck(this);
    connect(m_updateCheck, &UpdateCheck::newerVersionFound, this, [this](const QString &version) {
        // A result arriving after the page is no longer shown is ignored, and the button is added
        // only for the first newer version found.
        if (!stillShown(this) || m_updateAvailable)
            return;
        m_updateAvailable = true;
        m_latestVersion = version;
        m_updateButton = addAction(QStringLiteral("system_update"), QStringLiteral("Nuovo aggiornamento disponibile!"),
            [this] { showUpdateDialog(); });
        // The icon is set again in orange, so that the update button stands out from the other
        // actions.
        m_updateButton->setIcon(Icons::icon(QStringLiteral("system_update"), QColor(AppColors::orangeAccent), 22));
        m_updateButton->setIconSize(QSize(22, 22));
        addActionSpacing(8);
    });
    connect(m_updateCheck, &UpdateCheck::finished, m_updateCheck, &QObject::deleteLater);
    m_updateCheck->start(releasesFeedAddress(), runningVersion());
}

void DashboardScreen::showUpdateDialog()
{
    UpdateAvailableDialog dialog(m_latestVersion, this);
    // exec() blocks until the dialog closes; the dialog lives on the stack and goes away
    // afterwards.
    dialog.exec();
}

void DashboardScreen::startDriveBackupSilently()
{
    // Nothing of it reaches the user: every failure is one line of the debug log.
    const auto fail = [](const QString &error) {
        debugLog(QStringLiteral("Errore inizializzazione Drive Backup silenzioso: ") + error);
    };
    const SilentDriveStart::Task &start = SilentDriveStart::task();
    // An empty task means no backup service is registered; this is logged like any other failure.
    if (!start) {
        fail(QStringLiteral("servizio di backup su Drive non disponibile"));
        return;
    }
    // fail is handed to the task for the errors it reports, and the call itself is wrapped with
    // the same log prefix.
    runOrLogFailure(QStringLiteral("Errore inizializzazione Drive Backup silenzioso: "), [&] { start(fail); });
}
