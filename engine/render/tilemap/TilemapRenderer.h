#pragma once
// TilemapRenderer: draws the Tilemap on its object, each painted cell as
// its tile's sprite stretched over the cell's square, tinted by the tile's
// and the renderer's Color, with alpha blending in sorting order (Renderer).

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/tilemap/Tilemap.h"

namespace Engine {

class TilemapRenderer : public Renderer {
public:
    Engine::Color Color = Engine::Color::White();

    Tilemap* GetTilemap() const;

    template <class B>
    static void Describe(B& t) {
        Renderer::Describe(t);
        t.Field("Color", &TilemapRenderer::Color);
        t.template Requires<Tilemap>();
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
