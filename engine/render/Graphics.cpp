/*
 * Copies and blends texture pixels on the CPU. Each public function first checks that the source
 * has pixels, then fetches the destination's pixel vector through GraphicsAccess, writes it and
 * calls Touch. Blits of equal size read pixels by index, while other sizes go through Sample. The
 * material blit picks a per-pixel combine step by shader and hands it to ForEachPixel. CopyTexture
 * never resamples: it logs an error and leaves the destination alone when sizes or regions do not
 * match.
 */
#include "engine/render/Graphics.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/ObjectCast.h"

namespace Engine {

// Writes pixels on behalf of the blit and copy functions.
struct GraphicsAccess {
    // Create runs on a render texture before its pixel vector is handed out. Destinations
    // therefore get no Readable check, unlike sources.
    static std::vector<Color32>& Pixels(Texture& t) {
        if (auto* rt = ObjectCast<RenderTexture>(&t)) rt->Create();
        return t.MutablePixels();
    }
    static void Touch(Texture& t) { t.Touch(); }
};

namespace Graphics {

namespace {

// Logs the error itself, so callers just return on false. The what argument names the calling
// operation in the message.
bool Readable(const Texture& t, const char* what) {
    if (t.Pixels().empty()) {
        Log::Error("{}: texture '{}' has no pixels (released)", what, t.Name());
        return false;
    }
    return true;
}

// The source sampled at the centre of dest pixel (x, y).
Color32 Sample(const Texture& s, int x, int y, int dw, int dh) {
    const int sw = s.Width(), sh = s.Height();
    // Maps pixel centres to source indices; the half pixels keep both grids aligned. Shrinking 4
    // pixels to 2, dest x 0 gives 0.5 / 2 * 4 - 0.5 = 0.5, midway between source pixels 0 and 1.
    const float u = (float(x) + 0.5f) / float(dw) * float(sw) - 0.5f;
    const float v = (float(y) + 0.5f) / float(dh) * float(sh) - 0.5f;
    if (s.Filter() == FilterMode::Point) {
        const int px = std::clamp(int(std::lround(u)), 0, sw - 1), py = std::clamp(int(std::lround(v)), 0, sh - 1);
        return s.Pixel(px, py);
    }
    const int x0 = std::clamp(int(std::floor(u)), 0, sw - 1), y0 = std::clamp(int(std::floor(v)), 0, sh - 1);
    // The second column and row stop at the last one, so Pixel is not asked for an index past the
    // image.
    const int x1 = std::min(x0 + 1, sw - 1), y1 = std::min(y0 + 1, sh - 1);
    const float fx = std::clamp(u - std::floor(u), 0.0f, 1.0f), fy = std::clamp(v - std::floor(v), 0.0f, 1.0f);
    const Color32 a = s.Pixel(x0, y0), b = s.Pixel(x1, y0), c = s.Pixel(x0, y1), d = s.Pixel(x1, y1);
    // Blends along x in both rows, then along y between the two results. The float maths lets q -
    // p go negative without wrapping.
    auto mix = [&](std::uint8_t p, std::uint8_t q, std::uint8_t r, std::uint8_t w) {
        const float top = float(p) + (float(q) - float(p)) * fx, bottom = float(r) + (float(w) - float(r)) * fx;
        return std::uint8_t(std::lround(top + (bottom - top) * fy));
    };
    return {mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b), mix(a.a, b.a, c.a, d.a)};
}

// Multiplies two 0..255 channels as fractions of 255. Adding 127 rounds to nearest, and 255 is
// neutral: Mul(x, 255) is x.
inline std::uint8_t Mul(unsigned a, unsigned b) { return std::uint8_t((a * b + 127) / 255); }

// Calls combine with a source colour by value and a reference to the dest pixel, which still holds
// its old colour for blending. The source must have passed Readable, as equal sizes index its
// vector directly.
template <class Combine>
void ForEachPixel(const Texture& source, RenderTexture& dest, Combine&& combine) {
    auto& out = GraphicsAccess::Pixels(dest);
    const int w = dest.Width(), h = dest.Height();
    const bool same = source.Width() == w && source.Height() == h;
    const auto& in = source.Pixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(w) + std::size_t(x);
            combine(same ? in[i] : Sample(source, x, y, w, h), out[i]);
        }
    GraphicsAccess::Touch(dest);
}

}  // namespace

void Blit(const Texture& source, RenderTexture& dest) {
    if (!Readable(source, "Blit")) return;
    // Copying a texture onto itself changes nothing, so it ends here without a Touch.
    if (&source == &dest) return;
    if (source.Width() == dest.Width() && source.Height() == dest.Height()) {
        GraphicsAccess::Pixels(dest) = source.Pixels();
        GraphicsAccess::Touch(dest);
        return;
    }
    ForEachPixel(source, dest, [](Color32 s, Color32& d) { d = s; });
}

void Blit(const Texture& source, RenderTexture& dest, const Material& material) {
    if (!Readable(source, "Blit")) return;
    const Color32 tint = Color32::From(material.Color);
    const bool white = tint == Color32{255, 255, 255, 255};
    // A white tint would leave each channel unchanged through Mul, so skipping it only saves work.
    auto tinted = [&](Color32 s) {
        if (white) return s;
        return Color32{Mul(s.r, tint.r), Mul(s.g, tint.g), Mul(s.b, tint.b), Mul(s.a, tint.a)};
    };
    switch (material.Shader) {
        case MaterialShader::Transparent:
            ForEachPixel(source, dest, [&](Color32 s, Color32& d) {
                // Fully transparent source pixels leave dest as it was.
                if (s.a == 0) return;
                s = tinted(s);
                const unsigned a = s.a, ia = 255 - a;
                // Colours are weighted by a and 255 - a. Alpha cannot pass 255, since the dest
                // share is at most ia: a 128 over an opaque dest gives 128 + 127 = 255.
                d = {std::uint8_t((s.r * a + d.r * ia + 127) / 255), std::uint8_t((s.g * a + d.g * ia + 127) / 255),
                     std::uint8_t((s.b * a + d.b * ia + 127) / 255), std::uint8_t(a + (d.a * ia + 127) / 255)};
            });
            break;
        case MaterialShader::Additive:
            ForEachPixel(source, dest, [&](Color32 s, Color32& d) {
                if (s.a == 0) return;
                s = tinted(s);
                // Saturates instead of wrapping: 200 + 100 gives 255, not 44.
                auto add = [](unsigned to, unsigned v) { return std::uint8_t(std::min(255u, to + v)); };
                d = {add(d.r, Mul(s.r, s.a)), add(d.g, Mul(s.g, s.a)), add(d.b, Mul(s.b, s.a)), d.a};
            });
            break;
        default: ForEachPixel(source, dest, [&](Color32 s, Color32& d) { d = tinted(s); }); break;
    }
}

void CopyTexture(const Texture& source, Texture& dest) {
    if (!Readable(source, "CopyTexture")) return;
    if (source.Width() != dest.Width() || source.Height() != dest.Height()) {
        Log::Error("CopyTexture: '{}' is {} x {} and '{}' is {} x {}: a full copy needs the same size", source.Name(),
                   source.Width(), source.Height(), dest.Name(), dest.Width(), dest.Height());
        return;
    }
    if (&source == &dest) return;
    GraphicsAccess::Pixels(dest) = source.Pixels();
    GraphicsAccess::Touch(dest);
}

void CopyTexture(const Texture& source, int srcElement, int srcMip, int srcX, int srcY, int srcWidth, int srcHeight,
                 Texture& dest, int dstElement, int dstMip, int dstX, int dstY) {
    if (!Readable(source, "CopyTexture")) return;
    if (srcElement != 0 || srcMip != 0 || dstElement != 0 || dstMip != 0) {
        Log::Error("CopyTexture: only element 0 and mip level 0 exist");
        return;
    }
    // An empty region is a silent no-op, not an error.
    if (srcWidth <= 0 || srcHeight <= 0) return;
    // A region may end exactly at the edge: in a 256 wide source, srcX 200 fits width 56 but not
    // 57. The row pointers below rely on this check.
    if (srcX < 0 || srcY < 0 || srcX + srcWidth > source.Width() || srcY + srcHeight > source.Height() || dstX < 0 ||
        dstY < 0 || dstX + srcWidth > dest.Width() || dstY + srcHeight > dest.Height()) {
        Log::Error("CopyTexture: the region {} x {} from ({}, {}) of '{}' to ({}, {}) of '{}' does not fit", srcWidth,
                   srcHeight, srcX, srcY, source.Name(), dstX, dstY, dest.Name());
        return;
    }
    const auto& in = source.Pixels();
    auto& out = GraphicsAccess::Pixels(dest);
    for (int row = 0; row < srcHeight; ++row) {
        // Each side uses its own texture's width as the row stride. In an 8 wide source, srcX 2
        // and srcY 1 start at index 10.
        const Color32* from = &in[std::size_t(srcY + row) * std::size_t(source.Width()) + std::size_t(srcX)];
        Color32* to = &out[std::size_t(dstY + row) * std::size_t(dest.Width()) + std::size_t(dstX)];
        std::memmove(to, from, std::size_t(srcWidth) * sizeof(Color32));
    }
    GraphicsAccess::Touch(dest);
}

}  // namespace Graphics
}  // namespace Engine
