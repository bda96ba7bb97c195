#pragma once

#include "engine_export.h"

#include <QByteArray>
#include <QObject>
#include <QRect>
#include <QString>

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
};
