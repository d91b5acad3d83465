// The rasteriser-independent part of FontLibrary: the font list with the
// bold siblings, the fallback search, the split into runs and the faces kept
// per style and size. The rasteriser's side is FontRasteriser.h.
#include "engine/backend/sdl/FontLibrary.h"

#include <algorithm>

#include "engine/backend/sdl/FontRasteriser.h"
#include "engine/core/Log.h"
#include "engine/ui/FontMetrics.h"

namespace Engine {

FontLibrary::FontLibrary() = default;

FontLibrary::~FontLibrary() {
    for (Font& f : _fonts) {
        for (Variant& v : f.variants) FontRasteriser::Close(v.face);
        FontRasteriser::Close(f.probe);
    }
    if (_started) FontRasteriser::Stop();
}

// The same list the UI's text fitting measures with.
std::vector<std::filesystem::path> FontLibrary::ConfiguredFonts(const std::filesystem::path& contentDir) {
    return FontMetrics::ConfiguredFonts(contentDir);
}

bool FontLibrary::Open(const std::vector<std::filesystem::path>& files) {
    if (!_started) {
        if (!FontRasteriser::Start()) return false;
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
        const std::string why = FontRasteriser::LastError();
        if (why.empty()) Log::Info("font {} does not open", f.file.string());
        else Log::Info("font {} does not open: {}", f.file.string(), why);
        return true;
    });
    if (_fonts.empty()) {
        Log::Info("text is off: no font found ({})", FontRasteriser::NoFontHint());
        return false;
    }
    return true;
}

FontFace* FontLibrary::Probe(Font& f) {
    if (!f.probe) f.probe = FontRasteriser::Open(f.file, nullptr, 16, false, false);
    return f.probe;
}

int FontLibrary::FontWith(char32_t cp) {
    for (std::size_t i = 0; i < _fonts.size(); ++i)
        if (FontFace* probe = Probe(_fonts[i]); probe && FontRasteriser::Provides(*probe, cp)) return int(i);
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
        v.face = realBold ? FontRasteriser::Open(f.boldFile, nullptr, pixelSize, false, italic)
                          : FontRasteriser::Open(f.file, Probe(f), pixelSize, bold, italic);
        if (!v.face) return nullptr;
        v.size = pixelSize;
    }
    if (!v.face) return nullptr;
    if (v.size != pixelSize) {
        FontRasteriser::SetSize(*v.face, pixelSize);
        v.size = pixelSize;
    }
    return v.face;
}

}  // namespace Engine
