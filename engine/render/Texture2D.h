#pragma once
// Texture2D: an image that code fills pixel by pixel (or loads) and uploads
// with Apply().
//
//   Texture2D& t = Texture2D::New(64, 64, TextureFormat::ARGB32, false);
//   t.SetFilter(FilterMode::Point);
//   t.SetPixels32(pixels);
//   t.Apply();
//
// The running engine's asset database owns it; Destroy(texture) frees it.
// GetPixel reads what SetPixel wrote even before Apply; the window shows
// the pixels of the last Apply (or of a copy into the texture).

#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace Engine {

enum class TextureFormat { ARGB32, RGBA32 };  // both 8 bits per channel

class Texture2D : public Texture {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true);

    // A texture owned by the running engine's asset database, clear black.
    static Texture2D& New(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true,
                          std::string name = "Texture2D");

    TextureFormat Format() const { return _format; }
    bool MipChain() const { return _mipChain; }

    // Pixels out of range are ignored (SetPixel) or read as clear black (GetPixel).
    void SetPixel(int x, int y, const Color& color);
    Color GetPixel(int x, int y) const;
    // Every pixel, row by row from the bottom; a list of the wrong length
    // is refused with an error line and changes nothing.
    void SetPixels(const std::vector<Color>& colors);
    void SetPixels32(const std::vector<Color32>& colors);
    // One colour everywhere.
    void Fill(const Color32& color);
    // Uploads the pixels set since the last Apply.
    void Apply();
    // True when pixels were set since the last Apply.
    bool HasPendingChanges() const { return _pending; }

private:
    TextureFormat _format;
    bool _mipChain;
    bool _pending = false;
};

}  // namespace Engine
