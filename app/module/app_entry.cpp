#include "app_main.h"
#include "engine_startup_description.h"
#include "screen_registry.h"
#include "view_controller.h"

namespace {
// The screens of the other parts of the program that the core's pages open by key.
void registerScreens()
{
}
} // namespace

extern "C" Q_DECL_EXPORT QWidget *ribolta_app_main(const EngineStartupDescription *description)
{
    if (!description)
        return nullptr;
    registerScreens();
    return appMain(*description);
}
