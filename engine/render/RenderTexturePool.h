#pragma once
// RenderTexturePool: the runtime service behind RenderTexture::GetTemporary.
// Free textures wait in a list; a request takes the first free one that
// matches, else makes a new one. At the end of each frame textures that
// stayed free for kKeepFrames frames are destroyed.

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Service.h"
#include "engine/render/RenderTexture.h"

namespace Engine {

class RenderTexturePool : public Service {
public:
    static constexpr int kKeepFrames = 15;

    RenderTexture& Get(int width, int height, int depth, RenderTextureFormat format);
    void Release(RenderTexture& texture);
    void OnStage(FrameStage stage) override;
    StageMask Stages() const override { return StageBit(FrameStage::EndOfFrame); }

    std::size_t FreeCount() const { return _free.size(); }
    std::size_t InUseCount() const { return _inUse.size(); }

private:
    struct FreeEntry {
        Ref<RenderTexture> texture;
        int idleFrames = 0;
    };
    std::vector<FreeEntry> _free;
    std::vector<Ref<RenderTexture>> _inUse;
};

}  // namespace Engine
