/*
 * Queues debug lines in the current RenderWorld. Box is built from Line calls, and the visibility
 * flag lives in the same world. Lines are queued even while hidden.
 */
#include "engine/render/DebugDraw.h"

#include "engine/render/RenderWorld.h"

namespace Engine {

void DebugDraw::Line(const Vector3& from, const Vector3& to, const Color& color, float seconds) {
    RenderWorld::Current().debugLines.push_back({from, to, color, seconds});
}

void DebugDraw::Box(const Vector3& center, const Vector3& size, const Color& color, float seconds) {
    const Vector3 h = size * 0.5f;
    auto corner = [&](int i) {
        return center + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    };
    // Bits 0, 1 and 2 of i pick the x, y and z side. Joining only from a clear bit visits each
    // edge once: corner 5 yields just 5 to 7.
    for (int i = 0; i < 8; ++i)
        for (int bit : {1, 2, 4})
            if (!(i & bit)) Line(corner(i), corner(i | bit), color, seconds);
}

bool DebugDraw::Visible() { return RenderWorld::Current().debugVisible; }
void DebugDraw::SetVisible(bool visible) { RenderWorld::Current().debugVisible = visible; }

}  // namespace Engine
