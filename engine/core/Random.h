#pragma once
// The engine's global random generator (xoshiro128**), seedable for tests.

#include <cstdint>

#include "engine/core/Math.h"

namespace Engine {

class Random {
public:
    static void InitState(std::uint32_t seed);
    // A float in [0, 1].
    static float Value();
    // A float in [min, max].
    static float Range(float min, float max);
    // An integer in [min, max); min when max <= min.
    static int Range(int min, int max);
    static std::uint32_t NextUInt();
    // A point uniformly distributed inside the unit circle (x, y).
    static Vector2 InsideUnitCircle();
};

}  // namespace Engine
