/*
 * Holds the test overrides that both window-layer implementations check before asking the system.
 * Each is a function-local static that stays empty until a test sets it through the testing
 * setters, and setting it back to empty restores the system's answer.
 */
#include "win32_seams.h"

namespace win32 {

namespace detail {
std::optional<unsigned> &monitorDpiOverride()
{
    static std::optional<unsigned> value;
    return value;
}

// The outer optional says whether an override is set. The inner one is what readUserDword returns,
// so a test can force "no value" too.
std::optional<std::optional<std::uint32_t>> &userDwordOverride()
{
    static std::optional<std::optional<std::uint32_t>> value;
    return value;
}

std::function<void(WindowHandle, bool)> &darkModeObserver()
{
    static std::function<void(WindowHandle, bool)> value;
    return value;
}

std::optional<std::vector<std::u16string>> &commandLineOverride()
{
    static std::optional<std::vector<std::u16string>> value;
    return value;
}
} // namespace detail

namespace testing {
void setMonitorDpi(std::optional<unsigned> dpi)
{
    detail::monitorDpiOverride() = dpi;
}

void setUserDword(std::optional<std::optional<std::uint32_t>> value)
{
    detail::userDwordOverride() = value;
}

void setDarkModeObserver(std::function<void(WindowHandle, bool)> observer)
{
    detail::darkModeObserver() = std::move(observer);
}

void setCommandLine(std::optional<std::vector<std::u16string>> arguments)
{
    detail::commandLineOverride() = std::move(arguments);
}
} // namespace testing

} // namespace win32
