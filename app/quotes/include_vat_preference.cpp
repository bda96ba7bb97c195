#include "include_vat_preference.h"

#include <QSettings>

namespace {

QSettings preferences()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Ribolta"), QStringLiteral("Ribolta"));
}

} // namespace

bool readIncludeVatFlag()
{
    return preferences().value(kRememberIncludeVatKey, false).toBool();
}

void writeIncludeVatFlag(bool includeVat)
{
    QSettings settings = preferences();
    settings.setValue(kRememberIncludeVatKey, includeVat);
    // Written through now, so that a crash right after the choice does not lose it.
    settings.sync();
}
