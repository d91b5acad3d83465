#include "framework/Register.h"

#include "engine/reflect/Registry.h"
#include "framework/ApplicationSettingsBase.h"
#include "framework/Localization.h"
#include "framework/pools/PoolableObject.h"
#include "framework/timers/SuperTimer.h"
#include "framework/ui/RegisterUI.h"

namespace Varrow {

void Register(Engine::Registry& registry) {
    RegisterTimers(registry);
    RegisterLocalization(registry);
    RegisterSettings(registry);
    UI::RegisterUI(registry);
    registry.Type<PoolableObject<>>("PoolableObject");
}

}  // namespace Varrow
