/*
 * Decides whether UTF-8 text is blank by decoding one code point at a time and stopping at the
 * first that is malformed or not white space.
 */
#include "framework/WhiteSpace.h"

#include <cstdint>

namespace Varrow {

namespace {

bool IsWhiteSpace(std::uint32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Decodes the code point at `i` and moves past it; false for a malformed sequence.
bool Next(std::string_view s, std::size_t& i, std::uint32_t& c) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
    const std::uint8_t b = byte(i);
    std::size_t length = 0;
    if (b < 0x80) {
        c = b;
        length = 1;
    } else if ((b & 0xE0) == 0xC0) {
        c = b & 0x1F;
        length = 2;
    } else if ((b & 0xF0) == 0xE0) {
        c = b & 0x0F;
        length = 3;
    } else if ((b & 0xF8) == 0xF0) {
        c = b & 0x07;
        length = 4;
    } else {
        return false;
    }
    // Checked before the loop so that byte(i + k) stays inside the view; a sequence cut off by the
    // end is malformed.
    if (i + length > s.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return false;
        // Each continuation byte adds six bits: E3 80 80 gives 0x3, then 0xC0, then 0x3000, the
        // ideographic space.
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    i += length;
    return true;
}

}  // namespace

bool IsNullOrWhiteSpace(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        std::uint32_t c = 0;
        if (!Next(utf8, i, c) || !IsWhiteSpace(c)) return false;
    }
    // Empty text skips the loop and counts as blank.
    return true;
}

}  // namespace Varrow
