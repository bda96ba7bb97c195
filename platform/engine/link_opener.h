#pragma once

#include "engine_export.h"

#include <QObject>
#include <QUrl>

// Opens a web address or a mail message in the user's external application.
class ENGINE_EXPORT LinkOpener : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *interfaceName = "url_launcher";
    using QObject::QObject;
    // True when the address was handed to an external application.
    virtual bool openExternal(const QUrl &url) = 0;
};
