#include "framework/Register.h"

#include "engine/reflect/Registry.h"

namespace Varrow {

void Register(Engine::Registry&) {}

}  // namespace Varrow
