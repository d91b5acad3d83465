/*
 * Checks that ParseRichText cuts a marked-up string into runs that each carry a size, bold, italic
 * and color, and that DecodeUtf8 turns bytes into code points. The markup test is a table: every
 * row is parsed against the same base style and compared with the expected spans.
 */
#include <gtest/gtest.h>

#include "engine/render/TextSpan.h"

namespace Engine {
// gtest finds this by argument-dependent lookup, so it has to stand in the namespace of TextSpan.
// With it a failed comparison prints readable spans.
void PrintTo(const TextSpan& s, std::ostream* os) {
    *os << "{\"" << s.text << "\" " << s.size << (s.bold ? " b" : "") << (s.italic ? " i" : "") << " (" << s.color.r
        << " " << s.color.g << " " << s.color.b << " " << s.color.a << ")}";
}
}  // namespace Engine

namespace {

using Engine::Color;
using Engine::TextSpan;

struct Case {
    const char* markup;
    std::vector<TextSpan> spans;
};

TEST(RichText, SplitsMarkupIntoStyledSpans) {
    const TextSpan base{"", 20, false, false, Color::White()};
    // The alpha digits 80 in #00FF0080 are hexadecimal for 128, hence 128 / 255.
    const Color red{1, 0, 0, 1}, half{0, 1, 0, 128 / 255.0f};
    const Case cases[] = {
        {"plain", {{"plain", 20, false, false, Color::White()}}},
        {"a <b>bold</b> c", {{"a ", 20}, {"bold", 20, true}, {" c", 20}}},
        {"<i>x<b>y</b></i>z", {{"x", 20, false, true}, {"y", 20, true, true}, {"z", 20}}},
        {"<color=#FF0000>r</color><color=#00FF0080>g</color>", {{"r", 20, false, false, red}, {"g", 20, false, false, half}}},
        {"<color=red>r</color>", {{"r", 20, false, false, red}}},
        {"<size=40>big</size>s", {{"big", 40}, {"s", 20}}},
        // Closing an outer tag first keeps the inner one open.
        {"<b>a<i>b</b>c</i>d", {{"a", 20, true}, {"b", 20, true, true}, {"c", 20, false, true}, {"d", 20}}},
        // Unknown or malformed tags stay as text; a stray closing tag too.
        {"1 < 2 <u>x</u> <size=big>y</b>", {{"1 < 2 <u>x</u> <size=big>y</b>", 20}}},
        {"<color=#12>x", {{"<color=#12>x", 20}}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Engine::ParseRichText(c.markup, base), c.spans) << c.markup;
}

TEST(RichText, DecodesUtf8AndReplacesMalformedBytes) {
    EXPECT_EQ(Engine::DecodeUtf8("Aж中\xF0\x9F\x98\x80"), (std::u32string{U'A', U'ж', U'中', U'\U0001F600'}));
    // A lone continuation byte, a truncated sequence, an overlong form.
    EXPECT_EQ(Engine::DecodeUtf8("\x80" "a\xE4\xB8"), (std::u32string{0xFFFD, U'a', 0xFFFD, 0xFFFD}));
    // C0 AF spells '/' (0x2F) in two bytes; each byte gives its own U+FFFD, not one for the pair.
    EXPECT_EQ(Engine::DecodeUtf8("\xC0\xAF"), (std::u32string{0xFFFD, 0xFFFD}));
}

}  // namespace
