/*
 * Measures text from the opened font files, or by fixed ratios when none opened. For resolves the
 * configured names to files, opens them on the first request for a content folder and keeps the
 * result for later calls. Advance picks the font for a code point through FontFor, while LineSkip
 * and Ascent take an index from the caller. Results are cached inside each font, by size and
 * glyph. An empty font list is a normal state, tested before indexing.
 */
#include "engine/ui/FontMetrics.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>
#include <unordered_map>

#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeBuilder.h"

#if STACKSLICE_HAS_FREETYPE
#include <ft2build.h>
#include FT_FREETYPE_H
#endif

namespace Engine {

namespace {

// content/fonts.json: the fonts to use, in fallback order.
struct FontList {
    std::vector<std::string> fonts;

    template <class B>
    static void Describe(B& t) {
        t.Field("fonts", &FontList::fonts, Required);
        t.Shape("{\"fonts\": [file names or paths]}");
    }
};

const char* const kFontFolders[] = {
    "/usr/share/fonts/truetype/dejavu",
    "/usr/share/fonts/truetype/wqy",
    "/usr/share/fonts/truetype",
    "/usr/share/fonts",
};

// A name with a slash is used as it stands, a relative one from the working directory. A bare name
// is tried in each folder in order and the first match wins; subfolders are not entered, so each
// needs its own entry. An empty path means not found.
std::filesystem::path Locate(const std::string& name) {
    std::error_code ec;
    std::filesystem::path p(name);
    if (p.is_absolute() || name.find('/') != std::string::npos)
        return std::filesystem::is_regular_file(p, ec) ? p : std::filesystem::path();
    for (const char* dir : kFontFolders) {
        auto candidate = std::filesystem::path(dir) / name;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return {};
}

bool IsWide(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) || (cp >= 0xAC00 && cp <= 0xD7A3) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
           (cp >= 0xFFE0 && cp <= 0xFFE6);
}

}  // namespace

// One opened font with its caches, which only grow. The regular face is set for every font in the
// list, since For skips a file that fails to open; boldFace may be null.
struct FontMetrics::Font {
#if STACKSLICE_HAS_FREETYPE
    FT_Face face = nullptr, boldFace = nullptr;
#endif
    std::unordered_map<std::uint64_t, int> advances;
    std::unordered_map<int, std::pair<int, int>> lines;  // pixel size -> (line skip, ascent)
};

FontMetrics::~FontMetrics() {
#if STACKSLICE_HAS_FREETYPE
    // Faces go before the library: FT_Done_FreeType also frees the faces still open, so closing
    // one afterwards would touch freed memory.
    for (auto& f : _fonts) {
        if (f->face) FT_Done_Face(f->face);
        if (f->boldFace) FT_Done_Face(f->boldFace);
    }
    if (_library) FT_Done_FreeType(static_cast<FT_Library>(_library));
#endif
}

std::vector<std::filesystem::path> FontMetrics::ConfiguredFonts(const std::filesystem::path& contentDir) {
    std::vector<std::string> names;
    // Names given here win outright, even if none of them is found later. "a.ttf::b.ttf" gives two
    // names; colons alone give none, so the next source is used.
    if (const char* env = std::getenv("STACKSLICE_FONTS"); env && *env) {
        std::string all(env);
        std::size_t start = 0;
        while (start <= all.size()) {
            const std::size_t end = all.find(':', start);
            const std::string item = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (!item.empty()) names.push_back(item);
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    std::error_code ec;
    const auto listFile = contentDir / "fonts.json";
    if (names.empty() && !contentDir.empty() && std::filesystem::is_regular_file(listFile, ec)) {
        try {
            const Json j = ContentLoader::ParseFile(listFile);
            ReadContext ctx(listFile.string());
            FontList list;
            ReadValue(j, list, ctx);
            names = std::move(list.fonts);
        } catch (const ContentError& e) {
            Log::Error("{}", e.what());
            names.clear();
        }
    }
    // Also reached when fonts.json could not be read or lists nothing: the error is logged and the
    // defaults serve.
    if (names.empty()) names = {"DejaVuSans.ttf", "wqy-microhei.ttc"};
    std::vector<std::filesystem::path> out;
    for (const auto& n : names) {
        auto p = Locate(n);
        if (!p.empty()) out.push_back(p);
    }
    return out;
}

FontMetrics& FontMetrics::For(const std::filesystem::path& contentDir) {
    static std::mutex mutex;
    static std::map<std::filesystem::path, std::unique_ptr<FontMetrics>> opened;
    std::lock_guard lock(mutex);
    // Held by pointer, so returned references stay valid as the map grows. Keys compare by
    // spelling: "content" and "./content" open separate sets.
    auto& slot = opened[contentDir];
    if (slot) return *slot;
    slot.reset(new FontMetrics());
#if STACKSLICE_HAS_FREETYPE
    FT_Library library = nullptr;
    // The slot stays filled but without fonts, so later calls get estimates and do not try again.
    if (FT_Init_FreeType(&library) != 0) return *slot;
    slot->_library = library;
    for (const auto& file : ConfiguredFonts(contentDir)) {
        auto f = std::make_unique<Font>();
        if (FT_New_Face(library, file.string().c_str(), 0, &f->face) != 0) continue;
        // A "Name-Bold" sibling is the real bold face, as the window draws it.
        std::error_code ec;
        const auto bold = file.parent_path() / (file.stem().string() + "-Bold" + file.extension().string());
        if (std::filesystem::is_regular_file(bold, ec) && FT_New_Face(library, bold.string().c_str(), 0, &f->boldFace) != 0)
            f->boldFace = nullptr;
        slot->_fonts.push_back(std::move(f));
    }
#endif
    return *slot;
}

// Looks in the regular faces only. With no fonts the 0 is not a valid index, so Advance tests for
// that first.
int FontMetrics::FontFor(char32_t cp) {
#if STACKSLICE_HAS_FREETYPE
    for (std::size_t i = 0; i < _fonts.size(); ++i)
        if (FT_Get_Char_Index(_fonts[i]->face, FT_ULong(cp)) != 0) return int(i);
#endif
    (void)cp;
    return 0;
}

int FontMetrics::Advance(char32_t cp, int pixelSize, bool bold, bool italic) {
    if (pixelSize <= 0) return 0;
    // At 20 pixels a wide code point takes 20 and any other 12.
    if (_fonts.empty()) return int(std::lround(float(pixelSize) * (IsWide(cp) ? 1.0f : 0.6f)));
    const int font = FontFor(cp);
    Font& f = *_fonts[std::size_t(font)];
    // Code points fit in 21 bits, so the size starts at bit 21 and has 19 bits before the bold
    // flag; a size of 524288 or more would run into the flags.
    const std::uint64_t key = std::uint64_t(cp) | std::uint64_t(pixelSize) << 21 | std::uint64_t(bold) << 40 |
                              std::uint64_t(italic) << 41;
    if (auto it = f.advances.find(key); it != f.advances.end()) return it->second;
    int advance = 0;
#if STACKSLICE_HAS_FREETYPE
    FT_Face face = bold && f.boldFace ? f.boldFace : f.face;
    // Zero width means same as the height, and zero resolution means 72 dpi, where a point is a
    // pixel; times 64 gives FreeType's 26.6 fixed point.
    if (FT_Set_Char_Size(face, 0, FT_F26Dot6(pixelSize) * 64, 0, 0) == 0 &&
        FT_Load_Glyph(face, FT_Get_Char_Index(face, FT_ULong(cp)), FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) == 0) {
        // Rounds up to whole pixels: 577 gives 640 / 64 = 10, while 576 gives 9.
        advance = int((face->glyph->metrics.horiAdvance + 63) / 64);
        // Bold without a bold file is drawn emboldened, a tenth of the size wider.
        if (bold && !f.boldFace) advance += int(face->size->metrics.y_ppem) / 10;
    }
#endif
    f.advances.emplace(key, advance);
    return advance;
}

int FontMetrics::LineSkip(int font, int pixelSize) {
    if (_fonts.empty()) return int(std::lround(float(pixelSize) * 1.17f));
    if (font < 0 || std::size_t(font) >= _fonts.size()) font = 0;
    Font& f = *_fonts[std::size_t(font)];
    auto it = f.lines.find(pixelSize);
    if (it == f.lines.end()) {
        std::pair<int, int> m{pixelSize, pixelSize};
#if STACKSLICE_HAS_FREETYPE
        FT_Face face = f.face;
        if (FT_Set_Char_Size(face, 0, FT_F26Dot6(pixelSize) * 64, 0, 0) == 0) {
            // The scale belongs to the size just set, so it is read after FT_Set_Char_Size.
            const FT_Fixed scale = face->size->metrics.y_scale;
            m.first = int((FT_MulFix(face->height, scale) + 63) / 64);
            m.second = int((FT_MulFix(face->ascender, scale) + 63) / 64);
        }
#endif
        it = f.lines.emplace(pixelSize, m).first;
    }
    return it->second.first;
}

int FontMetrics::Ascent(int font, int pixelSize) {
    if (_fonts.empty()) return int(std::lround(float(pixelSize) * 0.93f));
    // Called to fill the cache entry that at() reads below. Both methods turn an index out of
    // range into 0, so they use the same font.
    LineSkip(font, pixelSize);
    if (font < 0 || std::size_t(font) >= _fonts.size()) font = 0;
    return _fonts[std::size_t(font)]->lines.at(pixelSize).second;
}

}  // namespace Engine
