/*
 * Checks the Utf8 helpers against one table of texts: reading forwards, counting and stepping
 * backwards must all agree on where code points start, also in malformed text. Appending is
 * checked on its own at the end.
 */
#include <gtest/gtest.h>

#include "engine/core/Utf8.h"

using namespace Engine;

TEST(Utf8, StepsByCodePointAndTakesMalformedBytesOneByOne) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::size_t> starts;  // where each code point starts
        std::u32string points;
    };
    // In the second text the characters take 2, 3 and 4 bytes, so they start at 0, 2 and 5. Each
    // malformed byte counts as one code point and reads as U+FFFD.
    const Case cases[] = {
        {"ascii", "ab", {0, 1}, U"ab"},
        {"two, three and four bytes", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", {0, 2, 5}, U"\u00E9\u4E2D\U0001F600"},
        {"a stray continuation byte", "a\x80" "b", {0, 1, 2}, U"a\uFFFDb"},
        {"a cut sequence at the end", "a\xE4\xB8", {0, 1, 2}, U"a\uFFFD\uFFFD"},
    };
    for (const auto& c : cases) {
        std::vector<std::size_t> starts;
        std::u32string points;
        // Read moves i on by itself, so the loop has no step of its own.
        for (std::size_t i = 0; i < c.text.size();) {
            starts.push_back(i);
            points += Utf8::Read(c.text, i);
        }
        EXPECT_EQ(starts, c.starts) << c.name;
        EXPECT_EQ(points, c.points) << c.name;
        EXPECT_EQ(Utf8::CodePoints(c.text), c.points.size()) << c.name;
        // Previous walks back over the same starts.
        std::vector<std::size_t> back;
        // The assignment inside the call both moves i back and supplies the value, which goes in
        // at the front to keep the starts in rising order.
        for (std::size_t i = c.text.size(); i > 0;) back.insert(back.begin(), i = Utf8::Previous(c.text, i));
        EXPECT_EQ(back, c.starts) << c.name;
    }
    std::string out;
    for (char32_t p : std::u32string(U"a\u00E9\u4E2D\U0001F600")) Utf8::Append(out, p);
    EXPECT_EQ(out, "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
}
