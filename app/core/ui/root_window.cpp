/*
 * Climbs from the widget's window through each parent's window to the outermost one.
 */
#include "root_window.h"

#include <QWidget>

QWidget *rootWindow(QWidget *widget)
{
    if (!widget)
        return nullptr;
    QWidget *window = widget->window();
    while (window->parentWidget())
        window = window->parentWidget()->window();
    return window;
}
