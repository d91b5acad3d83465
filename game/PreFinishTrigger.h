#pragma once
// PreFinishTrigger: placed before the finish. A character entering it runs
// to full speed (StartMoving), to the track centre (ShiftToMiddle) and loses
// its input, so the player can neither steer nor stop it any more. Leaving
// it does nothing.

#include "engine/scene/Component.h"

namespace TheGame {

class PreFinishTrigger : public Engine::Component {
protected:
    void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace TheGame
