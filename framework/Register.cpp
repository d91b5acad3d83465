#include "framework/Register.h"

#include "engine/reflect/Registry.h"
#include "framework/ApplicationSettingsBase.h"
#include "framework/Localization.h"

namespace Varrow {

void Register(Engine::Registry& registry) {
    RegisterLocalization(registry);
    RegisterSettings(registry);
}

}  // namespace Varrow
