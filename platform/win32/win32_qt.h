#pragma once

#include "win32_api.h"

class QWidget;

// A Qt widget as a window of the window layer. Where the layer runs on Qt, a window handle is the widget
// itself; on Windows it is the widget's native window, which the widget gets without a frame of its own so
// that the host can make it the child of its window.
namespace win32 {
QWidget *widgetOf(WindowHandle window);
WindowHandle handleOf(QWidget *widget);
} // namespace win32
