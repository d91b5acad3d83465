#pragma once
// FontMetrics: the advance widths and line heights of the real font files,
// read with FreeType the way the window backend's SDL_ttf reads them (light
// hinting, whole-pixel advances, the same fallback order), so text fitting
// decides the same line breaks and sizes headless as in the window.
//
// Fonts: $STACKSLICE_FONTS (paths separated by ':'), else the "fonts" list of
// content/fonts.json, else DejaVu Sans then WenQuanYi Micro Hei, found in the
// Debian font folders. Without FreeType or without any font file the metrics
// are estimates (0.6 em per Latin letter, 1 em per CJK ideograph) and
// `Real()` is false.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class FontMetrics {
public:
    ~FontMetrics();
    FontMetrics(const FontMetrics&) = delete;
    FontMetrics& operator=(const FontMetrics&) = delete;

    // The font files to use, in fallback order (missing ones left out).
    static std::vector<std::filesystem::path> ConfiguredFonts(const std::filesystem::path& contentDir);
    // The metrics of a content folder's fonts, opened once per process.
    static FontMetrics& For(const std::filesystem::path& contentDir);

    bool Real() const { return !_fonts.empty(); }
    std::size_t FontCount() const { return _fonts.size(); }

    // The first font that has the glyph; 0 when none has it (its box is drawn).
    int FontFor(char32_t cp);
    // Pen advance of a code point at a pixel size, in whole pixels.
    int Advance(char32_t cp, int pixelSize, bool bold, bool italic);
    // Distance between baselines and height above the baseline of a font.
    int LineSkip(int font, int pixelSize);
    int Ascent(int font, int pixelSize);

private:
    FontMetrics() = default;
    struct Impl;
    struct Font;
    std::vector<std::unique_ptr<Font>> _fonts;
    void* _library = nullptr;  // FT_Library
};

}  // namespace Engine
