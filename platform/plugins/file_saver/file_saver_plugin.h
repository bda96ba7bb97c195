#pragma once

#include <QByteArray>
#include <QString>

class PlatformRegistry;
class QFileDialog;

// Registers the file saver that asks where to save through the system's save dialog.
void registerFileSaverPlugin(PlatformRegistry &registry);

// Writes the bytes to the file, whole or not at all (an existing file is replaced only once the new one is
// complete). Empty on success, else the reason.
QString writeWholeFile(const QString &path, const QByteArray &bytes);

// Sets a save dialog up for a file named `fileName` (a PDF unless told otherwise) in the user's Documents folder
// (made when it is missing; the home folder when it cannot be).
void prepareSaveDialog(QFileDialog &dialog, const QString &fileName,
    const QString &nameFilter = QStringLiteral("PDF (*.pdf)"), const QString &defaultSuffix = QStringLiteral("pdf"));
