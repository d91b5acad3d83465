/*
 * Enters the runner's components in the registry, each under a name written out as a string, so
 * that the registered name does not follow a renamed class by itself.
 */
#include "game/RegisterRunner.h"

#include "engine/reflect/Registry.h"
#include "game/Character.h"
#include "game/CharacterInput.h"
#include "game/FinishTrigger.h"
#include "game/Obstacle.h"
#include "game/PreFinishTrigger.h"
#include "game/Track.h"

namespace TheGame {

void RegisterRunner(Engine::Registry& registry) {
    registry.Type<CharacterInput>("CharacterInput");
    registry.Type<Character>("Character");
    registry.Type<Track>("Track");
    registry.Type<Obstacle>("Obstacle");
    registry.Type<PreFinishTrigger>("PreFinishTrigger");
    registry.Type<FinishTrigger>("FinishTrigger");
}

}  // namespace TheGame
