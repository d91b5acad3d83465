/*
 * Stamps a random draw of textures on a canvas; the overload without a buffer runs the other one
 * with a temporary vector.
 */
#include "framework/twod/PaintDecal.h"

#include "engine/core/Random.h"
#include "framework/twod/DecalsCanvas.h"

namespace Varrow::TwoD {

void PaintDecal::Paint(DecalsCanvas& host, const Engine::Vector3& worldPosition) const {
    std::vector<Engine::Ref<Engine::Texture2D>> drawn;
    Paint(host, worldPosition, drawn);
}

void PaintDecal::Paint(DecalsCanvas& host, const Engine::Vector3& worldPosition,
                       std::vector<Engine::Ref<Engine::Texture2D>>& drawn) const {
    if (!DoPaint) return;
    Textures.SelectRandomValues(drawn);
    for (const Engine::Ref<Engine::Texture2D>& tex : drawn) {
        // Scaling a unit-circle point per axis gives the ellipse: (0.5, -0.5) with SpreadRadius
        // (2, 1) lands (1, -0.5) away from the position.
        const Engine::Vector2 u = Engine::Random::InsideUnitCircle();
        host.Paint({Engine::Ref<Engine::Texture>(tex.Get()),
                    {worldPosition.x + u.x * SpreadRadius.x, worldPosition.y + u.y * SpreadRadius.y}});
    }
}

}  // namespace Varrow::TwoD
