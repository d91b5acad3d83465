/*
 * Turns styled runs into atlas-textured quads. LayoutInRect picks an anchor and calls Layout,
 * which runs LayoutOnce; that splits the text into lines, measures each with a moving pen, then
 * places its quads once the width is known. Quads hold texture coordinates into the shared glyph
 * atlas, so they hold good only until the atlas is next cleared. Open has to find fonts first, or
 * every layout comes back empty.
 */
#include "engine/backend/sdl/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/Utf8.h"

namespace Engine {

bool TextRenderer::Open(const std::filesystem::path& contentDir) {
    return _fonts.Open(FontLibrary::ConfiguredFonts(contentDir));
}

TextLayout TextRenderer::Layout(const std::vector<TextRun>& spans, Vector2 anchor, TextAlign alignment,
                                float lineSpacing) {
    // Read before the first pass: fetching a glyph can clear the atlas, and quads made before that
    // would point at texels that now hold something else.
    const int generation = _atlas.Generation();
    TextLayout l = LayoutOnce(spans, anchor, alignment, lineSpacing);
    // The atlas was cleared half way: lay out again on the fresh atlas.
    if (_atlas.Generation() != generation) l = LayoutOnce(spans, anchor, alignment, lineSpacing);
    return l;
}

TextLayout TextRenderer::LayoutInRect(const std::vector<TextRun>& runs, const Rect& rect, TextAnchor anchor) {
    // For example, 5 gives column 2, row 1: right-aligned and vertically centred.
    const int a = int(anchor);
    const int column = a % 3, row = a / 3;  // UpperLeft .. LowerRight
    const TextAlign align = column == 0 ? TextAlign::Left : column == 1 ? TextAlign::Center : TextAlign::Right;
    const float x = column == 0 ? rect.x : column == 1 ? rect.x + rect.width * 0.5f : rect.x + rect.width;
    // Laid out once on baseline 0, then moved to where its size puts it.
    TextLayout l = Layout(runs, {x, 0}, align);
    const float top = rect.y + rect.height;
    // With y 100, height 60 and text 20 high, the block's top is at 160, 140 or 120 for the upper,
    // middle or lower row.
    const float blockTop = row == 0 ? top : row == 1 ? rect.y + (rect.height + l.height) * 0.5f : rect.y + l.height;
    // Whole pixels, so the shift keeps the snapping LayoutOnce gave the quads.
    const float baseline = std::round(blockTop - l.ascent);
    for (TextQuad& q : l.quads) {
        q.min.y += baseline;
        q.max.y += baseline;
    }
    return l;
}

TextLayout TextRenderer::LayoutOnce(const std::vector<TextRun>& spans, Vector2 anchor, TextAlign alignment,
                                    float lineSpacing) {
    TextLayout out;
    if (!Ready()) return out;

    // Split the spans into lines of (span, code points).
    struct Piece {
        const TextRun* span;
        std::u32string text;
    };
    std::vector<std::vector<Piece>> lines(1);
    for (const TextRun& s : spans) {
        std::u32string cps = DecodeUtf8(s.text);
        std::size_t start = 0;
        // Runs one past the end to flush the last piece. "a\n\nb" gives three lines, the middle
        // one without pieces; a trailing newline adds an empty line.
        for (std::size_t i = 0; i <= cps.size(); ++i) {
            if (i == cps.size() || cps[i] == U'\n') {
                if (i > start) lines.back().push_back({&s, cps.substr(start, i - start)});
                if (i < cps.size()) lines.emplace_back();
                start = i + 1;
            }
        }
    }

    float baseline = anchor.y;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        struct Placed {
            Glyph glyph;  // a copy: the atlas may clear (and free its glyphs) further along the line
            float penX;
            float baselineShift;
            Color color;
        };
        std::vector<Placed> placed;
        float pen = 0, ascent = 0, lineHeight = 0;
        for (const Piece& p : lines[li]) {
            // At least one pixel, so a size of 0.3 asks for 1.
            const int px = std::max(1, int(std::lround(p.span->size)));
            for (const FontRun& run : _fonts.SplitRuns(p.text)) {
                FontFace* face = _fonts.Face(run.font, px, p.span->bold, p.span->italic);
                if (!face) continue;
                const FaceMetrics m = FontLibrary::Metrics(*face);
                ascent = std::max(ascent, float(m.ascent));
                lineHeight = std::max(lineHeight, float(m.lineSkip));
                for (char32_t cp : run.text) {
                    if (_fonts.FontWith(cp) < 0) ++out.missingGlyphs;
                    const Glyph* g = _atlas.Get(_fonts, run.font, px, p.span->bold, p.span->italic, cp);
                    // A glyph the atlas can't supply leaves no gap, as the pen stays put.
                    if (!g) continue;
                    placed.push_back({*g, pen, 0, p.span->color});
                    pen += float(g->advance);
                }
            }
        }
        if (lineHeight == 0) {
            // An empty line still takes the first span's height.
            const int px = spans.empty() ? 32 : std::max(1, int(std::lround(spans.front().size)));
            if (FontFace* face = _fonts.Face(0, px, false, false)) {
                const FaceMetrics m = FontLibrary::Metrics(*face);
                lineHeight = float(m.lineSkip);
                ascent = float(m.ascent);
            }
        }
        // Lines step down by their own height: with heights 40 and 20 and spacing 1.5, the second
        // baseline is 30 lower and the total height 70.
        if (li == 0) out.ascent = ascent;
        else baseline -= lineHeight * lineSpacing;
        const float width = pen;
        out.width = std::max(out.width, width);
        const float startX = alignment == TextAlign::Left     ? anchor.x
                             : alignment == TextAlign::Center ? anchor.x - width * 0.5f
                                                              : anchor.x - width;
        for (const Placed& pl : placed) {
            const Glyph& g = pl.glyph;
            // Blank glyphs need no quad; their advance is already in the pen and the width.
            if (g.w == 0) continue;
            const float x0 = std::round(startX + pl.penX) + float(g.x);
            // With the baseline at 100, a glyph whose y is -12 has its top at 112.
            const float yTop = std::round(baseline) - float(g.y);  // glyph y is down from the baseline
            out.quads.push_back({{x0, yTop - float(g.h)}, {x0 + float(g.w), yTop}, {g.u0, g.v0}, {g.u1, g.v1}, pl.color});
        }
        out.height += li == 0 ? lineHeight : lineHeight * lineSpacing;
    }
    out.lines = int(lines.size());
    return out;
}

}  // namespace Engine
