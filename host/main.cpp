#include "engine_window.h"
#include "host_entry.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ribolta"));
    QApplication::setApplicationVersion(QStringLiteral(RIBOLTA_PRODUCT_VERSION));
    // The icon at the sizes that title bars and task bars show, so that none is decoded large and scaled down.
    QIcon icon;
    const QDir iconFolder(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/assets/icon")));
    for (int size : {16, 24, 32, 48, 64, 128})
        icon.addFile(iconFolder.filePath(QStringLiteral("app_icon_%1.png").arg(size)), QSize(size, size));
    QApplication::setWindowIcon(icon);

    return RunHost(
        [](const HostStartupDescription &description) { return std::make_unique<EngineWindow>(description); },
        [] { std::fflush(stdout); });
}
