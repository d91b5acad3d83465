#pragma once
// An axis-aligned box in world space.

#include "engine/core/Math.h"

namespace Engine {

struct Bounds {
    Vector3 min{0, 0, 0};
    Vector3 max{0, 0, 0};

    Vector3 Center() const { return (min + max) * 0.5f; }
    Vector3 Size() const { return max - min; }
    // Touching faces count as overlapping.
    // All six tests at once, without branches: small enough to inline in every pair test.
    bool Intersects(const Bounds& o) const {
        return (min.x <= o.max.x) & (o.min.x <= max.x) & (min.y <= o.max.y) & (o.min.y <= max.y) & (min.z <= o.max.z) &
               (o.min.z <= max.z);
    }
    void Encapsulate(const Bounds& o) {
        min = glm::min(min, o.min);
        max = glm::max(max, o.max);
    }
    friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace Engine
