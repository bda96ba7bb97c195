#pragma once

class QWidget;

// The program's main window that `widget` belongs to: its own top-level window, or, for a widget inside a dialog
// window, the window that the dialog was opened over (followed up to the first window without a parent).
// Dialog sizes, overlays and message bars are measured against it.
QWidget *rootWindow(QWidget *widget);
