#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/testing/World.h"
#include "framework/Register.h"
#include "engine/input/InputActionMap.h"
#include "game/CharacterInput.h"
#include "game/Register.h"
#include "game/GameTestTypes.h"

using namespace Engine;
using TheGame::CharacterInput;
using Calls = std::vector<std::string>;

namespace {

// An input component on a 720 x 1280 headless screen with its events recorded.
struct CharacterInputTest : ::testing::Test {
    Testing::World world{{.registerTypes = RegisterAll}};
    CharacterInput& input = world.CreateObject("Runner").AddComponent<CharacterInput>();
    Calls calls;

    void SetUp() override {
        input.OnTapStart.AddListener([this] { calls.push_back(fmt::format("TapStart tap={}", input.IsTap())); });
        input.OnSwipeDone.AddListener([this](Vector2 v) { calls.push_back(fmt::format("Swipe {},{}", v.x, v.y)); });
        input.OnTapEnd.AddListener([this] { calls.push_back(fmt::format("TapEnd tap={}", input.IsTap())); });
    }
    Calls Take() { return std::exchange(calls, {}); }
};

}  // namespace

TEST_F(CharacterInputTest, DragIsMeasuredInScreenFractionsAndReportedFromPressToRelease) {
    world.SetPointer(100, 200, false);
    world.Step();
    world.SetPointer(100, 200, true);  // press
    world.Step();
    EXPECT_EQ(Take(), (Calls{"TapStart tap=true"}));
    EXPECT_TRUE(input.IsTap());
    world.SetPointer(172, 328, true);  // 72 px = 0.1 of the width, 128 px = 0.1 of the height
    world.Step();
    EXPECT_FLOAT_EQ(input.InputDelta().x, 0.1f);
    EXPECT_FLOAT_EQ(input.InputDelta().y, 0.1f);
    world.Step();  // no movement
    EXPECT_EQ(input.InputDelta(), Vector2(0, 0));
    world.SetPointer(460, 200, false);  // release
    world.Step();
    EXPECT_EQ(Take(), (Calls{"Swipe 360,0", "TapEnd tap=false"}));
    EXPECT_FALSE(input.IsTap());
    // The delta is computed when released too: readers look at IsTap.
    EXPECT_FLOAT_EQ(input.InputDelta().x, 288.0f / 720.0f);
}

TEST_F(CharacterInputTest, SensitivityScalesBothAxesAndAFullWidthDragSumsToIt) {
    input.Sensitivity = 2;
    world.SetPointer(0, 0, true);
    world.Step();
    float sum = 0;
    for (int i = 1; i <= 10; ++i) {
        world.SetPointer(72.0f * i, 12.8f * i, true);
        world.Step();
        EXPECT_FLOAT_EQ(input.InputDelta().y, 0.02f);
        sum += input.InputDelta().x;
    }
    EXPECT_FLOAT_EQ(sum, 2.0f);
}

TEST_F(CharacterInputTest, PressAndReleaseInOneFrameFireAllThreeEventsInOrder) {
    world.SetPointer(50, 50, false);
    world.Step();
    world.TapPointer(300, 400);
    world.Step();
    EXPECT_EQ(Take(), (Calls{"TapStart tap=true", "Swipe 0,0", "TapEnd tap=false"}));
    EXPECT_FALSE(input.IsTap());
    // The first frame of a touch measures from where the pointer was last seen.
    EXPECT_FLOAT_EQ(input.InputDelta().x, 250.0f / 720.0f);
}

TEST_F(CharacterInputTest, EnablingWhileHeldEntersTheHeldStateSilently) {
    input.SetEnabled(false);
    world.SetPointer(100, 100, true);
    world.Step();  // the press happens while disabled: never reported
    input.SetEnabled(true);
    EXPECT_TRUE(input.IsTap());
    world.Step();
    EXPECT_EQ(input.InputDelta(), Vector2(0, 0));  // measured from the position at enabling
    EXPECT_EQ(Take(), Calls{});
    world.SetPointer(160, 100, false);
    world.Step();
    EXPECT_EQ(Take(), (Calls{"Swipe 60,0", "TapEnd tap=false"}));
}

TEST_F(CharacterInputTest, DisablingWhileHeldClearsSilentlyAndAReleaseMeanwhileIsNeverSeen) {
    world.SetPointer(100, 100, false);
    world.Step();
    world.SetPointer(100, 100, true);
    world.Step();
    world.SetPointer(172, 100, true);
    world.Step();
    Take();
    input.SetEnabled(false);
    EXPECT_FALSE(input.IsTap());
    EXPECT_EQ(input.InputDelta(), Vector2(0, 0));
    world.Step();
    input.SetEnabled(true);  // still held: held again, silently
    EXPECT_TRUE(input.IsTap());
    input.SetEnabled(false);
    world.SetPointer(172, 100, false);  // released while disabled
    world.Step();
    input.SetEnabled(true);
    EXPECT_FALSE(input.IsTap());
    world.Step(2);
    EXPECT_EQ(Take(), Calls{});
}

// Run and Steer from an action map, beside the pointer.
TEST_F(CharacterInputTest, RunActionHoldsLikeThePointerAndSteerDrags) {
    InputActionMap map("Gameplay");
    InputAction& run = map.AddAction("Run", InputActionType::Button);
    run.AddBinding(InputBinding::ForKey(KeyCode::Space));
    InputAction& steer = map.AddAction("Steer", InputActionType::Float);
    steer.AddBinding(InputBinding::ForAxis(KeyCode::LeftArrow, KeyCode::RightArrow));
    for (auto* phase : {&run.performed, &run.canceled})
        phase->Add([this](const CallbackContext& c) { input.Run(c); });
    for (auto* phase : {&steer.performed, &steer.canceled})
        phase->Add([this](const CallbackContext& c) { input.Steer(c); });
    map.Enable();

    world.PressKey(KeyCode::Space);
    world.Step();
    EXPECT_EQ(Take(), (Calls{"TapStart tap=true"}));
    // The pointer pressed and released while Space holds: no second start, no end, only the swipe.
    world.SetPointer(10, 10, true);
    world.Step();
    world.SetPointer(10, 10, false);
    world.Step();
    EXPECT_EQ(Take(), (Calls{"Swipe 0,0"}));
    EXPECT_TRUE(input.IsTap());
    // Full steer for one frame of 1/60 s: 1/60 of a screen width, times Sensitivity.
    input.Sensitivity = 8;
    world.PressKey(KeyCode::RightArrow);
    world.Step();
    EXPECT_NEAR(input.InputDelta().x, 8.0f / 60.0f, 1e-5f);
    world.ReleaseKey(KeyCode::RightArrow);
    world.ReleaseKey(KeyCode::Space);
    world.Step();
    EXPECT_EQ(Take(), (Calls{"TapEnd tap=false"}));
    EXPECT_EQ(input.InputDelta().x, 0.0f);
    // Disabled while Space goes down: enabling enters the held state silently.
    input.SetEnabled(false);
    world.PressKey(KeyCode::Space);
    world.Step();
    input.SetEnabled(true);
    EXPECT_TRUE(input.IsTap());
    world.Step();
    EXPECT_TRUE(Take().empty());
}
