/*
 * Draws a tilemap into one texture, a square block of PixelsPerTile pixels for each cell, and
 * shows it through a sprite mask. Setup is the driver: CreateMask builds the texture and its
 * sprite, then Setup assigns the sprite and moves the mask over the cells. The members starting
 * with _t are scratch values of the cell loop, kept between iterations.
 */
#include "framework/twod/MakeTilemapMask.h"

#include "engine/core/Log.h"
#include "engine/core/ObjectCast.h"
#include "engine/scene/SceneHost.h"
#include "engine/render/Graphics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Varrow::TwoD {

using namespace Engine;

void MakeTilemapMask::OnReset() { CachedSpriteMask = GetComponent<SpriteMask>(); }

// Fills the reference only when it is empty, so a mask assigned beforehand is kept.
void MakeTilemapMask::OnCreate() {
    if (!CachedSpriteMask) CachedSpriteMask = GetComponent<SpriteMask>();
}

void MakeTilemapMask::Setup() {
    if (!TargetTilemap) return;
    CreateMask();
    if (!_maskSprite) return;
    if (CachedSpriteMask) {
        CachedSpriteMask->SetSprite(_maskSprite.Get());
        // The centre is in cells but is used as a local position, which lines up when a cell is
        // one unit and the mask's parent shares the tilemap's space.
        const Vector3 centre = TargetTilemap->CellBounds().Center();
        CachedSpriteMask->GetTransform().SetLocalPosition({centre.x, centre.y, 0});
    }
}

void MakeTilemapMask::CreateMask() {
    if (!TargetTilemap) return;
    // A cell of no pixels (or fewer) would make textures of no or negative size.
    if (PixelsPerTile < 1) {
        Log::Error("MakeTilemapMask on '{}': PixelsPerTile is {}, it must be 1 or more; no mask is made",
                   GetSceneObject().Name(), PixelsPerTile);
        return;
    }
    const Vector3Int origin = TargetTilemap->Origin(), size = TargetTilemap->Size();
    _maskWidth = size.x * PixelsPerTile;
    _maskHeight = size.y * PixelsPerTile;
    _maskTex = &Texture2D::New(_maskWidth, _maskHeight, TextureFormat::ARGB32, false, "TilemapMask");

    _tTexEmpty = &Texture2D::New(PixelsPerTile, PixelsPerTile, TextureFormat::ARGB32, false, "TilemapMaskEmpty");
    _tTexEmpty->Fill(Color32{0, 0, 0, 0});
    _tTexEmpty->Apply();

    for (int y = origin.y; y < origin.y + size.y; ++y) {
        for (int x = origin.x; x < origin.x + size.x; ++x) {
            _tIndex = {x, y, 0};
            _tSprite = TargetTilemap->GetSprite(_tIndex);
            // Cell coordinates can be negative while pixels start at 0, hence the origin is taken
            // off: with origin.x -3 and 16 pixels per tile, cell -1 starts at pixel 32.
            _dstX = PixelsPerTile * (x - origin.x);
            _dstY = PixelsPerTile * (y - origin.y);
            const Texture* source = _tSprite ? _tSprite->GetTexture() : nullptr;
            if (source) {
                const Rect& r = _tSprite->GetRect();
                _tX = int(r.x);
                _tY = int(r.y);
                _tW = int(r.width);
                _tH = int(r.height);
                // The previous tile's copy goes before its reference is replaced; the last one
                // stays until OnDestroy.
                if (_tTexInitial) Destroy(_tTexInitial.Get());
                const auto* source2D = ObjectCast<const Texture2D>(source);
                _tTexInitial = &Texture2D::New(_tW, _tH, source2D ? source2D->Format() : TextureFormat::ARGB32, false,
                                               "TilemapMaskTile");
                Graphics::CopyTexture(*source, 0, 0, _tX, _tY, _tW, _tH, *_tTexInitial, 0, 0, 0, 0);
                // CopyTexture takes over pixels at their own size, so the blit does the scaling: a
                // 32 by 16 sprite is stretched to fill the square block.
                _tTexResized = &RenderTexture::GetTemporary(PixelsPerTile, PixelsPerTile, 0, RenderTextureFormat::ARGB32);
                Graphics::Blit(*_tTexInitial, *_tTexResized);
                Graphics::CopyTexture(*_tTexResized, 0, 0, 0, 0, PixelsPerTile, PixelsPerTile, *_maskTex, 0, 0, _dstX, _dstY);
                RenderTexture::ReleaseTemporary(*_tTexResized);
                _tTexResized = nullptr;
            } else {
                Graphics::CopyTexture(*_tTexEmpty, 0, 0, 0, 0, PixelsPerTile, PixelsPerTile, *_maskTex, 0, 0, _dstX, _dstY);
            }
        }
    }

    // Using PixelsPerTile as pixels per unit makes each cell one unit: 4 by 3 cells at 16 give a
    // 64 by 48 texture spanning 4 by 3 units.
    _maskSprite = &Sprite::Create(*_maskTex, Rect{0, 0, float(_maskTex->Width()), float(_maskTex->Height())}, {0.5f, 0.5f},
                                  float(PixelsPerTile), "TilemapMaskSprite");
}

// The resized texture is not in this list because the loop hands it back after each tile.
void MakeTilemapMask::OnDestroy() {
    for (Object* o : {static_cast<Object*>(_maskTex.Get()), static_cast<Object*>(_maskSprite.Get()),
                      static_cast<Object*>(_tTexEmpty.Get()), static_cast<Object*>(_tTexInitial.Get())})
        if (o) Destroy(o);
}

}  // namespace Varrow::TwoD
