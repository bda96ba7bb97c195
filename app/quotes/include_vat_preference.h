#pragma once

#include <QString>

// The "Includi IVA" choice of the delivery dialog, remembered between deliveries and across restarts in the
// user's preference file (an INI file of the organisation and application "Ribolta"). An absent value counts as
// false. Tests point the file elsewhere with QSettings::setPath(IniFormat, UserScope, folder).
inline const QString kRememberIncludeVatKey = QStringLiteral("remember_include_iva");

bool readIncludeVatFlag();
void writeIncludeVatFlag(bool includeVat);
