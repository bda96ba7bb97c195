// The window layer on real Windows calls: cross-compiled for Windows and run under Wine by the tests.
// It checks what the system decides for us: class registration, DPI scaling, the title-bar theme decision,
// UTF-16 to UTF-8 conversion and the message loop's end.
#include "host_entry.h"
#include "win32_window.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

int g_failures = 0;

void check(bool condition, const char *what)
{
    std::printf("%s %s\n", condition ? "ok  " : "FAIL", what);
    if (!condition)
        ++g_failures;
}

// A window whose content is a plain child window; it can be told to fail its content.
class TestWindow : public Win32Window
{
public:
    bool failContent = false;
    // The content is made as a top-level pop-up window with a frame, as a toolkit makes its own windows.
    bool topLevelContent = false;
    bool *everVisible = nullptr; // set when the window was visible at its end
    HWND content = nullptr;
    // Close requests refused, as a view with unsaved changes refuses one while it asks the user; `agreeLater` is
    // run 50 ms after each refusal, as the user's answer comes.
    int refuseCloses = 0;
    TIMERPROC agreeLater = nullptr;
    static inline int closeRequests = 0; // seen by any test window

protected:
    bool CreateContent() override
    {
        if (failContent)
            return false;
        if (topLevelContent)
            content = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_VISIBLE, 300, 200,
                10, 10, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        else
            content = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10,
                reinterpret_cast<HWND>(GetHandle()), nullptr, GetModuleHandleW(nullptr), nullptr);
        SetContentWindow(reinterpret_cast<win32::WindowHandle>(content));
        return true;
    }

    win32::MessageResult HandleWindowMessage(
        win32::WindowHandle window, unsigned message, win32::WParam wparam, win32::LParam lparam) override
    {
        if (message == win32::kMessageDestroy && everVisible)
            *everVisible = *everVisible || IsWindowVisible(reinterpret_cast<HWND>(window));
        if (message == win32::kMessageClose) {
            ++closeRequests;
            if (refuseCloses > 0) {
                --refuseCloses;
                if (agreeLater)
                    SetTimer(nullptr, 0, 50, agreeLater);
                return 0;
            }
        }
        return Win32Window::HandleWindowMessage(window, message, wparam, lparam);
    }
};

void checkToUtf8()
{
    check(ToUtf8(nullptr).empty(), "ToUtf8: no text gives the empty text");
    check(ToUtf8(u"").empty(), "ToUtf8: the empty text");
    check(ToUtf8(u"a") == "a", "ToUtf8: ASCII");
    check(ToUtf8(u"Forl\u00ec") == "Forl\xc3\xac", "ToUtf8: a Latin-1 letter");
    check(ToUtf8(u"\U0001F697") == "\xf0\x9f\x9a\x97", "ToUtf8: a surrogate pair");
    const char16_t unpaired[] = {u'a', 0xD800, u'b', 0};
    check(ToUtf8(unpaired).empty(), "ToUtf8: an unpaired surrogate gives the empty text");
}

void checkArguments()
{
    win32::testing::setCommandLine(std::vector<std::u16string> {u"Ribolta.exe", u"a", u"b"});
    check(ReadProgramArguments() == std::vector<std::string> {"a", "b"}, "arguments a and b");
    win32::testing::setCommandLine(std::vector<std::u16string> {u"Ribolta.exe"});
    check(ReadProgramArguments().empty(), "no arguments");
    win32::testing::setCommandLine(std::nullopt);
}

void checkDpiScaling()
{
    struct Case
    {
        unsigned dpi;
        RECT expected;
    };
    const Case cases[] = {{96, {10, 10, 1290, 730}}, {120, {12, 12, 1612, 912}}, {144, {15, 15, 1935, 1095}}};
    for (const Case &c : cases) {
        win32::testing::setMonitorDpi(c.dpi);
        TestWindow window;
        check(window.OpenWindow(u"Ribolta", {10, 10}, {1280, 720}), "a window opens");
        RECT r {};
        GetWindowRect(reinterpret_cast<HWND>(window.GetHandle()), &r);
        const std::string what = "scaled at " + std::to_string(c.dpi) + " DPI";
        check(r.left == c.expected.left && r.top == c.expected.top && r.right == c.expected.right
                && r.bottom == c.expected.bottom,
            what.c_str());
        check(!IsWindowVisible(reinterpret_cast<HWND>(window.GetHandle())), "opened hidden");
    }
    win32::testing::setMonitorDpi(std::nullopt);
}

void checkClassRegistration()
{
    {
        TestWindow first;
        TestWindow second;
        first.OpenWindow(u"a", {0, 0}, {100, 100});
        second.OpenWindow(u"b", {0, 0}, {100, 100});
        check(WindowClassRegistry::Instance().IsRegistered(), "class registered by the first window");
        first.CloseWindow();
        check(WindowClassRegistry::Instance().IsRegistered(), "class kept while a window lives");
    }
    check(!WindowClassRegistry::Instance().IsRegistered(), "class unregistered with the last window");
    WNDCLASSW info {};
    check(!GetClassInfoW(GetModuleHandleW(nullptr), L"RIBOLTA_HOST_WINDOW", &info), "the system forgot the class");
}

void checkTitleBarTheme()
{
    std::vector<bool> applied;
    win32::testing::setDarkModeObserver([&](win32::WindowHandle, bool dark) { applied.push_back(dark); });

    win32::testing::setUserDword(std::optional<std::uint32_t>());
    {
        TestWindow window;
        window.OpenWindow(u"t", {0, 0}, {100, 100});
        check(applied.empty(), "no theme value: the attribute is never set");
    }
    win32::testing::setUserDword(std::optional<std::uint32_t>(0));
    {
        TestWindow window;
        window.OpenWindow(u"t", {0, 0}, {100, 100});
        check(applied == std::vector<bool> {true}, "AppsUseLightTheme 0: dark");
        win32::testing::setUserDword(std::optional<std::uint32_t>(1));
        SendMessageW(reinterpret_cast<HWND>(window.GetHandle()), WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
        check(applied == std::vector<bool> {true, false}, "a colorisation change applies the light theme");
    }
    win32::testing::setUserDword(std::nullopt);
    win32::testing::setDarkModeObserver(nullptr);
}

// Removes what is waiting in the thread's queue, a quit among it.
void discardPendingMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) { }
}

VOID CALLBACK closeAll(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM) -> BOOL {
            PostMessageW(window, WM_CLOSE, 0, 0);
            return TRUE;
        },
        0);
}

void checkContentWindow()
{
    TestWindow window;
    window.topLevelContent = true;
    check(window.OpenWindow(u"t", {0, 0}, {400, 300}), "a window with a top-level content opens");
    const HWND content = window.content;
    const LONG_PTR style = GetWindowLongPtrW(content, GWL_STYLE);
    check(GetParent(content) == reinterpret_cast<HWND>(window.GetHandle()), "the content is the window's child");
    check((style & WS_CHILD) && !(style & (WS_POPUP | WS_CAPTION | WS_THICKFRAME)),
        "the content has the style of a child window, without frame");
    RECT inside {};
    GetClientRect(content, &inside);
    POINT origin {0, 0};
    MapWindowPoints(content, reinterpret_cast<HWND>(window.GetHandle()), &origin, 1);
    const win32::Rect client = window.GetClientArea();
    check(origin.x == 0 && origin.y == 0 && inside.right == client.width() && inside.bottom == client.height(),
        "the content fills the client area");
}

void checkMessageLoop()
{
    // The window never closes by itself: a timer closes every top-level window of the thread.
    const int closed = RunHost([&](const HostStartupDescription &description) {
        check(description.applicationModulePath == u"data\\app.so", "the module path is data\\app.so");
        return std::make_unique<TestWindow>();
    });
    check(closed == 0, "closing the window ends the loop with exit code 0");

    bool shown = false;
    const int failed = RunHost([&](const HostStartupDescription &) {
        auto window = std::make_unique<TestWindow>();
        window->failContent = true;
        window->everVisible = &shown;
        return window;
    });
    check(failed == 1, "a window whose content fails ends with exit code 1");
    check(!shown, "and it is never shown");

    // The application module ends the program from inside the loop while the window is open; should the quit
    // not end the loop, a later timer closes the window instead.
    static bool closedInstead = false;
    const int quit = RunHost([&](const HostStartupDescription &) {
        SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR id, DWORD) {
            KillTimer(nullptr, id);
            win32::postQuitMessage(0);
        });
        SetTimer(nullptr, 0, 5000, [](HWND window, UINT message, UINT_PTR id, DWORD time) {
            closedInstead = true;
            closeAll(window, message, id, time);
        });
        return std::make_unique<TestWindow>();
    });
    check(quit == 0 && !closedInstead, "a quit posted from inside the loop ends it with exit code 0");

    // A close request posted to the window from inside the loop, as the engine posts the one the user agreed to,
    // closes it as the user closing it does; should it not, a later timer closes the window instead.
    static TestWindow *open = nullptr;
    static bool closedByTimer = false;
    UINT_PTR fallback = 0;
    // The window of the check above was destroyed after its loop had ended: the quit it posted then is no answer
    // to this check.
    discardPendingMessages();
    TestWindow::closeRequests = 0;
    const int posted = RunHost([&](const HostStartupDescription &) {
        auto window = std::make_unique<TestWindow>();
        open = window.get();
        SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR id, DWORD) {
            KillTimer(nullptr, id);
            win32::postMessage(open->GetHandle(), win32::kMessageClose, 0, 0);
        });
        fallback = SetTimer(nullptr, 0, 5000, [](HWND window, UINT message, UINT_PTR id, DWORD time) {
            closedByTimer = true;
            closeAll(window, message, id, time);
        });
        return window;
    });
    KillTimer(nullptr, fallback);
    check(posted == 0 && !closedByTimer && TestWindow::closeRequests == 1,
        "a close request posted to the window closes it and ends the loop");

    // The user closes the window; the view refuses while it asks, and once the user agrees it posts the close
    // request as the engine's close handler does: the window is destroyed and the loop ends.
    static TestWindow *asking = nullptr;
    static int requestsSeen = 0;
    closedByTimer = false;
    discardPendingMessages();
    TestWindow::closeRequests = 0;
    const int agreed = RunHost([&](const HostStartupDescription &) {
        auto window = std::make_unique<TestWindow>();
        window->refuseCloses = 1;
        window->agreeLater = [](HWND, UINT, UINT_PTR id, DWORD) {
            KillTimer(nullptr, id);
            requestsSeen = TestWindow::closeRequests;
            win32::postMessage(asking->GetHandle(), win32::kMessageClose, 0, 0);
        };
        asking = window.get();
        SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR id, DWORD) {
            KillTimer(nullptr, id);
            PostMessageW(reinterpret_cast<HWND>(asking->GetHandle()), WM_CLOSE, 0, 0);
        });
        fallback = SetTimer(nullptr, 0, 5000, [](HWND window, UINT message, UINT_PTR id, DWORD time) {
            closedByTimer = true;
            closeAll(window, message, id, time);
        });
        return window;
    });
    KillTimer(nullptr, fallback);
    check(agreed == 0 && !closedByTimer && requestsSeen == 1 && TestWindow::closeRequests == 2,
        "a close refused while the user is asked, then agreed to, destroys the window and ends the loop");
}

} // namespace

int main()
{
    checkToUtf8();
    checkArguments();
    checkDpiScaling();
    checkClassRegistration();
    checkTitleBarTheme();
    checkContentWindow();
    SetTimer(nullptr, 0, 200, closeAll);
    checkMessageLoop();
    std::printf("%d failure(s)\n", g_failures);
    return g_failures == 0 ? 0 : 1;
}
