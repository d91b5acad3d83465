#include "engine/backend/sdl/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace Engine {

struct FontFace {
    TTF_Font* ttf = nullptr;
    explicit FontFace(TTF_Font* font) : ttf(font) {}
    ~FontFace() { TTF_CloseFont(ttf); }
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
};

FontLibrary::FontLibrary() = default;

FontLibrary::~FontLibrary() {
    for (Font& f : _fonts) {
        for (Variant& v : f.variants) delete v.face;
        delete f.probe;
    }
    if (_started) TTF_Quit();
}

bool FontLibrary::Open(const std::vector<std::filesystem::path>& files) {
    if (!_started) {
        if (TTF_Init() != 0) {
            Log::Info("text is off: SDL_ttf did not start ({})", TTF_GetError());
            return false;
        }
        _started = true;
    }
    for (const auto& file : files) {
        Font f;
        f.file = file;
        // A "Name-Bold" sibling is the real bold face; otherwise bold is synthesised.
        std::error_code ec;
        auto bold = file.parent_path() / (file.stem().string() + "-Bold" + file.extension().string());
        if (std::filesystem::is_regular_file(bold, ec)) f.boldFile = bold;
        _fonts.push_back(std::move(f));
    }
    // Keep only fonts that open.
    std::erase_if(_fonts, [this](Font& f) {
        if (Probe(f)) return false;
        Log::Info("font {} does not open: {}", f.file.string(), TTF_GetError());
        return true;
    });
    if (_fonts.empty()) {
        Log::Info("text is off: no font found (install fonts-dejavu-core and fonts-wqy-microhei, or set STACKSLICE_FONTS)");
        return false;
    }
    return true;
}

FontFace* FontLibrary::Probe(Font& f) {
    if (!f.probe)
        if (TTF_Font* font = TTF_OpenFont(f.file.string().c_str(), 16)) f.probe = new FontFace(font);
    return f.probe;
}

int FontLibrary::FontWith(char32_t cp) {
    for (std::size_t i = 0; i < _fonts.size(); ++i)
        if (FontFace* probe = Probe(_fonts[i]); probe && TTF_GlyphIsProvided32(probe->ttf, Uint32(cp))) return int(i);
    return -1;
}

std::vector<FontRun> FontLibrary::SplitRuns(const std::u32string& text) {
    std::vector<FontRun> runs;
    int previous = 0;
    for (char32_t cp : text) {
        int font = FontWith(cp);
        // Spaces and marks every font has stay in the run they are in.
        if (font < 0) font = 0;
        else if ((cp == U' ' || cp == U'\t') && !runs.empty()) font = previous;
        if (runs.empty() || runs.back().font != font) runs.push_back({font, {}});
        runs.back().text.push_back(cp);
        previous = font;
    }
    return runs;
}

FontFace* FontLibrary::Face(int font, int pixelSize, bool bold, bool italic) {
    if (font < 0 || std::size_t(font) >= _fonts.size() || pixelSize <= 0) return nullptr;
    Font& f = _fonts[std::size_t(font)];
    Variant& v = f.variants[(bold ? 1 : 0) | (italic ? 2 : 0)];
    if (!v.face && !v.tried) {
        v.tried = true;
        const bool realBold = bold && !f.boldFile.empty();
        TTF_Font* ttf = TTF_OpenFont((realBold ? f.boldFile : f.file).string().c_str(), pixelSize);
        if (!ttf) return nullptr;
        v.face = new FontFace(ttf);
        v.size = pixelSize;
        int style = TTF_STYLE_NORMAL;
        if (bold && !realBold) style |= TTF_STYLE_BOLD;
        if (italic) style |= TTF_STYLE_ITALIC;
        TTF_SetFontStyle(ttf, style);
        TTF_SetFontHinting(ttf, TTF_HINTING_LIGHT);
    }
    if (!v.face) return nullptr;
    if (v.size != pixelSize) {
        TTF_SetFontSize(v.face->ttf, pixelSize);
        v.size = pixelSize;
    }
    return v.face;
}

FaceMetrics FontLibrary::Metrics(FontFace& face) { return {TTF_FontAscent(face.ttf), TTF_FontLineSkip(face.ttf)}; }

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
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(cell, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(cell);
        cell = argb;
    }
    if (!cell) return true;
    const int ascent = TTF_FontAscent(face.ttf);
    const int originX = minx < 0 ? -minx : 0;
    int left = cell->w, right = -1, top = cell->h, bottom = -1;
    SDL_LockSurface(cell);
    auto alpha = [&](int x, int y) {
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
