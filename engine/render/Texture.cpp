/*
 * Converts colours between floats and bytes, and reads single pixels with a bounds check.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// Clamping comes before the cast, which would otherwise wrap: 1.2 scales to 306 and would be
// stored as 50.
std::uint8_t ToByte(float v) { return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

Color32 Color32::From(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

Color Color32::ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

Texture::Texture(int width, int height) : _width(std::max(width, 1)), _height(std::max(height, 1)) {}

Color32 Texture::Pixel(int x, int y) const {
    // The empty test covers a texture whose pixels were freed.
    if (x < 0 || y < 0 || x >= _width || y >= _height || _pixels.empty()) return {};
    return _pixels[std::size_t(y) * std::size_t(_width) + std::size_t(x)];
}

}  // namespace Engine
