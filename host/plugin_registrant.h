#pragma once

class Engine;

// Registers the native plugins with the engine, in their fixed order.
void RegisterNativePlugins(Engine &engine);
