#pragma once

#include "win32_api.h"

#include <string>

// A DPI-aware top-level window that hosts one child window as its content. It registers the host's
// window class once, opens scaled to the DPI of its monitor, follows the user's light or dark app theme in
// its title bar, keeps the content sized to the client area and focused, and, when asked, ends the message
// loop when it is destroyed. A derived class decides what the content is and when the window shows.
class Win32Window
{
public:
    struct Point
    {
        int x = 0;
        int y = 0;
    };
    struct Size
    {
        int width = 0;
        int height = 0;
    };

    Win32Window();
    virtual ~Win32Window();
    Win32Window(const Win32Window &) = delete;
    Win32Window &operator=(const Win32Window &) = delete;

    // Opens the window hidden, with origin and size in unscaled units; true when the window and its
    // content were created. An open window is replaced.
    bool OpenWindow(const std::u16string &title, const Point &origin, const Size &size);
    // Shows the window in its normal state; true when it was visible before.
    bool ShowOnScreen();
    // Releases the content and destroys the window.
    void CloseWindow();
    void SetContentWindow(win32::WindowHandle content);
    void SetQuitWhenClosed(bool quitWhenClosed) { m_quitWhenClosed = quitWhenClosed; }
    win32::WindowHandle GetHandle() const { return m_window; }
    win32::Rect GetClientArea() const;

    // Applies the user's app theme to the window's title bar.
    static void ApplyTitleBarTheme(win32::WindowHandle window);
    // The number of live windows of this kind in the process.
    static int LiveWindowCount();

protected:
    virtual win32::MessageResult HandleWindowMessage(
        win32::WindowHandle window, unsigned message, win32::WParam wparam, win32::LParam lparam);
    // Creates the content once the window exists; false when it cannot be made.
    virtual bool CreateContent();
    // Releases what CreateContent made.
    virtual void ReleaseContent();

private:
    friend win32::MessageResult WindowProcedure(
        win32::WindowHandle window, unsigned message, win32::WParam wparam, win32::LParam lparam);

    bool m_quitWhenClosed = false;
    win32::WindowHandle m_window = nullptr;
    win32::WindowHandle m_content = nullptr;
};

// The procedure of the host's window class.
win32::MessageResult WindowProcedure(
    win32::WindowHandle window, unsigned message, win32::WParam wparam, win32::LParam lparam);

// The host's window class, registered on first use and unregistered when the last window goes.
class WindowClassRegistry
{
public:
    static WindowClassRegistry &Instance();
    // The class name, registering the class first when it is not yet.
    const char16_t *GetWindowClass();
    void UnregisterWindowClass();
    bool IsRegistered() const { return m_registered; }

private:
    WindowClassRegistry() = default;
    bool m_registered = false;
};
