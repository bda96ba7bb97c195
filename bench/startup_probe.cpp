// ribolta_startup_probe: starts a window as the program's host does and prints, on standard output, the
// wall-clock time (nanoseconds since the epoch) when the first frame of the dashboard (for the bare window:
// its first frame) has been drawn on screen, then quits.
// bench/startup.py starts it again and again, alternating the program and a bare Qt window, and turns the
// printed times into the time from the start of the process.
//
//   ribolta_startup_probe bare                 a bare Qt window of the same size
//   ribolta_startup_probe app <data folder>    the program: the module <data folder>/app.so with its assets and
//                                              the host's native plugins registered, as the host starts it
//   ribolta_startup_probe app <data folder> --draw-before-show
//                                              the program as the host started it before: the large window
//                                              icon, the first frame drawn off screen before the window shows

#include "engine.h"
#include "engine_startup_description.h"
#include "plugin_registrant.h"
#include "program_icon.h"
#include "view_controller.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QIcon>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace {

void printNowAndQuit()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::printf("first frame at %lld\n",
        static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    std::fflush(stdout);
    QCoreApplication::quit();
}

// The first paint of the bare window, then the end of that frame.
class FirstPaint : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, &printNowAndQuit);
        }
        return false;
    }
};

// The first paint, in a shown window, of a widget that lies in the dashboard, then the end of that frame.
class FirstDashboardPaint : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (!widget->window()->isVisible())
            return false;
        for (QObject *o = widget; o; o = o->parent()) {
            if (o->inherits("DashboardScreen")) {
                QCoreApplication::instance()->removeEventFilter(this);
                QTimer::singleShot(0, &printNowAndQuit);
                break;
            }
        }
        return false;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QSize size(1280, 720);
    if (args.value(1) == QLatin1String("bare")) {
        QWidget window;
        window.setWindowTitle(QStringLiteral("Ribolta"));
        window.setGeometry(QRect(QPoint(10, 10), size));
        FirstPaint watcher;
        window.installEventFilter(&watcher);
        window.show();
        return app.exec();
    }
    if (args.value(1) != QLatin1String("app") || args.size() < 3) {
        std::fprintf(stderr, "usage: ribolta_startup_probe bare | app <data folder> [--draw-before-show]\n");
        return 2;
    }
    const QDir data(args.at(2));
    const bool drawBeforeShow = args.contains(QStringLiteral("--draw-before-show"));
    QApplication::setApplicationName(QStringLiteral("Ribolta"));
    if (drawBeforeShow) {
        QApplication::setWindowIcon(QIcon(data.filePath(QStringLiteral("assets/icon/app_icon.png"))));
    } else {
        QApplication::setWindowIcon(programIcon(data.filePath(QStringLiteral("assets/icon"))));
    }

    EngineStartupDescription description;
    description.assetsPath = data.absolutePath();
    description.applicationModule = data.filePath(QStringLiteral("app.so"));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Ribolta"));
    window.setGeometry(QRect(QPoint(10, 10), size));
    ViewController controller(size.width(), size.height(), description);
    if (!controller.isValid()) {
        std::fprintf(stderr, "ribolta_startup_probe: %s\n", qPrintable(controller.errorString()));
        return 1;
    }
    RegisterNativePlugins(*controller.engine());
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(controller.view());
    FirstDashboardPaint watcher;
    app.installEventFilter(&watcher);
    if (drawBeforeShow) {
        controller.setNextFrameCallback([&] { window.show(); });
        window.ensurePolished();
        controller.view()->grab();
    } else {
        window.show();
    }
    return app.exec();
}
