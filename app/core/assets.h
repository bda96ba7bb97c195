#pragma once

#include <QByteArray>
#include <QString>

// The files that ship with the program live under "assets/" in the data folder next to the executable.
namespace Assets {
// The folder that holds "assets/"; by default the data folder next to the executable.
QString root();
// Points the asset reads at another folder (tests read the assets of the source tree).
void setRoot(const QString &folder);
QString path(const QString &relativePath);
// Reads an asset ("assets/initial_parts.json"); throws std::runtime_error when it cannot be read.
QByteArray read(const QString &relativePath);
} // namespace Assets
