#include "view_controller.h"

#include <QEvent>
#include <QTimer>

namespace {

// Waits for the first paint of a widget, then lets the event loop finish that frame before calling back.
class FirstFrameWatcher : public QObject
{
public:
    FirstFrameWatcher(QWidget *view, std::function<void()> callback)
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
        }
        return false;
    }

private:
    std::function<void()> m_callback;
};

} // namespace

ViewController::ViewController(int width, int height, const EngineStartupDescription &description)
    : m_module(description.applicationModule)
{
    if (!m_module.load()) {
        m_error = m_module.errorString();
        return;
    }
    auto entry = reinterpret_cast<AppEntryFunction>(m_module.resolve(RIBOLTA_APP_ENTRY));
    if (!entry) {
        m_error = m_module.errorString();
        return;
    }
    m_view = entry(&description);
    if (!m_view) {
        m_error = QStringLiteral("the application module gave no view");
        return;
    }
    m_view->resize(width, height);
}

ViewController::~ViewController()
{
    // The view belongs to the window it was put in; the module stays loaded until the process ends,
    // since objects of its classes may still be deleted later by Qt.
    delete m_view.data();
}

void ViewController::setNextFrameCallback(std::function<void()> callback)
{
    if (m_view)
        new FirstFrameWatcher(m_view, std::move(callback));
}
