/*
 * Keeps the screen builders in function-local statics, created on first use; registering a key
 * again replaces its builder.
 */
#include "screen_registry.h"

#include <QHash>

namespace {
QHash<QString, ScreenRegistry::Builder> &builders()
{
    static QHash<QString, ScreenRegistry::Builder> map;
    return map;
}
ScreenRegistry::ClientBuilder &clientVehicles()
{
    static ScreenRegistry::ClientBuilder builder;
    return builder;
}
} // namespace

void ScreenRegistry::registerScreen(const QString &key, Builder builder)
{
    builders().insert(key, std::move(builder));
}

bool ScreenRegistry::isAvailable(const QString &key)
{
    return builders().contains(key);
}

QWidget *ScreenRegistry::build(const QString &key)
{
    // An unknown key yields an empty function, so build answers nullptr.
    const Builder builder = builders().value(key);
    return builder ? builder() : nullptr;
}

void ScreenRegistry::registerClientVehiclesScreen(ClientBuilder builder)
{
    clientVehicles() = std::move(builder);
}

QWidget *ScreenRegistry::buildClientVehiclesScreen(const Client &client)
{
    return clientVehicles() ? clientVehicles()(client) : nullptr;
}

void ScreenRegistry::clear()
{
    builders().clear();
    // Clearing also drops the client vehicles builder.
    clientVehicles() = nullptr;
}
