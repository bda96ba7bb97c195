#pragma once

#include <functional>

struct EngineStartupDescription;
class HolderRegistry;
class QWidget;

// The holders of the other parts of the program, registered after the core's own. The application module
// gives them before its first appMain (the core knows nothing of the other folders).
void setModuleHolderRegistration(std::function<void(HolderRegistry &)> registration);

// The entry of the application module: sets up the toolkit, registers the state holders and builds
// the root view. The command-line arguments of the description are not read.
QWidget *appMain(const EngineStartupDescription &description);
