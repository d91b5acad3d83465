#pragma once
// RenderTexture: a texture that blits and copies draw into.
//
//   RenderTexture& rt = RenderTexture::New(128, 64, 0, RenderTextureFormat::ARGB32);
//   Graphics::Blit(source, rt);
//   ...
//   rt.DiscardContents(); rt.Release(); Destroy(rt);
//
// Its storage exists between Create() and Release(); a blit or copy into a
// released texture creates it again (fully transparent). New textures start
// fully transparent. DiscardContents() says the pixels are no longer needed:
// their values are then unspecified (this engine keeps them).
//
// Temporary textures come from a pool: GetTemporary hands out a released-to-
// pool texture of the same size, depth and format (with whatever it held)
// or makes one; ReleaseTemporary gives it back. Pooled textures unused for a
// few frames are destroyed.

#include <string>

#include "engine/render/Texture.h"

namespace Engine {

enum class RenderTextureFormat { ARGB32, Default };  // 8 bits per channel

class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depth = 0, RenderTextureFormat format = RenderTextureFormat::ARGB32);

    // A render texture owned by the running engine's asset database, created.
    static RenderTexture& New(int width, int height, int depth = 0,
                              RenderTextureFormat format = RenderTextureFormat::ARGB32, std::string name = "RenderTexture");

    int Depth() const { return _depth; }
    RenderTextureFormat Format() const { return _format; }

    bool IsCreated() const { return _created; }
    // Allocates the storage (clear black); true when it exists afterwards.
    bool Create();
    // Frees the storage; the texture object stays usable.
    void Release();
    void DiscardContents() {}

    static RenderTexture& GetTemporary(int width, int height, int depth = 0,
                                       RenderTextureFormat format = RenderTextureFormat::ARGB32);
    static void ReleaseTemporary(RenderTexture& texture);

private:
    int _depth;
    RenderTextureFormat _format;
    bool _created = false;
};

}  // namespace Engine
