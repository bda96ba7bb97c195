#pragma once

// The few Windows calls that the window host makes, behind one header. On Windows they are the system's
// own; on other desktops a small Qt implementation answers them the way the host expects: windows are
// Qt top-level widgets, Qt's events arrive as the matching window messages, and the console, COM and the
// registry answer like a system that has none of them. Nothing here needs Qt in its declarations, so the
// host's window layer compiles for Windows with a plain C++ compiler.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace win32 {

#ifdef _WIN32
using WindowHandle = struct HWND__ *;
#else
using WindowHandle = struct NativeWindow *;
#endif

using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using MessageResult = std::intptr_t;
using WindowProcedureFunction = MessageResult (*)(WindowHandle window, unsigned message, WParam wparam, LParam lparam);

// The message numbers the host handles, with their Windows values.
inline constexpr unsigned kMessageDestroy = 0x0002;
inline constexpr unsigned kMessageSize = 0x0005;
inline constexpr unsigned kMessageActivate = 0x0006;
inline constexpr unsigned kMessageClose = 0x0010;
inline constexpr unsigned kMessageFontChange = 0x001D;
inline constexpr unsigned kMessageNonClientCreate = 0x0081;
inline constexpr unsigned kMessageDpiChanged = 0x02E0;
inline constexpr unsigned kMessageColorizationColorChanged = 0x0320;

// The DPI at which one unit is one pixel.
inline constexpr unsigned kBaseDpi = 96;

struct Rect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const Rect &) const = default;
};

// --- Process -----------------------------------------------------------------------------------------

// Attaches to the console of the parent process; false when there is none.
bool attachParentConsole();
bool isDebuggerAttached();
// Opens a console of the process's own; false when none can be made.
bool allocateConsole();
// Reopens standard output (1) or standard error (2) on the console device for writing.
bool reopenOnConsole(int descriptor);
// Makes the descriptor a duplicate of standard output's.
void duplicateStandardOutput(int descriptor);

// COM for the calling thread, single-threaded apartment.
void initializeCom();
void uninitializeCom();

// The process's command line split by the system's parser, the program name first; no value when the
// parser fails.
std::optional<std::vector<std::u16string>> commandLineArguments();

// The UTF-8 length of a zero-terminated UTF-16 text, its terminator included; 0 when the text is not
// valid UTF-16 (an unpaired surrogate).
int utf8LengthWithTerminator(const char16_t *text);
// Converts `length` UTF-16 code units into `buffer`; false when the text is not valid UTF-16 or does not fit.
bool convertToUtf8(const char16_t *text, int length, char *buffer, int bufferSize);

// --- Windows -----------------------------------------------------------------------------------------

// Registers a window class: redrawn whole on a size change, arrow cursor, the executable's icon resource,
// no background brush, no menu. False when the system refuses it.
bool registerWindowClass(const char16_t *className, WindowProcedureFunction procedure, int iconResource);
void unregisterWindowClass(const char16_t *className);

// The DPI of the monitor nearest to the point (in unscaled units).
unsigned dpiOfMonitorNearest(int x, int y);

// Creates a hidden overlapped top-level window (caption, system menu, sizing frame, minimise and maximise
// buttons) with its outer rectangle in pixels. The class's procedure receives the non-client-create
// message with `creationParameter` before this returns. No value when the window cannot be made.
WindowHandle createWindow(const char16_t *className, const char16_t *title, const Rect &outer, void *creationParameter);
// The parameter given to createWindow, read from the non-client-create message's lparam.
void *creationParameterOf(LParam nonClientCreateLparam);
// The rectangle that a DPI-changed message suggests, read from its lparam.
Rect suggestedRectOf(LParam dpiChangedLparam);

void destroyWindow(WindowHandle window);
// Shows the window in its normal state; true when it was visible before.
bool showWindowNormal(WindowHandle window);
bool isWindowVisible(WindowHandle window);
void setParent(WindowHandle child, WindowHandle parent);
Rect clientRect(WindowHandle window);
Rect windowRect(WindowHandle window);
// Moves and sizes a window; `repaint` redraws it at once.
void moveWindow(WindowHandle window, const Rect &rect, bool repaint);
// Moves and sizes a window keeping its Z order and without activating it.
void setWindowPositionQuietly(WindowHandle window, const Rect &rect);
void setFocus(WindowHandle window);
void setUserData(WindowHandle window, void *data);
void *userData(WindowHandle window);
// Calls User32's EnableNonClientDpiScaling on the window when the system has it.
void enableNonClientDpiScaling(WindowHandle window);
MessageResult defaultWindowProcedure(WindowHandle window, unsigned message, WParam wparam, LParam lparam);
MessageResult sendMessage(WindowHandle window, unsigned message, WParam wparam, LParam lparam);
// Puts the message in the queue of the window's thread: the window's procedure receives it once the running call
// has returned, unless the window is gone by then.
void postMessage(WindowHandle window, unsigned message, WParam wparam, LParam lparam);
// Asks the thread's message loop to end with the code.
void postQuitMessage(int exitCode);

// The thread's message loop: getMessage gives false when the quit message arrives, with its code in
// `exitCode`.
struct Message
{
    alignas(8) unsigned char storage[64];
    int exitCode = 0;
};
bool getMessage(Message &message);
void translateMessage(const Message &message);
void dispatchMessage(const Message &message);

// --- Theme -------------------------------------------------------------------------------------------

// A DWORD value under the current user's key; no value when it is absent or of another type.
std::optional<std::uint32_t> readUserDword(const char16_t *keyPath, const char16_t *valueName);
// The desktop window manager's dark-mode attribute of the window's title bar.
void setDarkModeAttribute(WindowHandle window, bool dark);

// --- Seams for tests ---------------------------------------------------------------------------------
namespace testing {
// A fixed DPI for every monitor; no value gives the system's answer back.
void setMonitorDpi(std::optional<unsigned> dpi);
// Replaces the registry read of readUserDword (the outer optional unset gives the system's answer back).
void setUserDword(std::optional<std::optional<std::uint32_t>> value);
// Called with every setDarkModeAttribute, before the system call.
void setDarkModeObserver(std::function<void(WindowHandle, bool)> observer);
// A fixed command line (program name first); no value gives the system's answer back.
void setCommandLine(std::optional<std::vector<std::u16string>> arguments);
} // namespace testing

} // namespace win32
