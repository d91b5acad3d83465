#pragma once
// MakeTilemapMask: turns the painted cells of TargetTilemap into the sprite
// of the sprite mask on its object, so that other sprites show only inside
// (or only outside) the area the tilemap covers.
//
// Before the first frame it copies every cell's tile image, scaled to
// PixelsPerTile x PixelsPerTile pixels, into one texture laid out like the
// tilemap's cell bounds (empty cells fully transparent), makes a sprite of
// it (PixelsPerTile pixels per unit, pivot in the middle: one cell is one
// unit) for CachedSpriteMask, and moves the mask's transform to the middle
// of the cell bounds. The texture is built by copies and blits between
// textures only. It is a snapshot: later changes of the tilemap do not show.
// Without a TargetTilemap it does nothing and the mask keeps its sprite.

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/Texture2D.h"
#include "engine/render/tilemap/Tilemap.h"
#include "engine/scene/Component.h"

namespace Varrow::TwoD {

class MakeTilemapMask : public Engine::Component {
public:
    Engine::Ref<Engine::Tilemap> TargetTilemap;
    std::int32_t PixelsPerTile = 32;
    Engine::Ref<Engine::SpriteMask> CachedSpriteMask;

    // The assembled mask and its sprite (null before the first frame).
    Engine::Texture2D* MaskTexture() const { return _maskTex.Get(); }
    Engine::Sprite* MaskSprite() const { return _maskSprite.Get(); }

    template <class B>
    static void Describe(B& t) {
        t.Field("TargetTilemap", &MakeTilemapMask::TargetTilemap);
        t.Field("PixelsPerTile", &MakeTilemapMask::PixelsPerTile);
        t.Field("CachedSpriteMask", &MakeTilemapMask::CachedSpriteMask);
        t.template Requires<Engine::SpriteMask>();
    }

protected:
    void OnReset() override;
    void OnCreate() override;
    void OnStart() override { Setup(); }
    void OnDestroy() override;

private:
    void Setup();
    void CreateMask();

    int _maskWidth = 0;
    int _maskHeight = 0;
    Engine::Ref<Engine::Texture2D> _maskTex;
    Engine::Ref<Engine::Sprite> _maskSprite;
    Engine::Vector3Int _tIndex{0, 0, 0};
    Engine::Ref<Engine::Sprite> _tSprite;
    Engine::Ref<Engine::Texture2D> _tTexEmpty;
    Engine::Ref<Engine::Texture2D> _tTexInitial;
    Engine::Ref<Engine::RenderTexture> _tTexResized;
    int _tX = 0, _tY = 0, _tW = 0, _tH = 0;
    int _dstX = 0, _dstY = 0;
};

}  // namespace Varrow::TwoD
