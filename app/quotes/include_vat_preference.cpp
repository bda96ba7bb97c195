#include "include_vat_preference.h"

#include "preferences.h"

bool readIncludeVatFlag()
{
    return userPreferences().value(kRememberIncludeVatKey, false).toBool();
}

void writeIncludeVatFlag(bool includeVat)
{
    QSettings settings = userPreferences();
    settings.setValue(kRememberIncludeVatKey, includeVat);
    // Written through now, so that a crash right after the choice does not lose it.
    settings.sync();
}
