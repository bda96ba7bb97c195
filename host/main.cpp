/*
 * Names the Qt application, gives it a window icon whose files are read ahead from
 * data/assets/icon, then runs the host with a factory that makes an EngineWindow and a resync step
 * that flushes standard output.
 */
#include "engine_window.h"
#include "host_entry.h"
#include "program_icon.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ribolta"));
    QApplication::setApplicationVersion(QStringLiteral(RIBOLTA_PRODUCT_VERSION));
    QApplication::setWindowIcon(
        programIcon(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/assets/icon"))));

    return RunHost(
        [](const HostStartupDescription &description) { return std::make_unique<EngineWindow>(description); },
        [] { std::fflush(stdout); });
}
