#include "framework/Register.h"

#include "engine/reflect/Registry.h"
#include "framework/ApplicationSettingsBase.h"
#include "framework/Localization.h"
#include "framework/inputs/RegisterInputs.h"
#include "framework/timers/SuperTimer.h"
#include "framework/ui/RegisterUI.h"

namespace Varrow {

void Register(Engine::Registry& registry) {
    RegisterTimers(registry);
    RegisterLocalization(registry);
    RegisterSettings(registry);
    Inputs::RegisterInputs(registry);
    UI::RegisterUI(registry);
}

}  // namespace Varrow
