/*
 * Finds buttons and axes by linear scan, so a duplicate name resolves to its first entry, and
 * rescales raw controller values.
 */
#include "engine/input/InputSettings.h"

#include <algorithm>
#include <cmath>

namespace Engine {

int InputSettings::FindButton(std::string_view name) const {
    for (std::size_t i = 0; i < Buttons.size(); ++i)
        if (Buttons[i].Name == name) return int(i);
    return -1;
}

int InputSettings::FindAxis(std::string_view name) const {
    for (std::size_t i = 0; i < Axes.size(); ++i)
        if (Axes[i].Name == name) return int(i);
    return -1;
}

float ApplyDeadZone(float raw, float deadZone) {
    const float m = std::fabs(raw);
    if (m <= deadZone || deadZone >= 1.0f) return 0.0f;
    // With deadZone 0.2, raw -0.6 gives 0.4 / 0.8 = 0.5, returned as -0.5.
    const float scaled = std::min(1.0f, (m - deadZone) / (1.0f - deadZone));
    return raw < 0 ? -scaled : scaled;
}

}  // namespace Engine
