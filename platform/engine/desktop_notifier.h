#pragma once

#include "engine_export.h"

#include <QDateTime>
#include <QObject>
#include <QString>

// Shows the program's reminders through the desktop's notification service, each at its own time while the
// program runs.
class ENGINE_EXPORT DesktopNotifier : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *interfaceName = "local_notifications";
    using QObject::QObject;

    // Makes the service ready; false, with the reason in `error`, when the desktop offers none. The
    // program's own notification list works either way.
    virtual bool initialize(QString *error) = 0;
    // Shows a notification at `at` (at once when that time has passed). A notification with the same key
    // that is still waiting is replaced.
    virtual void schedule(const QString &key, const QDateTime &at, const QString &title, const QString &body) = 0;
    // Withdraws a notification that is still waiting; one already shown stays.
    virtual void cancel(const QString &key) = 0;
};
