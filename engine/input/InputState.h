#pragma once
// The input a backend samples once per frame.

#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

struct InputState {
    // The pointer: mouse, or the first touch. Pixels, origin at the bottom left.
    Vector2 pointerPosition{0, 0};
    bool pointerHeld = false;
    bool pointerPresent = true;
    std::set<std::string> keysHeld;  // key names, e.g. "space", "left", "a"
    std::vector<std::string> controllers;
};

}  // namespace Engine
