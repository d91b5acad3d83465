/*
 * Draws the track's debug lines from its transform, treating it as unrotated.
 */
#include "game/Track.h"

#include <cmath>

#include "engine/render/DebugDraw.h"
#include "engine/scene/Transform.h"

namespace TheGame {

void Track::DrawGizmos() const {
    const Engine::Transform& t = GetTransform();
    const Engine::Vector3 p = t.Position();
    const Engine::Vector3 s = t.LocalScale();
    const float w = s.x, top = p.y + s.y * 0.5f, back = p.z - s.z * 0.5f, front = p.z + s.z * 0.5f;
    const Engine::Color red{1, 0, 0, 1}, yellow{1, 0.92f, 0.016f, 1};
    // Counted, not accumulated: a float step of 1.0 stalls on very wide tracks.
    if (std::isfinite(w) && w >= 0) {
        // Width 2.5 gives offsets -1.25, -0.25 and 0.75, so the right edge gets a line only when
        // the width is whole. An infinite width would never end this loop.
        const float left = -w * 0.5f;
        for (long k = 0; left + static_cast<float>(k) <= w * 0.5f; ++k) {
            const float x = p.x + left + static_cast<float>(k);
            Engine::DebugDraw::Line({x, top, back}, {x, top, front}, red);
        }
    }
    Engine::DebugDraw::Line({p.x, top, back}, {p.x, top, front}, yellow);
}

}  // namespace TheGame
