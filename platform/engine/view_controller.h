#pragma once

#include "engine.h"
#include "engine_export.h"
#include "engine_startup_description.h"

#include <QLibrary>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QThread;

// The name of the one entry that the application module exports. It builds the module's root view
// and returns it, or nullptr when the module cannot start.
#define RIBOLTA_APP_ENTRY "ribolta_app_main"
using AppEntryFunction = QWidget *(*)(const EngineStartupDescription *description);

// Runs the application module: loads it from the start-up description (relative paths are taken from the
// executable's folder), asks it for its root view and reports the frames that the view draws. Destroying
// the controller ends the engine and, with it, the module's view.
class ENGINE_EXPORT ViewController
{
public:
    ViewController(int width, int height, const EngineStartupDescription &description);
    ~ViewController();
    ViewController(const ViewController &) = delete;
    ViewController &operator=(const ViewController &) = delete;

    // No engine when the module could not be loaded; no view when it gave none. errorString() tells why.
    Engine *engine() const { return m_engine.get(); }
    QWidget *view() const { return m_view; }
    bool isValid() const { return m_engine && !m_view.isNull(); }
    QString errorString() const { return m_error; }
    // Called once, after the view has drawn its next frame.
    void setNextFrameCallback(std::function<void()> callback);
    // Asks the view for a new frame, so that one is pending.
    void forceRedraw();
    // Offers a message of the top-level window to the engine, its plugins and the view; a value when they handled
    // it. A close request that the view refuses is handled: the window stays.
    std::optional<std::intptr_t> handleTopLevelWindowMessage(
        void *window, unsigned message, std::uintptr_t wparam, std::intptr_t lparam);

private:
    std::unique_ptr<QThread> m_fontDatabaseFill;
    QLibrary m_module;
    std::unique_ptr<Engine> m_engine;
    QPointer<QWidget> m_view;
    QString m_error;
};
