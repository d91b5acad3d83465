#include <gtest/gtest.h>

#include <cstdlib>

#include "../GameTestTypes.h"
#include "engine/scene/Scene.h"
#include "engine/testing/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "framework/SaveFile.h"
#include "framework/ui/Tooltip.h"
#include "game/ApplicationSettings.h"

// The settings menu's tooltips in the game scene: a mouse resting on a
// control shows what it does, in the player's language; a finger never
// leaves one behind.

using namespace Engine;

namespace {

const std::string kTooltipsMenu = "Canvas/Settings Menu";

struct Menu {
    Testing::World world{Options()};

    static Testing::WorldOptions Options() {
        const char* env = std::getenv("STACKSLICE_CONTENT");
        return {.step = 1.0 / 30.0, .registerTypes = RegisterAll, .contentDir = env ? env : STACKSLICE_SOURCE_CONTENT,
                .firstScene = "Main"};
    }
    Menu() {
        Varrow::SaveFile::WriteAtomic(world.DataDir() / "settings.txt", R"({"_appID": "test"})");
        world.Start();
        world.Step();
        const Vector2 open = Center("Canvas/Start Screen/Settings Button");
        world.TapPointer(open.x, open.y);
        world.StepSeconds(0.5);
    }
    SceneObject& Find(const std::string& path) {
        SceneObject* o = world.GetRuntime().ActiveScene()->Find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    Vector2 Center(const std::string& path) { return Find(path).GetComponent<RectTransform>()->ScreenRect().Center(); }
    void MouseTo(const std::string& path) {
        const Vector2 c = Center(path);
        world.SetPointer(c.x, c.y, false);
        world.Step();
    }
    bool Shown() { return Find(kTooltipsMenu + "/Tooltip/Background").ActiveInHierarchy(); }
    std::string TipText() { return Find(kTooltipsMenu + "/Tooltip/Background/Text").GetComponent<TextGraphic>()->Text(); }
};

TEST(SettingsTooltips, AMouseRestingOnAControlShowsWhatItDoes) {
    Menu m;
    ASSERT_TRUE(m.Find(kTooltipsMenu).ActiveInHierarchy());
    EXPECT_FALSE(m.Find(kTooltipsMenu + "/Tooltip").ActiveSelf()) << "hidden from the menu's first frame";

    m.MouseTo(kTooltipsMenu + "/Music Row/Slider");
    m.world.StepSeconds(0.4);
    EXPECT_FALSE(m.Shown()) << "not before its delay";
    m.world.StepSeconds(0.3);
    ASSERT_TRUE(m.Shown());
    EXPECT_EQ(m.TipText(), "Loudness of the music");
    // Beside the pointer, inside the screen.
    const Rect tip = m.Find(kTooltipsMenu + "/Tooltip/Background").GetComponent<RectTransform>()->ScreenRect();
    EXPECT_GE(tip.x, 0);
    EXPECT_LE(tip.x + tip.width, float(m.world.Backend().ScreenWidth()) + 0.5f);
    EXPECT_LT(tip.y + tip.height, m.Center(kTooltipsMenu + "/Music Row/Slider").y) << "below the pointer";

    // Over to another control: that control's text, after the delay again.
    m.MouseTo(kTooltipsMenu + "/Post Row/Toggle");
    EXPECT_FALSE(m.Shown());
    m.world.StepSeconds(0.7);
    EXPECT_TRUE(m.Shown());
    EXPECT_EQ(m.TipText(), "Colour grading and vignette");

    // In German, and gone once the mouse leaves the controls.
    TheGame::ApplicationSettings::Instance()->SetLanguage(Varrow::Languages::DE);
    EXPECT_EQ(m.TipText(), "Farbkorrektur und Vignette");
    m.MouseTo(kTooltipsMenu + "/Title");
    EXPECT_FALSE(m.Shown());
    EXPECT_FALSE(m.Find(kTooltipsMenu + "/Tooltip").ActiveSelf());
    EXPECT_TRUE(m.world.Errors().empty()) << m.world.Errors().front();
}

TEST(SettingsTooltips, AFingerLeavesNoTooltipBehind) {
    Menu m;
    m.world.Input().pointerSource = PointerSource::Touch;
    const Vector2 slider = m.Center(kTooltipsMenu + "/Voice Row/Slider");
    // A tap: too short to show one.
    m.world.TapPointer(slider.x, slider.y);
    m.world.StepSeconds(1);
    EXPECT_FALSE(m.Shown());
    // A long drag on the slider may show it, but the release takes it away.
    m.world.SetPointer(slider.x, slider.y, true);
    m.world.StepSeconds(1);
    m.world.SetPointer(slider.x + 20, slider.y, false);
    m.world.Step();
    EXPECT_FALSE(m.Shown());
    m.world.StepSeconds(1);
    EXPECT_FALSE(m.Shown());
    EXPECT_FALSE(m.Find(kTooltipsMenu + "/Tooltip").ActiveSelf());
}

}  // namespace
