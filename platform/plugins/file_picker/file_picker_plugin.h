#pragma once

class PlatformRegistry;

// Registers the file picker that asks for a file through the system's open dialog.
void registerFilePickerPlugin(PlatformRegistry &registry);
