// Qt widgets as windows of the window layer on Windows: a widget's window is its native window.
#ifdef _WIN32

#include "win32_qt.h"

#include <QWidget>

namespace win32 {

QWidget *widgetOf(WindowHandle window)
{
    return QWidget::find(reinterpret_cast<WId>(window));
}

WindowHandle handleOf(QWidget *widget)
{
    // A top-level widget gets no frame: the host turns its window into a child window of its own.
    if (widget->isWindow())
        widget->setWindowFlag(Qt::FramelessWindowHint);
    return reinterpret_cast<WindowHandle>(widget->winId());
}

} // namespace win32

#endif // _WIN32
