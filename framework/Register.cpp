#include "framework/Register.h"

#include "engine/reflect/Registry.h"
#include "framework/ApplicationSettingsBase.h"
#include "framework/Localization.h"
#include "framework/timers/SuperTimer.h"

namespace Varrow {

void Register(Engine::Registry& registry) {
    RegisterTimers(registry);
    RegisterLocalization(registry);
    RegisterSettings(registry);
}

}  // namespace Varrow
