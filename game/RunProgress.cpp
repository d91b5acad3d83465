/*
 * Measures after the frame's updates how far the character has come along z and stretches Fill to
 * match. Start and end are taken once, when both objects are found, and reused until either
 * reference is lost.
 */
#include "game/RunProgress.h"

#include <algorithm>

#include "engine/core/ObjectCast.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "game/Character.h"
#include "game/FinishTrigger.h"

namespace TheGame {

void RunProgress::OnLateUpdate() {
    if (!_character || !_finish) {
        _character = {};
        _finish = {};
        for (Engine::Component* c : Engine::Runtime::Current().LiveComponents()) {
            if (auto* character = Engine::ObjectCast<Character>(c); character && !_character) _character = Engine::Ref<Character>(character);
            if (auto* finish = Engine::ObjectCast<FinishTrigger>(c); finish && !_finish) _finish = Engine::Ref<FinishTrigger>(finish);
        }
        if (!_character || !_finish) return;
        _startZ = _character->GetTransform().Position().z;
        // The run is over where the column's front meets the finish line's
        // trigger, short of the line's middle.
        _endZ = _finish->GetTransform().Position().z;
        const auto* line = _finish->GetComponent<Engine::BoxCollider>();
        const auto* body = _character->GetComponent<Engine::BoxCollider>();
        // With the character at z 0, its bounds ending at 0.5 and the trigger starting at 100, the
        // end is 99.5.
        if (line && body) _endZ = line->WorldBounds().min.z - (body->WorldBounds().max.z - _startZ);
    }
    const float length = _endZ - _startZ;
    const float done = _character->GetTransform().Position().z - _startZ;
    // A zero or negative length counts as no progress, which also avoids dividing by zero.
    _progress = length > 0 ? std::clamp(done / length, 0.0f, 1.0f) : 0.0f;
    if (Fill) Fill->anchorMax.x = Fill->anchorMin.x + (1 - Fill->anchorMin.x) * _progress;
}

}  // namespace TheGame
