#pragma once

#include "engine_export.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class PlatformRegistry;

// What a native plugin is given to register its interfaces: its name and the process's registry.
class ENGINE_EXPORT PluginRegistrar
{
public:
    PluginRegistrar(const QString &pluginName, PlatformRegistry &registry)
        : m_name(pluginName)
        , m_registry(registry)
    {
    }
    QString pluginName() const { return m_name; }
    PlatformRegistry &registry() const { return m_registry; }

private:
    QString m_name;
    PlatformRegistry &m_registry;
};

// The engine running the application module: it hands out plugin registrars, follows system font
// changes, reports the frames its view draws and ends the program the way its host says.
class ENGINE_EXPORT Engine : public QObject
{
    Q_OBJECT
public:
    explicit Engine(QObject *parent = nullptr);
    ~Engine() override;

    void setView(QWidget *view) { m_view = view; }
    PluginRegistrar registrarForPlugin(const QString &pluginName) const;
    // Qt keeps its font database current by itself; the view is laid out and drawn again with the fonts.
    void reloadSystemFonts();
    // Called once, after the view has drawn its next frame (for a view not yet on screen: once that frame is
    // ready to draw).
    void setNextFrameCallback(std::function<void()> callback);
    // How the host ends its message loop with an exit code; the program's end goes through it while this engine
    // runs.
    void setExitHandler(std::function<void(int)> handler) { m_exitHandler = std::move(handler); }

    // How the host closes its top-level window as the user closing it would, once the running call has returned.
    void setCloseHandler(std::function<void()> handler) { m_closeHandler = std::move(handler); }

    // Ends the program with the exit code once the running call has returned: the running engine's host ends its
    // message loop, or, where no engine with a host runs, Qt's event loop ends.
    static void requestExit(int exitCode);
    // Closes the window that shows the view as the user closing it would: the close request comes to the view
    // again. The running engine's view is in its host's top-level window, which need not be a Qt parent of it (on
    // Windows only its native window is put in the host's): the host closes that window. Any other view's own
    // window closes.
    static void requestWindowClose(QWidget *view);

signals:
    void systemFontsReloaded();

private:
    QPointer<QWidget> m_view;
    std::function<void(int)> m_exitHandler;
    std::function<void()> m_closeHandler;
};
