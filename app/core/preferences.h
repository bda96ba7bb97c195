#pragma once

#include <QSettings>

// The user's key-value preference store: an INI file of the organisation and application "Ribolta". Tests point
// it elsewhere with QSettings::setPath(IniFormat, UserScope, folder).
QSettings userPreferences();
