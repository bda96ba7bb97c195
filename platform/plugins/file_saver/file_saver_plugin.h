#pragma once

#include <QByteArray>
#include <QString>

class PlatformRegistry;

// Registers the file saver that asks where to save through the system's save dialog.
void registerFileSaverPlugin(PlatformRegistry &registry);

// Writes the bytes to the file, whole or not at all (an existing file is replaced only once the new one is
// complete). Empty on success, else the reason.
QString writeWholeFile(const QString &path, const QByteArray &bytes);
