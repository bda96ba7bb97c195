/*
 * Each call builds a fresh QSettings at user scope in INI format.
 */
#include "preferences.h"

QSettings userPreferences()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Ribolta"), QStringLiteral("Ribolta"));
}
