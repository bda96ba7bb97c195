#include "engine_window.h"

#include "platform_registry.h"
#include "plugin_registrant.h"
#include "view_controller.h"

#include <QTextStream>
#include <QVBoxLayout>

EngineWindow::EngineWindow(const EngineStartupDescription &description)
    : m_description(description)
{
}

EngineWindow::~EngineWindow()
{
    // The engine goes with the window, and with it the application's view.
    m_controller.reset();
    PlatformRegistry::instance().clear();
}

bool EngineWindow::openWindow(const QString &title, const QPoint &origin, const QSize &size)
{
    setWindowTitle(title);
    // Qt scales logical sizes by the monitor's DPI itself.
    setGeometry(QRect(origin, size));

    m_controller = std::make_unique<ViewController>(size.width(), size.height(), m_description);
    if (!m_controller->isValid()) {
        QTextStream(stderr) << "Ribolta: " << m_controller->errorString() << Qt::endl;
        return false;
    }
    registerPlugins(PlatformRegistry::instance());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_controller->view());

    // The window appears at once and draws its first frame when it is exposed: nothing is drawn off screen
    // before, which would draw the start view twice.
    show();
    return true;
}
