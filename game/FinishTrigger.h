#pragma once
// FinishTrigger: the finish line. A character entering it sets the gameplay
// status to Victory when every piece is sliced exactly as the level wants
// (AllSlicesAreCorrect), else to Defeat. Needs the GameplayManager
// singleton. Leaving it does nothing.

#include "engine/scene/Component.h"

namespace TheGame {

class FinishTrigger : public Engine::Component {
protected:
    void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace TheGame
