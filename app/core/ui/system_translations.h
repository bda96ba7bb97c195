#pragma once

#include <QLocale>

// Loads Qt's own translations (qtbase_<language>.qm, from Qt's translations folder) for `language`, so that the
// desktop's dialogs (save, open, print) and the text fields' context menu speak the system's language as native
// dialogs would. The program's own texts are Italian whatever the language. False when no translation exists
// for it; a second call replaces the first.
bool installSystemTranslations(const QLocale &language = QLocale::system());
