#include "engine/backend/sdl/GlyphAtlas.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/backend/sdl/FontLibrary.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {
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

    TTF_Font* face = fonts.Face(font, pixelSize, bold, italic);
    if (!face) return nullptr;
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0;
    if (TTF_GlyphMetrics32(face, Uint32(cp), &minx, &maxx, &miny, &maxy, &g.advance) != 0) return nullptr;

    // SDL_ttf draws the glyph in a cell whose row `ascent` is the baseline
    // and whose column 0 is the pen, or the ink's left edge when that lies
    // left of the pen. Keep only the inked part.
    SDL_Surface* cell = nullptr;
    if (cp != U' ' && cp != U'\t') cell = TTF_RenderGlyph32_Blended(face, Uint32(cp), SDL_Color{255, 255, 255, 255});
    if (cell) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(cell, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(cell);
        cell = argb;
    }
    if (cell) {
        const int ascent = TTF_FontAscent(face);
        const int originX = minx < 0 ? -minx : 0;
        int left = cell->w, right = -1, top = cell->h, bottom = -1;
        SDL_LockSurface(cell);
        auto alpha = [&](int x, int y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(cell->pixels) + y * cell->pitch);
            return std::uint8_t(row[x] >> 24);
        };
        for (int y = 0; y < cell->h; ++y)
            for (int x = 0; x < cell->w; ++x)
                if (alpha(x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        if (right >= left) {
            g.w = right - left + 1;
            g.h = bottom - top + 1;
            g.x = left - originX;
            g.y = top - ascent;
            int ax = 0, ay = 0;
            if (!Place(g.w, g.h, ax, ay)) {
                Log::Info("glyph atlas full: clearing it");
                Reset();
                if (!Place(g.w, g.h, ax, ay)) {
                    SDL_UnlockSurface(cell);
                    SDL_FreeSurface(cell);
                    return nullptr;
                }
            }
            _scratch.resize(std::size_t(g.w) * std::size_t(g.h));
            for (int y = 0; y < g.h; ++y)
                for (int x = 0; x < g.w; ++x) _scratch[std::size_t(y * g.w + x)] = alpha(left + x, top + y);
            auto& gl = Gl::Current();
            gl.BindTexture(GL_TEXTURE_2D, _texture);
            gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
            gl.TexSubImage2D(GL_TEXTURE_2D, 0, ax, ay, g.w, g.h, GL_RED, GL_UNSIGNED_BYTE, _scratch.data());
            const float s = float(_size);
            g.u0 = float(ax) / s;
            g.v0 = float(ay) / s;
            g.u1 = float(ax + g.w) / s;
            g.v1 = float(ay + g.h) / s;
        }
        SDL_UnlockSurface(cell);
        SDL_FreeSurface(cell);
    }
    return &_glyphs.emplace(key, g).first->second;
}

}  // namespace Engine
