/*
 * Measures styled runs and finds where to wrap them. Flatten turns the runs into one glyph list
 * that remembers where each glyph came from, Lay walks that list at a trial scale and returns the
 * size and the breaks, and Apply writes the chosen breaks into a copy of the runs. Breaks are
 * indices into the glyph list, so Apply must get the same list and the same unedited runs as Lay.
 */
#include "engine/ui/TextFit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Utf8.h"
#include "engine/ui/FontMetrics.h"

namespace Engine {

namespace {

bool IsCjk(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF);
}

// At least 1, so a strongly reduced size never rounds to zero pixels.
int Px(float size) { return std::max(1, int(std::lround(size))); }

struct Glyph {
    char32_t cp;
    // Index of the run, and the offset of the glyph's first byte in that run's text.
    std::size_t run, byte;
};

std::vector<Glyph> Flatten(const std::vector<TextRun>& runs) {
    std::vector<Glyph> out;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const std::string& s = runs[r].text;
        for (std::size_t byte = 0; byte < s.size();) {
            // Utf8::Read moves `byte` on to the next character, so the start is saved first.
            const std::size_t at = byte;
            out.push_back({Utf8::Read(s, byte), r, at});
        }
    }
    return out;
}

struct Break {
    // The space to overwrite, or else the glyph to put a line break in front of.
    std::size_t glyph;
    bool replace;  // the glyph is a space that becomes the line break
};

struct Laid {
    TextBlockSize size;
    std::vector<Break> breaks;
};

// Lays the glyphs out at `scale`, wrapping at `width` (infinite: no wrap).
Laid Lay(const std::vector<Glyph>& glyphs, const std::vector<TextRun>& runs, float scale, float width,
         FontMetrics& metrics) {
    Laid out;
    float lineWidth = 0;
    int lineSkip = 0;
    bool lineHasGlyphs = false;
    auto endLine = [&] {
        // A line without glyphs has no height of its own, so it takes the first run's size, or 32
        // when there are no runs. Empty text thus still measures one line.
        if (lineSkip == 0) lineSkip = metrics.LineSkip(0, Px((runs.empty() ? 32 : runs.front().size) * scale));
        out.size.width = std::max(out.size.width, lineWidth);
        out.size.height += float(lineSkip);
        ++out.size.lines;
        lineWidth = 0;
        lineSkip = 0;
        lineHasGlyphs = false;
    };
    // Returns the glyph's width and raises `skip` to its line height, so one call serves both
    // sums.
    auto advance = [&](const Glyph& g, int& skip) {
        const TextRun& run = runs[g.run];
        const int px = Px(run.size * scale);
        skip = std::max(skip, metrics.LineSkip(metrics.FontFor(g.cp), px));
        return float(metrics.Advance(g.cp, px, run.bold, run.italic));
    };

    std::size_t i = 0;
    // Spaces are held back until the next word is measured: if it fits they join the line, if it
    // wraps their width is dropped.
    float pendingSpace = 0;
    int pendingSkip = 0;
    std::size_t lastSpace = std::numeric_limits<std::size_t>::max();
    while (i < glyphs.size()) {
        const char32_t cp = glyphs[i].cp;
        if (cp == U'\n') {
            lineWidth += pendingSpace;
            lineSkip = std::max(lineSkip, pendingSkip);
            pendingSpace = 0;
            pendingSkip = 0;
            endLine();
            ++i;
            continue;
        }
        if (cp == U' ' || cp == U'\t') {
            pendingSpace += advance(glyphs[i], pendingSkip);
            lastSpace = i;
            ++i;
            continue;
        }
        // A word: up to the next space or line break; a CJK character is a word of its own.
        std::size_t end = i + 1;
        // The list is flat, so a word that changes style halfway is still measured and wrapped as
        // one.
        if (!IsCjk(cp))
            while (end < glyphs.size() && glyphs[end].cp != U' ' && glyphs[end].cp != U'\t' &&
                   glyphs[end].cp != U'\n' && !IsCjk(glyphs[end].cp))
                ++end;
        float word = 0;
        int wordSkip = 0;
        for (std::size_t k = i; k < end; ++k) word += advance(glyphs[k], wordSkip);
        // With width 100, a line of 60, a space of 5 and a word of 40 make 105, so the word wraps.
        // The first word on a line never does, which keeps an overlong word whole.
        if (lineHasGlyphs && lineWidth + pendingSpace + word > width) {
            const bool atSpace = pendingSpace > 0;
            // After several spaces the last one becomes the break; between CJK characters there is
            // none to replace, so a break is inserted.
            out.breaks.push_back({atSpace ? lastSpace : i, atSpace});
            endLine();
        } else {
            lineWidth += pendingSpace;
            lineSkip = std::max(lineSkip, pendingSkip);
        }
        pendingSpace = 0;
        pendingSkip = 0;
        lineWidth += word;
        lineSkip = std::max(lineSkip, wordSkip);
        lineHasGlyphs = true;
        i = end;
    }
    lineWidth += pendingSpace;
    lineSkip = std::max(lineSkip, pendingSkip);
    // Closes the last line, which no line break ends; "a\n" therefore counts two lines.
    endLine();
    return out;
}

std::vector<TextRun> Apply(const std::vector<TextRun>& runs, const std::vector<Glyph>& glyphs,
                           const std::vector<Break>& breaks, float scale) {
    std::vector<TextRun> out = runs;
    for (TextRun& r : out) r.size *= scale;
    // Edit from the back so earlier byte offsets stay valid.
    for (auto it = breaks.rbegin(); it != breaks.rend(); ++it) {
        const Glyph& g = glyphs[it->glyph];
        std::string& text = out[g.run].text;
        // A space or tab is a single byte in UTF-8, so it can be overwritten in place.
        if (it->replace) text[g.byte] = '\n';
        else text.insert(g.byte, 1, '\n');
    }
    return out;
}

}  // namespace

TextBlockSize MeasureText(const std::vector<TextRun>& runs, FontMetrics& metrics) {
    return Lay(Flatten(runs), runs, 1, std::numeric_limits<float>::infinity(), metrics).size;
}

FittedText FitText(const std::vector<TextRun>& runs, float width, float height, const TextFitOptions& options,
                   FontMetrics& metrics) {
    FittedText result;
    const std::vector<Glyph> glyphs = Flatten(runs);
    const float wrapWidth = options.wrap ? width : std::numeric_limits<float>::infinity();
    auto fits = [&](const TextBlockSize& s) { return s.width <= width && s.height <= height; };

    float scale = 1;
    Laid laid;
    float base = 0;
    // The fitted pixel size applies to the largest run and the others keep their proportion: with
    // runs of 40 and 30, a best size of 20 gives scale 0.5 and sizes 20 and 15.
    for (const TextRun& r : runs) base = std::max(base, r.size);
    if (options.bestFit && base > 0) {
        // The largest whole pixel size in [min, max] that fits; the minimum when none does.
        int lo = std::max(1, int(std::ceil(options.minSize)));
        int hi = std::max(lo, int(std::floor(options.maxSize)));
        int best = lo;
        // The minimum is laid out first, so there is a layout to return even when no size fits.
        Laid bestLaid = Lay(glyphs, runs, float(lo) / base, wrapWidth, metrics);
        if (fits(bestLaid.size)) {
            ++lo;
            // Halves the range, taking a size that fails to rule out all larger ones. From 11..72
            // the first try is 41; if it fits the search goes on in 42..72, else in 11..40.
            while (lo <= hi) {
                const int mid = (lo + hi) / 2;
                Laid attempt = Lay(glyphs, runs, float(mid) / base, wrapWidth, metrics);
                if (fits(attempt.size)) {
                    best = mid;
                    // Kept together with `best`, so the winning size need not be laid out again.
                    bestLaid = std::move(attempt);
                    lo = mid + 1;
                } else {
                    hi = mid - 1;
                }
            }
        }
        scale = float(best) / base;
        laid = std::move(bestLaid);
    } else {
        laid = Lay(glyphs, runs, 1, wrapWidth, metrics);
    }
    result.runs = laid.breaks.empty() && scale == 1 ? runs : Apply(runs, glyphs, laid.breaks, scale);
    result.scale = scale;
    result.size = laid.size;
    result.fits = fits(laid.size);
    return result;
}

}  // namespace Engine
