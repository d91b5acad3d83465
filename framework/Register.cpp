#include "framework/Register.h"

#include "engine/reflect/Registry.h"
#include "framework/timers/SuperTimer.h"

namespace Varrow {

void Register(Engine::Registry& registry) { RegisterTimers(registry); }

}  // namespace Varrow
