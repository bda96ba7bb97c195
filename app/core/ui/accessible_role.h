#pragma once

#include <QAccessible>

class QWidget;

// Puts the program's accessible interfaces in place (the roles below, and scroll areas whose children stay the same
// while their scroll bars come and go). Called once at start, before any window is shown; repeated calls do
// nothing.
void installAccessibleInterfaces();

// Gives a custom-painted widget the role that screen readers and UI automation report for it. A widget given
// the role Button also offers the press action, which calls its click() slot once the accessibility call has
// returned. Call it in the constructor.
void setAccessibleRole(QWidget *widget, QAccessible::Role role);
