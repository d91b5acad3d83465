#pragma once
// RaycastHit: where a ray met a collider.

#include "engine/core/Math.h"

namespace Engine {

class Collider;

struct RaycastHit {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};  // unit, facing the ray's side
    float distance = 0;
    Collider* collider = nullptr;  // valid within the call that got the hit
};

}  // namespace Engine
