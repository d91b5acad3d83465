#pragma once
// RenderWorld: the runtime service that knows what to draw. Render
// components join it in OnEnable and leave in OnDisable, so a backend walks
// short lists instead of every component. Lists keep enabling order; entries
// are Refs, so a torn-down component is skipped even before it leaves.
//
// It also holds the frame's debug lines (DebugDraw) and clears them when the
// frame ends, whether or not anything drew them.

#include <algorithm>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Service.h"

namespace Engine {

class Camera;
class MeshRenderer;
class SpriteRenderer;
class SpriteMask;
class TilemapRenderer;
class SkinnedMeshRenderer;
class Light;
class RenderSettings;

struct DebugLine {
    Vector3 from, to;
    Color color;
    float secondsLeft;  // 0: this frame only
};

class RenderWorld : public Service {
public:
    // Room for the renderers of a busy scene from the start, so that effects
    // switched on in play do not grow the lists.
    RenderWorld() {
        cameras.reserve(8);
        meshes.reserve(512);
        sprites.reserve(128);
        masks.reserve(16);
        tilemaps.reserve(16);
        skinnedMeshes.reserve(16);
        lights.reserve(8);
    }

    template <class T>
    static void Join(std::vector<Ref<T>>& list, T& item) {
        list.emplace_back(&item);
    }
    template <class T>
    static void Leave(std::vector<Ref<T>>& list, T& item) {
        auto it = std::find_if(list.begin(), list.end(), [&](const Ref<T>& r) { return r.Get() == &item; });
        if (it != list.end()) list.erase(it);
    }

    std::vector<Ref<Camera>> cameras;
    std::vector<Ref<MeshRenderer>> meshes;
    std::vector<Ref<SpriteRenderer>> sprites;
    std::vector<Ref<SpriteMask>> masks;
    std::vector<Ref<TilemapRenderer>> tilemaps;
    std::vector<Ref<SkinnedMeshRenderer>> skinnedMeshes;
    std::vector<Ref<Light>> lights;
    std::vector<Ref<RenderSettings>> settings;

    std::vector<DebugLine> debugLines;
    bool debugVisible = false;

    // Cameras by depth (lowest first), ties in enabling order.
    std::vector<Camera*> SortedCameras() const;

    void OnStage(FrameStage stage) override;
    StageMask Stages() const override { return StageBit(FrameStage::EndOfFrame); }

    // The running engine's render world.
    static RenderWorld& Current() { return GetService<RenderWorld>(); }
};

}  // namespace Engine
