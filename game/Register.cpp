#include "game/Register.h"

#include "engine/reflect/Registry.h"

namespace TheGame {

void Register(Engine::Registry&) {}

}  // namespace TheGame
