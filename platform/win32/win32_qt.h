#pragma once

#include "win32_api.h"

class QWidget;

// Where the window layer runs on Qt, a window handle is the widget itself.
namespace win32 {
QWidget *widgetOf(WindowHandle window);
WindowHandle handleOf(QWidget *widget);
} // namespace win32
