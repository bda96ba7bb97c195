#pragma once

#include "engine_export.h"

#include <QByteArray>
#include <QObject>
#include <QPageSize>
#include <QString>

class QWidget;

// Prints a finished PDF document: the system's print dialog, then the document's pages on the chosen printer.
class ENGINE_EXPORT DocumentPrinter : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *interfaceName = "printing";

    enum class Result {
        Printed,
        Cancelled, // the user closed the print dialog
        Failed, // the document could not be read, or the printer refused it
    };
    Q_ENUM(Result)

    using QObject::QObject;
    // Shows the print dialog over the parent for a job of the given name and paper, then prints every page
    // of the document.
    virtual Result printPdf(const QByteArray &pdf, const QString &jobName, const QPageSize &pageSize, QWidget *parent)
        = 0;
};
