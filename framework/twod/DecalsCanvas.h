#pragma once
// DecalsCanvas: a transparent texture shown by a sprite renderer, onto which
// code stamps small textures (decals) at world positions.
//
// Paint queues a stamp; nothing is drawn until the frame's late update,
// where one pass draws every queued stamp in call order:
//   1. blit the canvas texture into the combined texture;
//   2. for each stamp, oldest first: its centre in canvas pixels (the world
//      point in the target's local space, times PixelsPerUnit, plus half the
//      canvas, truncated, clamped to [0, width] and [0, height]; pixel (0, 0)
//      is the bottom left); copy the part of the texture that falls on the
//      canvas into the decal layer (replacing, transparent pixels included;
//      clipped at the edges, never wrapped); then composite the whole decal
//      layer onto the combined texture: through BlitMaterial if set, else a
//      plain blit that overwrites it;
//   3. copy the combined texture into the canvas texture the sprite shows.
// The decal layer starts fully transparent and is never cleared, so each
// composite applies every stamp drawn so far. Stamps wait in the queue while
// no target sprite renderer is set; a frame without stamps costs nothing.
//
// Without a material the composites of one pass overwrite one another, so
// the pass runs only the last one (and skips step 1, which it would
// overwrite): the same pixels, one full-canvas blit instead of one per stamp.
// Such a pass leaves the three textures equal (as they are when made, all
// clear); while nothing else changes them (their versions and the canvas's
// pending pixels tell), the next plain pass copies on only the rectangle its
// stamps covered, the one part that can differ.
//
// The canvas is Size x PixelsPerUnit pixels (fixed when created); its
// sprite has PixelsPerUnit pixels per unit, pivot at the centre, so it spans
// Size world units around the target's transform. The canvas owns its two
// render textures, the canvas texture and the sprite, and destroys them
// with itself.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"
#include "framework/twod/DecalEntry.h"

namespace Varrow::TwoD {

class DecalsCanvas : public Engine::Component {
public:
    // Size of the canvas in world-space units.
    Engine::Vector2Int Size{0, 0};
    std::int32_t PixelsPerUnit = 32;
    Engine::FilterMode TextureFilterMode = Engine::FilterMode::Point;
    Engine::Ref<Engine::SpriteRenderer> TargetSpriteRenderer;
    Engine::Ref<Engine::Material> BlitMaterial;

    // Queues a stamp for the drawing pass after this frame's updates.
    void Paint(const DecalEntry& decal);

    // What the canvas made (null before its first frame and after it is destroyed).
    Engine::Texture2D* CanvasTexture() const { return _canvasTex.Get(); }
    Engine::RenderTexture* DecalLayer() const { return _decalRendTex.Get(); }
    Engine::RenderTexture* CombinedTexture() const { return _combinedRendTex.Get(); }
    Engine::Sprite* CanvasSprite() const { return _canvasSprite.Get(); }
    int CanvasWidth() const { return _canvasWidth; }
    int CanvasHeight() const { return _canvasHeight; }
    std::size_t PendingCount() const { return _entries.size() - _head; }
    // Drawing passes run so far (for tests and benchmarks).
    std::uint64_t PassCount() const { return _passes; }

    template <class B>
    static void Describe(B& t) {
        t.Field("Size", &DecalsCanvas::Size);
        t.Field("PixelsPerUnit", &DecalsCanvas::PixelsPerUnit);
        t.Field("TextureFilterMode", &DecalsCanvas::TextureFilterMode);
        t.Field("TargetSpriteRenderer", &DecalsCanvas::TargetSpriteRenderer);
        t.Field("BlitMaterial", &DecalsCanvas::BlitMaterial);
    }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    void DrawPass();
    static void CreateLayer(Engine::RenderTexture& layer, std::uint64_t& version);
    void DrawDecalTexute(const Engine::Texture* tex, int pixelPosX, int pixelPosY);

    // The FIFO queue: entries from _head on wait; emptied after each pass
    // (its storage is kept, so steady painting does not allocate).
    std::vector<DecalEntry> _entries;
    std::size_t _head = 0;
    bool _entriesChanged = false;
    DecalEntry _currentDecal;
    Engine::Vector3 _decalLocPos{0, 0, 0};
    int _decalPixPosX = 0;
    int _decalPixPosY = 0;
    int _canvasWidth = 0;
    int _canvasHeight = 0;
    Engine::Ref<Engine::RenderTexture> _decalRendTex;
    Engine::Ref<Engine::RenderTexture> _combinedRendTex;
    Engine::Ref<Engine::Texture2D> _canvasTex;
    Engine::Ref<Engine::Sprite> _canvasSprite;
    bool _composited = false;  // a plain composite is owed by this pass
    // The rectangle of the decal layer this pass stamped (empty: x0 > x1).
    int _stampX0 = 0, _stampY0 = 0, _stampX1 = -1, _stampY1 = -1;
    // Set by a plain pass that left the three textures equal, with their
    // versions then.
    bool _synced = false;
    std::uint64_t _decalVersion = 0, _combinedVersion = 0, _canvasVersion = 0;
    std::uint64_t _passes = 0;
};

}  // namespace Varrow::TwoD
