#pragma once
// FontLibrary: the fonts text is drawn with, in fallback order, and the
// split of a string into runs by which font has each glyph.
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

#include <filesystem>
#include <string>
#include <vector>

struct _TTF_Font;

namespace Engine {

struct FontRun {
    int font = 0;  // index in the fallback list
    std::u32string text;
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
    _TTF_Font* Face(int font, int pixelSize, bool bold, bool italic);

private:
    struct Variant {
        _TTF_Font* face = nullptr;
        int size = 0;
        bool tried = false;
    };
    struct Font {
        std::filesystem::path file, boldFile;
        Variant variants[4];  // by bold | italic << 1
        _TTF_Font* probe = nullptr;  // for glyph tests
    };
    _TTF_Font* Probe(Font& f);

    std::vector<Font> _fonts;
    bool _ttfStarted = false;
};

}  // namespace Engine
