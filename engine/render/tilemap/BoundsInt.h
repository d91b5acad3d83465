#pragma once
// BoundsInt: a box of grid cells, from its lower corner `position` over
// `size` cells on each axis (a 2D tilemap's z size is 1).

#include "engine/core/Math.h"

namespace Engine {

struct BoundsInt {
    Vector3Int position{0, 0, 0};
    Vector3Int size{0, 0, 0};

    Vector3Int Min() const { return position; }
    Vector3Int Max() const { return position + size; }  // one past the last cell
    // The middle of the box in cell units.
    Vector3 Center() const { return Vector3(position) + Vector3(size) * 0.5f; }
    bool Contains(const Vector3Int& cell) const {
        return cell.x >= position.x && cell.y >= position.y && cell.z >= position.z && cell.x < position.x + size.x &&
               cell.y < position.y + size.y && cell.z < position.z + size.z;
    }
    friend bool operator==(const BoundsInt&, const BoundsInt&) = default;
};

}  // namespace Engine
