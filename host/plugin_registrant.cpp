#include "plugin_registrant.h"

#include "desktop_notifications_plugin.h"
#include "file_saver_plugin.h"
#include "platform_registry.h"
#include "printing_plugin.h"
#include "url_launcher_plugin.h"

// The fixed order: secure storage, printing, screen information, sharing, the SQLite library,
// opening links, window management. Each plugin joins its place as it is built; the desktop notifications,
// which the Windows build gets from the system itself, come last.
void registerPlugins(PlatformRegistry &registry)
{
    registerPrintingPlugin(registry);
    registerFileSaverPlugin(registry);
    registerUrlLauncherPlugin(registry);
    registerDesktopNotificationsPlugin(registry);
}
