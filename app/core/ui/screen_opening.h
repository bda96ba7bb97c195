#pragma once

#include <QString>

class QWidget;

// Opens a registered screen (see ScreenRegistry) from a page: pushed on the page's navigator, or, as a dialog,
// shown over the page's window. Nothing happens when the screen is not registered; the answer is the screen
// opened, nullptr when none.
QWidget *openRegisteredScreen(QWidget *from, const QString &key, bool asDialog = false);
