#pragma once
// Texture: the base of the images the engine owns (Texture2D, RenderTexture).
//
// The pixels live on the CPU in both backends: RGBA, 8 bits per channel,
// row 0 at the bottom, so the headless engine computes the same images as
// the window and tests read them back. Every change bumps Version(); the
// window backend uploads a texture again when its version moved on.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/reflect/EnumInfo.h"

namespace Engine {

enum class FilterMode { Point, Bilinear, Trilinear };
constexpr auto EnumMembers(FilterMode) {
    return std::to_array<EnumMember<FilterMode>>(
        {{"Point", FilterMode::Point}, {"Bilinear", FilterMode::Bilinear}, {"Trilinear", FilterMode::Trilinear}});
}

// One pixel, 8 bits per channel.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Color32&, const Color32&) = default;
    static Color32 From(const Color& c);
    Color ToColor() const;
};

class Texture : public Object {
public:
    int Width() const { return _width; }
    int Height() const { return _height; }
    FilterMode Filter() const { return _filter; }
    void SetFilter(FilterMode filter) { _filter = filter; }

    // The pixels, row by row from the bottom (empty while a render texture
    // is released).
    const std::vector<Color32>& Pixels() const { return _pixels; }
    // A pixel for reading back (headless tests); clear black outside.
    Color32 Pixel(int x, int y) const;

    // Bumped by every change of the pixels.
    std::uint64_t Version() const { return _version; }

protected:
    friend struct GraphicsAccess;
    Texture(int width, int height);
    std::vector<Color32>& MutablePixels() { return _pixels; }
    void Touch() { ++_version; }
    void Allocate() { _pixels.assign(std::size_t(_width) * std::size_t(_height), Color32{}); }
    void Free() { std::vector<Color32>().swap(_pixels); }

private:
    int _width;
    int _height;
    FilterMode _filter = FilterMode::Bilinear;
    std::uint64_t _version = 1;
    std::vector<Color32> _pixels;
};

}  // namespace Engine
