// Label fitting with the real fonts (FontMetrics opens the installed ones):
// wrapping at spaces and between CJK characters, best fit between the
// minimum and maximum sizes, and the label's cached fit in the draw list.

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/TextFit.h"
#include "engine/ui/UIDrawList.h"

namespace {

using namespace Engine;

std::vector<TextRun> Text(const std::string& s, float size = 40) { return {{s, false, false, Color::White(), size}}; }

std::string Joined(const std::vector<TextRun>& runs) {
    std::string s;
    for (const auto& r : runs) s += r.text;
    return s;
}

class TextFit : public ::testing::Test {
protected:
    void SetUp() override {
        if (!metrics.Real()) GTEST_SKIP() << "needs libfreetype-dev and fonts-dejavu-core, fonts-wqy-microhei";
    }
    FontMetrics& metrics = FontMetrics::For({});
};

TEST_F(TextFit, WrapsAtSpacesWithinTheWidth) {
    const auto runs = Text("Tap and hold to run");
    const float width = MeasureText(runs, metrics).width;
    struct Case {
        float box;
        int lines;
    };
    for (const Case c : {Case{width, 1}, Case{width * 0.7f, 2}, Case{width * 0.3f, 5}}) {
        const FittedText f = FitText(runs, c.box, 1000, {true, false}, metrics);
        EXPECT_EQ(f.size.lines, c.lines) << c.box;
        EXPECT_LE(f.size.width, c.box);
        EXPECT_EQ(MeasureText(f.runs, metrics).width, f.size.width) << "the runs as drawn are the measured ones";
    }
    // A space becomes the break; no letter is lost.
    const FittedText two = FitText(runs, width * 0.7f, 1000, {true, false}, metrics);
    EXPECT_EQ(Joined(two.runs), "Tap and hold\nto run");
    // A word wider than the box stays whole and overflows.
    const FittedText narrow = FitText(Text("Einstellungen"), 50, 1000, {true, false}, metrics);
    EXPECT_EQ(Joined(narrow.runs), "Einstellungen");
    EXPECT_FALSE(narrow.fits);
}

TEST_F(TextFit, BreaksBetweenChineseCharactersAndAcrossRuns) {
    const auto zh = Text("按住屏幕开始奔跑");
    const float w = MeasureText(zh, metrics).width;
    const FittedText f = FitText(zh, w * 0.6f, 1000, {true, false}, metrics);
    EXPECT_EQ(f.size.lines, 2);
    EXPECT_EQ(Joined(f.runs), "按住屏幕\n开始奔跑");
    // Styled runs: the break lands in the run that holds the space.
    const std::vector<TextRun> styled{{"Slice the ", false, false, Color::White(), 40},
                                      {"red", true, false, {1, 0, 0, 1}, 40},
                                      {" pieces", false, false, Color::White(), 40}};
    const float sw = MeasureText(styled, metrics).width;
    const FittedText g = FitText(styled, sw - 10, 1000, {true, false}, metrics);
    ASSERT_EQ(g.runs.size(), 3u);
    EXPECT_EQ(g.runs[2].text, "\npieces");
    EXPECT_TRUE(g.runs[1].bold);
}

TEST_F(TextFit, BestFitTakesTheLargestSizeThatFits) {
    const auto runs = Text("Нажмите и удерживайте, чтобы бежать", 52);
    // One line in 680 x 90: shrinks below 52 until it fits.
    const FittedText one = FitText(runs, 680, 90, {false, true, 18, 60}, metrics);
    EXPECT_TRUE(one.fits);
    EXPECT_LT(one.runs[0].size, 52);
    const FittedText larger = FitText(Text(one.runs[0].text, one.runs[0].size + 1), 680, 90, {}, metrics);
    EXPECT_GT(MeasureText(larger.runs, metrics).width, 680) << "one pixel larger would fit too";
    // Wrapping too: two lines at a larger size than one line allows.
    const FittedText wrapped = FitText(runs, 680, 130, {true, true, 18, 60}, metrics);
    EXPECT_TRUE(wrapped.fits);
    EXPECT_EQ(wrapped.size.lines, 2);
    EXPECT_GT(wrapped.runs[0].size, one.runs[0].size);
    // Short text grows up to the maximum only.
    EXPECT_EQ(FitText(Text("OK"), 680, 300, {false, true, 18, 60}, metrics).runs[0].size, 60);
    // Nothing fits: the minimum, marked as not fitting.
    const FittedText tiny = FitText(runs, 40, 10, {true, true, 18, 60}, metrics);
    EXPECT_EQ(tiny.runs[0].size, 18);
    EXPECT_FALSE(tiny.fits);
}

TEST_F(TextFit, LabelsFitInTheDrawListAtTheCanvasScale) {
    Testing::World world;
    world.Backend().SetResolution(360, 640, false);
    auto& canvasObject = world.CreateObject("canvas");
    canvasObject.AddComponent<Canvas>().referenceSize = {720, 1280};
    auto& labelObject = world.CreateObject("label", &canvasObject.GetTransform());
    auto& rt = labelObject.AddComponent<RectTransform>();
    rt.sizeDelta = {400, 60};
    auto& label = labelObject.AddComponent<TextLabel>();
    label.SetText("Einstellungen und Paramètres");
    label.fontSize = 48;
    label.bestFit = true;
    label.fontSizeMin = 10;
    label.fontSizeMax = 48;
    world.Step();
    auto items = CollectUIDrawList(world.GetRuntime());
    ASSERT_EQ(items.size(), 1u);
    EXPECT_FLOAT_EQ(items[0].rect.width, 200);  // half the reference size
    const TextBlockSize drawn = MeasureText(items[0].runs, metrics);
    EXPECT_LE(drawn.width, 200);
    EXPECT_LE(drawn.height, 30);
    EXPECT_LT(items[0].runs[0].size, 24);
    // Unchanged text and box: the same fit, the text change refits.
    EXPECT_EQ(&label.Fitted(200, 30, 0.5f, metrics), &label.Fitted(200, 30, 0.5f, metrics));
    label.SetText("OK");
    items = CollectUIDrawList(world.GetRuntime());
    EXPECT_EQ(items[0].runs[0].size, 24);
}

}  // namespace
