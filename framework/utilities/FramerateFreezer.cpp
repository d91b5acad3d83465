#include "framework/utilities/FramerateFreezer.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Varrow {

double FramerateFreezer::SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void FramerateFreezer::OnUpdate() {
    if (NumberForSum < 1) return;
    const double start = _clock();
    // Busy work the compiler may not drop: every step reads and writes a volatile.
    volatile std::int64_t counter = 0;
    for (std::int64_t i = 0; i <= NumberForSum; ++i) counter = counter + 1;
    const float frame = Engine::Time::UnscaledDeltaTime();
    Engine::Log::Info("Frame delta time ~ {} sec.", frame);
    Engine::Log::Info("Time allocated for sum ~ {} sec.", _clock() - start);
    Engine::Log::Info("Approximate FPS ~ {}", 1.0f / frame);
}

}  // namespace Varrow
