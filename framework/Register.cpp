#include "framework/Register.h"

#include "engine/reflect/Registry.h"
#include "framework/ApplicationSettingsBase.h"
#include "framework/Localization.h"
#include "framework/timers/SuperTimer.h"
#include "framework/rules/RegisterRules.h"
#include "framework/ui/RegisterUI.h"
#include "framework/utilities/RegisterUtilities.h"

namespace Varrow {

void Register(Engine::Registry& registry) {
    RegisterTimers(registry);
    RegisterLocalization(registry);
    RegisterSettings(registry);
    RegisterRules(registry);
    UI::RegisterUI(registry);
    // After the menus: on a scene load the menus take their initial state
    // first, then objects are switched by platform.
    RegisterUtilities(registry);
}

}  // namespace Varrow
