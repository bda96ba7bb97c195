#include "engine.h"

#include "platform_registry.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace {

// The process runs one engine at a time.
Engine *g_runningEngine = nullptr;

// Waits for the next paint of a widget or of any widget inside it (a page that fills the view paints alone,
// without its parents), then lets the event loop finish that frame before calling back.
class NextFrameWatcher : public QObject
{
public:
    NextFrameWatcher(QWidget *view, std::function<void()> callback)
        : QObject(view)
        , m_view(view)
        , m_callback(std::move(callback))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !m_callback || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (widget != m_view && !m_view->isAncestorOf(widget))
            return false;
        QCoreApplication::instance()->removeEventFilter(this);
        auto callback = std::move(m_callback);
        m_callback = nullptr;
        QTimer::singleShot(0, m_view, callback);
        deleteLater();
        return false;
    }

private:
    QWidget *m_view;
    std::function<void()> m_callback;
};

} // namespace

Engine::Engine(QObject *parent)
    : QObject(parent)
{
    g_runningEngine = this;
}

Engine::~Engine()
{
    if (g_runningEngine == this)
        g_runningEngine = nullptr;
}

void Engine::requestExit(int exitCode)
{
    if (g_runningEngine && g_runningEngine->m_exitHandler)
        g_runningEngine->m_exitHandler(exitCode);
    else
        QCoreApplication::exit(exitCode);
}

void Engine::requestWindowClose(QWidget *view)
{
    if (!view)
        return;
    if (g_runningEngine && g_runningEngine->m_closeHandler && g_runningEngine->m_view == view)
        g_runningEngine->m_closeHandler();
    else
        view->window()->close();
}

PluginRegistrar Engine::registrarForPlugin(const QString &pluginName) const
{
    return PluginRegistrar(pluginName, PlatformRegistry::instance());
}

void Engine::reloadSystemFonts()
{
    if (m_view) {
        m_view->updateGeometry();
        m_view->update();
    }
    emit systemFontsReloaded();
}

void Engine::setNextFrameCallback(std::function<void()> callback)
{
    if (!m_view)
        return;
    if (m_view->isVisible()) {
        new NextFrameWatcher(m_view, std::move(callback));
        return;
    }
    // Qt draws a widget only once it is on screen: the frame of a view whose window is still hidden is ready
    // when its pending layout is done, and it is drawn as the window appears.
    QTimer::singleShot(0, m_view, [view = m_view, callback = std::move(callback)] {
        view->ensurePolished();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        callback();
    });
}
