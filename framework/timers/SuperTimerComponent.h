#pragma once
// SuperTimerComponent: the minimal owner of a SuperTimer. It updates the
// timer every frame and never starts, pauses or stops it; code does that.

#include "engine/scene/Component.h"
#include "framework/timers/SuperTimer.h"

namespace Varrow {

class SuperTimerComponent final : public Engine::Component {
public:
    SuperTimer Timer;

    template <class B>
    static void Describe(B& t) {
        t.Field("Timer", &SuperTimerComponent::Timer);
    }

protected:
    void OnUpdate() override { Timer.Update(); }
};

}  // namespace Varrow
