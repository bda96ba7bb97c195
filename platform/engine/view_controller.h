#pragma once

#include "engine_export.h"
#include "engine_startup_description.h"

#include <QLibrary>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

// The name of the one entry that the application module exports. It builds the module's root view
// and returns it, or nullptr when the module cannot start.
#define RIBOLTA_APP_ENTRY "ribolta_app_main"
using AppEntryFunction = QWidget *(*)(const EngineStartupDescription *description);

// Runs the application module: loads it from the start-up description, asks it for its root view and
// reports the first frame that the view draws.
class ENGINE_EXPORT ViewController
{
public:
    ViewController(int width, int height, const EngineStartupDescription &description);
    ~ViewController();
    ViewController(const ViewController &) = delete;
    ViewController &operator=(const ViewController &) = delete;

    // False when the module could not be loaded or gave no view; errorString() tells why.
    bool isValid() const { return !m_view.isNull(); }
    QString errorString() const { return m_error; }
    QWidget *view() const { return m_view; }
    // Called once, after the view has drawn its first frame.
    void setNextFrameCallback(std::function<void()> callback);

private:
    QLibrary m_module;
    QPointer<QWidget> m_view;
    QString m_error;
    QObject *m_frameWatcher = nullptr;
};
