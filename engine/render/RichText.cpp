/*
 * Turns markup into styled spans and UTF-8 bytes into code points. ParseRichText keeps a list of
 * the open tags and rebuilds the style from the base and that list whenever it accepts a tag; text
 * gathers in a buffer that is flushed to a span before the style changes. Bad input is not an
 * error: an unknown tag stays as text, and a byte that cannot be decoded becomes U+FFFD.
 */
#include <charconv>
#include <cstdint>
#include <optional>

#include "engine/render/TextSpan.h"

namespace Engine {

namespace {

std::optional<Color> ParseColor(std::string_view v) {
    static const std::pair<const char*, Color> named[] = {
        {"white", {1, 1, 1, 1}},      {"black", {0, 0, 0, 1}},        {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},   {"blue", {0, 0, 1, 1}},         {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
    };
    for (const auto& [n, c] : named)
        if (v == n) return c;
    // Names match exactly, in lower case. What is left must be '#' with six or eight hex digits.
    if (v.size() != 7 && v.size() != 9) return std::nullopt;
    if (v[0] != '#') return std::nullopt;
    std::uint32_t bits = 0;
    auto [p, ec] = std::from_chars(v.data() + 1, v.data() + v.size(), bits, 16);
    // Parsing stops at the first character that is not a hex digit, so the end must be reached for
    // the value to count.
    if (ec != std::errc() || p != v.data() + v.size()) return std::nullopt;
    // Six digits get an opaque alpha: #FF8000 becomes 0xFF8000FF, which is red 1, green 128/255,
    // blue 0, alpha 1.
    if (v.size() == 7) bits = (bits << 8) | 0xFF;
    return Color{float((bits >> 24) & 0xFF) / 255.0f, float((bits >> 16) & 0xFF) / 255.0f,
                 float((bits >> 8) & 0xFF) / 255.0f, float(bits & 0xFF) / 255.0f};
}

struct Open {
    char kind;  // 'b', 'i', 'c' (colour), 's' (size)
    Color color;
    float size;
};

// Starts from the base each time and applies the tags in opening order, so the innermost size or
// colour wins, and dropping it brings the outer one back.
TextSpan Apply(const TextSpan& base, const std::vector<Open>& open) {
    TextSpan s = base;
    s.text.clear();
    for (const Open& o : open) {
        if (o.kind == 'b') s.bold = true;
        else if (o.kind == 'i') s.italic = true;
        else if (o.kind == 'c') s.color = o.color;
        else s.size = o.size;
    }
    return s;
}

// A known opening tag, or nothing.
std::optional<Open> ParseOpening(std::string_view tag) {
    if (tag == "b") return Open{'b', {}, 0};
    if (tag == "i") return Open{'i', {}, 0};
    if (tag.rfind("color=", 0) == 0) {
        if (auto c = ParseColor(tag.substr(6))) return Open{'c', *c, 0};
        return std::nullopt;
    }
    if (tag.rfind("size=", 0) == 0) {
        const auto num = tag.substr(5);
        float v = 0;
        auto [p, ec] = std::from_chars(num.data(), num.data() + num.size(), v);
        // The whole value must be a number above 0: "size=12px" and "size=0" are not tags and stay
        // visible as text.
        if (ec == std::errc() && p == num.data() + num.size() && v > 0) return Open{'s', {}, v};
    }
    return std::nullopt;
}

char ClosingKind(std::string_view tag) {
    if (tag == "/b") return 'b';
    if (tag == "/i") return 'i';
    if (tag == "/color") return 'c';
    if (tag == "/size") return 's';
    return 0;
}

}  // namespace

std::vector<TextSpan> ParseRichText(std::string_view markup, const TextSpan& base) {
    std::vector<TextSpan> out;
    std::vector<Open> open;
    TextSpan style = Apply(base, open);
    std::string pending;

    auto flush = [&] {
        if (pending.empty()) return;
        if (!out.empty()) {
            TextSpan& last = out.back();
            // Joins text to the last span when the style is the same, so "a<b></b>b" gives one
            // span "ab" rather than two.
            if (last.size == style.size && last.bold == style.bold && last.italic == style.italic &&
                last.color == style.color) {
                last.text += pending;
                pending.clear();
                return;
            }
        }
        TextSpan s = style;
        s.text = std::move(pending);
        pending.clear();
        out.push_back(std::move(s));
    };

    std::size_t i = 0;
    while (i < markup.size()) {
        if (markup[i] == '<') {
            const std::size_t close = markup.find('>', i + 1);
            if (close != std::string_view::npos) {
                const std::string_view tag = markup.substr(i + 1, close - i - 1);
                bool handled = false;
                if (auto o = ParseOpening(tag)) {
                    flush();
                    open.push_back(*o);
                    handled = true;
                } else if (char kind = ClosingKind(tag)) {
                    // Closes the latest open tag of that kind, even when tags cross: in
                    // "<b><i>x</b>y</i>" x is bold and italic, y only italic. A closing tag with
                    // nothing to close stays as text.
                    for (std::size_t k = open.size(); k-- > 0;)
                        if (open[k].kind == kind) {
                            // Must come before the style is rebuilt, as the pending text belongs
                            // to the old one.
                            flush();
                            open.erase(open.begin() + std::ptrdiff_t(k));
                            handled = true;
                            break;
                        }
                }
                if (handled) {
                    style = Apply(base, open);
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only one character is taken, so a tag inside an unknown one is still found: "<x<b>"
        // gives the text "<x" and then opens bold.
        pending += markup[i++];
    }
    flush();
    return out;
}

// Decodes by lead byte, then checks the result. A failure costs one byte and gives one U+FFFD, so
// decoding picks up again at the next valid character.
std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the length; 0 marks a byte that cannot start a character,
        // such as a stray continuation byte.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + std::size_t(len) > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + std::size_t(k)]);
            if ((cc >> 6) != 2) { ok = false; break; }
            // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 0x29 =
            // 0xE9.
            cp = (cp << 6) | (cc & 0x3F);
        }
        static const char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
        // Refuses values written with more bytes than they need, surrogates and anything past
        // U+10FFFF. C0 80 decodes to 0, below the 0x80 that two bytes require, and ends as two
        // U+FFFD.
        if (!ok || cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += std::size_t(len);
    }
    return out;
}

}  // namespace Engine
