#pragma once

#include "win32_window.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// What the host tells the UI engine at start-up. The paths are relative: the engine resolves them
// against the folder of the executable.
struct HostStartupDescription
{
    std::u16string assetFolderPath; // "data\assets"
    std::u16string icuDataPath; // "data\icudtl.dat"
    std::u16string applicationModulePath; // "data\app.so"
    std::string entryPointName; // empty: the module's default entry
    std::vector<std::string> entryPointArguments; // the program's command-line arguments
};

// The description for the data folder of the given name next to the executable.
HostStartupDescription DescribeStartup(const std::u16string &dataFolder);

// The UTF-8 text of a UTF-16 text; the empty text for none, or for text that is not valid UTF-16.
std::string ToUtf8(const char16_t *text);
// The program's command-line arguments after the program name, each as UTF-8; empty when the command line
// cannot be read.
std::vector<std::string> ReadProgramArguments();
// Opens a console of the process's own and points standard output and error at it; then the engine's
// own output streams are re-synchronised through `resyncEngineOutput`.
void OpenDebugConsole(const std::function<void()> &resyncEngineOutput = {});

// Makes the main window from the start-up description.
using MainWindowFactory = std::function<std::unique_ptr<Win32Window>(const HostStartupDescription &)>;

// The host's entry: prepares the process, opens the main window "Ribolta" and runs the message loop until
// it is closed. Gives the exit code: 0 after a normal end, 1 when the window cannot be opened.
int RunHost(const MainWindowFactory &makeMainWindow, const std::function<void()> &resyncEngineOutput = {});
