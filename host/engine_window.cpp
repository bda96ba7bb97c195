#include "engine_window.h"

#include "platform_registry.h"
#include "plugin_registrant.h"
#include "view_controller.h"
#include "win32_qt.h"

#include <QDir>
#include <QTextStream>

namespace {
// A path of the host's description with '/' between its folders.
QString pathOf(const std::u16string &text)
{
    return QString::fromStdU16String(text).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// The engine's own form of the start-up description. The application module keeps its data in the
// folder that holds the engine's asset folder.
EngineStartupDescription engineDescription(const HostStartupDescription &host)
{
    EngineStartupDescription description;
    const QString assetFolder = pathOf(host.assetFolderPath);
    description.assetsPath = assetFolder.section(QLatin1Char('/'), 0, -2);
    description.applicationModule = pathOf(host.applicationModulePath);
    for (const std::string &argument : host.entryPointArguments)
        description.arguments << QString::fromStdString(argument);
    return description;
}
} // namespace

EngineWindow::EngineWindow(const HostStartupDescription &description)
    : m_description(engineDescription(description))
{
}

EngineWindow::~EngineWindow()
{
    m_controller.reset();
}

bool EngineWindow::CreateContent()
{
    if (!Win32Window::CreateContent())
        return false;
    const win32::Rect frame = GetClientArea();
    m_controller = std::make_unique<ViewController>(frame.width(), frame.height(), m_description);
    if (!m_controller->engine() || !m_controller->view()) {
        QTextStream(stderr) << "Ribolta: " << m_controller->errorString() << Qt::endl;
        return false;
    }
    Engine *engine = m_controller->engine();
    RegisterNativePlugins(*engine);
    // The application module ends the program (after a restore of its database) by ending the message loop.
    engine->setExitHandler([](int exitCode) { win32::postQuitMessage(exitCode); });
    // It closes the window as the user would (once the user has agreed to leave a page with unsaved changes, say)
    // by a close request to this window: on Windows the view is not a Qt child of it.
    engine->setCloseHandler([this] {
        if (win32::WindowHandle window = GetHandle())
            win32::postMessage(window, win32::kMessageClose, 0, 0);
    });
    QWidget *view = m_controller->view();
    SetContentWindow(win32::handleOf(view));
    engine->setNextFrameCallback([this] { ShowOnScreen(); });
    // The view shows inside the window, which is still hidden. Where the view has a native window of its own,
    // Qt takes it for visible once shown; shown only now, it has its first frame awaited as a view not yet on
    // screen, and that frame is drawn as the window appears.
    view->show();
    m_controller->forceRedraw();
    return true;
}

void EngineWindow::ReleaseContent()
{
    if (m_controller) {
        auto controller = std::move(m_controller);
        controller.reset();
        // The plugins end with the engine.
        PlatformRegistry::instance().clear();
    }
}

win32::MessageResult EngineWindow::HandleWindowMessage(
    win32::WindowHandle window, unsigned message, win32::WParam wparam, win32::LParam lparam)
{
    if (m_controller) {
        if (const auto result = m_controller->handleTopLevelWindowMessage(window, message, wparam, lparam))
            return *result;
    }
    if (message == win32::kMessageFontChange && m_controller)
        m_controller->engine()->reloadSystemFonts();
    return Win32Window::HandleWindowMessage(window, message, wparam, lparam);
}
