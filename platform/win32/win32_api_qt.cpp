// The window layer on desktops other than Windows: a small Qt implementation. A window is a Qt
// top-level widget whose events reach the class's procedure as the matching window messages; the console
// and COM answer like a system without them; the theme comes from the desktop's GTK setting and the dark
// title bar is asked of the window manager through its dark-theme hint.
#ifndef _WIN32

#include "win32_api.h"
#include "win32_qt.h"
#include "win32_seams.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>
#include <QWindow>

#ifdef RIBOLTA_HAS_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

#include <cstring>

namespace win32 {

namespace {

// A registered class: the procedure that every window of the class sends its messages to, with the
// icon resource stored as it was given at registration.
struct WindowClass
{
    WindowProcedureFunction procedure = nullptr;
    int iconResource = 0;
};

// Classes by name, held in a function-local static that exists from first use; registerWindowClass
// fills it and createWindow looks classes up in it.
QHash<QString, WindowClass> &windowClasses()
{
    static QHash<QString, WindowClass> classes;
    return classes;
}

// A null pointer gives a null QString, which hashes and compares like an empty one, so a null
// class name and an empty one find the same class.
QString fromUtf16(const char16_t *text)
{
    return text ? QString::fromUtf16(text) : QString();
}

// What lparam points to while createWindow sends kMessageNonClientCreate; creationParameterOf
// reads the parameter back out of it.
struct CreationStruct
{
    void *parameter = nullptr;
};

// A top-level window of a registered class.
class HostWindow : public QWidget
{
public:
    // The procedure comes from the window's class and stays fixed for the window's lifetime. Every
    // translated event and every sendMessage goes through it.
    HostWindow(WindowProcedureFunction procedure)
        : m_procedure(procedure)
    {
    }

    // Calls the procedure synchronously with this widget's handle. The result is the procedure's
    // own, and a pointer passed in lparam only needs to live for the call.
    MessageResult send(unsigned message, WParam wparam, LParam lparam)
    {
        return m_procedure(handleOf(this), message, wparam, lparam);
    }

    // Set by setUserData and read by userData; null until set.
    void *userData = nullptr;
    // Set once by destroyWindow. From then on events go only to QWidget and sendMessage drops
    // messages, so the procedure hears nothing after kMessageDestroy.
    bool destroyed = false;

protected:
    bool event(QEvent *e) override
    {
        if (destroyed)
            return QWidget::event(e);
        switch (e->type()) {
        case QEvent::Resize: {
            // Qt sizes are device-independent, but the procedure gets pixels: at a ratio of 1.5,
            // an 800 by 600 widget reports 1200 by 900.
            const QSize pixels = size() * devicePixelRatioF();
            // Height goes in the high 16 bits and width in the low 16, so 1200 by 900 becomes (900
            // << 16) | 1200. The event is consumed, so QWidget's own resize handling does not run.
            send(kMessageSize, 0, static_cast<LParam>((pixels.height() << 16) | (pixels.width() & 0xffff)));
            return true;
        }
        case QEvent::ActivationChange:
            // wparam is 1 when the window has become the active one and 0 when it has lost
            // activation.
            send(kMessageActivate, isActiveWindow() ? 1 : 0, 0);
            return true;
        case QEvent::Close:
            // The procedure decides; its default destroys the window.
            e->ignore();
            // The event stays ignored, so Qt does not close the widget itself. Only the
            // procedure's answer removes the window, either through defaultWindowProcedure or
            // through its own destroyWindow call.
            send(kMessageClose, 0, 0);
            return true;
        case QEvent::ApplicationFontChange:
            send(kMessageFontChange, 0, 0);
            // Unlike the cases above, these two go on to QWidget::event after the procedure has
            // run.
            break;
        case QEvent::ThemeChange:
            send(kMessageColorizationColorChanged, 0, 0);
            break;
        case QEvent::WinIdChange:
            // The native window exists only from this event on. The flag keeps a second
            // WinIdChange from connecting the screen handler twice.
            if (windowHandle() && !m_watchingScreen) {
                m_watchingScreen = true;
                connect(windowHandle(), &QWindow::screenChanged, this, [this](QScreen *screen) {
                    if (!screen || destroyed)
                        return;
                    // The rectangle the window keeps its logical size in on the new screen.
                    const qreal ratio = screen->devicePixelRatio();
                    const QRect g = frameGeometry();
                    // Right and bottom are left plus width and top plus height, the same edges
                    // that windowRect gives.
                    Rect suggested {int(g.left() * ratio), int(g.top() * ratio), int((g.left() + g.width()) * ratio),
                        int((g.top() + g.height()) * ratio)};
                    // A ratio of 2 gives twice kBaseDpi, rounded to a whole number.
                    const unsigned dpi = unsigned(qRound(kBaseDpi * ratio));
                    // The DPI goes in both 16-bit halves of wparam. lparam points to a local
                    // rectangle, so suggestedRectOf must read it within this call.
                    send(kMessageDpiChanged, (WParam(dpi) << 16) | dpi, reinterpret_cast<LParam>(&suggested));
                });
            }
            break;
        default:
            break;
        }
        return QWidget::event(e);
    }

private:
    WindowProcedureFunction m_procedure;
    bool m_watchingScreen = false;
};

// Null for a null handle or for a widget that is not a HostWindow; the callers fall back or skip
// the action.
HostWindow *hostWindow(WindowHandle window)
{
    return dynamic_cast<HostWindow *>(widgetOf(window));
}

// Without a widget, pixel conversions use a ratio of 1.
qreal ratioOf(QWidget *widget)
{
    return widget ? widget->devicePixelRatioF() : 1.0;
}

// A point on no screen goes to the screen whose rectangle is closest by squared distance. With no
// screens listed, the primary screen is returned as it is.
QScreen *screenNearest(const QPoint &point)
{
    if (QScreen *screen = QGuiApplication::screenAt(point))
        return screen;
    QScreen *nearest = QGuiApplication::primaryScreen();
    int best = -1;
    for (QScreen *screen : QGuiApplication::screens()) {
        const QRect g = screen->geometry();
        // dx is 0 when the point lies inside the horizontal span, and otherwise the gap to the
        // nearer edge. For example, x = 2000 beside a screen spanning 0 to 1919 gives 81.
        const int dx = qMax(0, qMax(g.left() - point.x(), point.x() - g.right()));
        const int dy = qMax(0, qMax(g.top() - point.y(), point.y() - g.bottom()));
        const int distance = dx * dx + dy * dy;
        // On a tie, the screen found first is kept.
        if (best < 0 || distance < best) {
            best = distance;
            nearest = screen;
        }
    }
    return nearest;
}

// The event loop that getMessage is running, kept here so postQuitMessage can end it; QPointer
// turns null if the loop goes away.
QPointer<QEventLoop> &runningLoop()
{
    static QPointer<QEventLoop> loop;
    return loop;
}

// A quit that was asked for but not yet handed to getMessage, including a quit posted before any
// loop runs.
std::optional<int> &pendingQuit()
{
    static std::optional<int> code;
    return code;
}

} // namespace

// The handle is the widget pointer itself, with no lookup and no check.
QWidget *widgetOf(WindowHandle window)
{
    return reinterpret_cast<QWidget *>(window);
}

WindowHandle handleOf(QWidget *widget)
{
    return reinterpret_cast<WindowHandle>(widget);
}

// There is no console to attach to here, so each console call reports failure, and the COM calls
// do nothing.
bool attachParentConsole()
{
    return false;
}

bool isDebuggerAttached()
{
    return false;
}

bool allocateConsole()
{
    return false;
}

bool reopenOnConsole(int)
{
    return false;
}

void duplicateStandardOutput(int)
{
}

void initializeCom()
{
}

void uninitializeCom()
{
}

// A test's override wins; otherwise Qt's parsed arguments are returned, so this version never
// returns nullopt.
std::optional<std::vector<std::u16string>> commandLineArguments()
{
    if (detail::commandLineOverride())
        return detail::commandLineOverride();
    std::vector<std::u16string> arguments;
    for (const QString &argument : QCoreApplication::arguments())
        arguments.push_back(argument.toStdU16String());
    return arguments;
}

namespace {
// Walks a UTF-16 text, giving each code point to `sink`; false on an unpaired surrogate.
template<class Sink> bool forEachCodePoint(const char16_t *text, int length, Sink sink)
{
    // A high surrogate takes the next unit with it: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200
    // = 0x1F600. A high surrogate at the end or before a non-low unit, and any lone low surrogate,
    // stop the walk with false.
    for (int i = 0; i < length; ++i) {
        char32_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (i + 1 >= length || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF)
                return false;
            unit = 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return false;
        }
        sink(unit);
    }
    return true;
}

int utf8Size(char32_t codePoint)
{
    // The bytes UTF-8 needs per code point: one below 0x80, two below 0x800, three below 0x10000,
    // otherwise four. 0x1F600 takes four.
    return codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
}
} // namespace

int utf8LengthWithTerminator(const char16_t *text)
{
    // The text must be NUL-terminated. The terminator is not walked; it is counted by adding one
    // at the end.
    const int length = int(std::char_traits<char16_t>::length(text));
    int bytes = 0;
    if (!forEachCodePoint(text, length, [&](char32_t c) { bytes += utf8Size(c); }))
        return 0;
    return bytes + 1;
}

bool convertToUtf8(const char16_t *text, int length, char *buffer, int bufferSize)
{
    // The whole text is encoded first, so nothing is written to buffer unless all of it fits.
    std::string out;
    const bool valid = forEachCodePoint(text, length, [&](char32_t c) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            // Two bytes: é (0xE9) becomes 0xC3 0xA9.
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    });
    // No terminator is added unless length covers one. An empty result counts as failure, just
    // like invalid text or a buffer that is too small.
    if (!valid || int(out.size()) > bufferSize || out.empty())
        return false;
    std::memcpy(buffer, out.data(), out.size());
    return true;
}

bool registerWindowClass(const char16_t *className, WindowProcedureFunction procedure, int iconResource)
{
    const QString name = fromUtf16(className);
    // A name that is already registered is refused and keeps its first procedure.
    if (windowClasses().contains(name))
        return false;
    windowClasses().insert(name, WindowClass {procedure, iconResource});
    return true;
}

void unregisterWindowClass(const char16_t *className)
{
    // Windows already created keep their procedure; only later createWindow calls lose the class.
    windowClasses().remove(fromUtf16(className));
}

unsigned dpiOfMonitorNearest(int x, int y)
{
    // A test's override wins over any screen.
    if (detail::monitorDpiOverride())
        return *detail::monitorDpiOverride();
    QScreen *screen = screenNearest(QPoint(x, y));
    // kBaseDpi scaled by the screen's ratio and rounded; kBaseDpi itself when there is no screen
    // at all.
    return screen ? unsigned(qRound(kBaseDpi * screen->devicePixelRatio())) : kBaseDpi;
}

WindowHandle createWindow(const char16_t *className, const char16_t *title, const Rect &outer, void *creationParameter)
{
    const auto found = windowClasses().constFind(fromUtf16(className));
    // An unknown class, or one registered without a procedure, gives a null handle and creates no
    // window.
    if (found == windowClasses().constEnd() || !found->procedure)
        return nullptr;
    auto *window = new HostWindow(found->procedure);
    window->setWindowTitle(fromUtf16(title));
    // The title also serves as the accessible name, so assistive tools name the window the same
    // way its title does.
    window->setAccessibleName(fromUtf16(title));
    // The rectangle is in pixels; Qt places widgets in device-independent units.
    QScreen *screen = screenNearest(QPoint(outer.left, outer.top));
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    // For example, {300, 200, 1500, 1100} on a screen with ratio 1.5 becomes position 200, 133 and
    // size 800 by 600; fractions are dropped.
    window->setGeometry(
        int(outer.left / ratio), int(outer.top / ratio), int(outer.width() / ratio), int(outer.height() / ratio));
    CreationStruct creation {creationParameter};
    // The procedure hears kMessageNonClientCreate before createWindow returns, with lparam
    // pointing at a local CreationStruct. The window is not shown yet.
    window->send(kMessageNonClientCreate, 0, reinterpret_cast<LParam>(&creation));
    return handleOf(window);
}

void *creationParameterOf(LParam lparam)
{
    // Valid only during the kMessageNonClientCreate call that createWindow makes.
    return reinterpret_cast<CreationStruct *>(lparam)->parameter;
}

Rect suggestedRectOf(LParam lparam)
{
    // Valid only during a kMessageDpiChanged call, since the rectangle lives on the stack of the
    // screen handler.
    return *reinterpret_cast<Rect *>(lparam);
}

void destroyWindow(WindowHandle window)
{
    HostWindow *host = hostWindow(window);
    // A widget that is not a HostWindow gets no messages and is deleted at once.
    if (!host) {
        delete widgetOf(window);
        return;
    }
    if (host->destroyed)
        return;
    // destroyed is set after this send, so kMessageDestroy is still delivered, and before hide, so
    // the events that hide causes are not.
    host->send(kMessageDestroy, 0, 0);
    host->destroyed = true;
    host->hide();
    // Deletion is deferred because destroyWindow may be running inside this widget's own event
    // handling, as it does when kMessageClose reaches defaultWindowProcedure.
    host->deleteLater();
}

bool showWindowNormal(WindowHandle window)
{
    QWidget *widget = widgetOf(window);
    // Returns whether the window was visible before the call, not whether it is visible now.
    const bool wasVisible = widget->isVisible();
    widget->showNormal();
    return wasVisible;
}

bool isWindowVisible(WindowHandle window)
{
    return widgetOf(window)->isVisible();
}

void setParent(WindowHandle child, WindowHandle parent)
{
    QWidget *widget = widgetOf(child);
    // Qt hides a widget when its parent changes, so the widget is shown again.
    widget->setParent(widgetOf(parent));
    widget->show();
}

Rect clientRect(WindowHandle window)
{
    QWidget *widget = widgetOf(window);
    // Client rectangles start at 0, 0 and are measured in pixels.
    const QSize pixels = widget->size() * ratioOf(widget);
    return Rect {0, 0, pixels.width(), pixels.height()};
}

Rect windowRect(WindowHandle window)
{
    QWidget *widget = widgetOf(window);
    const qreal ratio = ratioOf(widget);
    // A top-level window is measured by its frame, a child by its geometry within the parent.
    const QRect g = widget->isWindow() ? widget->frameGeometry() : widget->geometry();
    return Rect {int(g.left() * ratio), int(g.top() * ratio), int((g.left() + g.width()) * ratio),
        int((g.top() + g.height()) * ratio)};
}

void moveWindow(WindowHandle window, const Rect &rect, bool repaint)
{
    QWidget *widget = widgetOf(window);
    // Uses the widget's current ratio, not the ratio of the screen the rectangle lands on.
    const qreal ratio = ratioOf(widget);
    widget->setGeometry(
        int(rect.left / ratio), int(rect.top / ratio), int(rect.width() / ratio), int(rect.height() / ratio));
    // Only a repaint request schedules a redraw; the move happens either way.
    if (repaint)
        widget->update();
}

void setWindowPositionQuietly(WindowHandle window, const Rect &rect)
{
    // Here this is the same as moveWindow without a repaint.
    moveWindow(window, rect, false);
}

void setFocus(WindowHandle window)
{
    widgetOf(window)->setFocus(Qt::ActiveWindowFocusReason);
}

void setUserData(WindowHandle window, void *data)
{
    // Widgets that are not HostWindows ignore the data and read back null.
    if (HostWindow *host = hostWindow(window))
        host->userData = data;
}

void *userData(WindowHandle window)
{
    HostWindow *host = hostWindow(window);
    return host ? host->userData : nullptr;
}

void enableNonClientDpiScaling(WindowHandle)
{
}

MessageResult defaultWindowProcedure(WindowHandle window, unsigned message, WParam, LParam)
{
    // Only kMessageClose is acted on, and it destroys the window. Every message, that one
    // included, gets 0.
    if (message == kMessageClose)
        destroyWindow(window);
    return 0;
}

MessageResult sendMessage(WindowHandle window, unsigned message, WParam wparam, LParam lparam)
{
    // A handle that is not a HostWindow, or one already destroyed, gets 0 without reaching any
    // procedure.
    if (HostWindow *host = hostWindow(window); host && !host->destroyed)
        return host->send(message, wparam, lparam);
    return 0;
}

// The queued call goes through sendMessage, so a window that is destroyed but not yet deleted also
// ignores it.
void postMessage(WindowHandle window, unsigned message, WParam wparam, LParam lparam)
{
    // Queued on the window's widget: a window deleted in between takes the call with it.
    if (QWidget *widget = widgetOf(window))
        QMetaObject::invokeMethod(
            widget, [=] { sendMessage(window, message, wparam, lparam); }, Qt::QueuedConnection);
}

void postQuitMessage(int exitCode)
{
    // The code is kept even when no loop is running, so a later getMessage returns with it at
    // once.
    pendingQuit() = exitCode;
    if (runningLoop())
        runningLoop()->exit(exitCode);
}

bool getMessage(Message &message)
{
    // Qt dispatches the events itself: the loop runs until the quit message.
    if (!pendingQuit()) {
        // A quit that is already pending skips the loop entirely.
        QEventLoop loop;
        runningLoop() = &loop;
        // Runs until postQuitMessage exits it. Every Qt event, window messages included, is
        // handled inside this loop.
        loop.exec();
        runningLoop() = nullptr;
    }
    // With no quit recorded the exit code is 0. The pending code is cleared, so a later call runs
    // a new loop.
    message.exitCode = pendingQuit().value_or(0);
    pendingQuit().reset();
    // Returns false on every path: one call covers the whole run, so the caller's message loop
    // ends after it.
    return false;
}

void translateMessage(const Message &)
{
}

void dispatchMessage(const Message &)
{
}

std::optional<std::uint32_t> readUserDword(const char16_t *keyPath, const char16_t *valueName)
{
    // A set override returns its inner value even when that value is empty, which answers "no
    // value".
    if (detail::userDwordOverride())
        return *detail::userDwordOverride();
    // The one value the host reads: whether apps use the light theme, from the desktop's GTK setting.
    if (fromUtf16(valueName) != QLatin1String("AppsUseLightTheme")
        || !fromUtf16(keyPath).endsWith(QLatin1String("Themes\\Personalize")))
        return std::nullopt;
    // Only the user's GTK 3 settings.ini is read.
    const QString file = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                             .filePath(QStringLiteral("gtk-3.0/settings.ini"));
    QSettings settings(file, QSettings::IniFormat);
    const QVariant preferDark = settings.value(QStringLiteral("Settings/gtk-application-prefer-dark-theme"));
    if (!preferDark.isValid())
        return std::nullopt;
    const QString text = preferDark.toString().trimmed().toLower();
    // The value is trimmed and lower-cased, so " True " counts as dark. Any other value, 0
    // included, means light.
    const bool dark = text == QLatin1String("1") || text == QLatin1String("true");
    // The result answers AppsUseLightTheme: 0 for dark, 1 for light.
    return dark ? 0u : 1u;
}

void setDarkModeAttribute(WindowHandle window, bool dark)
{
    // The observer hears every call, before any window is touched.
    if (detail::darkModeObserver())
        detail::darkModeObserver()(window, dark);
    QWidget *widget = widgetOf(window);
    // The choice is kept as a widget property, whatever platform lies below.
    widget->setProperty("darkTitleBar", dark);
#ifdef RIBOLTA_HAS_XCB
    // The window manager's dark-theme hint, the X11 counterpart of the dark title bar.
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // On a platform other than X11, or without a connection, the property is the only thing set.
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t *connection = x11->connection();
    const char name[] = "_GTK_THEME_VARIANT";
    const char utf8Name[] = "UTF8_STRING";
    // Both atoms are requested by name. A failed request leaves its reply null, and then nothing
    // is changed.
    xcb_intern_atom_reply_t *atom
        = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof(name) - 1, name), nullptr);
    xcb_intern_atom_reply_t *utf8
        = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof(utf8Name) - 1, utf8Name), nullptr);
    if (atom && utf8) {
        const QByteArray value = dark ? QByteArrayLiteral("dark") : QByteArrayLiteral("light");
        // Replaces the property with the 8-bit text "dark" or "light", typed UTF8_STRING, then
        // flushes so the window manager sees it now.
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(widget->winId()), atom->atom, utf8->atom, 8,
            uint32_t(value.size()), value.constData());
        xcb_flush(connection);
    }
    // Both replies are freed in every case; free does nothing with null.
    free(atom);
    free(utf8);
#endif
}

} // namespace win32

#endif // !_WIN32
