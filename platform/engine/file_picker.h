#pragma once

#include "engine_export.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;

// Lets the user pick an existing file through the system's open dialog.
class ENGINE_EXPORT FilePicker : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *interfaceName = "file_picker";

    using QObject::QObject;
    // Opens the dialog titled `title` over the parent, offering the files with one of the extensions (written
    // without the point; an empty list offers every file). The path of the picked file, or an empty text when the
    // user closed the dialog.
    virtual QString pickFile(const QString &title, const QStringList &extensions, QWidget *parent) = 0;
};
