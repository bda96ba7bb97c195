#include "plugin_registrant.h"

#include "desktop_notifications_plugin.h"
#include "engine.h"
#include "file_picker_plugin.h"
#include "file_saver_plugin.h"
#include "printing_plugin.h"
#include "secure_storage_plugin.h"
#include "url_launcher_plugin.h"

// The fixed order: secure storage, printing, screen information, sharing of files, the SQLite library,
// opening links, window management. Screen information, the SQLite library and window management are
// served by Qt and by the system's SQLite here, so they have no plugin of their own. The desktop
// notifications, which the Windows build gets from the system itself, come last.
void RegisterNativePlugins(Engine &engine)
{
    registerSecureStoragePlugin(engine.registrarForPlugin(QStringLiteral("flutter_secure_storage")).registry());
    registerPrintingPlugin(engine.registrarForPlugin(QStringLiteral("printing")).registry());
    // Sharing of files: saving, and the open dialog that picks a file to read.
    registerFileSaverPlugin(engine.registrarForPlugin(QStringLiteral("file_saver")).registry());
    registerFilePickerPlugin(engine.registrarForPlugin(QStringLiteral("file_picker")).registry());
    registerUrlLauncherPlugin(engine.registrarForPlugin(QStringLiteral("url_launcher")).registry());
    registerDesktopNotificationsPlugin(engine.registrarForPlugin(QStringLiteral("desktop_notifications")).registry());
}
