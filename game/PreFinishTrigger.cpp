/*
 * Hands a character over to automatic running when it enters the trigger; colliders whose object
 * has no Character component are ignored.
 */
#include "game/PreFinishTrigger.h"

#include "engine/physics/Collider.h"
#include "game/Character.h"

namespace TheGame {

void PreFinishTrigger::OnTriggerEnter(Engine::Collider& other) {
    Character* character = other.GetSceneObject().GetComponent<Character>();
    if (!character) return;
    character->StartMoving();
    character->ShiftToMiddle();
    if (character->CachedCharacterInput) character->CachedCharacterInput->SetEnabled(false);
}

}  // namespace TheGame
