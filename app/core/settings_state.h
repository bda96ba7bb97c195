#pragma once

#include "records.h"

#include <QObject>

// The shop's settings as the screens see them. It reads the stored row when it is created, so that the
// editor, the delivery dialog and the document all compute with the shop's own VAT rate; when that read
// fails it keeps the initial value (VAT 22 %, login required) and writes the error to the debug log.
class SettingsState : public QObject
{
    Q_OBJECT
public:
    explicit SettingsState(QObject *parent = nullptr);

    const ShopSettings &settings() const { return m_settings; }
    void loadShopSettings();
    // Writes the row; when the write fails the error reaches the caller and the held value stays.
    void saveShopSettings(const ShopSettings &value);

signals:
    void changed();

private:
    ShopSettings m_settings = ShopSettings::initial();
};
