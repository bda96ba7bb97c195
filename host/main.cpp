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
    QApplication::setWindowIcon(
        QIcon(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/assets/icon/app_icon.png"))));

    return RunHost(
        [](const HostStartupDescription &description) { return std::make_unique<EngineWindow>(description); },
        [] { std::fflush(stdout); });
}
