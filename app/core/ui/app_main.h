#pragma once

#include <functional>

struct EngineStartupDescription;
class HolderRegistry;
class QWidget;

// Registers the holders of the other parts of the program, after the core's own.
using HolderRegistrations = std::function<void(HolderRegistry &)>;

// The entry of the application module: sets up the toolkit, registers the state holders and builds
// the root view. The command-line arguments of the description are not read.
QWidget *appMain(const EngineStartupDescription &description, const HolderRegistrations &moduleHolders = {});
