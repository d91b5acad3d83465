/*
 * Taps one toggle and sets it from code, then checks that its state, the visibility of its check
 * graphic and the recorded change events agree.
 */
#include "engine/ui/Toggle.h"

#include "ControlFixture.h"

using namespace Engine;

namespace {

struct ToggleTest : Testing::ControlFixture {
    Toggle* toggle = nullptr;
    Image* check = nullptr;
    std::vector<bool> changes;

    void SetUp() override {
        ControlFixture::SetUp();
        auto& o = Box("Toggle", {360, 640}, {80, 80});
        o.AddComponent<Image>();
        check = &Box("Check", {360, 640}, {40, 40}, &o).AddComponent<Image>();
        // The check lies over the toggle's centre, so it is kept out of pointer hits and a tap
        // there goes to the toggle's own image.
        check->raycastTarget = false;
        toggle = &o.AddComponent<Toggle>();
        toggle->graphic = check;
        toggle->OnValueChanged.AddListener([this](bool on) { changes.push_back(on); });
    }
};

TEST_F(ToggleTest, ClickFlipsTheStateAndTheCheckGraphic) {
    EXPECT_TRUE(toggle->IsOn());
    Tap(360, 640);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(check->Enabled());
    // Still inside the box, which spans x 320 to 400 and y 600 to 680.
    Tap(370, 650);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    EXPECT_TRUE(check->Enabled());
    Tap(100, 100);  // outside
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(ToggleTest, ValueChangedFiresOnlyForAChange) {
    toggle->SetIsOn(true);
    EXPECT_TRUE(changes.empty());
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(check->Enabled()) << "the check follows a silent change too";
    // The silent write has left the state off, so this is a real change and fires once.
    toggle->SetIsOn(true);
    EXPECT_EQ(changes, (std::vector<bool>{true}));
    toggle->SetInteractable(false);
    Tap(360, 640);
    EXPECT_EQ(changes.size(), 1u);
}

}  // namespace
