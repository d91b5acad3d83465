/*
 * Checks that components bound to a game setting follow it as it changes. Each test builds objects
 * in the fixture's world, steps it so the component can apply the current value, then flips the
 * setting and reads the result with no further step, so updates must arrive through the change
 * itself.
 */
#include "game/SetupPostProcessing.h"

#include "SettingsFixture.h"
#include "game/ui/FpsLabel.h"

using namespace Engine;

namespace {

struct SetupPostProcessingTest : TheGame::Testing::SettingsWorld {};

TEST_F(SetupPostProcessingTest, FollowsTheSettingOnEveryListedCamera) {
    auto& a = world.CreateObject("A").AddComponent<Camera>();
    auto& b = world.CreateObject("B").AddComponent<Camera>();
    auto& o = world.CreateObject("Post");
    auto& setup = o.AddComponent<TheGame::SetupPostProcessing>();
    setup.Cameras = {&a, nullptr, &b};  // an empty entry is skipped
    EXPECT_FALSE(a.RenderPostProcessing);
    world.Step();
    EXPECT_TRUE(a.RenderPostProcessing) << "applied before the first frame";
    EXPECT_TRUE(b.RenderPostProcessing);
    // Disabling comes before the change, so the next checks show that listening doesn't depend on
    // the enabled state.
    setup.SetEnabled(false);
    Settings().SetPostProcessing(false);
    EXPECT_FALSE(a.RenderPostProcessing) << "at once, also while disabled";
    EXPECT_FALSE(b.RenderPostProcessing);
    Settings().SetPostProcessing(true);
    EXPECT_TRUE(b.RenderPostProcessing);
    // The cameras sit on other objects and outlive this one; `setup` must not be used from here
    // on.
    DestroyImmediate(&o);
    // Both cameras were last switched on, so a value still true after this shows that nothing
    // wrote to it.
    Settings().SetPostProcessing(false);
    EXPECT_TRUE(a.RenderPostProcessing) << "a destroyed binding no longer listens";
    EXPECT_TRUE(world.Errors().empty());
}

// The frame-rate label is the other reader of a switch on the game screen.
struct FpsLabelTest : TheGame::Testing::SettingsWorld {};

TEST_F(FpsLabelTest, ShowsTheRateWhileShowFpsIsOn) {
    auto& o = world.CreateObject("Fps", &canvas->GetTransform());
    o.AddComponent<TextLabel>();
    o.AddComponent<TheGame::UI::FpsLabel>();
    auto* label = o.GetComponent<TextGraphic>();
    world.Step(40);  // 1/60 s frames
    EXPECT_TRUE(label->Enabled());
    EXPECT_EQ(label->Text(), "60 FPS");
    Settings().SetShowFps(false);
    EXPECT_FALSE(label->Enabled());
    Settings().SetShowFps(true);
    EXPECT_TRUE(label->Enabled());
}

}  // namespace
