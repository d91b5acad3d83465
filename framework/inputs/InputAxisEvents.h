#pragma once
// The axis handler's events: one float, or the previous and the current value.

#include "engine/events/Event.h"

namespace Varrow::Inputs {

using InputAxisEvent1 = Engine::Event<float>;
using InputAxisEvent2 = Engine::Event<float, float>;

}  // namespace Varrow::Inputs
