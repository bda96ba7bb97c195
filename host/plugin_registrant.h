#pragma once

class PlatformRegistry;

// Registers the native plugins with the engine, in their fixed order.
void registerPlugins(PlatformRegistry &registry);
