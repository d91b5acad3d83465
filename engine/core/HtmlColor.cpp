/*
 * Turns text into a Color by trying the name table first, then hex digits, one or two per channel.
 * Text of any other form gives nullopt, so a caller can tell it from a real colour.
 */
#include "engine/core/HtmlColor.h"

namespace Engine {

namespace {
// Gives 0 to 15, or -1 for any other character, on which the parser refuses the whole text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct Named {
    std::string_view name;
    Color color;
};
// Components are divided by 255 just as parsed hex is, so "green" and "#008000" compare equal.
constexpr Named kNames[] = {
    {"red", {1, 0, 0, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"blue", {0, 0, 1, 1}},
    {"darkblue", {0, 0, 160 / 255.0f, 1}},
    {"lightblue", {173 / 255.0f, 216 / 255.0f, 230 / 255.0f, 1}},
    {"purple", {128 / 255.0f, 0, 128 / 255.0f, 1}},
    {"yellow", {1, 1, 0, 1}},
    {"lime", {0, 1, 0, 1}},
    {"fuchsia", {1, 0, 1, 1}},
    {"white", {1, 1, 1, 1}},
    {"silver", {192 / 255.0f, 192 / 255.0f, 192 / 255.0f, 1}},
    {"grey", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
    {"gray", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
    {"black", {0, 0, 0, 1}},
    {"orange", {1, 165 / 255.0f, 0, 1}},
    {"brown", {165 / 255.0f, 42 / 255.0f, 42 / 255.0f, 1}},
    {"maroon", {128 / 255.0f, 0, 0, 1}},
    {"green", {0, 128 / 255.0f, 0, 1}},
    {"olive", {128 / 255.0f, 128 / 255.0f, 0, 1}},
    {"navy", {0, 0, 128 / 255.0f, 1}},
    {"teal", {0, 128 / 255.0f, 128 / 255.0f, 1}},
    {"aqua", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
};
}  // namespace

std::optional<Color> ParseHtmlColor(std::string_view text) {
    // The match is exact: "Red" is not found here and is then refused for lacking a '#'.
    for (const Named& n : kNames)
        if (text == n.name) return n.color;
    if (text.empty() || text[0] != '#') return std::nullopt;
    const std::string_view digits = text.substr(1);
    const std::size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    const bool shortForm = n <= 4;
    // "#ff8000" has 6 / 2 = 3 channels, "#f80" has 3.
    const std::size_t channels = shortForm ? n : n / 2;
    // Alpha comes last, so it stays 1 when only three channels are read.
    float values[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < channels; ++i) {
        int v = 0;
        if (shortForm) {
            const int d = HexDigit(digits[i]);
            if (d < 0) return std::nullopt;
            v = d * 17;  // "#f80" is "#ff8800"
        } else {
            const int hi = HexDigit(digits[2 * i]), lo = HexDigit(digits[2 * i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            // "80" gives 8 * 16 + 0 = 128, stored as about 0.502.
            v = hi * 16 + lo;
        }
        values[i] = float(v) / 255.0f;
    }
    return Color{values[0], values[1], values[2], values[3]};
}

}  // namespace Engine
