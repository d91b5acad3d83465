/*
 * Turns the trigger's enter and leave events into the start and end of a contact on the Character,
 * ignoring colliders of other objects.
 */
#include "game/Obstacle.h"

#include "engine/physics/Collider.h"
#include "game/Character.h"

namespace TheGame {

void Obstacle::OnTriggerEnter(Engine::Collider& other) {
    Character* character = other.GetSceneObject().GetComponent<Character>();
    if (!character) return;
    const int count = static_cast<int>(character->Pieces.size());
    for (int index : PieceIndexes) {
        if (index < 0 || index >= count) continue;
        // Sliced pieces are passed over, so an obstacle whose pieces are all sliced starts no
        // contact.
        if (character->Pieces[static_cast<std::size_t>(index)].IsSliced()) continue;
        character->StartContact(*this);
        if (ContactParticles) ContactParticles->Play();
        AnyContactStarted();
        // One whole piece is enough; returning here keeps it to one StartContact per entry,
        // however many pieces are listed.
        return;
    }
}

void Obstacle::OnTriggerExit(Engine::Collider& other) {
    Character* character = other.GetSceneObject().GetComponent<Character>();
    if (!character) return;
    character->EndContact(*this);
    if (ContactParticles) ContactParticles->Stop();
}

}  // namespace TheGame
