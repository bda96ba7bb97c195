#pragma once

#include <QAccessible>

class QWidget;

// Gives a custom-painted widget the role that screen readers and UI automation report for it. A widget given
// the role Button also offers the press action, which calls its click() slot. Call it in the constructor.
void setAccessibleRole(QWidget *widget, QAccessible::Role role);
