#include "game/Register.h"

#include "engine/reflect/Registry.h"
#include "game/ApplicationSettings.h"
#include "game/GameplayManager.h"

namespace TheGame {

void Register(Engine::Registry& registry) {
    RegisterGameplay(registry);
    RegisterApplicationSettings(registry);
}

}  // namespace TheGame
