#pragma once

#include <QWidget>

// Shows `child`, just given to `parent`, unless it will show with `parent` anyway. A child that was never hidden on
// purpose shows when its parent does; showing it before would polish it (and its children) at once, and a widget
// built before it is placed (a card before it goes into its list, a page before it is pushed) would then be
// polished a second time under the application's style sheet once placed, which costs far more than the building.
inline void showWithParent(QWidget *parent, QWidget *child)
{
    if (parent->isVisible() || (child->isHidden() && child->testAttribute(Qt::WA_WState_ExplicitShowHide)))
        child->show();
}
