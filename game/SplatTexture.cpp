#include "game/SplatTexture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace TheGame {

namespace {

// A small xorshift, so the blobs do not depend on (or move) the engine's generator.
struct Blobs {
    std::uint32_t state;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state >> 8) / float(1u << 24);
    }
};

}  // namespace

Engine::Texture2D& MakeSplat(int size, const Engine::Color& color, std::uint32_t seed) {
    Blobs rng{seed * 2654435761u | 1u};
    struct Disc {
        float x, y, r;
    };
    const float c = float(size) * 0.5f;
    std::vector<Disc> discs{{c, c, float(size) * (0.28f + 0.08f * rng.Next())}};
    for (int i = 0; i < 4; ++i) {
        const float a = 6.2831853f * rng.Next(), d = float(size) * (0.25f + 0.18f * rng.Next());
        discs.push_back({c + d * std::cos(a), c + d * std::sin(a), float(size) * (0.06f + 0.08f * rng.Next())});
    }
    Engine::Texture2D& tex = Engine::Texture2D::New(size, size, Engine::TextureFormat::ARGB32, false, "Splat");
    std::vector<Engine::Color32> px(std::size_t(size * size));
    const Engine::Color32 ink = Engine::Color32::From({color.r * 0.9f, color.g * 0.9f, color.b * 0.9f, 1});
    // Each disc tests only the pixels of its bounding square (grown by one
    // against rounding); every disc paints the same ink, so the order and
    // the overlaps do not matter.
    for (const Disc& d : discs) {
        const int x0 = std::max(int(std::floor(d.x - d.r)) - 1, 0), x1 = std::min(int(std::ceil(d.x + d.r)) + 1, size - 1);
        const int y0 = std::max(int(std::floor(d.y - d.r)) - 1, 0), y1 = std::min(int(std::ceil(d.y + d.r)) + 1, size - 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float dx = float(x) + 0.5f - d.x, dy = float(y) + 0.5f - d.y;
                if (dx * dx + dy * dy <= d.r * d.r) px[std::size_t(y * size + x)] = ink;
            }
    }
    tex.SetPixels32(px);
    tex.Apply();
    return tex;
}

}  // namespace TheGame
