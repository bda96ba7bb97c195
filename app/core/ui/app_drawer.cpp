/*
 * A side navigation menu whose entries depend on the signed-in session's role. Its content (a
 * header with greeting and role, then one flat button for each entry) is rebuilt from scratch
 * whenever the session changes. Each tap goes through closeThen, which finds the enclosing
 * Scaffold and closes its drawers. For actions that leave the page, it then runs the action from
 * that page's leaveThen callback. Lookup helpers read the entries, greeting and role back by
 * accessible name and object name, and choose presses an entry by its label.
 */
#include "app_drawer.h"

#include "about_screen.h"
#include "app_colors.h"
#include "app_text.h"
#include "dashboard_screen.h"
#include "holder_registry.h"
#include "icons.h"
#include "navigator.h"
#include "scaffold.h"
#include "screen_opening.h"
#include "screen_registry.h"
#include "session_state.h"
#include "support_actions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// One entry of the menu: the icon in its colour before the label (size 18), the whole row a flat button.
class DrawerEntry : public QPushButton
{
public:
    // The accessible name is also the entry's key, because entryLabels and choose both match on
    // it.
    DrawerEntry(const QString &label, const QString &iconName, const QColor &color, QWidget *parent)
        : QPushButton(parent)
    {
        // The label is drawn by the row's own text view; the button carries it as its name.
        setAccessibleName(label);
        setCursor(Qt::PointingHandCursor);
        setFlat(true);
        setAutoDefault(false);
        // 56 is used both as the minimum height and in the size hints, so a row is never squeezed
        // shorter.
        setMinimumHeight(56);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The style sheet replaces the platform button look: no frame, and slightly darker
        // translucent backgrounds for hover, focus and pressed.
        setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; border-radius: 0; }"
                                     "QPushButton:hover { background: rgba(0, 0, 0, 10); }"
                                     "QPushButton:pressed { background: rgba(0, 0, 0, 24); }"
                                     "QPushButton:focus { background: rgba(0, 0, 0, 14); }"));
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(16, 8, 16, 8);
        row->setSpacing(32);
        QLabel *icon = Icons::label(iconName, color, 24, this);
        // The icon and label ignore the mouse, so a press anywhere on the row reaches the button.
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(icon);
        AppText::Style style;
        style.fontSize = 18;
        style.color = QColor(AppColors::darkText);
        m_label = new AppText(label, style, this);
        m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(m_label, 1);
    }
    QSize sizeHint() const override { return layout()->sizeHint().expandedTo(QSize(0, 56)); }
    QSize minimumSizeHint() const override { return QSize(0, 56); }

private:
    AppText *m_label;
};

// Turns a registry key constant into the QString that openRegisteredScreen takes.
QString key(const char *screenKey)
{
    return QString::fromLatin1(screenKey);
}

} // namespace

AppDrawer::AppDrawer(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("appDrawer"));
    setAccessibleName(QStringLiteral("Menu di navigazione"));
    // Auto-fill with a white Window colour gives the drawer an opaque background over the page.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Scrolling is vertical only; with widgetResizable, the content follows the drawer's width.
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(m_scroll);
    rebuild();
    // Without a SessionState the menu is built once, with an empty name, the generic role label
    // and only the entries that need no role.
    if (SessionState *session = holder<SessionState>())
        connect(session, &SessionState::changed, this, &AppDrawer::rebuild);
}

// Unknown or empty roles fall back to the generic label.
QString AppDrawer::roleLabel(const QString &role)
{
    if (role == QLatin1String("employee"))
        return QStringLiteral("Segreteria");
    if (role == QLatin1String("mechanic"))
        return QStringLiteral("Meccanico");
    if (role == QLatin1String("admin"))
        return QStringLiteral("Amministratore");
    return QStringLiteral("Utente");
}

void AppDrawer::rebuild()
{
    // The content goes once the event that asked for it is over: a tap on one of its entries may be running.
    if (QWidget *old = m_scroll->takeWidget())
        old->deleteLater();
    m_scroll->setWidget(buildContent());
}

QWidget *AppDrawer::buildHeader()
{
    const SessionState *session = holder<SessionState>();
    const QString name = session ? session->displayName() : QString();
    const QString role = session ? session->role() : QString();

    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("drawerHeader"));
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(16, 16, 16, 8);
    column->setSpacing(6);
    column->addWidget(Icons::appIconLabel(120, header), 0, Qt::AlignHCenter);

    AppText::Style greeting;
    greeting.fontSize = 17;
    greeting.fontWeight = QFont::Bold;
    greeting.color = QColor(AppColors::blueGrey);
    greeting.textAlign = Qt::AlignCenter;
    greeting.overflow = AppText::Overflow::Ellipsis;
    greeting.maxLines = 2;
    // With no session the name is empty, and the greeting becomes the two fixed parts joined.
    auto *hello = new AppText(QStringLiteral("Ciao ") + name + QLatin1Char('!'), greeting, header);
    // greeting and shownRoleLabel look up the object names drawerGreeting and drawerRole.
    hello->setObjectName(QStringLiteral("drawerGreeting"));
    column->addWidget(hello);

    AppText::Style roleStyle;
    roleStyle.fontSize = 15;
    roleStyle.color = QColor(AppColors::blueGrey);
    roleStyle.textAlign = Qt::AlignCenter;
    auto *roleText = new AppText(roleLabel(role), roleStyle, header);
    roleText->setObjectName(QStringLiteral("drawerRole"));
    column->addWidget(roleText);

    auto *line = new QFrame(header);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: #E0E0E0;"));
    column->addSpacing(8);
    column->addWidget(line);
    return header;
}

QWidget *AppDrawer::buildContent()
{
    const SessionState *session = holder<SessionState>();
    const bool admin = session && session->isAdmin();
    // Admins count as staff; admin-only entries check isAdmin alone.
    const bool staff = session && (session->isAdmin() || session->isEmployee());

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("drawerContent"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    column->addSpacing(4);

    // Dashboard replaces the current screen instead of pushing onto it, so it does not stack over
    // the page it leaves.
    addEntry(content, QStringLiteral("Dashboard"), QStringLiteral("dashboard"), AppColors::green, [this] {
        closeThen([](Scaffold *page) {
            if (Navigator *navigator = Navigator::of(page))
                navigator->replace(new DashboardScreen);
        });
    });
    // Only this entry passes true as the third argument of openRegisteredScreen.
    addEntry(content, QStringLiteral("Nuovo Preventivo"), QStringLiteral("add_circle"), AppColors::blueAccent,
        [this] { closeThen([](Scaffold *page) { openRegisteredScreen(page, key(ScreenRegistry::newQuote), true); }); });
    struct Entry
    {
        QString label, icon;
        QRgb color;
        const char *screen;
        bool shown;
    };
    // The table order is the menu order. Rows whose shown is false are skipped, so staff entries
    // appear only for admins and employees, and the last two only for admins.
    const Entry pages[] = {
        {"Lavori in Corso", "build_circle", AppColors::orange, ScreenRegistry::jobsInProgress, true},
        {"Lavori Completati", "check_circle", AppColors::green, ScreenRegistry::completedJobs, true},
        {"Clienti", "people", AppColors::blue, ScreenRegistry::clients, true},
        {"Catalogo Ricambi", "inventory_2", AppColors::orange, ScreenRegistry::spareParts, true},
        {"Lavori Frequenti", "work_history", AppColors::purple, ScreenRegistry::standardJobs, true},
        {"Fornitori", "local_shipping", AppColors::teal, ScreenRegistry::suppliers, true},
        {"Fatture Fornitori", "request_quote", AppColors::redAccent, ScreenRegistry::purchaseInvoices, true},
        {"Dipendenti", "engineering", AppColors::indigo, ScreenRegistry::employees, staff},
        {"Stipendi Dipendenti", "account_balance_wallet", AppColors::green, ScreenRegistry::salaries, staff},
        {"Consulta bilancio totale", "account_balance", AppColors::blueGrey, ScreenRegistry::balance, staff},
        {"Gestione Utenti", "manage_accounts", AppColors::blueGrey, ScreenRegistry::users, admin},
        {"Impostazioni", "settings", AppColors::blueGrey, ScreenRegistry::settings, admin},
    };
    for (const Entry &e : pages) {
        if (!e.shown)
            continue;
        // The key is copied into a QString by value, so each lambda keeps its own screen after the
        // loop ends.
        const QString screen = key(e.screen);
        addEntry(content, e.label, e.icon, e.color,
            [this, screen] { closeThen([screen](Scaffold *page) { openRegisteredScreen(page, screen); }); });
    }

    // The divider is a QFrame, not a QPushButton, so entryLabels and choose never see it.
    auto *divider = new QFrame(content);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: #E0E0E0;"));
    column->addWidget(divider);

    // Info pushes over the current page and leaves it on the stack, unlike Dashboard.
    addEntry(content, QStringLiteral("Info"), QStringLiteral("info"), AppColors::blueGrey, [this] {
        closeThen([](Scaffold *page) {
            if (Navigator *navigator = Navigator::of(page))
                navigator->push(new AboutScreen);
        });
    });
    // Feedback and support pass false, so they run as soon as the drawer closes, without waiting
    // for the page to leave.
    addEntry(content, QStringLiteral("Invia Feedback"), QStringLiteral("feedback"), AppColors::blueAccent,
        [this] { closeThen([](Scaffold *page) { openFeedbackForm(page); }, false); });
    addEntry(content, QStringLiteral("Assistenza Tecnica"), QStringLiteral("support_agent"), AppColors::blueGrey,
        [this] { closeThen([](Scaffold *page) { sendSupportRequest(page); }, false); });
    // The stack's replacement takes the drawer away with its page: nothing to close first.
    addEntry(content, QStringLiteral("Logout"), QStringLiteral("logout"), AppColors::red, [this] {
        // With no enclosing Scaffold, the logout runs at once from the drawer itself.
        Scaffold *scaffold = page();
        if (!scaffold) {
            logoutFromDrawer(this);
            return;
        }
        // The QPointer guard skips the logout if the scaffold is destroyed before leaveThen calls
        // back.
        const QPointer<Scaffold> guarded(scaffold);
        scaffold->leaveThen([guarded] {
            if (guarded)
                logoutFromDrawer(guarded);
        });
    });
    column->addStretch();
    return content;
}

void AppDrawer::addEntry(
    QWidget *content, const QString &label, const QString &icon, QRgb color, std::function<void()> onTap)
{
    auto *entry = new DrawerEntry(label, icon, QColor(color), content);
    // The drawer is the connection's context, so the tap action is disconnected once the drawer is
    // destroyed.
    connect(entry, &QPushButton::clicked, this, std::move(onTap));
    // Each entry is appended to the end of the column, so the order of the addEntry calls is the
    // order on screen.
    content->layout()->addWidget(entry);
}

Scaffold *AppDrawer::page() const
{
    // Walks up the parent chain and returns the nearest Scaffold, however many widgets lie between
    // the drawer and it.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *scaffold = qobject_cast<Scaffold *>(w))
            return scaffold;
    }
    return nullptr;
}

void AppDrawer::closeThen(const std::function<void(Scaffold *)> &action, bool leavesPage)
{
    Scaffold *scaffold = page();
    // Without an enclosing page the action is dropped and the drawers stay open.
    if (!scaffold)
        return;
    // The drawers close first in both branches, before the action runs.
    scaffold->closeDrawers();
    if (!leavesPage) {
        action(scaffold);
        return;
    }
    const QPointer<Scaffold> guarded(scaffold);
    // The action is captured by value because it runs after this call has returned. The guard
    // stops it if the page is gone by then.
    scaffold->leaveThen([guarded, action] {
        if (guarded)
            action(guarded);
    });
}

QStringList AppDrawer::entryLabels() const
{
    QStringList labels;
    if (QWidget *content = m_scroll->widget()) {
        // Only direct children of the content are searched, and those buttons are exactly the
        // entries added by addEntry.
        for (QPushButton *b : content->findChildren<QPushButton *>(Qt::FindDirectChildrenOnly))
            labels << b->accessibleName();
    }
    return labels;
}

QString AppDrawer::greeting() const
{
    const auto *label = m_scroll->widget() ? m_scroll->widget()->findChild<AppText *>("drawerGreeting") : nullptr;
    return label ? label->text() : QString();
}

QString AppDrawer::shownRoleLabel() const
{
    const auto *label = m_scroll->widget() ? m_scroll->widget()->findChild<AppText *>("drawerRole") : nullptr;
    return label ? label->text() : QString();
}

bool AppDrawer::choose(const QString &label)
{
    if (QWidget *content = m_scroll->widget()) {
        for (QPushButton *b : content->findChildren<QPushButton *>(Qt::FindDirectChildrenOnly)) {
            // The first entry whose accessible name matches is clicked, which runs its action just
            // as a real tap would. The result is false when no entry matches or there is no
            // content.
            if (b->accessibleName() == label) {
                b->click();
                return true;
            }
        }
    }
    return false;
}

// Signs out when a session exists, then resets the navigator found from context to the root route.
// Either step is skipped if its object is not found.
void logoutFromDrawer(QWidget *context)
{
    if (SessionState *session = holder<SessionState>())
        session->signOut();
    if (Navigator *navigator = Navigator::of(context))
        navigator->resetTo(QStringLiteral("/"));
}
