/*
 * Checks how markup is cut into runs of one style each, starting from a base style that holds
 * wherever no tag overrides it.
 */
#include <gtest/gtest.h>

#include "engine/ui/TextLabel.h"

using namespace Engine;

namespace {

TextRun R(std::string text, bool bold = false, bool italic = false, Color color = {1, 1, 1, 1}, float size = 14) {
    return {std::move(text), bold, italic, color, size};
}

TEST(RichTextLabel, MarkupSplitsIntoStyledRuns) {
    const TextRun base = R("");
    const Color red{1, 0, 0, 1};
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // A closing tag ends its own kind, not the innermost one, so y is bold italic and z stays
    // italic. An unknown tag or a bad size stays in as text, yet the closing size tag disappears
    // like the stray closing bold tag, and a pair around nothing gives no run.
    const Case cases[] = {
        {"plain", {R("plain")}},
        {"a <b>bold</b> word", {R("a "), R("bold", true), R(" word")}},
        {"<b>x<i>y</b>z</i>", {R("x", true), R("y", true, true), R("z", false, true)}},
        {"<i>it</i> up", {R("it", false, true), R(" up")}},
        {"<color=#FF0000>red</color>", {R("red", false, false, red)}},
        {"<color=red><size=30>big</size></color>", {R("big", false, false, red, 30)}},
        {"<color=#FF000080>half</color>", {R("half", false, false, {1, 0, 0, 128.0f / 255})}},
        {"<u>kept</u> and <size=-3>bad</size>", {R("<u>kept</u> and <size=-3>bad")}},
        {"stray </b>close", {R("stray close")}},
        {"open <b", {R("open <b")}},
        {"<b></b>", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseRichText(c.text, base), c.runs) << c.text;
}

TEST(RichTextLabel, TagColoursKeepTheFadeOfTheLabel) {
    // Six digits carry no alpha, so the run keeps the label's 0.5.
    const auto runs = ParseRichText("<color=#00FF00>g</color>", R("", false, false, {1, 1, 1, 0.5f}));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FLOAT_EQ(runs[0].color.a, 0.5f);
}

}  // namespace
