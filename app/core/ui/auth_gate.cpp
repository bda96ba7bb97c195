#include "auth_gate.h"

#include "circular_progress_indicator.h"
#include "dashboard_screen.h"
#include "database_helper.h"
#include "holder_registry.h"
#include "login_screen.h"
#include "navigator.h"
#include "session_state.h"

#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace {
QWidget *loadingView()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *spinner = new CircularProgressIndicator(QStringLiteral("Caricamento"), page);
    layout->addStretch();
    layout->addWidget(spinner, 0, Qt::AlignCenter);
    layout->addStretch();
    return page;
}
} // namespace

AuthGate::AuthGate(QWidget *parent)
    : QWidget(parent)
    , m_stack(new QStackedLayout(this))
{
    m_view = loadingView();
    m_stack->addWidget(m_view);
    // Right after the gate is mounted it starts following the session.
    QTimer::singleShot(0, this, &AuthGate::initialize);
}

QWidget *AuthGate::currentView() const
{
    return m_view;
}

void AuthGate::initialize()
{
    m_isInitializing = false;
    SessionState *session = holder<SessionState>();
    // When the shop asks for no login, the built-in administrator is signed in here and the dashboard is the
    // first page built: the login page would only make the same check and sign in. When the settings cannot
    // be read the login page shows why and offers to try again.
    if (session && !session->isLoggedIn()) {
        try {
            if (!DatabaseHelper::instance().querySettings().requireLogin)
                session->signInAsDefaultAdmin();
        } catch (const std::exception &) {
        }
    }
    if (session)
        connect(session, &SessionState::changed, this, &AuthGate::followSession);
    QWidget *loading = m_view;
    m_view = nullptr;
    followSession();
    if (loading) {
        m_stack->removeWidget(loading);
        loading->deleteLater();
    }
}

void AuthGate::followSession()
{
    const SessionState *session = holder<SessionState>();
    const bool loggedIn = session && session->isLoggedIn();
    // The same kind of page stays as it is; only a change of the session's state swaps it.
    if (m_view && loggedIn == m_showsDashboard)
        return;
    QWidget *next = loggedIn ? static_cast<QWidget *>(new DashboardScreen) : new LoginScreen;
    m_showsDashboard = loggedIn;
    QWidget *old = m_view;
    m_view = next;
    m_stack->addWidget(next);
    m_stack->setCurrentWidget(next);
    if (old) {
        markRemoved(old);
        m_stack->removeWidget(old);
        old->deleteLater();
    }
}
