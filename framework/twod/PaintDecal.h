#pragma once
// PaintDecal: what to stamp on a DecalsCanvas at a hit: a weighted random
// set of textures and a spread. Each Paint draws once from Textures and
// stamps every drawn texture, in result order, at its own uniformly random
// point of the ellipse SpreadRadius around the position (z dropped).
// DoPaint false: Paint does nothing.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Texture2D.h"
#include "framework/RandomisedSet.h"

namespace Varrow::TwoD {

class DecalsCanvas;

struct PaintDecal {
    bool DoPaint = true;
    Engine::Vector2 SpreadRadius{0, 0};
    RandomisedSet<Engine::Ref<Engine::Texture2D>> Textures;

    // `host` must be a live canvas.
    void Paint(DecalsCanvas& host, const Engine::Vector3& worldPosition) const;
    // The same, drawing into `drawn`, a buffer the caller keeps so that
    // painting in play allocates nothing.
    void Paint(DecalsCanvas& host, const Engine::Vector3& worldPosition,
               std::vector<Engine::Ref<Engine::Texture2D>>& drawn) const;

    template <class B>
    static void Describe(B& t) {
        t.Field("DoPaint", &PaintDecal::DoPaint);
        t.Field("SpreadRadius", &PaintDecal::SpreadRadius);
        t.Field("Textures", &PaintDecal::Textures);
    }
};

}  // namespace Varrow::TwoD
