#include "app_main.h"

#include "accessible_role.h"
#include "app_data_state.h"
#include "assets.h"
#include "dashboard_screen.h"
#include "database_helper.h"
#include "engine_startup_description.h"
#include "garage_app.h"
#include "holder_registry.h"
#include "session_state.h"
#include "settings_state.h"
#include "system_translations.h"
#include "theme.h"

#include <QApplication>
#include <QLocale>

namespace {
// The holders live as long as the process; their registrations come before the root view.
HolderRegistry *registerHolders(const HolderRegistrations &moduleHolders)
{
    auto *registry = new HolderRegistry;
    registry->registerHolder<SessionState>();
    registry->registerHolder<SettingsState>();
    registry->registerHolder<AppDataState>();
    if (moduleHolders)
        moduleHolders(*registry);
    return registry;
}
} // namespace

QWidget *appMain(const EngineStartupDescription &description, const HolderRegistrations &moduleHolders)
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app)
        return nullptr;
    // The data folder that the host described holds the assets and the database.
    if (!description.assetsPath.isEmpty()) {
        Assets::setRoot(description.assetsPath);
        DatabaseHelper::setDataFolderOverride(description.assetsPath);
    }
    // The toolkit's own pickers and tooltips stay in English; the program's texts are Italian; the desktop's
    // dialogs and menus follow the system's language.
    installSystemTranslations(QLocale::system());
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Theme::apply(*app);
    installAccessibleInterfaces();
    // Read while the window opens and the database is read; the first page is most often the dashboard.
    DashboardScreen::readPictureAhead();

    static HolderRegistry *registry = registerHolders(moduleHolders);
    Q_UNUSED(registry);
    return new GarageApp;
}
