/*
 * Fills a texture's CPU pixels and tracks whether they were published. The setters write at once
 * and raise the pending flag; Apply lowers it and bumps the version that tells the window backend
 * to upload.
 */
#include "engine/render/Texture2D.h"

#include <memory>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/content/AssetDatabase.h"

namespace Engine {

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : Texture(width, height), _format(format), _mipChain(mipChain) {
    // The base constructor leaves the pixel list empty. From here on it holds width times height
    // entries, the length that the setters compare against.
    Allocate();
}

Texture2D& Texture2D::New(int width, int height, TextureFormat format, bool mipChain, std::string name) {
    auto t = std::make_unique<Texture2D>(width, height, format, mipChain);
    t->SetName(std::move(name));
    return static_cast<Texture2D&>(AssetDatabase::Current().Add(std::move(t)));
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    // Without the x check, x equal to the width would write the first pixel of the next row.
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
    MutablePixels()[std::size_t(y) * std::size_t(Width()) + std::size_t(x)] = Color32::From(color);
    _pending = true;
}

Color Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return Color::Clear();
    return Pixel(x, y).ToColor();
}

void Texture2D::SetPixels(const std::vector<Color>& colors) {
    if (colors.size() != Pixels().size()) {
        Log::Error("texture '{}': SetPixels got {} colours for {} x {} pixels", Name(), colors.size(), Width(), Height());
        return;
    }
    auto& px = MutablePixels();
    for (std::size_t i = 0; i < colors.size(); ++i) px[i] = Color32::From(colors[i]);
    _pending = true;
}

void Texture2D::SetPixels32(const std::vector<Color32>& colors) {
    if (colors.size() != Pixels().size()) {
        Log::Error("texture '{}': SetPixels32 got {} colours for {} x {} pixels", Name(), colors.size(), Width(), Height());
        return;
    }
    // The length was checked above, so this copy keeps the list at width times height.
    MutablePixels() = colors;
    _pending = true;
}

void Texture2D::Fill(const Color32& color) {
    auto& px = MutablePixels();
    std::fill(px.begin(), px.end(), color);
    _pending = true;
}

void Texture2D::Apply() {
    // The version moves even when nothing was pending, so each call leads to a new upload.
    _pending = false;
    Touch();
}

}  // namespace Engine
