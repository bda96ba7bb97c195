#include "view_controller.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace {

// Waits for the first paint of a widget or of any widget inside it (a page that fills the view paints alone,
// without its parents), then lets the event loop finish that frame before calling back.
class FirstFrameWatcher : public QObject
{
public:
    FirstFrameWatcher(QWidget *view, std::function<void()> callback)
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
        return false;
    }

private:
    QWidget *m_view;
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
