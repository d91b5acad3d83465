#pragma once
// SpriteRenderer: a flat quad in the scene (XY plane of its object, facing
// -Z), coloured, optionally textured by an image file of the content folder
// (PNG or JPEG, path relative to content/). Drawn after opaque meshes with
// alpha blending, back to front, then by SortingOrder.

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Engine {

class SpriteRenderer : public Component {
public:
    Engine::Color Color = Engine::Color::White();
    std::string Texture;           // empty: a plain coloured quad
    Vector2 Size{1, 1};            // world units before the transform's scale
    int SortingOrder = 0;

    template <class B>
    static void Describe(B& t) {
        t.Field("Color", &SpriteRenderer::Color);
        t.Field("Texture", &SpriteRenderer::Texture);
        t.Field("Size", &SpriteRenderer::Size);
        t.Field("SortingOrder", &SpriteRenderer::SortingOrder);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
