#pragma once

#include "win32_api.h"

// What the test seams of the window layer hold, shared by both implementations.
namespace win32::detail {
std::optional<unsigned> &monitorDpiOverride();
std::optional<std::optional<std::uint32_t>> &userDwordOverride();
std::function<void(WindowHandle, bool)> &darkModeObserver();
std::optional<std::vector<std::u16string>> &commandLineOverride();
} // namespace win32::detail
