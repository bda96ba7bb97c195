#include "garage_app.h"

#include "auth_gate.h"
#include "dashboard_screen.h"
#include "login_screen.h"
#include "navigator.h"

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
    m_navigator->resetTo(QStringLiteral("/"));
}
