/*
 * Tests on the CPU whether a world point is masked: the point goes to local space, then to a 0 to
 * 1 position in the sprite's rectangle, then to one texel's alpha. Only masks that have joined the
 * RenderWorld list are asked by AnyCovers.
 */
#include "engine/render/SpriteMask.h"

#include <cmath>

#include "engine/render/RenderWorld.h"
#include "engine/scene/Transform.h"

namespace Engine {

void SpriteMask::OnEnable() { RenderWorld::Join(RenderWorld::Current().masks, *this); }
void SpriteMask::OnDisable() { RenderWorld::Leave(RenderWorld::Current().masks, *this); }

Vector2 SpriteMask::LocalMin() const {
    const Sprite* s = _sprite.Get();
    if (!s) return {0, 0};
    // A 4 x 2 sprite with pivot (0.5, 0.5) starts at (-2, -1).
    return -s->Pivot() * s->Size();
}

bool SpriteMask::CoversUv(const Vector2& uv) const {
    const Sprite* s = _sprite.Get();
    const Texture* t = s ? s->GetTexture() : nullptr;
    // 1 is excluded because it would floor to the texel just past the rectangle.
    if (!t || uv.x < 0 || uv.y < 0 || uv.x >= 1 || uv.y >= 1) return false;
    const Rect& r = s->GetRect();
    const int x = int(std::floor(r.x + uv.x * r.width)), y = int(std::floor(r.y + uv.y * r.height));
    return float(t->Pixel(x, y).a) / 255.0f > AlphaCutoff;
}

bool SpriteMask::Covers(const Vector3& world) const {
    const Sprite* s = _sprite.Get();
    if (!s) return false;
    const Vector3 local = GetTransform().InverseTransformPoint(world);
    const Vector2 size = s->Size();
    if (size.x <= 0 || size.y <= 0) return false;
    return CoversUv((Vector2(local) - LocalMin()) / size);
}

bool SpriteMask::AnyCovers(const Vector3& world) {
    for (const auto& m : RenderWorld::Current().masks)
        if (m && m->Covers(world)) return true;
    return false;
}

}  // namespace Engine
