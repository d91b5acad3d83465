#pragma once
// RaycastTargets: the graphics the event system hit-tests, kept as a list
// instead of being found by walking every canvas each frame.
//
// A graphic is listed while it is active and enabled (it joins when it
// becomes so and leaves when it stops, or when it is torn down; a graphic
// moved to another parent keeps its entry, since the hit test reads the
// hierarchy when it needs it). Raycast hit-tests the listed rectangles only,
// then orders the few hits as the draw list would draw them (UIDrawList.h:
// canvases by render mode, sorting order and creation; inside a canvas,
// hierarchy order), so the answer is the draw list's without building it.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Service.h"

namespace Engine {

class Canvas;
class Graphic;
class SceneObject;

class RaycastTargets : public Service {
public:
    static RaycastTargets& Current();

    void Add(Graphic& graphic);
    void Remove(Graphic& graphic);
    const std::vector<Graphic*>& Listed() const { return _graphics; }
    // Changes whenever a graphic joins or leaves the list.
    std::uint64_t Version() const { return _version; }

    // The raycast-target graphics under a screen point, topmost first, into
    // `out` (cleared first; a kept vector makes this allocation-free).
    void Raycast(Vector2 screenPoint, std::vector<Graphic*>& out);
    // Raycasts run so far (for tests and benchmarks).
    std::uint64_t RaycastCount() const { return _raycasts; }

private:
    struct Hit {
        Graphic* graphic = nullptr;
        const Canvas* root = nullptr;     // the canvas it is drawn with (sorted on its own, or the topmost)
        std::vector<std::uint32_t> path;  // child indices from the root's object down, then the component index
    };
    bool Describe(Graphic& graphic, Vector2 point, Hit& hit) const;
    static bool DrawsBefore(const Hit& a, const Hit& b);

    std::vector<Graphic*> _graphics;
    std::uint64_t _version = 0;
    std::uint64_t _raycasts = 0;
    std::vector<Hit> _hits;  // kept between calls: their paths keep their room
};

}  // namespace Engine
