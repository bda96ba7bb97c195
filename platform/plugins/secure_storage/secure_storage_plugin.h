#pragma once

class PlatformRegistry;

// Registers the secure store over the desktop's keyring (QtKeychain: the Secret Service on Linux, the
// Credential Manager on Windows), under the service name "Ribolta".
void registerSecureStoragePlugin(PlatformRegistry &registry);
