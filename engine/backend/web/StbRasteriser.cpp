// FontLibrary's rasteriser on stb_truetype, for the browser build (no SDL2_ttf there).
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
#include "engine/backend/sdl/FontRasteriser.h"
#include "engine/core/Log.h"

namespace Engine {

// Holds the font bytes together with the parsed `info`, which points into them. Sharing `data`
// lets several faces of one file use a single copy, freed with the last of them.
struct FontFace {
    std::shared_ptr<const std::vector<unsigned char>> data;
    stbtt_fontinfo info{};
    int pixelSize = 0;
    float scale = 1;
    bool emboldened = false, slanted = false;

    // Changes the scale alone, so resizing a face parses nothing again.
    void SetSize(int px) {
        pixelSize = px;
        scale = stbtt_ScaleForMappingEmToPixels(&info, float(px));
    }
};

namespace {

constexpr float kSlant = 0.2f;

// Given bytes take the place of the file, which is then not touched. The face comes back with a
// scale of 1, so Open has to size it before use.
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
    face->data = std::move(data);
    // On failure the face is destroyed here, and with it this hold on the bytes.
    if (offset < 0 || !stbtt_InitFont(&face->info, face->data->data(), offset)) return nullptr;
    return face;
}

}  // namespace

namespace FontRasteriser {

// stb_truetype has no library state to set up or tear down, so starting cannot fail.
bool Start() { return true; }
void Stop() {}
std::string LastError() { return {}; }
const char* NoFontHint() { return "the page packs none, or STACKSLICE_FONTS names none"; }

// `sameFile` must be a face of the same file, since its bytes are used instead of reading `file`;
// null means read it. The caller owns the result and frees it with Close.
FontFace* Open(const std::filesystem::path& file, const FontFace* sameFile, int pixelSize, bool synthBold,
               bool italic) {
    std::unique_ptr<FontFace> face = OpenFace(file, sameFile ? sameFile->data : nullptr);
    if (!face) return nullptr;
    face->SetSize(pixelSize);
    face->emboldened = synthBold;
    face->slanted = italic;
    return face.release();
}

void Close(FontFace* face) { delete face; }

void SetSize(FontFace& face, int pixelSize) { face.SetSize(pixelSize); }

bool Provides(FontFace& face, char32_t cp) { return stbtt_FindGlyphIndex(&face.info, int(cp)) != 0; }

}  // namespace FontRasteriser

// Both values round up so that no part of a line is cut: a scaled ascent of 14.2 becomes 15.
FaceMetrics FontLibrary::Metrics(FontFace& face) {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face.info, &ascent, &descent, &gap);
    return {int(std::ceil(float(ascent) * face.scale)), int(std::ceil(float(ascent - descent + gap) * face.scale))};
}

// This version has no failing path: a character the font lacks is drawn as glyph 0.
bool FontLibrary::Rasterise(FontFace& face, char32_t cp, GlyphImage& out) {
    out = GlyphImage{};
    const int glyph = stbtt_FindGlyphIndex(&face.info, int(cp));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&face.info, glyph, &advance, &bearing);
    // A synthesised bold glyph is a pixel wider, so the pen moves one pixel further too.
    out.advance = int(std::lround(float(advance) * face.scale)) + (face.emboldened ? 1 : 0);
    if (cp == U' ' || cp == U'\t') return true;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&face.info, glyph, face.scale, face.scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return true;
    std::vector<std::uint8_t> ink(std::size_t(w) * std::size_t(h));
    stbtt_MakeGlyphBitmap(&face.info, ink.data(), w, h, w, face.scale, face.scale, glyph);

    // Rows shift right by the slant times their height above the baseline.
    int minShift = 0, maxShift = 0;
    // With y0 = -12 the top row moves right by lround(2.4) = 2 pixels. Rows below the baseline
    // move left, which makes minShift negative.
    auto shift = [&](int row) { return face.slanted ? int(std::lround(-float(y0 + row) * kSlant)) : 0; };
    for (int row = 0; row < h; ++row) {
        minShift = std::min(minShift, shift(row));
        maxShift = std::max(maxShift, shift(row));
    }
    const int bold = face.emboldened ? 1 : 0;
    // Room for the ink, the spread of the slant and the extra bold column. A 6 pixel wide glyph
    // with shifts from -1 to 2 and bold needs 10.
    out.w = w + (maxShift - minShift) + bold;
    out.h = h;
    out.x = x0 + minShift;
    out.y = y0;
    out.alpha.assign(std::size_t(out.w) * std::size_t(out.h), 0);
    for (int row = 0; row < h; ++row) {
        // Measured from the leftmost shift, so that row starts at column 0.
        std::uint8_t* dst = out.alpha.data() + std::size_t(row) * std::size_t(out.w) + (shift(row) - minShift);
        const std::uint8_t* src = ink.data() + std::size_t(row) * std::size_t(w);
        for (int x = 0; x < w; ++x) {
            dst[x] = std::max(dst[x], src[x]);
            // x + 1 stays inside the row because the width above includes the bold column.
            if (bold) dst[x + 1] = std::max(dst[x + 1], src[x]);
        }
    }
    return true;
}

}  // namespace Engine
