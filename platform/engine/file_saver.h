#pragma once

#include "engine_export.h"

#include <QByteArray>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;

// Saves (shares) a file the program made: the system's save dialog, then the bytes written where the user chose.
class ENGINE_EXPORT FileSaver : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *interfaceName = "share_plus";

    struct Result
    {
        enum class Status {
            Saved,
            Cancelled, // the user closed the dialog
            Failed, // the file could not be written
        };
        Status status = Status::Cancelled;
        QString path; // where the file was saved
        QString error; // what went wrong, when it failed
    };

    using QObject::QObject;
    // Offers the default file name in the save dialog over the parent (the anchor is the spot of the window the
    // dialog relates to, where the desktop places such dialogs by it) and writes the bytes to the chosen file.
    virtual Result savePdf(
        const QByteArray &bytes, const QString &defaultFileName, const QRect &anchor, QWidget *parent)
        = 0;
    // Asks where to save a file of one of the extensions (written without the point) through the system's save
    // dialog titled `title`, the default file name filled in. The chosen path, or an empty text when the user
    // closed the dialog; nothing is written. A saver that offers no save dialog keeps this answer of a closed one.
    virtual QString askSavePath(
        const QString & /*title*/, const QString & /*defaultFileName*/, const QStringList & /*extensions*/, QWidget *)
    {
        return QString();
    }
};
