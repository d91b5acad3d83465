#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "../GameTestTypes.h"
#include "engine/Engine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/content/AssetDatabase.h"
#include "engine/render/Camera.h"
#include "engine/testing/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "framework/SaveFile.h"
#include "framework/ui/MenuBase2.h"
#include "game/ApplicationSettings.h"

// The settings menu of the game scene, driven through the pointer as a
// player drives it: open it from the start screen, move the music slider,
// pick a language, close it; then start again from the saved file.

using namespace Engine;
using Varrow::Languages;
using Varrow::UI::MenuBase2;

namespace {

struct SettingsMenu {
    Testing::World world;

    static Testing::WorldOptions Options() {
        const char* env = std::getenv("STACKSLICE_CONTENT");
        return {.step = 1.0 / 30.0, .registerTypes = RegisterAll, .contentDir = env ? env : STACKSLICE_SOURCE_CONTENT,
                .firstScene = "Main"};
    }
    // A started game scene on a fresh data folder whose settings file holds `settingsFile`.
    explicit SettingsMenu(const std::string& settingsFile = R"({"_appID": "test"})") : world(Options()) {
        Varrow::SaveFile::WriteAtomic(world.DataDir() / "settings.txt", settingsFile);
        world.Start();
        world.Step();
    }

    Scene& S() { return *world.GetRuntime().ActiveScene(); }
    SceneObject& Find(const std::string& path) {
        SceneObject* o = S().Find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    Rect Box(const std::string& path) { return Find(path).GetComponent<RectTransform>()->WorldRect(); }
    void Tap(Vector2 at) {
        world.TapPointer(at.x, at.y);
        world.Step();
    }
    void Drag(Vector2 from, Vector2 to) {
        world.SetPointer(from.x, from.y, true);
        world.Step();
        world.SetPointer(to.x, to.y, true);
        world.Step();
        world.SetPointer(to.x, to.y, false);
        world.Step();
    }
    // A key pressed for one frame.
    void Key(KeyCode key) {
        world.PressKey(key);
        world.Step();
        world.ReleaseKey(key);
        world.Step();
    }
    SceneObject* Selected() { return EventSystem::Current() ? EventSystem::Current()->SelectedObject() : nullptr; }
    std::string Text(const std::string& path) { return Find(path).GetComponent<TextGraphic>()->Text(); }
    float MixerMusic() {
        float db = 1;
        auto* mixer = world.GetRuntime().Assets().Find<AudioMixer>("GameMixer");
        if (!mixer || !mixer->GetFloat("MusicVolume", db)) ADD_FAILURE() << "no music parameter";
        return db;
    }
};

const std::string kMenu = "Canvas/Settings Menu";

TEST(SettingsMenu, OpenMoveTheMusicSliderSwitchTheLanguageAndCloseSaves) {
    SettingsMenu g;
    auto& settings = *TheGame::ApplicationSettings::Instance();
    EXPECT_FALSE(g.Find(kMenu).ActiveInHierarchy());
    g.Tap(g.Box("Canvas/Start Screen/Settings Button").Center());
    g.world.StepSeconds(0.4);
    ASSERT_TRUE(g.Find(kMenu).ActiveInHierarchy());
    EXPECT_EQ(g.Find(kMenu).GetComponent<MenuBase2>()->CurrentState(), MenuBase2::MenuStates::Opened);

    // The music slider shows 0.55; drag its handle to 0.8 of the track.
    const std::string music = kMenu + "/Music Row/Slider";
    auto* slider = g.Find(music).GetComponent<Slider>();
    EXPECT_FLOAT_EQ(slider->Value(), 0.55f);
    const Rect track = g.Box(music);
    const float y = track.Center().y;
    g.Drag({track.x + 0.55f * track.width, y}, {track.x + 0.8f * track.width, y});
    EXPECT_NEAR(settings.MusicVolume(), 0.8f, 1e-5f);
    EXPECT_NEAR(g.MixerMusic(), 20 * std::log10(0.8f), 1e-3f);
    EXPECT_FLOAT_EQ(settings.MasterVolume(), 0.55f);

    // Pick Deutsch in the language list: every label follows at once.
    EXPECT_EQ(g.Text(kMenu + "/Title"), "Settings");
    g.Tap(g.Box(kMenu + "/Language Row/Dropdown").Center());
    auto* dropdown = g.Find(kMenu + "/Language Row/Dropdown").GetComponent<Dropdown>();
    ASSERT_TRUE(dropdown->IsExpanded());
    SceneObject* deutsch = dropdown->Item(4);
    ASSERT_NE(deutsch, nullptr);
    g.Tap(deutsch->GetComponent<RectTransform>()->WorldRect().Center());
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(settings.Language(), Languages::DE);
    EXPECT_EQ(g.Text(kMenu + "/Title"), "Einstellungen");
    EXPECT_EQ(g.Text(kMenu + "/Music Row/Label"), "Musik");
    // A desktop with mouse and keyboard: the hint names the key.
    EXPECT_EQ(g.Text("Canvas/Start Screen/Hint"), "Halte die Leertaste, um zu laufen") << "behind the menu too";

    // Close: the menu animates out and the settings file is written.
    g.Tap(g.Box(kMenu + "/Close Button").Center());
    g.world.StepSeconds(0.4);
    EXPECT_FALSE(g.Find(kMenu).ActiveInHierarchy());
    EXPECT_EQ(g.Find("Canvas/Start Screen").GetComponent<MenuBase2>()->CurrentState(), MenuBase2::MenuStates::Opened)
        << "the taps in the menu did not start the run";
    const std::string saved = Varrow::SaveFile::ReadText(g.world.DataDir() / "settings.txt");
    EXPECT_NE(saved.find(R"("_musicVolume":0.8)"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("_language":4)"), std::string::npos) << saved;
    EXPECT_TRUE(g.world.Errors().empty()) << g.world.Errors().front();

    // A restart on the saved file starts in German with the music at 0.8.
    SettingsMenu again(saved);
    auto& restarted = *TheGame::ApplicationSettings::Instance();
    EXPECT_EQ(restarted.Language(), Languages::DE);
    EXPECT_NEAR(restarted.MusicVolume(), 0.8f, 1e-5f);
    EXPECT_EQ(again.Text("Canvas/Start Screen/Hint"), "Halte die Leertaste, um zu laufen");
}

TEST(SettingsMenu, KeysAloneOpenItChangeTheMusicAndTheLanguageAndClose) {
    SettingsMenu g;
    auto& settings = *TheGame::ApplicationSettings::Instance();
    g.Key(KeyCode::DownArrow);
    ASSERT_EQ(g.Selected(), &g.Find("Canvas/Start Screen/Settings Button"));
    g.Key(KeyCode::Return);
    g.world.StepSeconds(0.4);
    ASSERT_EQ(g.Find(kMenu).GetComponent<MenuBase2>()->CurrentState(), MenuBase2::MenuStates::Opened);
    EXPECT_EQ(g.Selected(), &g.Find(kMenu + "/Master Row/Slider")) << "the menu opens on its first row";

    // Down to the music row; right is a tenth of the range up.
    g.Key(KeyCode::DownArrow);
    ASSERT_EQ(g.Selected(), &g.Find(kMenu + "/Music Row/Slider"));
    g.Key(KeyCode::RightArrow);
    EXPECT_NEAR(settings.MusicVolume(), 0.65f, 1e-5f);
    EXPECT_NEAR(g.MixerMusic(), 20 * std::log10(0.65f), 1e-3f);
    EXPECT_FLOAT_EQ(settings.MasterVolume(), 0.55f);

    // Down, row by row, to the language.
    for (const char* row : {"Sound Row/Slider", "Voice Row/Slider", "Fps Row/Toggle", "Animation Row/Toggle",
                            "Post Row/Toggle", "Language Row/Dropdown"}) {
        g.Key(KeyCode::DownArrow);
        ASSERT_EQ(g.Selected(), &g.Find(kMenu + "/" + row)) << row;
    }
    // Enter opens the list on the chosen language; Escape closes it unchanged
    // (and, the run not having started, pauses nothing).
    auto* dropdown = g.Find(kMenu + "/Language Row/Dropdown").GetComponent<Dropdown>();
    g.Key(KeyCode::Return);
    ASSERT_TRUE(dropdown->IsExpanded());
    EXPECT_EQ(g.Selected(), dropdown->Item(0));
    g.Key(KeyCode::Escape);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(g.Selected(), &dropdown->GetSceneObject());
    EXPECT_EQ(settings.Language(), Languages::EN);
    // A controller: the south button opens it, the east button closes it.
    const int pad = g.world.ConnectController();
    for (ControllerButton button : {ControllerButton::South, ControllerButton::East}) {
        g.world.SetControllerButton(pad, button, true);
        g.world.Step();
        g.world.SetControllerButton(pad, button, false);
        g.world.Step();
        EXPECT_EQ(dropdown->IsExpanded(), button == ControllerButton::South);
    }
    // Enter, four down to Deutsch, Enter: every label follows.
    g.Key(KeyCode::Return);
    for (int i = 0; i < 4; ++i) g.Key(KeyCode::DownArrow);
    EXPECT_EQ(g.Selected(), dropdown->Item(4));
    g.Key(KeyCode::Return);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(settings.Language(), Languages::DE);
    EXPECT_EQ(g.Text(kMenu + "/Title"), "Einstellungen");
    EXPECT_EQ(g.Selected(), &dropdown->GetSceneObject()) << "the selection is back on the control";
    // On the closed control, left and right step through the languages.
    g.Key(KeyCode::LeftArrow);
    EXPECT_EQ(settings.Language(), Languages::ES);
    g.Key(KeyCode::RightArrow);
    EXPECT_EQ(settings.Language(), Languages::DE);

    // Down past the window size to Close, Enter: closed and saved.
    for (int i = 0; i < 3 && g.Selected() != &g.Find(kMenu + "/Close Button"); ++i) g.Key(KeyCode::DownArrow);
    ASSERT_EQ(g.Selected(), &g.Find(kMenu + "/Close Button"));
    g.Key(KeyCode::Return);
    g.world.StepSeconds(0.4);
    EXPECT_FALSE(g.Find(kMenu).ActiveInHierarchy());
    EXPECT_EQ(g.Find("Canvas/Start Screen").GetComponent<MenuBase2>()->CurrentState(), MenuBase2::MenuStates::Opened);
    EXPECT_EQ(g.Selected(), &g.Find("Canvas/Start Screen/Settings Button")) << "back on the button that opened it";
    EXPECT_NEAR(settings.MusicVolume(), 0.65f, 1e-5f);
    EXPECT_EQ(settings.Language(), Languages::DE);
    const std::string saved = Varrow::SaveFile::ReadText(g.world.DataDir() / "settings.txt");
    EXPECT_NE(saved.find(R"("_musicVolume":0.65)"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("_language":4)"), std::string::npos) << saved;
    EXPECT_TRUE(g.world.Errors().empty()) << g.world.Errors().front();
}

// Escape and the controller's east button close the menu as its Close button
// does (saved, back on the start screen's Settings button), Escape also with
// nothing in the menu selected.
TEST(SettingsMenu, EscapeAndTheEastButtonCloseItAsItsCloseButtonDoes) {
    SettingsMenu g;
    auto& settings = *TheGame::ApplicationSettings::Instance();
    auto& menu = *g.Find(kMenu).GetComponent<MenuBase2>();
    auto& start = *g.Find("Canvas/Start Screen").GetComponent<MenuBase2>();
    g.Key(KeyCode::DownArrow);
    g.Key(KeyCode::Return);
    g.world.StepSeconds(0.4);
    ASSERT_EQ(menu.CurrentState(), MenuBase2::MenuStates::Opened);
    g.Key(KeyCode::DownArrow);
    g.Key(KeyCode::RightArrow);
    ASSERT_NEAR(settings.MusicVolume(), 0.65f, 1e-5f);
    g.Key(KeyCode::Escape);
    EXPECT_EQ(menu.CurrentState(), MenuBase2::MenuStates::Closed);
    g.world.StepSeconds(0.4);
    EXPECT_FALSE(g.Find(kMenu).ActiveInHierarchy());
    EXPECT_EQ(start.CurrentState(), MenuBase2::MenuStates::Opened);
    EXPECT_EQ(g.Selected(), &g.Find("Canvas/Start Screen/Settings Button")) << "back on the button that opened it";
    const std::string saved = Varrow::SaveFile::ReadText(g.world.DataDir() / "settings.txt");
    EXPECT_NE(saved.find(R"("_musicVolume":0.65)"), std::string::npos) << saved;

    // Opened by a click; a click on its title leaves nothing selected.
    g.Tap(g.Box("Canvas/Start Screen/Settings Button").Center());
    g.world.StepSeconds(0.4);
    ASSERT_EQ(menu.CurrentState(), MenuBase2::MenuStates::Opened);
    g.Tap(g.Box(kMenu + "/Title").Center());
    ASSERT_EQ(g.Selected(), nullptr);
    g.Key(KeyCode::Escape);
    EXPECT_EQ(menu.CurrentState(), MenuBase2::MenuStates::Closed);
    g.world.StepSeconds(0.4);

    const int pad = g.world.ConnectController();
    g.Tap(g.Box("Canvas/Start Screen/Settings Button").Center());
    g.world.StepSeconds(0.4);
    ASSERT_EQ(menu.CurrentState(), MenuBase2::MenuStates::Opened);
    for (int i = 0; i < 7; ++i) g.Key(KeyCode::DownArrow);
    ASSERT_EQ(g.Selected(), &g.Find(kMenu + "/Language Row/Dropdown")) << "a closed list: nothing of its own to cancel";
    g.world.SetControllerButton(pad, ControllerButton::East, true);
    g.world.Step();
    g.world.SetControllerButton(pad, ControllerButton::East, false);
    g.world.Step();
    EXPECT_EQ(menu.CurrentState(), MenuBase2::MenuStates::Closed);
    g.world.StepSeconds(0.4);
    EXPECT_EQ(start.CurrentState(), MenuBase2::MenuStates::Opened) << "nothing started the run";
    EXPECT_TRUE(g.world.Errors().empty()) << g.world.Errors().front();
}

// Keys pressed and released between two frames (a quick tap) move the
// selection and step a slider once per tap, the same key twice in a row too.
TEST(SettingsMenu, QuickTapsWithinOneFrameMoveTheSelectionOncePerTap) {
    SettingsMenu g;
    auto& settings = *TheGame::ApplicationSettings::Instance();
    auto tap = [&](KeyCode key) {
        g.world.TapKey(key);
        g.world.Step();
    };
    tap(KeyCode::DownArrow);
    ASSERT_EQ(g.Selected(), &g.Find("Canvas/Start Screen/Settings Button"));
    tap(KeyCode::Return);
    g.world.StepSeconds(0.4);
    ASSERT_EQ(g.Selected(), &g.Find(kMenu + "/Master Row/Slider"));
    for (const char* row : {"Music Row/Slider", "Sound Row/Slider", "Voice Row/Slider"}) {
        tap(KeyCode::DownArrow);
        EXPECT_EQ(g.Selected(), &g.Find(kMenu + "/" + row)) << row;
    }
    tap(KeyCode::UpArrow);
    tap(KeyCode::UpArrow);
    ASSERT_EQ(g.Selected(), &g.Find(kMenu + "/Music Row/Slider"));
    tap(KeyCode::RightArrow);
    tap(KeyCode::RightArrow);
    EXPECT_NEAR(settings.MusicVolume(), 0.75f, 1e-5f) << "two taps, two tenths";
}

TEST(SettingsMenu, SwitchesReachTheCamerasAndTheFrameRateLabel) {
    SettingsMenu g;
    auto* camera = g.Find("Main Camera").GetComponent<Camera>();
    EXPECT_TRUE(camera->RenderPostProcessing);
    auto* fps = g.Find("Canvas/Fps Label").GetComponent<TextGraphic>();
    EXPECT_TRUE(fps->Enabled());
    g.Tap(g.Box("Canvas/Start Screen/Settings Button").Center());
    g.world.StepSeconds(0.4);
    g.Tap(g.Box(kMenu + "/Post Row/Toggle").Center());
    g.Tap(g.Box(kMenu + "/Fps Row/Toggle").Center());
    EXPECT_FALSE(camera->RenderPostProcessing);
    EXPECT_FALSE(fps->Enabled());
    auto* background = g.Find(kMenu + "/Post Row/Toggle").GetComponent<Image>();
    EXPECT_EQ(background->color, (Color{0.45f, 0.47f, 0.52f, 1})) << "the switch shows its off colour";
}

TEST(SettingsMenu, AfterADamagedFileTheMenuSavesAFreshOneAndKeepsTheDamagedCopy) {
    const std::string damaged = "{\"_musicVolume\": ";
    SettingsMenu g(damaged);
    ASSERT_EQ(g.world.Errors().size(), 1u) << "the damaged file is reported once, as before";
    const auto dir = g.world.DataDir();
    EXPECT_EQ(Varrow::SaveFile::ReadText(dir / "settings.txt.bad"), damaged);
    g.Tap(g.Box("Canvas/Start Screen/Settings Button").Center());
    g.world.StepSeconds(0.4);
    g.Tap(g.Box(kMenu + "/Close Button").Center());
    const std::string saved = Varrow::SaveFile::ReadText(dir / "settings.txt");
    EXPECT_NE(saved.find(R"("_musicVolume":0.55)"), std::string::npos) << saved;
    EXPECT_EQ(Varrow::SaveFile::ReadText(dir / "settings.txt.bad"), damaged) << "the damaged copy is kept";
}

}  // namespace
