#include "screen_registry.h"

#include <QHash>

namespace {
QHash<QString, ScreenRegistry::Builder> &builders()
{
    static QHash<QString, ScreenRegistry::Builder> map;
    return map;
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
    const Builder builder = builders().value(key);
    return builder ? builder() : nullptr;
}

void ScreenRegistry::clear()
{
    builders().clear();
}
