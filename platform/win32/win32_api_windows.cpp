// The window layer on Windows: the system's own calls.
#ifdef _WIN32

#include "win32_api.h"
#include "win32_seams.h"

#include <windows.h>

#include <dwmapi.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <iostream>

namespace win32 {

namespace {
// getMessage, translateMessage and dispatchMessage treat Message::storage as a MSG, so the storage
// must be at least that large.
static_assert(sizeof(MSG) <= sizeof(Message::storage), "a MSG must fit the message storage");

// Handles are HWNDs as they are, with no lookup.
HWND hwnd(WindowHandle window)
{
    return reinterpret_cast<HWND>(window);
}

const wchar_t *wide(const char16_t *text)
{
    return reinterpret_cast<const wchar_t *>(text);
}

// Copies the four edges in the same left, top, right, bottom order.
Rect fromRect(const RECT &r)
{
    return Rect {r.left, r.top, r.right, r.bottom};
}

// The per-monitor DPI, from Shcore when the system has it, else the desktop's DPI.
unsigned systemDpiOfMonitor(HMONITOR monitor)
{
    using GetDpiForMonitorFunction = HRESULT(WINAPI *)(HMONITOR, int, UINT *, UINT *);
    // Shcore is loaded at run time, so the program still runs where it is missing; the library is
    // released whether the call succeeds or not.
    if (HMODULE shcore = LoadLibraryW(L"Shcore.dll")) {
        auto getDpi = reinterpret_cast<GetDpiForMonitorFunction>(
            reinterpret_cast<void *>(GetProcAddress(shcore, "GetDpiForMonitor")));
        UINT x = 0;
        UINT y = 0;
        // Type 0 asks for the effective DPI. A zero answer counts as failure and falls through to
        // the desktop DPI.
        const bool ok = getDpi && SUCCEEDED(getDpi(monitor, 0 /* effective DPI */, &x, &y)) && x > 0;
        FreeLibrary(shcore);
        if (ok)
            return x;
    }
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    // The desktop DPI is the fallback, and kBaseDpi is used if even that is not positive.
    return dpi > 0 ? static_cast<unsigned>(dpi) : kBaseDpi;
}
} // namespace

bool attachParentConsole()
{
    return AttachConsole(ATTACH_PARENT_PROCESS) != 0;
}

bool isDebuggerAttached()
{
    return IsDebuggerPresent() != 0;
}

bool allocateConsole()
{
    return AllocConsole() != 0;
}

bool reopenOnConsole(int descriptor)
{
    FILE *unused = nullptr;
    // Descriptor 2 rebinds stderr; any other value rebinds stdout.
    return freopen_s(&unused, "CONOUT$", "w", descriptor == 2 ? stderr : stdout) == 0;
}

void duplicateStandardOutput(int descriptor)
{
    // Makes the given descriptor refer to the same file as stdout, for example the console after
    // reopenOnConsole.
    _dup2(_fileno(stdout), descriptor);
}

void initializeCom()
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
}

void uninitializeCom()
{
    CoUninitialize();
}

std::optional<std::vector<std::u16string>> commandLineArguments()
{
    // A test's override wins.
    if (detail::commandLineOverride())
        return detail::commandLineOverride();
    int count = 0;
    // The system splits the command line by its own quoting rules; the array is freed with
    // LocalFree once it has been copied.
    wchar_t **argv = CommandLineToArgvW(GetCommandLineW(), &count);
    // A failed split gives nullopt rather than an empty list.
    if (!argv)
        return std::nullopt;
    std::vector<std::u16string> arguments;
    for (int i = 0; i < count; ++i)
        arguments.emplace_back(reinterpret_cast<const char16_t *>(argv[i]));
    LocalFree(argv);
    return arguments;
}

int utf8LengthWithTerminator(const char16_t *text)
{
    // A length of -1 makes the count include the terminator; WC_ERR_INVALID_CHARS makes an
    // unpaired surrogate return 0.
    return WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide(text), -1, nullptr, 0, nullptr, nullptr);
}

bool convertToUtf8(const char16_t *text, int length, char *buffer, int bufferSize)
{
    // Gives false for invalid text or a buffer that is too small, and writes no terminator unless
    // length covers one.
    return WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide(text), length, buffer, bufferSize, nullptr, nullptr)
        != 0;
}

bool registerWindowClass(const char16_t *className, WindowProcedureFunction procedure, int iconResource)
{
    WNDCLASSW windowClass {};
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = wide(className);
    // Redraws the whole window when its width or height changes. With no background brush, the
    // procedure paints the whole client area.
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(iconResource));
    windowClass.hbrBackground = nullptr;
    windowClass.lpszMenuName = nullptr;
    // The procedure's signature must match WNDPROC for this cast.
    windowClass.lpfnWndProc = reinterpret_cast<WNDPROC>(procedure);
    return RegisterClassW(&windowClass) != 0;
}

void unregisterWindowClass(const char16_t *className)
{
    UnregisterClassW(wide(className), nullptr);
}

unsigned dpiOfMonitorNearest(int x, int y)
{
    if (detail::monitorDpiOverride())
        return *detail::monitorDpiOverride();
    // MONITOR_DEFAULTTONEAREST gives a point outside every monitor the nearest one.
    return systemDpiOfMonitor(MonitorFromPoint(POINT {x, y}, MONITOR_DEFAULTTONEAREST));
}

WindowHandle createWindow(const char16_t *className, const char16_t *title, const Rect &outer, void *creationParameter)
{
    // creationParameter reaches the procedure as CREATESTRUCTW::lpCreateParams, which is what
    // creationParameterOf reads.
    return reinterpret_cast<WindowHandle>(
        CreateWindowExW(0, wide(className), wide(title), WS_OVERLAPPEDWINDOW, outer.left, outer.top, outer.width(),
            outer.height(), nullptr, nullptr, GetModuleHandleW(nullptr), creationParameter));
}

void *creationParameterOf(LParam lparam)
{
    return reinterpret_cast<CREATESTRUCTW *>(lparam)->lpCreateParams;
}

Rect suggestedRectOf(LParam lparam)
{
    return fromRect(*reinterpret_cast<RECT *>(lparam));
}

void destroyWindow(WindowHandle window)
{
    DestroyWindow(hwnd(window));
}

bool showWindowNormal(WindowHandle window)
{
    // ShowWindow's result says whether the window was visible before the call.
    return ShowWindow(hwnd(window), SW_SHOWNORMAL) != 0;
}

bool isWindowVisible(WindowHandle window)
{
    return IsWindowVisible(hwnd(window)) != 0;
}

void setParent(WindowHandle child, WindowHandle parent)
{
    // A window made as a top-level one (a toolkit's own window, say) becomes a child window: no pop-up style and
    // no frame, clipped by its siblings; the frame change takes effect at once.
    const HWND window = hwnd(child);
    constexpr LONG_PTR topLevelStyles
        = WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    SetWindowLongPtrW(window, GWL_STYLE, (style & ~topLevelStyles) | WS_CHILD | WS_CLIPSIBLINGS);
    SetParent(window, hwnd(parent));
    SetWindowPos(
        window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

Rect clientRect(WindowHandle window)
{
    RECT r {};
    GetClientRect(hwnd(window), &r);
    return fromRect(r);
}

Rect windowRect(WindowHandle window)
{
    RECT r {};
    GetWindowRect(hwnd(window), &r);
    return fromRect(r);
}

void moveWindow(WindowHandle window, const Rect &rect, bool repaint)
{
    // Width and height are derived from the rectangle's edges.
    MoveWindow(hwnd(window), rect.left, rect.top, rect.width(), rect.height(), repaint ? TRUE : FALSE);
}

void setWindowPositionQuietly(WindowHandle window, const Rect &rect)
{
    // Unlike moveWindow, this keeps the Z order and activation as they are.
    SetWindowPos(
        hwnd(window), nullptr, rect.left, rect.top, rect.width(), rect.height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void setFocus(WindowHandle window)
{
    SetFocus(hwnd(window));
}

void setUserData(WindowHandle window, void *data)
{
    // Stored in the window's GWLP_USERDATA slot, which reads null until set.
    SetWindowLongPtrW(hwnd(window), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(data));
}

void *userData(WindowHandle window)
{
    return reinterpret_cast<void *>(GetWindowLongPtrW(hwnd(window), GWLP_USERDATA));
}

void enableNonClientDpiScaling(WindowHandle window)
{
    using EnableFunction = BOOL(WINAPI *)(HWND);
    // The function is looked up at run time; where it does not exist the call does nothing.
    HMODULE user32 = LoadLibraryW(L"User32.dll");
    if (!user32)
        return;
    auto enable = reinterpret_cast<EnableFunction>(
        reinterpret_cast<void *>(GetProcAddress(user32, "EnableNonClientDpiScaling")));
    if (enable)
        enable(hwnd(window));
    FreeLibrary(user32);
}

MessageResult defaultWindowProcedure(WindowHandle window, unsigned message, WParam wparam, LParam lparam)
{
    return DefWindowProcW(hwnd(window), message, wparam, lparam);
}

MessageResult sendMessage(WindowHandle window, unsigned message, WParam wparam, LParam lparam)
{
    return SendMessageW(hwnd(window), message, wparam, lparam);
}

void postMessage(WindowHandle window, unsigned message, WParam wparam, LParam lparam)
{
    PostMessageW(hwnd(window), message, wparam, lparam);
}

void postQuitMessage(int exitCode)
{
    PostQuitMessage(exitCode);
}

bool getMessage(Message &message)
{
    MSG *msg = reinterpret_cast<MSG *>(message.storage);
    const BOOL result = GetMessageW(msg, nullptr, 0, 0);
    if (result > 0)
        return true;
    // GetMessageW returns 0 for the quit message, whose wParam carries the exit code. It returns
    // -1 on error, which is reported as exit code 1.
    message.exitCode = result == 0 ? static_cast<int>(msg->wParam) : 1;
    return false;
}

void translateMessage(const Message &message)
{
    TranslateMessage(reinterpret_cast<const MSG *>(message.storage));
}

void dispatchMessage(const Message &message)
{
    DispatchMessageW(reinterpret_cast<const MSG *>(message.storage));
}

std::optional<std::uint32_t> readUserDword(const char16_t *keyPath, const char16_t *valueName)
{
    if (detail::userDwordOverride())
        return *detail::userDwordOverride();
    DWORD value = 0;
    DWORD size = sizeof(value);
    const LSTATUS status
        = RegGetValueW(HKEY_CURRENT_USER, wide(keyPath), wide(valueName), RRF_RT_REG_DWORD, nullptr, &value, &size);
    if (status != ERROR_SUCCESS)
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

void setDarkModeAttribute(WindowHandle window, bool dark)
{
    // The observer hears every call, before the attribute is set.
    if (detail::darkModeObserver())
        detail::darkModeObserver()(window, dark);
    const BOOL value = dark ? TRUE : FALSE;
    DwmSetWindowAttribute(hwnd(window), 20 /* DWMWA_USE_IMMERSIVE_DARK_MODE */, &value, sizeof(value));
}

} // namespace win32

#endif // _WIN32
