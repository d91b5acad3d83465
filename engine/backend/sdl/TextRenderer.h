#pragma once
// TextRenderer: lays text out into textured quads over the glyph atlas.
// This is the interface the UI pass calls for labels:
//
//   TextLayout l = text.LayoutInRect(item.runs, item.rect, item.alignment);
//   batch.Text(l, text.AtlasTexture());
//
// Text comes as styled runs (engine/ui's TextRun: size, weight, slant,
// colour). Each line ('\n' starts one) is split into those runs, each run
// into pieces by font (FontLibrary::SplitRuns), and every piece is placed on
// the line's one baseline. Lines are `lineSpacing` x the tallest font's line
// height apart. Coordinates are pixels (or canvas units) with the origin at
// the bottom left; `anchor` is the first line's baseline at its left edge,
// centre or right edge by the alignment.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/sdl/FontLibrary.h"
#include "engine/backend/sdl/GlyphAtlas.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace Engine {

enum class TextAlign { Left, Center, Right };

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

    TextLayout Layout(const std::vector<TextRun>& runs, Vector2 anchor, TextAlign alignment, float lineSpacing = 1.0f);
    // Width, height and first-line ascent without placing.
    TextLayout Measure(const std::vector<TextRun>& runs, float lineSpacing = 1.0f) {
        TextLayout l = Layout(runs, {0, 0}, TextAlign::Left, lineSpacing);
        l.quads.clear();
        return l;
    }
    // Inside a box, by a UI text anchor: upper text hangs from the top edge,
    // lower text's last line sits on the bottom edge, middle text is centred.
    TextLayout LayoutInRect(const std::vector<TextRun>& runs, const Rect& rect, TextAnchor anchor);

    GLuint AtlasTexture() const { return _atlas.Texture(); }
    FontLibrary& Fonts() { return _fonts; }
    GlyphAtlas& Atlas() { return _atlas; }

private:
    TextLayout LayoutOnce(const std::vector<TextRun>& runs, Vector2 anchor, TextAlign alignment, float lineSpacing);

    FontLibrary _fonts;
    GlyphAtlas _atlas;
};

}  // namespace Engine
