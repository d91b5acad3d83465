/*
 * Checks ParseHtmlColor on hex colours with and without alpha, on names, and on text it must
 * refuse.
 */
#include "engine/core/HtmlColor.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

TEST(HtmlColor, ParsesTheHexFormsAndNames) {
    struct Case {
        const char* text;
        Color expected;
    } cases[] = {
        {"#FF8000", {1, 128 / 255.0f, 0, 1}},
        {"#ff800080", {1, 128 / 255.0f, 0, 128 / 255.0f}},
        {"#f80", {1, 136 / 255.0f, 0, 1}},
        {"#f808", {1, 136 / 255.0f, 0, 136 / 255.0f}},
        {"red", {1, 0, 0, 1}},
        {"grey", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
    };
    // A short digit is doubled, so 8 becomes 88 in hex, which is 136 of 255, while the long form's
    // 80 is 128. Without alpha digits the alpha is 1.
    for (const Case& c : cases) {
        auto parsed = ParseHtmlColor(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_FLOAT_EQ(parsed->r, c.expected.r) << c.text;
        EXPECT_FLOAT_EQ(parsed->g, c.expected.g) << c.text;
        EXPECT_FLOAT_EQ(parsed->b, c.expected.b) << c.text;
        EXPECT_FLOAT_EQ(parsed->a, c.expected.a) << c.text;
    }
}

TEST(HtmlColor, RefusesMalformedText) {
    // Five, seven and ten digits are refused, as are a missing # and a leading space. Names must
    // match whole and in lower case, unlike hex digits.
    for (const char* text : {"", "#", "FF8000", "#FF800", "#FF80000", "#GG8000", "#ff8000ff00", "Red", "reddish", " #fff"})
        EXPECT_FALSE(ParseHtmlColor(text)) << '"' << text << '"';
}

}  // namespace
