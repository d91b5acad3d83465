/*
 * Checks that a hex string sets the colour of the object's Image, and that strings which don't
 * parse leave it alone without an error being logged.
 */
#include "framework/ui/SetImageColor.h"

#include "SmallBehavioursFixture.h"

using namespace Engine;
using Varrow::UI::SetImageColor;

namespace {

struct SetImageColorTest : Varrow::Testing::UIWorld {};

TEST_F(SetImageColorTest, SetsAParsedColourAndIgnoresAnythingElse) {
    auto& o = Child("Swatch");
    auto& setter = o.AddComponent<SetImageColor>();
    // Only the setter was added, so the Image has to come with it.
    auto* image = o.GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    setter.SetColor("#3366CC");
    const Color blue{0x33 / 255.0f, 0x66 / 255.0f, 0xCC / 255.0f, 1};
    EXPECT_EQ(image->color, blue);
    // These follow a valid colour, so a failed parse must keep the previous value rather than
    // reset it.
    for (const char* bad : {"", "bluish", "#12345", "#GGGGGG"}) {
        setter.SetColor(bad);
        EXPECT_EQ(image->color, blue) << '"' << bad << '"';
    }
    EXPECT_TRUE(world.Errors().empty()) << "no message for a malformed colour";
    setter.SetColor("#ff000080");
    // The last two of eight digits are alpha: 0x80 is 128, so 128/255. Lower-case digits parse
    // too.
    EXPECT_EQ(image->color, (Color{1, 0, 0, 128 / 255.0f}));
}

}  // namespace
