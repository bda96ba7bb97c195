#pragma once

#include "engine_export.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

// The process-wide registry of platform interfaces. The host registers one implementation of each
// interface by name at start-up (tests register doubles); the application module looks them up by name.
// The registry owns what is registered.
class ENGINE_EXPORT PlatformRegistry
{
public:
    static PlatformRegistry &instance();

    // Registers an implementation under a name, replacing (and deleting) an earlier one.
    void registerInterface(const QString &name, QObject *implementation);
    QObject *lookup(const QString &name) const;
    template<class T> T *lookup(const QString &name) const { return qobject_cast<T *>(lookup(name)); }
    // Names in registration order.
    QStringList names() const { return m_order; }
    // Removes and deletes every implementation (tests, and the host at its end).
    void clear();

private:
    PlatformRegistry() = default;
    QHash<QString, QObject *> m_interfaces;
    QStringList m_order;
};
