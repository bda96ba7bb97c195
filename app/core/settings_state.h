#pragma once

#include "records.h"

#include <QObject>

// The shop's settings as the screens see them. It holds the initial value (VAT 22 %, login required)
// until loadShopSettings reads the stored row.
class SettingsState : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    const ShopSettings &settings() const { return m_settings; }
    void loadShopSettings();
    // Writes the row; when the write fails the error reaches the caller and the held value stays.
    void saveShopSettings(const ShopSettings &value);

signals:
    void changed();

private:
    ShopSettings m_settings = ShopSettings::initial();
};
