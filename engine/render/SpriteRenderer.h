#pragma once
// SpriteRenderer: a flat quad in the scene (XY plane of its object, facing
// -Z), tinted by Color, drawn with alpha blending in sorting order (see
// Renderer). It shows its Sprite when it has one (the sprite's size in world
// units, placed by its pivot), else the image file Texture of the content
// folder (PNG or JPEG, path relative to content/) or a plain colour, Size
// world units wide and high around the transform. MaskInteraction limits
// it to the inside or the outside of the sprite masks (SpriteMask).

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMask.h"

namespace Engine {

class SpriteRenderer : public Renderer {
public:
    Engine::Color Color = Engine::Color::White();
    std::string Texture;           // empty: a plain coloured quad
    Vector2 Size{1, 1};            // world units before the transform's scale
    SpriteMaskInteraction MaskInteraction = SpriteMaskInteraction::None;

    Engine::Sprite* GetSprite() const { return _sprite.Get(); }
    void SetSprite(Engine::Sprite* sprite) { _sprite = sprite; }

    template <class B>
    static void Describe(B& t) {
        Renderer::Describe(t);
        t.Field("Color", &SpriteRenderer::Color);
        t.Field("Texture", &SpriteRenderer::Texture);
        t.Field("Size", &SpriteRenderer::Size);
        t.Field("MaskInteraction", &SpriteRenderer::MaskInteraction);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Engine::Sprite> _sprite;
};

}  // namespace Engine
