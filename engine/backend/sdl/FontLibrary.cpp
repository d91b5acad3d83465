#include "engine/backend/sdl/FontLibrary.h"

#include <SDL_ttf.h>

#include "engine/core/Log.h"
#include "engine/ui/FontMetrics.h"

namespace Engine {

FontLibrary::FontLibrary() = default;

FontLibrary::~FontLibrary() {
    for (Font& f : _fonts) {
        for (Variant& v : f.variants)
            if (v.face) TTF_CloseFont(v.face);
        if (f.probe) TTF_CloseFont(f.probe);
    }
    if (_ttfStarted) TTF_Quit();
}

std::vector<std::filesystem::path> FontLibrary::ConfiguredFonts(const std::filesystem::path& contentDir) {
    return FontMetrics::ConfiguredFonts(contentDir);
}

bool FontLibrary::Open(const std::vector<std::filesystem::path>& files) {
    if (!_ttfStarted) {
        if (TTF_Init() != 0) {
            Log::Info("text is off: SDL_ttf did not start ({})", TTF_GetError());
            return false;
        }
        _ttfStarted = true;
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

_TTF_Font* FontLibrary::Probe(Font& f) {
    if (!f.probe) f.probe = TTF_OpenFont(f.file.string().c_str(), 16);
    return f.probe;
}

int FontLibrary::FontWith(char32_t cp) {
    for (std::size_t i = 0; i < _fonts.size(); ++i)
        if (TTF_Font* probe = Probe(_fonts[i]); probe && TTF_GlyphIsProvided32(probe, Uint32(cp))) return int(i);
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

_TTF_Font* FontLibrary::Face(int font, int pixelSize, bool bold, bool italic) {
    if (font < 0 || std::size_t(font) >= _fonts.size() || pixelSize <= 0) return nullptr;
    Font& f = _fonts[std::size_t(font)];
    Variant& v = f.variants[(bold ? 1 : 0) | (italic ? 2 : 0)];
    if (!v.face && !v.tried) {
        v.tried = true;
        const bool realBold = bold && !f.boldFile.empty();
        v.face = TTF_OpenFont((realBold ? f.boldFile : f.file).string().c_str(), pixelSize);
        if (!v.face) return nullptr;
        v.size = pixelSize;
        int style = TTF_STYLE_NORMAL;
        if (bold && !realBold) style |= TTF_STYLE_BOLD;
        if (italic) style |= TTF_STYLE_ITALIC;
        TTF_SetFontStyle(v.face, style);
        TTF_SetFontHinting(v.face, TTF_HINTING_LIGHT);
    }
    if (!v.face) return nullptr;
    if (v.size != pixelSize) {
        TTF_SetFontSize(v.face, pixelSize);
        v.size = pixelSize;
    }
    return v.face;
}

}  // namespace Engine
