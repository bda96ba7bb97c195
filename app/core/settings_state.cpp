/*
 * Keeps the in-memory shop settings in step with the stored row through DatabaseHelper, emitting
 * changed() after each new value.
 */
#include "settings_state.h"

#include "database_helper.h"
#include "debug_log.h"

SettingsState::SettingsState(QObject *parent)
    : QObject(parent)
{
    runOrLogFailure(QStringLiteral("Errore nella lettura delle impostazioni: "),
        [this] { m_settings = DatabaseHelper::instance().querySettings(); });
}

void SettingsState::loadShopSettings()
{
    emit changed();
    // A failing read throws here and leaves the held value as it was.
    m_settings = DatabaseHelper::instance().querySettings();
    emit changed();
}

void SettingsState::saveShopSettings(const ShopSettings &value)
{
    DatabaseHelper::instance().updateSettingsRow(value);
    m_settings = value;
    emit changed();
}
