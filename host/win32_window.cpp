/*
 * Implements the host's top-level window on the win32 wrapper. Each Win32Window object counts
 * itself, and the shared class is registered on first open and unregistered when no object is
 * left. OpenWindow scales its rectangle by the monitor's DPI and passes the object as creation
 * parameter; WindowProcedure binds it to the native window and routes later messages to
 * HandleWindowMessage.
 */
#include "win32_window.h"

namespace {

constexpr char16_t kWindowClassName[] = u"RIBOLTA_HOST_WINDOW";
// The executable's icon resource.
constexpr int kAppIconResource = 101;
constexpr char16_t kPersonalizeKey[] = u"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr char16_t kLightThemeValue[] = u"AppsUseLightTheme";

// Counts Win32Window objects alive, not open native windows; the class is unregistered only at
// zero.
int g_liveWindows = 0;

// Unscaled units times the monitor's scale factor, truncated towards zero.
int Scale(int units, double scaleFactor)
{
    // Example: 1281 units at factor 1.5 make 1921.5, which becomes 1921.
    return static_cast<int>(units * scaleFactor);
}

} // namespace

WindowClassRegistry &WindowClassRegistry::Instance()
{
    static WindowClassRegistry registry;
    return registry;
}

const char16_t *WindowClassRegistry::GetWindowClass()
{
    // The flag only stops a second registration; UnregisterWindowClass clears it so the next open
    // registers again.
    if (!m_registered) {
        win32::registerWindowClass(kWindowClassName, WindowProcedure, kAppIconResource);
        // Set whatever the system answers: a class that is already there serves as well.
        m_registered = true;
    }
    return kWindowClassName;
}

void WindowClassRegistry::UnregisterWindowClass()
{
    win32::unregisterWindowClass(kWindowClassName);
    m_registered = false;
}

Win32Window::Win32Window()
{
    ++g_liveWindows;
}

Win32Window::~Win32Window()
{
    // Dropped before CloseWindow so that closing the last object unregisters the class.
    --g_liveWindows;
    CloseWindow();
}

int Win32Window::LiveWindowCount()
{
    return g_liveWindows;
}

bool Win32Window::OpenWindow(const std::u16string &title, const Point &origin, const Size &size)
{
    CloseWindow();

    const char16_t *windowClass = WindowClassRegistry::Instance().GetWindowClass();
    // The monitor is found from the unscaled origin, before any scaling.
    const unsigned dpi = win32::dpiOfMonitorNearest(origin.x, origin.y);
    const double scaleFactor = dpi / static_cast<double>(win32::kBaseDpi);

    const int x = Scale(origin.x, scaleFactor);
    const int y = Scale(origin.y, scaleFactor);
    const win32::Rect outer {x, y, x + Scale(size.width, scaleFactor), y + Scale(size.height, scaleFactor)};
    // m_window is set inside this call by WindowProcedure from the creation parameter, not from
    // the returned handle.
    win32::WindowHandle window = win32::createWindow(windowClass, title.c_str(), outer, this);
    if (!window)
        return false;

    ApplyTitleBarTheme(window);
    return CreateContent();
}

bool Win32Window::ShowOnScreen()
{
    return win32::showWindowNormal(m_window);
}

void Win32Window::CloseWindow()
{
    ReleaseContent();
    if (m_window) {
        // Copied because destroying delivers the destroy message, whose handling clears m_window
        // during the call.
        win32::WindowHandle window = m_window;
        win32::destroyWindow(window);
        m_window = nullptr;
    }
    if (g_liveWindows == 0)
        WindowClassRegistry::Instance().UnregisterWindowClass();
}

void Win32Window::SetContentWindow(win32::WindowHandle content)
{
    m_content = content;
    win32::setParent(content, m_window);
    win32::moveWindow(content, GetClientArea(), true);
    win32::setFocus(content);
}

win32::Rect Win32Window::GetClientArea() const
{
    return win32::clientRect(m_window);
}

void Win32Window::ApplyTitleBarTheme(win32::WindowHandle window)
{
    // No stored value leaves the title bar untouched; a stored zero selects the dark theme.
    const std::optional<std::uint32_t> lightTheme = win32::readUserDword(kPersonalizeKey, kLightThemeValue);
    if (!lightTheme)
        return;
    win32::setDarkModeAttribute(window, *lightTheme == 0);
}

win32::MessageResult Win32Window::HandleWindowMessage(
    win32::WindowHandle window, unsigned message, win32::WParam wparam, win32::LParam lparam)
{
    switch (message) {
    case win32::kMessageDestroy:
        // Cleared first, so ReleaseContent and later calls see no window.
        m_window = nullptr;
        ReleaseContent();
        // The content went with its parent.
        m_content = nullptr;
        if (g_liveWindows == 0)
            WindowClassRegistry::Instance().UnregisterWindowClass();
        if (m_quitWhenClosed)
            win32::postQuitMessage(0);
        return 0;
    case win32::kMessageDpiChanged:
        // Takes the rectangle the system suggests in lparam for the new DPI.
        win32::setWindowPositionQuietly(window, win32::suggestedRectOf(lparam));
        return 0;
    case win32::kMessageSize:
        if (m_content)
            win32::moveWindow(m_content, GetClientArea(), true);
        return 0;
    case win32::kMessageActivate:
        if (m_content)
            win32::setFocus(m_content);
        return 0;
    case win32::kMessageColorizationColorChanged:
        ApplyTitleBarTheme(window);
        return 0;
    default:
        return win32::defaultWindowProcedure(m_window, message, wparam, lparam);
    }
}

bool Win32Window::CreateContent()
{
    // A plain window opens with no content.
    return true;
}

// Overrides run twice on a close, from CloseWindow and again on the destroy message, and also when
// nothing was created.
void Win32Window::ReleaseContent()
{
}

win32::MessageResult WindowProcedure(
    win32::WindowHandle window, unsigned message, win32::WParam wparam, win32::LParam lparam)
{
    // The first message that carries the creation parameter; it binds the object before any
    // message is routed to it.
    if (message == win32::kMessageNonClientCreate) {
        auto *self = static_cast<Win32Window *>(win32::creationParameterOf(lparam));
        win32::setUserData(window, self);
        win32::enableNonClientDpiScaling(window);
        self->m_window = window;
        return win32::defaultWindowProcedure(window, message, wparam, lparam);
    }
    if (auto *self = static_cast<Win32Window *>(win32::userData(window)))
        return self->HandleWindowMessage(window, message, wparam, lparam);
    return win32::defaultWindowProcedure(window, message, wparam, lparam);
}
