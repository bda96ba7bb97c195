#include "engine.h"

#include "platform_registry.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace {

// Waits for the next paint of a widget, then lets the event loop finish that frame before calling back.
class NextFrameWatcher : public QObject
{
public:
    NextFrameWatcher(QWidget *view, std::function<void()> callback)
        : QObject(view)
        , m_callback(std::move(callback))
    {
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_callback) {
            watched->removeEventFilter(this);
            auto callback = std::move(m_callback);
            m_callback = nullptr;
            QTimer::singleShot(0, watched, callback);
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_callback;
};

} // namespace

Engine::Engine(QObject *parent)
    : QObject(parent)
{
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
