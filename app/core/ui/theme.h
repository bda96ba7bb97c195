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
// The rules of the few widgets the theme styles: the tooltips and the app bars with their buttons.
QString toolTipStyleSheet();
QString appBarStyleSheet();
// Fusion style and the palette; the tooltips, the app bars and the scrolling areas get their look as each is
// polished (the style sheet is not the application's: see theme.cpp).
void apply(QApplication &app);
} // namespace Theme
