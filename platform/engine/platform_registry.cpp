/*
 * Stores one owned implementation per name in a hash, with a separate list keeping registration
 * order; looking up an unknown name gives null.
 */
#include "platform_registry.h"

PlatformRegistry &PlatformRegistry::instance()
{
    static PlatformRegistry registry;
    return registry;
}

void PlatformRegistry::registerInterface(const QString &name, QObject *implementation)
{
    if (QObject *old = m_interfaces.take(name)) {
        // A replaced name moves to the end of the order.
        m_order.removeAll(name);
        delete old;
    }
    m_interfaces.insert(name, implementation);
    m_order.append(name);
}

QObject *PlatformRegistry::lookup(const QString &name) const
{
    return m_interfaces.value(name);
}

void PlatformRegistry::clear()
{
    qDeleteAll(m_interfaces);
    m_interfaces.clear();
    m_order.clear();
}
