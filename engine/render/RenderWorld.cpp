/*
 * Orders the cameras for drawing and ages the debug lines at the end of a frame.
 */
#include "engine/render/RenderWorld.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace Engine {

std::vector<Camera*> RenderWorld::SortedCameras() const {
    std::vector<Camera*> out;
    for (const auto& c : cameras)
        if (c) out.push_back(c.Get());
    // A plain sort could put cameras of equal depth in any order.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->Depth < b->Depth; });
    return out;
}

void RenderWorld::OnStage(FrameStage stage) {
    if (stage != FrameStage::EndOfFrame || debugLines.empty()) return;
    // Lines with time left stay for later frames; the rest were this frame's.
    const float dt = Time::UnscaledDeltaTime();
    std::erase_if(debugLines, [dt](DebugLine& l) {
        // With 0.016 s frames, a line given 0.03 s has 0.014 s left after the first and goes after
        // the second.
        if (l.secondsLeft <= 0) return true;
        l.secondsLeft -= dt;
        return l.secondsLeft <= 0;
    });
}

}  // namespace Engine
