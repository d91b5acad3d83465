#pragma once
// SpriteMask: a sprite whose opaque pixels limit where other sprites draw.
// A texel whose alpha is above AlphaCutoff is inside the mask; the rest is
// outside. Each SpriteRenderer chooses by its MaskInteraction whether it
// ignores masks, shows only inside them or only outside them; every enabled
// mask a camera sees counts, whatever its sorting.
//
// The mask is placed like a sprite: the sprite's size in world units around
// its pivot, in the XY plane of the object's transform. It draws nothing of
// its own. The window marks its pixels in the stencil buffer; the headless
// engine evaluates the same test on the CPU (Covers, SoftwareRenderer).

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace Engine {

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };
constexpr auto EnumMembers(SpriteMaskInteraction) {
    return std::to_array<EnumMember<SpriteMaskInteraction>>({{"None", SpriteMaskInteraction::None},
                                                             {"VisibleInsideMask", SpriteMaskInteraction::VisibleInsideMask},
                                                             {"VisibleOutsideMask", SpriteMaskInteraction::VisibleOutsideMask}});
}

class SpriteMask : public Renderer {
public:
    float AlphaCutoff = 0.2f;  // texels with alpha above this are inside

    Engine::Sprite* GetSprite() const { return _sprite.Get(); }
    void SetSprite(Engine::Sprite* sprite) { _sprite = sprite; }

    // The sprite's quad in the object's local space: lower-left corner and size.
    Vector2 LocalMin() const;
    // True when the world point, dropped onto the mask's plane, lands on a
    // texel above the cut-off (nearest texel; false without a sprite).
    bool Covers(const Vector3& world) const;
    // True when the texel at (u, v) of the sprite's rectangle (0 to 1) is inside.
    bool CoversUv(const Vector2& uv) const;

    // True when any enabled mask of the running engine covers the point.
    static bool AnyCovers(const Vector3& world);
    // Whether a renderer with `interaction` may draw at a point that masks
    // cover (`covered`) or not.
    static bool Allows(SpriteMaskInteraction interaction, bool covered) {
        if (interaction == SpriteMaskInteraction::VisibleInsideMask) return covered;
        if (interaction == SpriteMaskInteraction::VisibleOutsideMask) return !covered;
        return true;
    }

    template <class B>
    static void Describe(B& t) {
        Renderer::Describe(t);
        t.Field("AlphaCutoff", &SpriteMask::AlphaCutoff);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Engine::Sprite> _sprite;
};

}  // namespace Engine
