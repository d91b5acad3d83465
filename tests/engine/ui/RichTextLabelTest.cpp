#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/testing/World.h"

using namespace Engine;

namespace {

TEST(RichTextLabel, SpansCarryTheLabelStyleAndFadeWithTheGroups) {
    Testing::World world;
    auto& panel = world.CreateObject("Panel");
    panel.AddComponent<CanvasGroup>().alpha = 0.5f;
    auto& o = world.CreateObject("Label", &panel.GetTransform());
    auto& label = o.AddComponent<RichTextLabel>();
    label.fontSize = 20;
    label.color = {1, 1, 1, 0.8f};
    label.SetText("Tap <b>here</b> <color=#00FF00>now</color>");

    const auto spans = label.Spans();
    ASSERT_EQ(spans.size(), 4u);
    EXPECT_EQ(spans[1].text, "here");
    EXPECT_TRUE(spans[1].bold);
    EXPECT_FLOAT_EQ(spans[0].size, 20);
    EXPECT_FLOAT_EQ(spans[0].color.a, 0.4f) << "label alpha times group alpha";
    EXPECT_FLOAT_EQ(spans[3].color.a, 0.5f) << "a tag colour replaces the label's but still fades";
    EXPECT_EQ(label.ParsedText(), "Tap here now");

    label.richText = false;
    EXPECT_EQ(label.ParsedText(), "Tap <b>here</b> <color=#00FF00>now</color>");
    auto& plain = world.CreateObject("Plain").AddComponent<TextLabel>();
    plain.SetText("<b>as is</b>");
    ASSERT_EQ(plain.Spans().size(), 1u);
    EXPECT_EQ(plain.Spans()[0].text, "<b>as is</b>");
}

}  // namespace
