/*
 * The setters clamp what they store in the running engine's state, and NoState throws when there
 * is none.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

TimeState& Time::NoState() {
    throw std::logic_error("no engine is running: create an Engine::Runtime (or a Testing::World) first");
}

// NaN becomes 0 too: max keeps its first argument when the comparison fails.
void Time::SetTimeScale(float scale) { State().timeScale = std::max(0.0f, scale); }
void Time::SetMaximumDeltaTime(float seconds) { State().maximumDeltaTime = std::max(0.0001f, seconds); }

}  // namespace Engine
