#pragma once
// Text fitting: wraps styled runs within a box width and, for best fit,
// picks the largest font size between a minimum and a maximum at which the
// wrapped text fits the box. Lines break at spaces and between CJK
// characters; a word wider than the box stays whole (best fit shrinks it).
// Sizes and boxes are in pixels; widths and heights are measured as the
// window backend lays text out (whole-pixel advances, a line per '\n', each
// line as tall as the tallest font on it).

#include <vector>

#include "engine/ui/TextRun.h"

namespace Engine {

class FontMetrics;

struct TextFitOptions {
    bool wrap = false;
    bool bestFit = false;
    float minSize = 10, maxSize = 72;  // pixels, best fit only
};

struct TextBlockSize {
    float width = 0, height = 0;
    int lines = 0;
};

struct FittedText {
    std::vector<TextRun> runs;  // with '\n' at the wraps and the fitted sizes
    float scale = 1;            // fitted size / given size
    TextBlockSize size;
    bool fits = true;
};

// The size of runs as laid out, lines split at '\n' only.
TextBlockSize MeasureText(const std::vector<TextRun>& runs, FontMetrics& metrics);

FittedText FitText(const std::vector<TextRun>& runs, float width, float height, const TextFitOptions& options,
                   FontMetrics& metrics);

}  // namespace Engine
