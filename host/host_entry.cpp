/*
 * Starts the program's host: RunHost describes the start-up from the folder "data", adds the
 * program's arguments in UTF-8 and, when asked, opens a console for debugging. It then opens the
 * main window that the given factory builds and runs the message loop until a quit message ends
 * it. The description carries paths into that data folder, built with backslashes.
 */
#include "host_entry.h"

#include <cstdio>
#include <iostream>

HostStartupDescription DescribeStartup(const std::u16string &dataFolder)
{
    HostStartupDescription description;
    description.assetFolderPath = dataFolder + u"\\assets";
    description.icuDataPath = dataFolder + u"\\icudtl.dat";
    description.applicationModulePath = dataFolder + u"\\app.so";
    return description;
}

std::string ToUtf8(const char16_t *text)
{
    if (!text)
        return std::string();
    // The count includes the terminator, so a length of zero or less means an empty or
    // unconvertible text. Either way the answer is an empty string.
    const int lengthWithTerminator = win32::utf8LengthWithTerminator(text);
    const int length = lengthWithTerminator - 1;
    if (length <= 0)
        return std::string();
    std::string result(static_cast<std::size_t>(length), '\0');
    const int units = static_cast<int>(std::char_traits<char16_t>::length(text));
    if (!win32::convertToUtf8(text, units, result.data(), length))
        return std::string();
    return result;
}

std::vector<std::string> ReadProgramArguments()
{
    const std::optional<std::vector<std::u16string>> all = win32::commandLineArguments();
    std::vector<std::string> arguments;
    if (!all)
        return arguments;
    // Starts at 1, so the first entry of the command line is left out.
    for (std::size_t i = 1; i < all->size(); ++i)
        arguments.push_back(ToUtf8((*all)[i].c_str()));
    return arguments;
}

void OpenDebugConsole(const std::function<void()> &resyncEngineOutput)
{
    if (!win32::allocateConsole())
        return;
    if (!win32::reopenOnConsole(1))
        win32::duplicateStandardOutput(1);
    if (!win32::reopenOnConsole(2))
        win32::duplicateStandardOutput(2);
    // Keeps the C++ streams in step with the C streams that were just reopened on the console.
    std::ios::sync_with_stdio();
    if (resyncEngineOutput)
        resyncEngineOutput();
}

int RunHost(const MainWindowFactory &makeMainWindow, const std::function<void()> &resyncEngineOutput)
{
    // A console of its own only when there is no parent console to attach to and a debugger is
    // attached.
    if (!win32::attachParentConsole() && win32::isDebuggerAttached())
        OpenDebugConsole(resyncEngineOutput);
    win32::initializeCom();

    HostStartupDescription description = DescribeStartup(u"data");
    description.entryPointArguments = ReadProgramArguments();

    int exitCode = 1;
    {
        // The window is destroyed at the end of this block, before the exit code is returned. The
        // code stays 1 when the window cannot be made or opened.
        std::unique_ptr<Win32Window> window = makeMainWindow(description);
        if (window && window->OpenWindow(u"Ribolta", {10, 10}, {1280, 720})) {
            window->SetQuitWhenClosed(true);
            win32::Message message;
            while (win32::getMessage(message)) {
                win32::translateMessage(message);
                win32::dispatchMessage(message);
            }
            win32::uninitializeCom();
            exitCode = 0;
        }
    }
    return exitCode;
}
