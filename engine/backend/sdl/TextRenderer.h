#pragma once
// TextRenderer: lays text out into textured quads over the glyph atlas.
// This is the interface the overlay passes call (screen text, UI labels):
//
//   TextLayout l = text.Layout(spans, {x, y}, TextAlignment::Center);
//   batch.AddText(l, text.AtlasTexture(), alpha);
//
// Each line is split into spans (size, weight, slant, colour), each span
// into runs by font (FontLibrary::SplitRuns), and every run is placed on the
// line's one baseline. Lines are `lineSpacing` x the tallest font's line
// height apart. Coordinates are pixels with the origin at the bottom left;
// `anchor` is the first line's baseline at its left edge, centre or right
// edge by the alignment.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/sdl/FontLibrary.h"
#include "engine/backend/sdl/GlyphAtlas.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/TextSpan.h"

namespace Engine {

struct TextQuad {
    Vector2 min, max;      // pixels, origin bottom left
    Vector2 uvMin, uvMax;  // uvMin at the quad's top left
    Color color;
};

struct TextLayout {
    std::vector<TextQuad> quads;
    float width = 0;       // widest line
    float height = 0;      // all lines
    float ascent = 0;      // first line, above its baseline
    int lines = 0;
    int missingGlyphs = 0; // code points no font has (drawn as boxes)
};

class TextRenderer {
public:
    // Opens the configured fonts; false when text cannot be drawn.
    bool Open(const std::filesystem::path& contentDir);
    bool Ready() const { return !_fonts.Empty(); }

    TextLayout Layout(const std::vector<TextSpan>& spans, Vector2 anchor, TextAlignment alignment,
                      float lineSpacing = 1.0f);
    // Width, height and first-line ascent without placing.
    TextLayout Measure(const std::vector<TextSpan>& spans, float lineSpacing = 1.0f) {
        TextLayout l = Layout(spans, {0, 0}, TextAlignment::Left, lineSpacing);
        l.quads.clear();
        return l;
    }

    GLuint AtlasTexture() const { return _atlas.Texture(); }
    FontLibrary& Fonts() { return _fonts; }
    GlyphAtlas& Atlas() { return _atlas; }

private:
    TextLayout LayoutOnce(const std::vector<TextSpan>& spans, Vector2 anchor, TextAlignment alignment, float lineSpacing);

    FontLibrary _fonts;
    GlyphAtlas _atlas;
};

}  // namespace Engine
