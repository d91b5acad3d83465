#include "game/Register.h"

#include "engine/reflect/Registry.h"
#include "game/ApplicationSettings.h"

namespace TheGame {

void Register(Engine::Registry& registry) { RegisterApplicationSettings(registry); }

}  // namespace TheGame
