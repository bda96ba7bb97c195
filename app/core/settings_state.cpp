#include "settings_state.h"

#include "database_helper.h"

void SettingsState::loadShopSettings()
{
    emit changed();
    m_settings = DatabaseHelper::instance().querySettings();
    emit changed();
}

void SettingsState::saveShopSettings(const ShopSettings &value)
{
    DatabaseHelper::instance().updateSettingsRow(value);
    m_settings = value;
    emit changed();
}
