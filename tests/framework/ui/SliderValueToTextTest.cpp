/*
 * Checks the labels that print a slider's value, in their rich text and plain text variants. The
 * number format is tested alone through the static Format; the other tests wire labels to one
 * shared slider and follow the text through enabling, value changes, hiding and destruction.
 */
#include "framework/ui/SliderValueToText.h"

#include "SmallBehavioursFixture.h"
#include "engine/scene/SceneHost.h"

using namespace Engine;
using Varrow::UI::SliderValueToText;
using Varrow::UI::SliderValueToTextTMP;
using Varrow::UI::SliderValueToTextUGUI;

namespace {

struct SliderValueToTextTest : Varrow::Testing::UIWorld {
    Slider* slider = nullptr;

    void SetUp() override {
        UIWorld::SetUp();
        slider = &Child("Slider").AddComponent<Slider>();
        slider->SetValueWithoutNotify(0.5f);
    }
    // A label object made inactive, wired to the slider, then activated (as a scene load does).
    template <class Variant>
    Variant& MakeLabel(const std::string& name) {
        auto& o = Child(name);
        o.SetActive(false);
        auto& v = o.AddComponent<Variant>();
        // Source has to be set before activation, because enabling is when the label first reads
        // the slider; the tests expect "0.5" with no change event sent.
        v.Source = slider;
        o.SetActive(true);
        return v;
    }
};

TEST(SliderValueToText, WritesTheGeneralNumberFormat) {
    struct Case {
        float value;
        const char* text;
    };
    // At most seven significant digits are kept, so 1/3 gives 0.3333333 and 12345678 rounds to
    // 1.234568E+07. Very small values such as 0.00001 also switch to an exponent of at least two
    // digits.
    for (const Case c : {Case{0.5f, "0.5"}, Case{0, "0"}, Case{42, "42"}, Case{-3, "-3"}, Case{0.5734219f, "0.5734219"},
                         Case{1.0f / 3.0f, "0.3333333"}, Case{123456.7f, "123456.7"}, Case{0.00001f, "1E-05"},
                         Case{12345678, "1.234568E+07"}})
        EXPECT_EQ(SliderValueToText::Format(c.value), c.text) << c.value;
}

TEST_F(SliderValueToTextTest, ShowsTheValueWhenEnabledAndFollowsEveryChange) {
    auto& rich = MakeLabel<SliderValueToTextTMP>("Rich");
    auto& plain = MakeLabel<SliderValueToTextUGUI>("Plain");
    EXPECT_EQ(rich.GetSceneObject().GetComponent<RichTextLabel>()->Text(), "0.5");
    EXPECT_EQ(plain.GetSceneObject().GetComponent<TextLabel>()->Text(), "0.5");

    slider->SetValue(0.25f);
    EXPECT_EQ(rich.Text(), "0.25");
    EXPECT_EQ(plain.Text(), "0.25");

    // A change while the label is hidden is shown again when it is enabled.
    rich.GetSceneObject().SetActive(false);
    // No event is sent here, so the "1" expected below can only come from the label reading the
    // slider again on enable.
    slider->SetValueWithoutNotify(1);
    EXPECT_EQ(rich.Text(), "0.25");
    rich.GetSceneObject().SetActive(true);
    EXPECT_EQ(rich.Text(), "1");
}

TEST_F(SliderValueToTextTest, StopsListeningWhenDestroyed) {
    auto& label = MakeLabel<SliderValueToTextTMP>("Label");
    // A second listener shows that destroying one label leaves the others subscribed.
    auto& kept = MakeLabel<SliderValueToTextTMP>("Kept");
    DestroyImmediate(label.GetSceneObject());
    slider->SetValue(0.75f);  // must not reach the destroyed widget
    EXPECT_EQ(kept.Text(), "0.75");
    EXPECT_TRUE(world.Errors().empty());
}

TEST_F(SliderValueToTextTest, AWholeNumberSliderShowsIntegers) {
    slider->SetRange(0, 10);
    slider->wholeNumbers = true;
    auto& label = MakeLabel<SliderValueToTextUGUI>("Label");
    // 6.4 lies inside the range set above and is rounded by the slider to 6, so the label prints
    // no fraction.
    slider->SetValue(6.4f);
    EXPECT_EQ(label.Text(), "6");
}

}  // namespace
