/*
 * Read decodes one sequence and decides how far a walk moves; Next, Previous and CodePoints go
 * through it, so they agree on where malformed text splits. Append goes the other way and encodes
 * one code point.
 */
#include "engine/core/Utf8.h"

namespace Engine::Utf8 {

namespace {
bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

// Needs i < s.size(). A broken sequence passes only its lead byte, so what follows is still read:
// E2 41 gives U+FFFD, then 'A'.
char32_t Read(std::string_view s, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    const std::size_t extra = (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : 0;
    // The mask drops the length bits of the lead: C3 has one extra byte, so 0x1F leaves 3, and A9
    // then makes (3 << 6) | 0x29 = U+00E9.
    char32_t c = lead & (0x3F >> extra);
    for (std::size_t k = 1; k <= extra; ++k) {
        if (i + k >= s.size() || !Continuation(static_cast<unsigned char>(s[i + k]))) {
            ++i;
            return U'\uFFFD';
        }
        c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    if (extra == 0) {  // a stray continuation byte or an invalid lead byte
        ++i;
        return U'\uFFFD';
    }
    i += extra + 1;
    return c;
}

std::size_t Next(std::string_view s, std::size_t i) {
    if (i >= s.size()) return s.size();
    Read(s, i);
    return i;
}

std::size_t Previous(std::string_view s, std::size_t i) {
    if (i == 0) return 0;
    // Back over up to three continuation bytes, then check that the code
    // point found really ends at `i` (else the byte before `i` stands alone).
    std::size_t start = i - 1;
    while (start > 0 && i - start < 4 && Continuation(static_cast<unsigned char>(s[start]))) --start;
    // In E2 82 AC with i = 3, start is 0 and Next gives 3, so 0 is returned; in 41 80 with i = 2,
    // Next(0) gives 1, so the stray byte at 1 is.
    return Next(s, start) == i ? start : i - 1;
}

void Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

std::size_t CodePoints(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++n) Read(s, i);
    return n;
}

}  // namespace Engine::Utf8
