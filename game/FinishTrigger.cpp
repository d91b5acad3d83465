/*
 * Turns a collider's entry into the run's result, judged at that moment from the character's
 * slices and passed to GameplayManager, which runs the matching timers and event.
 */
#include "game/FinishTrigger.h"

#include <stdexcept>

#include "engine/physics/Collider.h"
#include "game/Character.h"
#include "game/GameplayManager.h"

namespace TheGame {

void FinishTrigger::OnTriggerEnter(Engine::Collider& other) {
    Character* character = other.GetSceneObject().GetComponent<Character>();
    // Colliders whose own object has no Character leave the status alone.
    if (!character) return;
    GameplayManager* manager = GameplayManager::Instance();
    if (!manager)
        throw std::runtime_error("FinishTrigger needs a GameplayManager in the scene to report the result: add a GameplayManager component");
    manager->SetGameStatus(character->AllSlicesAreCorrect() ? GameplayManager::GameplayStatus::Victory
                                                             : GameplayManager::GameplayStatus::Defeat);
}

}  // namespace TheGame
