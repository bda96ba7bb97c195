#pragma once

#include "engine_startup_description.h"
#include "host_entry.h"
#include "win32_window.h"

#include <memory>

class ViewController;

// The main window: its content is the view of the UI engine running the application module. Opening it
// starts the engine at the client size, registers the native plugins and adopts the engine's view; the
// window shows itself once the engine has drawn its first frame. Every window message is offered to the
// engine first, and the engine ends when the window is destroyed.
class EngineWindow : public Win32Window
{
public:
    explicit EngineWindow(const HostStartupDescription &description);
    ~EngineWindow() override;

    ViewController *GetViewController() const { return m_controller.get(); }
    // The description in the engine's own form, as the application module receives it.
    const EngineStartupDescription &EngineDescription() const { return m_description; }

protected:
    win32::MessageResult HandleWindowMessage(
        win32::WindowHandle window, unsigned message, win32::WParam wparam, win32::LParam lparam) override;
    bool CreateContent() override;
    void ReleaseContent() override;

private:
    EngineStartupDescription m_description;
    std::unique_ptr<ViewController> m_controller;
};
