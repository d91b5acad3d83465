/*
 * Checks a slider's value against pointer input, range and rounding, and checks that the fill and
 * handle are placed by that value. The fixture puts one slider on screen and records the values
 * its listener receives, so a test sees both the result and how often listeners were called.
 * Pointer tests turn a screen position into a fraction of the track, which in the default range of
 * 0 to 1 is the value itself.
 */
#include "engine/ui/Slider.h"

#include "ControlFixture.h"

using namespace Engine;

namespace {

// A slider 400 pixels long from x = 160 to 560, centred at y = 640.
struct SliderTest : Testing::ControlFixture {
    Slider* slider = nullptr;
    std::vector<float> changes;

    void SetUp() override {
        ControlFixture::SetUp();
        auto& o = Box("Slider", {360, 640}, {400, 40});
        o.AddComponent<Image>();
        slider = &o.AddComponent<Slider>();
        slider->OnValueChanged.AddListener([this](float v) { changes.push_back(v); });
    }
};

TEST_F(SliderTest, PressJumpsToThePointerAndDraggingFollowsIt) {
    // The press gives (260 - 160) / 400 = 0.25 and the first move 0.75. At x = 900 the fraction is
    // 1.85, cut to 1, and the release there adds no event.
    Press(260, 640);
    MoveTo(460, 650);  // a small move: sliders drag without a threshold
    MoveTo(460, 650);  // held still: nothing
    MoveTo(900, 640);  // past the end: clamped
    Release(900, 640);
    EXPECT_EQ(changes, (std::vector<float>{0.25f, 0.75f, 1.0f}));
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
}

TEST_F(SliderTest, ReversedAndVerticalDirectionsMapThePointer) {
    slider->direction = SlideDirection::RightToLeft;
    // The same x gives 0.25 from the left end, so counted from the right it is 0.75.
    Tap(260, 640);
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
    auto& rt = *slider->GetComponent<RectTransform>();
    rt.sizeDelta = {40, 400};  // y from 440 to 840
    slider->direction = SlideDirection::BottomToTop;
    // Only y counts on a vertical slider: (540 - 440) / 400 = 0.25.
    Tap(360, 540);
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
}

TEST_F(SliderTest, ValueChangedFiresOnlyForAChangedValue) {
    slider->SetRange(0, 10);
    slider->wholeNumbers = true;
    struct Case {
        const char* what;
        float set;
        bool notify;
        float stored;
        // A running total over the cases, which share one slider and so depend on their order. The
        // silent write of 7 leaves it at 1.
        std::size_t events;
    } cases[] = {
        {"rounded to a whole number", 3.4f, true, 3, 1},
        {"rounds to the same value: no event", 3.2f, true, 3, 1},
        {"without notify", 7, false, 7, 1},
        {"clamped to the minimum", -5, true, 0, 2},
        {"clamped to the maximum", 99, true, 10, 3},
        {"the maximum again: no event", 10, true, 10, 3},
    };
    for (const Case& c : cases) {
        if (c.notify) slider->SetValue(c.set);
        else slider->SetValueWithoutNotify(c.set);
        EXPECT_FLOAT_EQ(slider->Value(), c.stored) << c.what;
        EXPECT_EQ(changes.size(), c.events) << c.what;
    }
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
    auto& area = Box("Fill Area", {360, 640}, {400, 40}, &slider->GetSceneObject());
    auto& fill = world.CreateObject("Fill", &area.GetTransform()).AddComponent<RectTransform>();
    auto& handle = world.CreateObject("Handle", &area.GetTransform()).AddComponent<RectTransform>();
    handle.sizeDelta = {30, 30};
    slider->fillRect = &fill;
    slider->handleRect = &handle;
    slider->SetValue(0.25f);
    // A quarter of the 400 pixel area is 100, so the fill is 100 wide and the handle is centred at
    // 160 + 100 = 260, keeping its own width.
    EXPECT_FLOAT_EQ(fill.WorldRect().width, 100);
    EXPECT_FLOAT_EQ(handle.WorldRect().Center().x, 260);
    EXPECT_FLOAT_EQ(handle.WorldRect().width, 30);
}

TEST_F(SliderTest, ThePointerIsMeasuredAlongTheHandlesOrTheFillsArea) {
    // The track is the box of the handle's parent, else of the fill's: here
    // 200 pixels, x 260..460, inside the slider's 400.
    for (bool withHandle : {true, false}) {
        auto& area = Box(withHandle ? "Handle Area" : "Fill Area", {360, 640}, {200, 40}, &slider->GetSceneObject());
        auto& part = world.CreateObject("Part", &area.GetTransform()).AddComponent<RectTransform>();
        slider->handleRect = withHandle ? &part : nullptr;
        slider->fillRect = withHandle ? nullptr : &part;
        // Puts the value back so that the second pass cannot succeed on the 0.75 left by the
        // first.
        slider->SetValue(0);
        // On the 200 pixel area this is (410 - 260) / 200 = 0.75; measured on the slider's own box
        // it would be 0.625.
        Tap(410, 640);
        EXPECT_FLOAT_EQ(slider->Value(), 0.75f) << (withHandle ? "handle" : "fill");
        DestroyImmediate(&area);
    }
}

TEST_F(SliderTest, NotInteractableIgnoresThePointer) {
    slider->SetInteractable(false);
    // The same point would give 0.75 on a slider that takes input.
    Tap(460, 640);
    EXPECT_TRUE(changes.empty());
}

}  // namespace
