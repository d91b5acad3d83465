/*
 * Guards float setters by testing a value before it is stored and logging each NaN or infinity.
 */
#include "framework/FiniteValue.h"

#include <cmath>

#include "engine/core/Log.h"

namespace Varrow {

bool AcceptFinite(float value, std::string_view property, float kept) {
    if (std::isfinite(value)) return true;
    Engine::Log::Error("{}: {} is not a finite number; the value stays {}", property, value, kept);
    return false;
}

}  // namespace Varrow
