// The game scene played with the keyboard and a controller only, end to end:
// start, run, steer, win and go on; the pause menu; the hints and the input
// type following the device.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TextLabel.h"
#include "framework/ApplicationSettingsBase.h"
#include "framework/SaveFile.h"
#include "framework/ui/MenuBase2.h"
#include "game/Character.h"
#include "game/GameplayManager.h"
#include "tests/game/GameTestTypes.h"

using namespace Engine;
using Varrow::UI::MenuBase2;
using GS = TheGame::GameplayManager::GameplayStatus;
using States = MenuBase2::MenuStates;

namespace {

struct KeyboardGame {
    Testing::World world{Options()};

    static Testing::WorldOptions Options() {
        const char* env = std::getenv("STACKSLICE_CONTENT");
        return {.step = 1.0 / 30.0,
                .registerTypes = RegisterAll,
                .contentDir = env ? env : STACKSLICE_SOURCE_CONTENT,
                .firstScene = "Main"};
    }

    KeyboardGame() {
        Varrow::SaveFile::WriteAtomic(world.DataDir() / "settings.txt", R"({"_appID": "test"})");
        world.Start();
        world.Step();
    }

    Scene& S() { return *world.GetRuntime().ActiveScene(); }
    GS Status() { return TheGame::GameplayManager::Instance()->GameStatus(); }
    MenuBase2& Menu(const std::string& path) { return *S().Find(path)->GetComponent<MenuBase2>(); }
    std::string Text(const std::string& path) { return S().Find(path)->GetComponent<RichTextLabel>()->Text(); }
    std::string Selected() {
        SceneObject* o = EventSystem::Current() ? EventSystem::Current()->SelectedObject() : nullptr;
        return o ? o->Name() : "";
    }
    TheGame::Character& Runner() {
        for (Component* c : world.GetRuntime().LiveComponents())
            if (auto* ch = dynamic_cast<TheGame::Character*>(c)) return *ch;
        throw std::runtime_error("no character");
    }
    void Tap(KeyCode key) {
        world.TapKey(key);
        world.Step();
    }
    // Steps until the status is `status` or `seconds` of game time passed.
    bool StepUntil(GS status, double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 30.0) {
            if (Status() == status) return true;
            world.Step();
        }
        return Status() == status;
    }
};

TEST(KeyboardPlay, WinsTheFirstLevelWithKeysOnlyAndGoesOn) {
    KeyboardGame g;
    EXPECT_EQ(g.Text("Canvas/Start Screen/Hint"), "Tap and hold to run");
    EXPECT_EQ(g.Selected(), "Tap Area");
    // A first key names the keyboard's controls on the start screen.
    g.Tap(KeyCode::LeftShift);
    EXPECT_EQ(Varrow::ApplicationSettingsBase::Instance().CurrentInputType(), Varrow::InputType::MouseAndKeyboard);
    EXPECT_EQ(g.Text("Canvas/Start Screen/Hint"), "Hold Space to run");
    EXPECT_EQ(g.Text("Canvas/Start Screen/Steer"), "Arrow keys or A and D to steer");
    EXPECT_EQ(g.Status(), GS::Waiting);

    // Space starts the level (it presses the start screen) and, held, runs;
    // the left arrow steers the runner from its right lane to the left one,
    // through the first level's only cutter (its red piece).
    g.world.PressKey(KeyCode::Space);
    g.world.PressKey(KeyCode::LeftArrow);
    g.world.Step();
    EXPECT_EQ(g.Status(), GS::Playing);
    ASSERT_TRUE(g.StepUntil(GS::Victory, 40)) << "status " << int(g.Status());
    g.world.ReleaseKey(KeyCode::Space);
    g.world.ReleaseKey(KeyCode::LeftArrow);
    g.world.StepSeconds(1.5);
    ASSERT_EQ(g.Menu("Canvas/Victory Menu").CurrentState(), States::Opened);
    EXPECT_EQ(g.Selected(), "Next Button");
    // Enter presses the selected button: the next level.
    g.Tap(KeyCode::Return);
    g.world.StepSeconds(0.4);  // the fade to the next level
    EXPECT_EQ(g.Text("Canvas/Level Label"), "2");
    EXPECT_EQ(g.Status(), GS::Waiting);
    EXPECT_TRUE(g.world.Errors().empty()) << g.world.Errors().front();
}

TEST(KeyboardPlay, EscapeOpensAndClosesThePauseMenuAndGameTimeStands) {
    KeyboardGame g;
    g.Tap(KeyCode::Escape);
    EXPECT_FALSE(TheGame::GameplayManager::Instance()->IsGameplayPaused()) << "nothing to pause before the start";
    g.world.PressKey(KeyCode::Space);
    g.world.StepSeconds(1.0);
    ASSERT_EQ(g.Status(), GS::Playing);

    g.Tap(KeyCode::Escape);
    ASSERT_TRUE(TheGame::GameplayManager::Instance()->IsGameplayPaused());
    EXPECT_EQ(g.Menu("Pause Canvas/Pause Menu").CurrentState(), States::Opened);
    EXPECT_EQ(g.Selected(), "Resume Button");
    const double time = Time::SecondsAsDouble();
    const float z = g.Runner().GetTransform().Position().z;
    g.world.StepSeconds(2.0);
    EXPECT_EQ(Time::SecondsAsDouble(), time) << "level time stood still";
    EXPECT_EQ(g.Runner().GetTransform().Position().z, z);
    EXPECT_TRUE(g.S().Find("Pause Canvas/Pause Menu")->ActiveInHierarchy());

    g.Tap(KeyCode::Escape);
    EXPECT_FALSE(TheGame::GameplayManager::Instance()->IsGameplayPaused());
    EXPECT_EQ(g.Menu("Pause Canvas/Pause Menu").CurrentState(), States::Closed);
    g.world.StepSeconds(0.5);
    EXPECT_GT(Time::SecondsAsDouble(), time);
    EXPECT_GT(g.Runner().GetTransform().Position().z, z) << "still holding Space: it runs on";
    EXPECT_TRUE(g.world.Errors().empty()) << g.world.Errors().front();
}

TEST(KeyboardPlay, SettingsFromThePauseMenuAndBack) {
    KeyboardGame g;
    auto hold = [&](KeyCode key) {  // one frame down: the arrows' composite reads the held state
        g.world.PressKey(key);
        g.world.Step();
        g.world.ReleaseKey(key);
        g.world.Step();
    };
    g.world.PressKey(KeyCode::Space);
    g.world.StepSeconds(1.0);
    g.world.ReleaseKey(KeyCode::Space);
    g.Tap(KeyCode::Escape);
    ASSERT_TRUE(TheGame::GameplayManager::Instance()->IsGameplayPaused());
    hold(KeyCode::DownArrow);
    ASSERT_EQ(g.Selected(), "Settings Button");
    g.Tap(KeyCode::Return);
    g.world.StepSeconds(0.5);
    ASSERT_EQ(g.Menu("Canvas/Settings Menu").CurrentState(), States::Opened);
    for (int i = 0; i < 7; ++i) hold(KeyCode::DownArrow);
    ASSERT_EQ(g.S().Find("Canvas/Settings Menu/Language Row/Dropdown"), EventSystem::Current()->SelectedObject());
    // Escape closes the open list, and only that: the game stays paused.
    g.Tap(KeyCode::Return);
    auto* list = g.S().Find("Canvas/Settings Menu/Language Row/Dropdown")->GetComponent<Dropdown>();
    ASSERT_TRUE(list->IsExpanded());
    g.Tap(KeyCode::Escape);
    EXPECT_FALSE(list->IsExpanded());
    EXPECT_EQ(g.Menu("Canvas/Settings Menu").CurrentState(), States::Opened);
    EXPECT_TRUE(TheGame::GameplayManager::Instance()->IsGameplayPaused());
    // With no list open, Escape closes the settings menu, back to the pause
    // menu on the button that opened it: still paused.
    g.Tap(KeyCode::Escape);
    EXPECT_EQ(g.Menu("Canvas/Settings Menu").CurrentState(), States::Closed);
    EXPECT_TRUE(TheGame::GameplayManager::Instance()->IsGameplayPaused());
    g.world.StepSeconds(0.5);
    EXPECT_FALSE(g.S().Find("Canvas/Settings Menu")->ActiveInHierarchy());
    EXPECT_EQ(g.Menu("Pause Canvas/Pause Menu").CurrentState(), States::Opened);
    EXPECT_EQ(g.Selected(), "Settings Button");

    // Its Close button does the same.
    g.Tap(KeyCode::Return);
    g.world.StepSeconds(0.5);
    ASSERT_EQ(g.Menu("Canvas/Settings Menu").CurrentState(), States::Opened);
    for (int i = 0; i < 11 && g.Selected() != "Close Button"; ++i) hold(KeyCode::DownArrow);
    ASSERT_EQ(g.Selected(), "Close Button");
    g.Tap(KeyCode::Return);
    g.world.StepSeconds(0.5);
    EXPECT_EQ(g.Menu("Pause Canvas/Pause Menu").CurrentState(), States::Opened);
    EXPECT_EQ(g.Selected(), "Settings Button");
    // Only Escape on the pause menu itself resumes.
    g.Tap(KeyCode::Escape);
    EXPECT_FALSE(TheGame::GameplayManager::Instance()->IsGameplayPaused());
    EXPECT_EQ(g.Menu("Pause Canvas/Pause Menu").CurrentState(), States::Closed);
    EXPECT_TRUE(g.world.Errors().empty()) << g.world.Errors().front();
}

TEST(KeyboardPlay, ControllerStartsPausesAndRestartsThroughTheMenu) {
    KeyboardGame g;
    const int pad = g.world.ConnectController("Test Pad");
    g.world.SetControllerButton(pad, ControllerButton::South, true);
    g.world.Step();
    g.world.Step();
    EXPECT_EQ(Varrow::ApplicationSettingsBase::Instance().CurrentInputType(), Varrow::InputType::Controller);
    EXPECT_EQ(g.Status(), GS::Playing);
    g.world.SetControllerAxis(pad, ControllerAxis::LeftX, -1.0f);
    g.world.StepSeconds(1.0);
    EXPECT_LT(g.Runner().GetTransform().Position().x, -0.5f) << "the stick steers";
    g.world.SetControllerAxis(pad, ControllerAxis::LeftX, 0.0f);

    g.world.SetControllerButton(pad, ControllerButton::Start, true);
    g.world.Step();
    g.world.SetControllerButton(pad, ControllerButton::Start, false);
    g.world.SetControllerButton(pad, ControllerButton::South, false);
    g.world.StepSeconds(0.5);
    ASSERT_TRUE(TheGame::GameplayManager::Instance()->IsGameplayPaused());
    EXPECT_EQ(g.Selected(), "Resume Button");
    EXPECT_TRUE(g.S().Find("Pause Canvas/Pause Menu/Settings Button")->ActiveSelf()) << "the scene has a settings menu";
    auto press = [&](ControllerButton button) {
        g.world.SetControllerButton(pad, button, true);
        g.world.Step();
        g.world.SetControllerButton(pad, button, false);
        g.world.Step();
    };
    // The stick moves the selection down to Settings: the south button opens
    // the settings menu, the east button comes back from it, still paused.
    // On down to Restart; the south button presses it.
    for (const char* expected : {"Settings Button", "Restart Button"}) {
        g.world.SetControllerAxis(pad, ControllerAxis::LeftY, -1.0f);
        g.world.Step();
        g.world.SetControllerAxis(pad, ControllerAxis::LeftY, 0.0f);
        g.world.Step();
        EXPECT_EQ(g.Selected(), expected);
        if (g.Selected() != "Settings Button") continue;
        press(ControllerButton::South);
        g.world.StepSeconds(0.5);
        ASSERT_EQ(g.Menu("Canvas/Settings Menu").CurrentState(), States::Opened);
        press(ControllerButton::East);
        g.world.StepSeconds(0.5);
        EXPECT_EQ(g.Menu("Canvas/Settings Menu").CurrentState(), States::Closed);
        EXPECT_TRUE(TheGame::GameplayManager::Instance()->IsGameplayPaused());
        EXPECT_EQ(g.Selected(), "Settings Button");
    }
    g.world.SetControllerButton(pad, ControllerButton::South, true);
    g.world.Step();
    g.world.Step();
    EXPECT_EQ(g.Status(), GS::Waiting) << "the level was built again";
    EXPECT_FALSE(TheGame::GameplayManager::Instance()->IsGameplayPaused());
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(g.Text("Canvas/Start Screen/Hint"), "Hold the A button to run");
    EXPECT_TRUE(g.world.Errors().empty()) << g.world.Errors().front();
}

}  // namespace
