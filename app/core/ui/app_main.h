#pragma once

struct EngineStartupDescription;
class QWidget;

// The entry of the application module: sets up the toolkit, registers the state holders and builds
// the root view. The command-line arguments of the description are not read.
QWidget *appMain(const EngineStartupDescription &description);
