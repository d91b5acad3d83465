/*
 * Starts the Main scene through Game and checks which settings rows are active on each platform
 * and which page a tap on the privacy link opens. Every Game has a world of its own, and the tests
 * reach its objects by scene path through Find and Tap. The platform override lies outside that
 * world, so it is set before a Game is built and cleared again at the end of each case.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "../GameTestTypes.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "engine/testing/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "framework/SaveFile.h"

// The settings menu's platform-dependent row and its privacy link, in the
// game scene of the content.

using namespace Engine;

namespace {

struct Game {
    Testing::World world{Options()};

    static Testing::WorldOptions Options() {
        const char* env = std::getenv("STACKSLICE_CONTENT");
        return {.step = 1.0 / 30.0, .registerTypes = RegisterAll, .contentDir = env ? env : STACKSLICE_SOURCE_CONTENT,
                .firstScene = "Main"};
    }
    Game() {
        // Written before Start, so that the game comes up on this settings file.
        Varrow::SaveFile::WriteAtomic(world.DataDir() / "settings.txt", R"({"_appID": "test"})");
        world.Start();
        world.Step();
    }
    SceneObject& Find(const std::string& path) {
        SceneObject* o = world.GetRuntime().ActiveScene()->Find(path);
        // An unknown path throws with its name, so callers can use the reference without a null
        // check.
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    void Tap(const std::string& path) {
        const Vector2 c = Find(path).GetComponent<RectTransform>()->WorldRect().Center();
        world.TapPointer(c.x, c.y);
        world.Step();
    }
};

const std::string kLinksMenu = "Canvas/Settings Menu";

TEST(SettingsMenu, PhonesHaveNoResolutionRow) {
    struct Case {
        RuntimePlatform platform;
        bool shown;
    };
    for (const Case c : {Case{RuntimePlatform::LinuxPlayer, true}, Case{RuntimePlatform::Android, false},
                         Case{RuntimePlatform::IPhonePlayer, false}}) {
        // The override is given the address of the loop's own copy, which lives until the
        // iteration ends, after the reset to nullptr.
        Application::SetPlatformOverride(&c.platform);
        Game g;
        EXPECT_EQ(g.Find(kLinksMenu + "/Resolution Row").ActiveSelf(), c.shown) << int(c.platform);
        EXPECT_TRUE(g.Find(kLinksMenu + "/Language Row").ActiveSelf());
        Application::SetPlatformOverride(nullptr);
    }
}

TEST(SettingsMenu, ThePrivacyLinkOpensThePrivacyPage) {
    Game g;
    g.Tap("Canvas/Start Screen/Settings Button");
    // At 1/30 s a step this is about twelve frames, time for the menu to open before its link is
    // tapped.
    g.world.StepSeconds(0.4);
    ASSERT_TRUE(g.Find(kLinksMenu).ActiveInHierarchy());
    EXPECT_EQ(g.Find(kLinksMenu + "/Privacy Link/Label").GetComponent<TextGraphic>()->Text(), "Privacy");
    g.Tap(kLinksMenu + "/Privacy Link");
    // Comparing the whole list also shows that one tap opened one page, not two.
    EXPECT_EQ(g.world.Backend().openedUrls, std::vector<std::string>{"https://example.org/stackslice/privacy"});
    EXPECT_TRUE(g.world.Errors().empty());
}

}  // namespace
