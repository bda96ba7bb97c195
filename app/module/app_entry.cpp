#include "app_main.h"
#include "engine_startup_description.h"
#include "view_controller.h"

extern "C" Q_DECL_EXPORT QWidget *ribolta_app_main(const EngineStartupDescription *description)
{
    return description ? appMain(*description) : nullptr;
}
