/*
 * Builds the root widget around the navigator and its three routes, starting at "/", and guards
 * the closing of the window. closeEvent asks the top page through Scaffold::mayLeave; when the
 * page does not agree at once the event is refused, and the callback later sets m_leaveAgreed and
 * asks the engine to close again, which the next closeEvent accepts.
 */
#include "garage_app.h"

#include "accessible_role.h"
#include "auth_gate.h"
#include "dashboard_screen.h"
#include "engine.h"
#include "login_screen.h"
#include "navigator.h"
#include "scaffold.h"

#include <QCloseEvent>
#include <QEvent>
#include <QPointer>
#include <QVBoxLayout>

GarageApp::GarageApp(QWidget *parent)
    : QWidget(parent)
    , m_navigator(new Navigator(this))
{
    setWindowTitle(QStringLiteral("Ribolta"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_navigator);
    m_navigator->setRoutes({
        {QStringLiteral("/"), [] { return new AuthGate; }},
        {QStringLiteral("/login"), [] { return new LoginScreen; }},
        {QStringLiteral("/dashboard"), [] { return new DashboardScreen; }},
    });
    // The routes must be set first, since resetTo starts from the route "/".
    m_navigator->resetTo(QStringLiteral("/"));
    setAccessibleRole(this, QAccessible::Window);
}

bool GarageApp::event(QEvent *event)
{
    // Roles are set again at every reparenting, because window() changes when the view is put into
    // or taken out of a host window.
    if (event->type() == QEvent::ParentChange) {
        // Put inside the host's main window: that one is the window, this the pane that fills it.
        if (window() != this) {
            setAccessibleRole(window(), QAccessible::Window);
            setAccessibleRole(this, QAccessible::Pane);
        } else {
            setAccessibleRole(this, QAccessible::Window);
        }
    }
    return QWidget::event(event);
}

void GarageApp::closeEvent(QCloseEvent *event)
{
    auto *page = qobject_cast<Scaffold *>(m_navigator->top());
    // Once agreed, or with no Scaffold page on top, closing goes ahead without asking.
    if (m_leaveAgreed || !page) {
        event->accept();
        return;
    }
    // The callback may run after the view is gone, so it holds a QPointer and does nothing once
    // that is null.
    const QPointer<GarageApp> self(this);
    const bool now = page->mayLeave([self] {
        if (!self)
            return;
        self->m_leaveAgreed = true;
        Engine::requestWindowClose(self);
    });
    // A true return accepts the close now; false keeps the window open, leaving the close to the
    // callback.
    event->setAccepted(now);
}
