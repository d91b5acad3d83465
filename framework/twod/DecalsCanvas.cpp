#include "framework/twod/DecalsCanvas.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/content/AssetDatabase.h"
#include "engine/runtime/Runtime.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Transform.h"

namespace Varrow::TwoD {

using namespace Engine;

void DecalsCanvas::OnCreate() {
    _entries.clear();
    _entries.reserve(256);  // a few splashes' worth of stamps per frame
    _head = 0;
    _canvasWidth = Size.x * PixelsPerUnit;
    _canvasHeight = Size.y * PixelsPerUnit;
}

namespace {
// The two working layers get their pixels when the first stamp is drawn (a
// blit or copy into a released render texture creates it): a canvas nothing
// paints on costs one texture.
RenderTexture& NewReleased(int w, int h, std::string name) {
    auto t = std::make_unique<RenderTexture>(w, h, 0, RenderTextureFormat::ARGB32);
    t->SetName(std::move(name));
    return static_cast<RenderTexture&>(AssetDatabase::Current().Add(std::move(t)));
}
}  // namespace

void DecalsCanvas::OnStart() {
    const int w = std::max(_canvasWidth, 1), h = std::max(_canvasHeight, 1);
    _decalRendTex = &NewReleased(w, h, GetSceneObject().Name() + " decals");
    _combinedRendTex = &NewReleased(w, h, GetSceneObject().Name() + " combined");
    Texture2D& canvas = Texture2D::New(w, h, TextureFormat::ARGB32, false, GetSceneObject().Name() + " canvas");
    canvas.SetFilter(TextureFilterMode);
    canvas.Apply();  // a new texture is clear already
    _canvasTex = &canvas;
    // All three start clear: equal, as after a plain pass.
    _synced = true;
    _decalVersion = _decalRendTex->Version();
    _combinedVersion = _combinedRendTex->Version();
    _canvasVersion = canvas.Version();
    // Their storage is made now, not at the first stamp, so painting during
    // play allocates nothing.
    CreateLayer(*_decalRendTex, _decalVersion);
    CreateLayer(*_combinedRendTex, _combinedVersion);
    _canvasSprite = &Sprite::Create(canvas, Rect{0, 0, float(_canvasWidth), float(_canvasHeight)}, {0.5f, 0.5f},
                                    float(PixelsPerUnit), GetSceneObject().Name() + " canvas");
    if (TargetSpriteRenderer) TargetSpriteRenderer->SetSprite(_canvasSprite.Get());
}

void DecalsCanvas::Paint(const DecalEntry& decal) {
    _entries.push_back(decal);
    _entriesChanged = true;
}

void DecalsCanvas::OnLateUpdate() {
    if (_entriesChanged && TargetSpriteRenderer && _canvasTex) DrawPass();
}

void DecalsCanvas::DrawPass() {
    CreateLayer(*_decalRendTex, _decalVersion);
    CreateLayer(*_combinedRendTex, _combinedVersion);
    const bool plain = !BlitMaterial;
    // With a plain composite coming, the combined texture is overwritten anyway.
    if (!plain) Graphics::Blit(*_canvasTex, *_combinedRendTex);
    // Equal after the last plain pass and changed by no one since.
    const bool synced = plain && _synced && _decalRendTex->Version() == _decalVersion &&
                        _combinedRendTex->Version() == _combinedVersion && _canvasTex->Version() == _canvasVersion &&
                        !_canvasTex->HasPendingChanges();
    _composited = false;
    _stampX0 = _stampY0 = 0;
    _stampX1 = _stampY1 = -1;
    const Transform& target = TargetSpriteRenderer->GetTransform();
    while (_head < _entries.size()) {
        _currentDecal = std::move(_entries[_head++]);
        _decalLocPos = target.InverseTransformPoint(Vector3(_currentDecal.WPos, 0));
        const float px = _decalLocPos.x * float(PixelsPerUnit) + float(_canvasWidth / 2);
        const float py = _decalLocPos.y * float(PixelsPerUnit) + float(_canvasHeight / 2);
        // Truncated toward zero, brought in range before the conversion (a
        // point not a number lands at 0).
        _decalPixPosX = px == px ? int(std::clamp(px, 0.0f, float(_canvasWidth))) : 0;
        _decalPixPosY = py == py ? int(std::clamp(py, 0.0f, float(_canvasHeight))) : 0;
        DrawDecalTexute(_currentDecal.Tex.Get(), _decalPixPosX, _decalPixPosY);
    }
    _entries.clear();
    _head = 0;
    _currentDecal = {};
    if (synced) {
        // The three textures were equal before this pass: only the stamped
        // rectangle differs (nothing at all when no stamp composited).
        if (_composited && _stampX0 <= _stampX1) {
            const int w = _stampX1 - _stampX0 + 1, h = _stampY1 - _stampY0 + 1;
            Graphics::CopyTexture(*_decalRendTex, 0, 0, _stampX0, _stampY0, w, h, *_combinedRendTex, 0, 0, _stampX0,
                                  _stampY0);
            Graphics::CopyTexture(*_decalRendTex, 0, 0, _stampX0, _stampY0, w, h, *_canvasTex, 0, 0, _stampX0,
                                  _stampY0);
        }
    } else {
        if (plain)
            Graphics::Blit(_composited ? static_cast<Texture&>(*_decalRendTex) : *_canvasTex, *_combinedRendTex);
        Graphics::CopyTexture(*_combinedRendTex, *_canvasTex);
    }
    // After a plain pass that composited, all three hold the decal layer.
    _synced = plain && (_composited || synced);
    if (_synced) {
        _decalVersion = _decalRendTex->Version();
        _combinedVersion = _combinedRendTex->Version();
        _canvasVersion = _canvasTex->Version();
    }
    _entriesChanged = false;
    ++_passes;
}

// A layer gets its pixels clear, as it was taken to be while it had none.
void DecalsCanvas::CreateLayer(RenderTexture& layer, std::uint64_t& version) {
    if (layer.IsCreated()) return;
    const bool known = layer.Version() == version;
    layer.Create();
    if (known) version = layer.Version();
}

void DecalsCanvas::DrawDecalTexute(const Texture* tex, int pixelPosX, int pixelPosY) {
    if (!IsAlive(tex)) return;
    const int w = tex->Width(), h = tex->Height();
    const int left = pixelPosX - w / 2, bottom = pixelPosY - h / 2;
    const int x0 = std::max(left, 0), y0 = std::max(bottom, 0);
    const int x1 = std::min(left + w - 1, _canvasWidth - 1), y1 = std::min(bottom + h - 1, _canvasHeight - 1);
    if (x0 <= x1 && y0 <= y1) {
        Graphics::CopyTexture(*tex, 0, 0, x0 - left, y0 - bottom, x1 - x0 + 1, y1 - y0 + 1, *_decalRendTex, 0, 0, x0, y0);
        if (_stampX0 > _stampX1) {
            _stampX0 = x0, _stampY0 = y0, _stampX1 = x1, _stampY1 = y1;
        } else {
            _stampX0 = std::min(_stampX0, x0), _stampY0 = std::min(_stampY0, y0);
            _stampX1 = std::max(_stampX1, x1), _stampY1 = std::max(_stampY1, y1);
        }
    }
    if (BlitMaterial) Graphics::Blit(*_decalRendTex, *_combinedRendTex, *BlitMaterial);
    else _composited = true;
}

void DecalsCanvas::OnDestroy() {
    if (RenderTexture* t = _decalRendTex.Get()) {
        t->DiscardContents();
        t->Release();
        Destroy(t);
    }
    if (RenderTexture* t = _combinedRendTex.Get()) {
        t->DiscardContents();
        t->Release();
        Destroy(t);
    }
    if (Texture2D* t = _canvasTex.Get()) Destroy(t);
    if (Sprite* s = _canvasSprite.Get()) Destroy(s);
}

}  // namespace Varrow::TwoD
