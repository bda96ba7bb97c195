#pragma once

#include <QColor>
#include <QPalette>

class QApplication;

// One light theme whose colours come from the seed colour blue grey (96, 125, 139). The pages stay
// light whatever the system's light or dark setting.
namespace Theme {
QColor seedColor();
QColor primary();
QColor onPrimary();
QColor primaryContainer();
QColor surface();
QColor background();
QColor outline();
QPalette palette();
QString styleSheet();
// Fusion style, the palette, the style sheet and the application font.
void apply(QApplication &app);
} // namespace Theme
