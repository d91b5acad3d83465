#pragma once
// FontLibrary: the fonts text is drawn with, in fallback order, the split
// of a string into runs by which font has each glyph, and the glyphs'
// pixels. FontLibrary.cpp is shared; the rasteriser under it
// (FontRasteriser.h) is SDL2_ttf here (TtfRasteriser.cpp), stb_truetype in
// the browser build (web/StbRasteriser.cpp).
//
// SDL2_ttf has no font fallback, so each code point goes to the first font
// that provides it (TTF_GlyphIsProvided32); a code point no font has goes to
// the first font, which draws its "missing glyph" box. Consecutive code
// points of one font form a run; the layout places runs on one baseline.
//
// Fonts are files found through a setting or the installed Debian paths,
// never downloaded: $STACKSLICE_FONTS (paths separated by ':'), else the
// "fonts" list of content/fonts.json, else DejaVu Sans then WenQuanYi Micro
// Hei. A bare file name is looked up in the Debian font folders.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

struct FontRun {
    int font = 0;  // index in the fallback list
    std::u32string text;
};

// One font at one pixel size and style, as the rasteriser holds it.
struct FontFace;

struct FaceMetrics {
    int ascent = 0;    // pixels above the baseline
    int lineSkip = 0;  // pixels from one baseline to the next
};

// A glyph's inked pixels, cropped to their box. (x, y) is the box's top left
// relative to the pen on the baseline, in pixels with y down; `alpha` holds
// w x h coverage values row by row. A glyph without ink (a space) has w = 0.
struct GlyphImage {
    int x = 0, y = 0, w = 0, h = 0;
    int advance = 0;
    std::vector<std::uint8_t> alpha;
};

class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The font files to use, in fallback order (missing ones left out).
    static std::vector<std::filesystem::path> ConfiguredFonts(const std::filesystem::path& contentDir);

    // Opens the fonts; false (and one info line) when none opens.
    bool Open(const std::vector<std::filesystem::path>& files);
    bool Empty() const { return _fonts.empty(); }
    std::size_t Count() const { return _fonts.size(); }
    const std::filesystem::path& File(int font) const { return _fonts.at(std::size_t(font)).file; }

    // The first font that has the glyph, or -1.
    int FontWith(char32_t cp);
    std::vector<FontRun> SplitRuns(const std::u32string& text);

    // The font's face at a pixel size and style, or null.
    FontFace* Face(int font, int pixelSize, bool bold, bool italic);
    static FaceMetrics Metrics(FontFace& face);
    // The glyph's pixels; false when the face cannot draw the code point.
    static bool Rasterise(FontFace& face, char32_t cp, GlyphImage& out);

private:
    struct Variant {
        FontFace* face = nullptr;
        int size = 0;
        bool tried = false;
    };
    struct Font {
        std::filesystem::path file, boldFile;
        Variant variants[4];  // by bold | italic << 1
        FontFace* probe = nullptr;  // for glyph tests
    };
    FontFace* Probe(Font& f);

    std::vector<Font> _fonts;
    bool _started = false;  // the rasteriser
};

}  // namespace Engine
