#include <gtest/gtest.h>

#include <algorithm>

#include "engine/backend/sdl/GlRenderer.h"
#include "engine/backend/sdl/TextRenderer.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/TextFit.h"
#include "tests/engine/backend/sdl/Offscreen.h"

namespace {

using namespace Engine;

[[maybe_unused]] TextRun Styled(const std::string& text, float size = 40, bool bold = false) { return {text, bold, false, Color::White(), size}; }
std::vector<TextRun> Plain(const std::string& text, float size = 40) { return {Styled(text, size)}; }

float Bottom(const TextLayout& l) {
    float y = 1e9f;
    for (const auto& q : l.quads) y = std::min(y, q.min.y);
    return y;
}

TEST(TextRenderer, FallsBackByRunsToTheFontThatHasTheGlyph) {
    Testing::OffscreenRender r;
    TextRenderer& text = r.Backend().GetRenderer().Text();
    ASSERT_TRUE(text.Ready());
    ASSERT_GE(text.Fonts().Count(), 2u) << "needs fonts-dejavu-core and fonts-wqy-microhei";
    EXPECT_EQ(text.Fonts().File(0).filename(), "DejaVuSans.ttf");
    // Latin and Cyrillic from DejaVu, Chinese from WenQuanYi; the space
    // after Chinese stays in its run.
    const auto runs = text.Fonts().SplitRuns(U"Hi Жук 中文 ok");
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].font, 0);
    EXPECT_EQ(runs[0].text, U"Hi Жук ");
    EXPECT_EQ(runs[1].font, 1);
    EXPECT_EQ(runs[1].text, U"中文 ");
    EXPECT_EQ(runs[2].font, 0);
    EXPECT_EQ(runs[2].text, U"ok");
    // Only code points no font has count as missing.
    EXPECT_EQ(text.Layout(Plain("Привет 你好"), {0, 0}, TextAlign::Left).missingGlyphs, 0);
    EXPECT_EQ(text.Layout(Plain("a\U0010FFFDb"), {0, 0}, TextAlign::Left).missingGlyphs, 1);
}

TEST(TextRenderer, RunsOfAllFontsShareOneBaseline) {
    Testing::OffscreenRender r;
    TextRenderer& text = r.Backend().GetRenderer().Text();
    // Glyphs without descenders end on the baseline in every font.
    for (const char* s : {"HE", "中中", "ЖЖ", "H中Ж"}) {
        const TextLayout l = text.Layout(Plain(s), {10, 300}, TextAlign::Left);
        EXPECT_NEAR(Bottom(l), 300, 6) << s;
    }
    // Two lines: the second is one line height lower.
    const TextLayout two = text.Layout(Plain("H\nH"), {10, 300}, TextAlign::Left);
    EXPECT_EQ(two.lines, 2);
    ASSERT_EQ(two.quads.size(), 2u);
    EXPECT_NEAR(two.quads[0].min.y - two.quads[1].min.y, two.height / 2, 1);
}

TEST(TextRenderer, AlignsAndMeasures) {
    Testing::OffscreenRender r;
    TextRenderer& text = r.Backend().GetRenderer().Text();
    const TextLayout m = text.Measure(Plain("Hello"));
    EXPECT_GT(m.width, 80);
    EXPECT_TRUE(m.quads.empty());
    const TextLayout c = text.Layout(Plain("Hello"), {200, 0}, TextAlign::Center);
    const TextLayout right = text.Layout(Plain("Hello"), {200, 0}, TextAlign::Right);
    float minX = 1e9f, maxX = -1e9f;
    for (const auto& q : c.quads) minX = std::min(minX, q.min.x), maxX = std::max(maxX, q.max.x);
    EXPECT_NEAR((minX + maxX) / 2, 200, 4);
    float rightEdge = -1e9f;
    for (const auto& q : right.quads) rightEdge = std::max(rightEdge, q.max.x);
    EXPECT_NEAR(rightEdge, 200, 4);
    // Bigger and bold spans are wider.
    EXPECT_GT(text.Measure({Styled("Hello", 80)}).width, m.width * 1.8f);
    EXPECT_GT(text.Measure({Styled("Hello", 40, true)}).width, m.width);
}

TEST(TextRenderer, RasterisesEachGlyphOnce) {
    Testing::OffscreenRender r;
    TextRenderer& text = r.Backend().GetRenderer().Text();
    text.Layout(Plain("abcabc 中中"), {0, 0}, TextAlign::Left);
    const std::size_t glyphs = text.Atlas().GlyphCount();
    EXPECT_EQ(glyphs, 5u);  // a b c, space, 中
    text.Layout(Plain("cab 中"), {0, 0}, TextAlign::Left);
    EXPECT_EQ(text.Atlas().GlyphCount(), glyphs);
    text.Layout(Plain("cab", 41), {0, 0}, TextAlign::Left);  // another size is another glyph
    EXPECT_EQ(text.Atlas().GlyphCount(), glyphs + 3);
}

}  // namespace

namespace {

// The UI's text fitting measures headless with FontMetrics: its widths and
// line heights must be the ones this renderer lays out.
TEST(TextRenderer, FittingMetricsMatchTheDrawnLayout) {
    Testing::OffscreenRender r;
    TextRenderer& text = r.Backend().GetRenderer().Text();
    FontMetrics& metrics = FontMetrics::For(Testing::kContent);
    ASSERT_TRUE(metrics.Real());
    for (const char* s : {"Tap and hold to run", "Нажмите и удерживайте, чтобы бежать", "按住屏幕开始奔跑",
                          "Halten gedrückt, um zu laufen", "Configurações à direita", "Wähle ÄÖÜ ß"})
        for (float size : {13.0f, 26.0f, 36.0f, 52.0f, 96.0f})
            for (bool bold : {false, true}) {
                const std::vector<TextRun> runs{Styled(s, size, bold)};
                const TextLayout drawn = text.Measure(runs);
                const TextBlockSize measured = MeasureText(runs, metrics);
                EXPECT_EQ(measured.width, drawn.width) << s << " at " << size << (bold ? " bold" : "");
                EXPECT_EQ(measured.height, drawn.height) << s << " at " << size;
            }
    // Two lines, one of them Chinese: each line as tall as its tallest font.
    const std::vector<TextRun> two{Styled("Level\n关卡", 40)};
    EXPECT_EQ(MeasureText(two, metrics).height, text.Measure(two).height);
}

}  // namespace
