/*
 * Each test loads the Gallery scene into a world of its own, acts on it by taps or pointer moves,
 * and reads the outcome from labels, active flags or the backend's record of opened addresses.
 * Input takes effect as the world steps, so the tests step between an action and its check. The
 * platform override is the one piece of state kept outside the world.
 */
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "tests/game/ContentScene.h"

// The gallery scene's scene and platform section, its slider value and its way back to the
// game, driven through the event system as a player drives it.

using namespace Engine;

namespace {

struct UtilitiesGallery : TheGame::Testing::ContentScene {
    UtilitiesGallery() : ContentScene("Gallery") {}
    // The result of Find is dereferenced unchecked, so the path must name an object of the loaded
    // scene.
    SceneObject& Section(const std::string& path) { return *S().Find("Canvas/Pages/Widgets/Scene and Platform/" + path); }
};

TEST(GalleryScene, ShowsThePlatformLineOfTheRunningPlatform) {
    {
        UtilitiesGallery g;
        EXPECT_TRUE(g.Section("On Desktop").ActiveSelf());
        EXPECT_FALSE(g.Section("On Phone").ActiveSelf());
    }
    const RuntimePlatform android = RuntimePlatform::Android;
    // Set before the second gallery is built, so that the scene starts up on the overridden
    // platform.
    Application::SetPlatformOverride(&android);
    {
        UtilitiesGallery g;
        EXPECT_FALSE(g.Section("On Desktop").ActiveSelf());
        EXPECT_TRUE(g.Section("On Phone").ActiveSelf());
    }
    // The override is not tied to a world, so it would carry over into later tests. The checks
    // above are EXPECT, not ASSERT, so a failed one still reaches this reset.
    Application::SetPlatformOverride(nullptr);
}

TEST(GalleryScene, TellsItsSceneMomentsOpensItsLinkAndGoesBackToTheGame) {
    UtilitiesGallery g;
    EXPECT_EQ(g.Section("Moments").GetComponent<RichTextLabel>()->Text(), "scene moments: created, started, first frame");
    g.TapOn(g.Section("Link"));
    EXPECT_EQ(g.world.Backend().openedUrls, std::vector<std::string>{"https://example.org/"});
    g.TapOn(*g.S().Find("Canvas/Back"));
    g.world.Step();
    // S() now gives the game's scene, so objects found in the gallery must not be used past this
    // point.
    EXPECT_EQ(g.S().Name(), "Main");
    EXPECT_NE(g.S().Find("Level Manager"), nullptr);
    EXPECT_TRUE(g.world.Errors().empty()) << g.world.Errors().front();
}

TEST(GalleryScene, TheSliderValueLabelShowsTheWholeNumberTheSliderIsDraggedTo) {
    UtilitiesGallery g;
    const std::string section = "Canvas/Pages/Widgets/Slider Value/";
    auto& value = *g.S().Find(section + "Value")->GetComponent<RichTextLabel>();
    EXPECT_EQ(value.Text(), "3");
    const Rect track = g.S().Find(section + "Slider")->GetComponent<RectTransform>()->ScreenRect();
    const float y = track.Center().y;
    // The pointer goes down at 30% of the track and stays down while it moves to 72%, which makes
    // this a drag and not two clicks.
    g.world.SetPointer(track.x + 0.3f * track.width, y, true);
    g.world.Step();
    g.world.SetPointer(track.x + 0.72f * track.width, y, true);
    g.world.Step();
    EXPECT_EQ(value.Text(), "7") << "shown while dragging, rounded to the slider's whole numbers";
    g.world.SetPointer(track.x + 0.72f * track.width, y, false);
    g.world.Step();
    EXPECT_TRUE(g.world.Errors().empty()) << g.world.Errors().front();
}

}  // namespace
