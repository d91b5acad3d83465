#include "engine/ui/Scrollbar.h"

#include "ControlFixture.h"

using namespace Engine;

namespace {

// A horizontal scrollbar from x = 160 to 560 with a handle of a quarter of it.
struct ScrollbarTest : Testing::ControlFixture {
    Scrollbar* bar = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> changes;

    void SetUp() override {
        ControlFixture::SetUp();
        auto& o = Box("Scrollbar", {360, 640}, {400, 30});
        o.AddComponent<Image>();
        handle = &world.CreateObject("Handle", &o.GetTransform()).AddComponent<RectTransform>();
        bar = &o.AddComponent<Scrollbar>();
        bar->handleRect = handle;
        bar->SetSize(0.25f);
        bar->OnValueChanged.AddListener([this](float v) { changes.push_back(v); });
    }
};

TEST_F(ScrollbarTest, HandleSpansItsSizeAtTheValue) {
    EXPECT_FLOAT_EQ(handle->WorldRect().x, 160);
    EXPECT_FLOAT_EQ(handle->WorldRect().width, 100);
    bar->SetValue(1);
    EXPECT_FLOAT_EQ(handle->WorldRect().x, 460);
    bar->direction = SlideDirection::RightToLeft;
    bar->SetValueWithoutNotify(0);
    EXPECT_FLOAT_EQ(handle->WorldRect().x, 460) << "right to left: 0 at the right end";
}

TEST_F(ScrollbarTest, PressOnTheTrackCentresTheHandleAndDragKeepsTheGrip) {
    Press(360, 640);  // the middle of the track
    EXPECT_FLOAT_EQ(bar->Value(), 0.5f);
    Release(360, 640);
    // Grab the handle (now 310..410) near its left end and drag 60 pixels.
    Press(320, 640);
    EXPECT_EQ(changes.size(), 1u) << "pressing the handle itself does not move it";
    MoveTo(380, 640);
    Release(380, 640);
    EXPECT_NEAR(bar->Value(), 0.7f, 1e-5f);  // 60 of the 300 free pixels
    EXPECT_NEAR(handle->WorldRect().x, 370, 1e-3f);
}

TEST_F(ScrollbarTest, ValuesAreClampedAndSnappedAndNotifiedOnChangeOnly) {
    bar->SetValue(3);
    bar->SetValue(1);
    bar->numberOfSteps = 5;
    bar->SetValue(0.6f);  // snaps to 0.5
    bar->SetValueWithoutNotify(0.2f);
    EXPECT_EQ(changes, (std::vector<float>{1.0f, 0.5f}));
    EXPECT_FLOAT_EQ(bar->Value(), 0.25f);
}

}  // namespace
