/*
 * Manages the storage of render textures and the pool of temporary ones. New builds a texture,
 * creates its storage and gives ownership to the asset database; the pool only keeps Refs. A
 * temporary moves from the free list to the in-use list and back, and the end of a frame ages the
 * free ones.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <memory>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/Service.h"
#include "engine/render/RenderTexturePool.h"

namespace Engine {

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : Texture(width, height), _depth(depth), _format(format) {}

RenderTexture& RenderTexture::New(int width, int height, int depth, RenderTextureFormat format, std::string name) {
    auto t = std::make_unique<RenderTexture>(width, height, depth, format);
    t->SetName(std::move(name));
    t->Create();
    return static_cast<RenderTexture&>(AssetDatabase::Current().Add(std::move(t)));
}

bool RenderTexture::Create() {
    // A second Create returns here, so it neither allocates again nor calls Touch; Release has the
    // matching check.
    if (_created) return true;
    Allocate();
    _created = true;
    Touch();
    return true;
}

void RenderTexture::Release() {
    if (!_created) return;
    Free();
    _created = false;
    Touch();
}

RenderTexture& RenderTexture::GetTemporary(int width, int height, int depth, RenderTextureFormat format) {
    return ServiceSet::Current().Get<RenderTexturePool>().Get(width, height, depth, format);
}

void RenderTexture::ReleaseTemporary(RenderTexture& texture) {
    ServiceSet::Current().Get<RenderTexturePool>().Release(texture);
}

RenderTexture& RenderTexturePool::Get(int width, int height, int depth, RenderTextureFormat format) {
    for (std::size_t i = 0; i < _free.size(); ++i) {
        RenderTexture* t = _free[i].texture.Get();
        // Only an exact match is reused: a request for 128x64 passes over a free 256x64. An entry
        // whose texture was destroyed elsewhere reads as null and is skipped.
        if (!t || t->Width() != width || t->Height() != height || t->Depth() != depth || t->Format() != format) continue;
        _free.erase(_free.begin() + std::ptrdiff_t(i));
        // Needed when the last user called Release() on the texture before giving it back; with
        // its storage still there this does nothing.
        t->Create();
        _inUse.emplace_back(t);
        return *t;
    }
    RenderTexture& t = RenderTexture::New(width, height, depth, format, "TempBuffer");
    _inUse.emplace_back(t);
    return t;
}

void RenderTexturePool::Release(RenderTexture& texture) {
    auto it = std::find_if(_inUse.begin(), _inUse.end(), [&](const Ref<RenderTexture>& r) { return r.Get() == &texture; });
    // Giving the same texture back twice also ends here, as the first call took it off the in-use
    // list. Otherwise it could be free twice and go to two users at once.
    if (it == _inUse.end()) {
        Log::Error("render texture '{}' was not handed out by GetTemporary: it is not returned to the pool", texture.Name());
        return;
    }
    _inUse.erase(it);
    _free.push_back({Ref<RenderTexture>(texture), 0});
}

void RenderTexturePool::OnStage(FrameStage stage) {
    if (stage != FrameStage::EndOfFrame) return;
    std::erase_if(_free, [](FreeEntry& e) {
        if (!e.texture) return true;
        // The count starts at 0 on release, so a texture is kept through 14 frame ends and
        // destroyed at the 15th.
        if (++e.idleFrames < kKeepFrames) return false;
        Destroy(e.texture.Get());
        return true;
    });
}

}  // namespace Engine
