#pragma once
// GlyphAtlas: every glyph the text drawing has used, rasterised once by
// the font library and packed into one single-channel texture (shelf packing: rows of
// glyphs of similar height). A glyph is keyed by font, pixel size, style and
// code point. When the texture is full it is cleared and glyphs are
// rasterised again as they are next asked for.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/FontLibrary.h"
#include "engine/backend/sdl/GlApi.h"

namespace Engine {

struct Glyph {
    // Ink rectangle relative to the pen on the baseline, pixels, y down.
    int x = 0, y = 0, w = 0, h = 0;
    int advance = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

class GlyphAtlas {
public:
    explicit GlyphAtlas(int size = 1024) : _size(size) {}
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The glyph, rasterised on first use; null if the font cannot draw it.
    const Glyph* Get(FontLibrary& fonts, int font, int pixelSize, bool bold, bool italic, char32_t cp);
    GLuint Texture() const { return _texture; }
    // Bumps when the atlas was cleared (quads laid out before are stale).
    int Generation() const { return _generation; }
    std::size_t GlyphCount() const { return _glyphs.size(); }

private:
    bool Place(int w, int h, int& x, int& y);
    void Reset();

    int _size;
    GLuint _texture = 0;
    int _shelfX = 0, _shelfY = 0, _shelfH = 0;
    int _generation = 0;
    std::unordered_map<std::uint64_t, Glyph> _glyphs;
    GlyphImage _image;  // the glyph being added
};

}  // namespace Engine
