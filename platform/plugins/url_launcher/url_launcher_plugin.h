#pragma once

class PlatformRegistry;

// Registers the link opener that hands addresses to the desktop's default applications.
void registerUrlLauncherPlugin(PlatformRegistry &registry);
