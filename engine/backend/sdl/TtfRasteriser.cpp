// FontLibrary's rasteriser on SDL2_ttf (light hinting; bold without a bold
// file and italic are SDL_ttf's own styles).
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/backend/sdl/FontLibrary.h"
#include "engine/backend/sdl/FontRasteriser.h"
#include "engine/core/Log.h"

namespace Engine {

// Sole owner of one TTF_Font. Copying is deleted so that the font is closed exactly once. Each
// face has to be gone before Stop runs, because TTF_CloseFont needs SDL_ttf still initialised.
struct FontFace {
    TTF_Font* ttf = nullptr;
    explicit FontFace(TTF_Font* font) : ttf(font) {}
    ~FontFace() { TTF_CloseFont(ttf); }
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
};

namespace FontRasteriser {

bool Start() {
    if (TTF_Init() == 0) return true;
    Log::Info("text is off: SDL_ttf did not start ({})", TTF_GetError());
    return false;
}

void Stop() { TTF_Quit(); }

std::string LastError() { return TTF_GetError(); }

const char* NoFontHint() { return "install fonts-dejavu-core and fonts-wqy-microhei, or set STACKSLICE_FONTS"; }

// The unnamed face parameter is ignored here: each call opens the file again. The caller owns the
// result and gives it back through Close; on null, SDL_ttf's reason can still be read with
// LastError.
FontFace* Open(const std::filesystem::path& file, const FontFace*, int pixelSize, bool synthBold, bool italic) {
    TTF_Font* ttf = TTF_OpenFont(file.string().c_str(), pixelSize);
    if (!ttf) return nullptr;
    int style = TTF_STYLE_NORMAL;
    if (synthBold) style |= TTF_STYLE_BOLD;
    if (italic) style |= TTF_STYLE_ITALIC;
    TTF_SetFontStyle(ttf, style);
    TTF_SetFontHinting(ttf, TTF_HINTING_LIGHT);
    return new FontFace(ttf);
}

void Close(FontFace* face) { delete face; }

void SetSize(FontFace& face, int pixelSize) { TTF_SetFontSize(face.ttf, pixelSize); }

bool Provides(FontFace& face, char32_t cp) { return TTF_GlyphIsProvided32(face.ttf, Uint32(cp)) != 0; }

}  // namespace FontRasteriser

FaceMetrics FontLibrary::Metrics(FontFace& face) { return {TTF_FontAscent(face.ttf), TTF_FontLineSkip(face.ttf)}; }

// False only when the metrics cannot be read. True with an empty bitmap means a character that
// moves the pen but draws nothing.
bool FontLibrary::Rasterise(FontFace& face, char32_t cp, GlyphImage& out) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0;
    out = GlyphImage{};
    if (TTF_GlyphMetrics32(face.ttf, Uint32(cp), &minx, &maxx, &miny, &maxy, &out.advance) != 0) return false;
    if (cp == U' ' || cp == U'\t') return true;

    // SDL_ttf draws the glyph in a cell whose row `ascent` is the baseline
    // and whose column 0 is the pen, or the ink's left edge when that lies
    // left of the pen. Keep only the inked part.
    SDL_Surface* cell = TTF_RenderGlyph32_Blended(face.ttf, Uint32(cp), SDL_Color{255, 255, 255, 255});
    if (cell) {
        // ARGB8888 puts alpha in the top byte of each 32-bit pixel, which the shift by 24 below
        // relies on.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(cell, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(cell);
        cell = argb;
    }
    // A failed render or conversion still leaves a usable advance, so the text keeps its spacing.
    if (!cell) return true;
    const int ascent = TTF_FontAscent(face.ttf);
    // With minx = -2, column 0 lies two pixels left of the pen, so ink starting there gets x = -2.
    const int originX = minx < 0 ? -minx : 0;
    // Starts as an inside-out box: a cell without ink leaves right at -1, and the copy below is
    // skipped.
    int left = cell->w, right = -1, top = cell->h, bottom = -1;
    SDL_LockSurface(cell);
    auto alpha = [&](int x, int y) {
        // The pitch counts bytes and may include padding, so the row is found before casting to
        // pixels.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(cell->pixels) + y * cell->pitch);
        return std::uint8_t(row[x] >> 24);
    };
    for (int y = 0; y < cell->h; ++y)
        for (int x = 0; x < cell->w; ++x)
            if (alpha(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right >= left) {
        out.w = right - left + 1;
        out.h = bottom - top + 1;
        out.x = left - originX;
        // Negative means above the baseline: ink from row 3 with an ascent of 15 gives -12.
        out.y = top - ascent;
        out.alpha.resize(std::size_t(out.w) * std::size_t(out.h));
        for (int y = 0; y < out.h; ++y)
            for (int x = 0; x < out.w; ++x) out.alpha[std::size_t(y * out.w + x)] = alpha(left + x, top + y);
    }
    SDL_UnlockSurface(cell);
    SDL_FreeSurface(cell);
    return true;
}

}  // namespace Engine
