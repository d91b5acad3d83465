#pragma once
// FramerateFreezer: a test aid that slows every frame down by a fixed amount
// of busy work (counting from 0 to NumberForSum) and logs three info lines
// per frame:
//
//   Frame delta time ~ 0.016666668 sec.      the previous frame's duration
//   Time allocated for sum ~ 0.0021 sec.     wall-clock time of the count
//   Approximate FPS ~ 60                     1 / the previous frame's duration
//
// The previous frame's duration is the real one (unscaled), so a paused game
// still reports its frame rate. NumberForSum below 1 does nothing.

#include <cstdint>
#include <functional>

#include "engine/scene/Component.h"

namespace Varrow {

class FramerateFreezer : public Engine::Component {
public:
    std::int32_t NumberForSum = 1000000;

    // The wall clock in seconds (default: the steady clock); tests set a fake.
    void SetClock(std::function<double()> clock) { _clock = std::move(clock); }

    template <class B>
    static void Describe(B& t) {
        t.Field("NumberForSum", &FramerateFreezer::NumberForSum);
    }

protected:
    void OnUpdate() override;

private:
    static double SteadySeconds();
    std::function<double()> _clock = &SteadySeconds;
};

}  // namespace Varrow
