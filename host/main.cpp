#include "engine_startup_description.h"
#include "engine_window.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

namespace {

// The program's command-line arguments after its name.
QStringList readProgramArguments(const QStringList &all)
{
    return all.mid(1);
}

EngineStartupDescription describeEngine(const QString &dataFolderName, const QStringList &arguments)
{
    const QDir executableFolder(QCoreApplication::applicationDirPath());
    EngineStartupDescription description;
    description.assetsPath = executableFolder.filePath(dataFolderName);
    description.applicationModule = executableFolder.filePath(dataFolderName + QStringLiteral("/app.so"));
    description.arguments = arguments;
    return description;
}

} // namespace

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

    const EngineStartupDescription description
        = describeEngine(QStringLiteral("data"), readProgramArguments(QCoreApplication::arguments()));

    int exitCode = 0;
    {
        EngineWindow window(description);
        if (!window.openWindow(QStringLiteral("Ribolta"), QPoint(10, 10), QSize(1280, 720)))
            exitCode = 1;
        else
            exitCode = app.exec();
    }
    return exitCode;
}
