// FontLibrary on stb_truetype, for the browser build (no SDL2_ttf there).
// Sizes, ascents and line skips follow SDL_ttf's rules (the pixel size is the
// em, metrics rounded up to whole pixels, advances rounded), so text lays out
// as on the desktop to within a pixel. Bold without a bold file and italic
// are synthesised: one pixel of horizontal thickening, a shear of 0.2.

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/backend/sdl/FontLibrary.h"
#include "engine/core/Log.h"

namespace Engine {

// An opened font at one size and style. stb_truetype keeps pointers into the font bytes instead of
// copying them, so `data` must live as long as `info`; faces of the same file share it.
struct FontFace {
    std::shared_ptr<const std::vector<unsigned char>> data;
    stbtt_fontinfo info{};
    int pixelSize = 0;
    float scale = 1;
    bool emboldened = false, slanted = false;

    // Needs an initialised `info`. For a font of 2048 units per em, 16 pixels give a scale of
    // 1/128.
    void SetSize(int px) {
        pixelSize = px;
        scale = stbtt_ScaleForMappingEmToPixels(&info, float(px));
    }
};

namespace {

constexpr float kSlant = 0.2f;

// Reads the file only when no bytes are handed in. Null when it cannot be read or parsed.
std::unique_ptr<FontFace> OpenFace(const std::filesystem::path& file,
                                   std::shared_ptr<const std::vector<unsigned char>> data = nullptr) {
    if (!data) {
        std::ifstream in(file, std::ios::binary);
        if (!in) return nullptr;
        data = std::make_shared<const std::vector<unsigned char>>(std::istreambuf_iterator<char>(in),
                                                                  std::istreambuf_iterator<char>());
    }
    const int offset = stbtt_GetFontOffsetForIndex(data->data(), 0);  // a collection's first font
    auto face = std::make_unique<FontFace>();
    // Stored before stbtt_InitFont, so that `info` points into bytes the face itself keeps alive.
    face->data = std::move(data);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->data->data(), offset)) return nullptr;
    face->SetSize(16);
    return face;
}

}  // namespace

FontLibrary::FontLibrary() = default;

// The variants and the probe are separate faces held by raw pointers, so both kinds are deleted
// here.
FontLibrary::~FontLibrary() {
    for (Font& f : _fonts) {
        for (Variant& v : f.variants) delete v.face;
        delete f.probe;
    }
}

// The order of `files` is the order of preference in FontWith. Files that do not open are dropped
// before any index is handed out, so font indices stay valid afterwards.
bool FontLibrary::Open(const std::vector<std::filesystem::path>& files) {
    _started = true;
    for (const auto& file : files) {
        Font f;
        f.file = file;
        std::error_code ec;
        // For Sans.ttf this looks for Sans-Bold.ttf beside it. The error code keeps a failed
        // lookup from throwing.
        auto bold = file.parent_path() / (file.stem().string() + "-Bold" + file.extension().string());
        if (std::filesystem::is_regular_file(bold, ec)) f.boldFile = bold;
        _fonts.push_back(std::move(f));
    }
    std::erase_if(_fonts, [this](Font& f) {
        if (Probe(f)) return false;
        Log::Info("font {} does not open", f.file.string());
        return true;
    });
    if (_fonts.empty()) {
        Log::Info("text is off: no font found (the page packs none, or STACKSLICE_FONTS names none)");
        return false;
    }
    return true;
}

// The probe answers which characters a font has and lends its bytes to the variants. It is opened
// once and kept; its size does not matter for either use.
FontFace* FontLibrary::Probe(Font& f) {
    if (!f.probe) f.probe = OpenFace(f.file).release();
    return f.probe;
}

// Glyph index 0 is the font's missing-glyph shape, so it counts as not found. Returns -1 when no
// font has the character.
int FontLibrary::FontWith(char32_t cp) {
    for (std::size_t i = 0; i < _fonts.size(); ++i)
        if (FontFace* probe = Probe(_fonts[i]); probe && stbtt_FindGlyphIndex(&probe->info, int(cp)) != 0) return int(i);
    return -1;
}

// Joined together, the runs give back the whole text. A blank stays with the font before it, so
// two words in font 1 make one run rather than three. Characters no font has go to font 0, which
// draws its missing glyph.
std::vector<FontRun> FontLibrary::SplitRuns(const std::u32string& text) {
    std::vector<FontRun> runs;
    int previous = 0;
    for (char32_t cp : text) {
        int font = FontWith(cp);
        if (font < 0) font = 0;
        else if ((cp == U' ' || cp == U'\t') && !runs.empty()) font = previous;
        if (runs.empty() || runs.back().font != font) runs.push_back({font, {}});
        runs.back().text.push_back(cp);
        previous = font;
    }
    return runs;
}

// One face per style is kept and resized on demand. A returned face therefore holds its size only
// until the same font and style is asked for at another size.
FontFace* FontLibrary::Face(int font, int pixelSize, bool bold, bool italic) {
    if (font < 0 || std::size_t(font) >= _fonts.size() || pixelSize <= 0) return nullptr;
    Font& f = _fonts[std::size_t(font)];
    // Bit 0 is bold and bit 1 italic, so bold italic is variant 3.
    Variant& v = f.variants[(bold ? 1 : 0) | (italic ? 2 : 0)];
    if (!v.face && !v.tried) {
        // Set before opening, so a file that fails is not read again on each call.
        v.tried = true;
        const bool realBold = bold && !f.boldFile.empty();
        FontFace* probe = Probe(f);
        std::unique_ptr<FontFace> face = realBold ? OpenFace(f.boldFile) : (probe ? OpenFace(f.file, probe->data) : nullptr);
        if (!face) return nullptr;
        face->emboldened = bold && !realBold;
        face->slanted = italic;
        v.face = face.release();
        // Sizes below 1 were refused above, so 0 matches no request and forces SetSize below.
        v.size = 0;
    }
    if (!v.face) return nullptr;
    if (v.size != pixelSize) {
        v.face->SetSize(pixelSize);
        v.size = pixelSize;
    }
    return v.face;
}

// Descent is negative in font units, so subtracting it adds to the line. At a scale of 1/128,
// ascent 1900, descent -500 and gap 0 give 15 and 19 pixels.
FaceMetrics FontLibrary::Metrics(FontFace& face) {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face.info, &ascent, &descent, &gap);
    return {int(std::ceil(float(ascent) * face.scale)), int(std::ceil(float(ascent - descent + gap) * face.scale))};
}

bool FontLibrary::Rasterise(FontFace& face, char32_t cp, GlyphImage& out) {
    out = GlyphImage{};
    const int glyph = stbtt_FindGlyphIndex(&face.info, int(cp));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&face.info, glyph, &advance, &bearing);
    out.advance = int(std::lround(float(advance) * face.scale)) + (face.emboldened ? 1 : 0);
    if (cp == U' ' || cp == U'\t') return true;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&face.info, glyph, face.scale, face.scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    // Nothing to draw, but the advance set above still counts.
    if (w <= 0 || h <= 0) return true;
    std::vector<std::uint8_t> ink(std::size_t(w) * std::size_t(h));
    stbtt_MakeGlyphBitmap(&face.info, ink.data(), w, h, w, face.scale, face.scale, glyph);

    // Rows shift right by the slant times their height above the baseline.
    int minShift = 0, maxShift = 0;
    // Row y runs downwards from the baseline: 10 pixels above it shifts right by 2, 5 below shifts
    // left by 1.
    auto shift = [&](int row) { return face.slanted ? int(std::lround(-float(y0 + row) * kSlant)) : 0; };
    for (int row = 0; row < h; ++row) {
        minShift = std::min(minShift, shift(row));
        maxShift = std::max(maxShift, shift(row));
    }
    const int bold = face.emboldened ? 1 : 0;
    out.w = w + (maxShift - minShift) + bold;
    out.h = h;
    out.x = x0 + minShift;
    out.y = y0;
    out.alpha.assign(std::size_t(out.w) * std::size_t(out.h), 0);
    for (int row = 0; row < h; ++row) {
        // Subtracting minShift keeps the offset from going below zero; out.x adds it back.
        std::uint8_t* dst = out.alpha.data() + std::size_t(row) * std::size_t(out.w) + (shift(row) - minShift);
        const std::uint8_t* src = ink.data() + std::size_t(row) * std::size_t(w);
        for (int x = 0; x < w; ++x) {
            // With bold on, the pixel to the left has already written here, so the stronger of the
            // two is kept.
            dst[x] = std::max(dst[x], src[x]);
            if (bold) dst[x + 1] = std::max(dst[x + 1], src[x]);
        }
    }
    return true;
}

}  // namespace Engine
