/*
 * Serves glyph rectangles from a cache and, on a miss, rasterises the glyph, finds it a place on a
 * shelf and copies its pixels into the texture. Reset creates or empties the texture and bumps the
 * generation, so quads built from earlier texture coordinates must be laid out again. A pointer
 * returned by Get lasts until the next Reset.
 */
#include "engine/backend/sdl/GlyphAtlas.h"

#include <algorithm>

#include "engine/backend/sdl/FontLibrary.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {
// Packs the code point in bits 0-20, size in 21-30, bold in 31, italic in 32 and font in 33-40:
// 'A' at size 16 in font 0 gives 65 + 16 * 2097152 = 33554497.
std::uint64_t Key(int font, int size, bool bold, bool italic, char32_t cp) {
    return (std::uint64_t(cp) & 0x1FFFFF) | (std::uint64_t(size & 0x3FF) << 21) | (std::uint64_t(bold) << 31) |
           (std::uint64_t(italic) << 32) | (std::uint64_t(font & 0xFF) << 33);
}
constexpr int kPadding = 1;
}  // namespace

GlyphAtlas::~GlyphAtlas() {
    if (_texture) Gl::Current().DeleteTextures(1, &_texture);
}

void GlyphAtlas::Reset() {
    auto& gl = Gl::Current();
    if (!_texture) _texture = Gl::CreateLinearTexture();
    gl.BindTexture(GL_TEXTURE_2D, _texture);
    std::vector<std::uint8_t> zero(std::size_t(_size) * std::size_t(_size), 0);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, _size, _size, 0, GL_RED, GL_UNSIGNED_BYTE, zero.data());
    _glyphs.clear();
    _shelfX = _shelfY = _shelfH = 0;
    ++_generation;
}

// A glyph takes a padded cell: a 10 x 12 glyph first in an empty atlas lands at (1, 1), uses 12 x
// 14, and the next shelf starts at y 14 if nothing taller joins.
bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
    if (w + 2 * kPadding > _size || h + 2 * kPadding > _size) return false;
    if (_shelfX + w + 2 * kPadding > _size) {
        _shelfY += _shelfH;
        _shelfX = 0;
        _shelfH = 0;
    }
    if (_shelfY + h + 2 * kPadding > _size) return false;
    x = _shelfX + kPadding;
    y = _shelfY + kPadding;
    _shelfX += w + 2 * kPadding;
    _shelfH = std::max(_shelfH, h + 2 * kPadding);
    return true;
}

const Glyph* GlyphAtlas::Get(FontLibrary& fonts, int font, int pixelSize, bool bold, bool italic, char32_t cp) {
    if (!_texture) Reset();
    const auto key = Key(font, pixelSize, bold, italic, cp);
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return &it->second;

    FontFace* face = fonts.Face(font, pixelSize, bold, italic);
    if (!face || !FontLibrary::Rasterise(*face, cp, _image)) return nullptr;
    Glyph g;
    g.advance = _image.advance;
    // A glyph without ink, such as a space, is cached with its advance only.
    if (_image.w > 0) {
        g.w = _image.w;
        g.h = _image.h;
        g.x = _image.x;
        g.y = _image.y;
        int ax = 0, ay = 0;
        if (!Place(g.w, g.h, ax, ay)) {
            Log::Info("glyph atlas full: clearing it");
            Reset();
            if (!Place(g.w, g.h, ax, ay)) return nullptr;
        }
        auto& gl = Gl::Current();
        gl.BindTexture(GL_TEXTURE_2D, _texture);
        gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl.TexSubImage2D(GL_TEXTURE_2D, 0, ax, ay, g.w, g.h, GL_RED, GL_UNSIGNED_BYTE, _image.alpha.data());
        const float s = float(_size);
        g.u0 = float(ax) / s;
        g.v0 = float(ay) / s;
        g.u1 = float(ax + g.w) / s;
        g.v1 = float(ay + g.h) / s;
    }
    return &_glyphs.emplace(key, g).first->second;
}

}  // namespace Engine
