#pragma once

#include "engine_export.h"

#include <QObject>
#include <QString>

#include <functional>

// The system's secure key-value store (the desktop's keyring or credential manager), where the program keeps
// what must not lie in a plain file. Every operation answers later on the event loop, through its callback;
// the callback is dropped when the context object is gone by then.
class ENGINE_EXPORT SecureStore : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *interfaceName = "flutter_secure_storage";

    struct ReadResult
    {
        bool found = false; // a value is stored under the key
        QString value;
        QString error; // empty unless the store could not be read
    };

    using QObject::QObject;
    virtual void read(const QString &key, QObject *context, std::function<void(const ReadResult &)> done) = 0;
    // The error text, empty on success.
    virtual void write(
        const QString &key, const QString &value, QObject *context, std::function<void(const QString &error)> done)
        = 0;
    // Deleting a key that holds nothing succeeds.
    virtual void remove(const QString &key, QObject *context, std::function<void(const QString &error)> done) = 0;
};
