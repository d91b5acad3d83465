/*
 * Checks that SystemDependentObjectActivator switches its own object on or off by platform while
 * its scene loads. OnPlatform fakes the platform for a scope, and ActivatorWorld starts a world
 * and loads a small scene with the given settings. The platform must be set before the scene is
 * loaded, because the check belongs to the load: no test here steps a frame. The later tests cover
 * the order of hooks, additive loads and inactive parents.
 */
#include <gtest/gtest.h>

#include "engine/testing/World.h"
#include "engine/Recorder.h"
#include "engine/platform/Application.h"
#include "engine/platform/SystemInfo.h"
#include "engine/scene/Scene.h"
#include "framework/FrameworkTestTypes.h"
#include "framework/utilities/SystemDependentObjectActivator.h"

using namespace Engine;

namespace {

// Makes the code believe it runs on `platform` for the scope.
struct OnPlatform {
    // Passes a pointer to its own member, which is already initialised when the constructor body
    // runs and stays valid for the scope.
    explicit OnPlatform(RuntimePlatform p) : platform(p) { Application::SetPlatformOverride(&platform); }
    // Null ends the override, so it cannot outlast the member it points to or reach the next test.
    ~OnPlatform() { Application::SetPlatformOverride(nullptr); }
    RuntimePlatform platform;
};

struct ActivatorWorld {
    Engine::Testing::World world{{.registerTypes = [](Registry& r) {
        EngineTests::RegisterTestTypes(r);
        FrameworkTests::RegisterUtilities(r);
    }}};
    ActivatorWorld() { world.Start(); }

    // A scene with one object "Target" (active or not) carrying an activator
    // with the given settings, under an active root "Root".
    Scene& Load(bool active, const std::string& settings, LoadSceneMode mode = LoadSceneMode::Single) {
        // settings is pasted in as a JSON object, so it needs its own braces. The Recorder shares
        // Target with the activator, and its entries therefore show when Target is created,
        // enabled and disabled.
        return world.LoadSceneJson(R"({"name": "S", "objects": [{"name": "Root", "children": [{"name": "Target", "active": )" +
                                       std::string(active ? "true" : "false") +
                                       R"(, "components": [{"type": "SystemDependentObjectActivator", "fields": )" + settings +
                                       R"(}, {"type": "Recorder", "fields": {"label": "target"}}]}]}]})",
                                   mode);
    }
};

// activeBefore is the state written in the scene text, activeAfter the one expected as soon as the
// load returns.
struct PlatformCase {
    RuntimePlatform platform;
    bool activeBefore;
    const char* settings;
    bool activeAfter;
    friend void PrintTo(const PlatformCase& c, std::ostream* os) {
        *os << SystemInfo::PlatformName(c.platform) << (c.activeBefore ? " active " : " inactive ") << c.settings;
    }
};

class ActivatorCases : public ::testing::TestWithParam<PlatformCase> {};

TEST_P(ActivatorCases, SwitchesItsObjectByPlatformWhenItsSceneLoads) {
    const PlatformCase& c = GetParam();
    // Declared before the world, so the platform is in force during the load and until the world
    // is destroyed.
    OnPlatform platform(c.platform);
    ActivatorWorld w;
    Scene& scene = w.Load(c.activeBefore, c.settings);
    EXPECT_EQ(scene.Find("Root/Target")->ActiveSelf(), c.activeAfter);
    EXPECT_TRUE(w.world.Errors().empty());
}

// The keys must match the component's field names letter for letter, "IfAndorid" included.
const char* kPhonesOnly = R"({"IfDesktop": "Deactivate", "IfAndorid": "Activate", "IfIOs": "Activate"})";
// An editor platform counts as desktop: OSXEditor follows IfDesktop and ends inactive. A setting
// left out changes nothing, so Android without IfAndorid stays active and an empty object leaves
// LinuxPlayer inactive. The number 2 for IfIOs acts as Deactivate, so the fields take numbers as
// well as names.
INSTANTIATE_TEST_SUITE_P(
    SystemDependentObjectActivator, ActivatorCases,
    ::testing::Values(PlatformCase{RuntimePlatform::Android, false, kPhonesOnly, true},
                      PlatformCase{RuntimePlatform::IPhonePlayer, false, kPhonesOnly, true},
                      PlatformCase{RuntimePlatform::LinuxPlayer, true, kPhonesOnly, false},
                      PlatformCase{RuntimePlatform::WindowsPlayer, true, kPhonesOnly, false},
                      PlatformCase{RuntimePlatform::OSXEditor, true, kPhonesOnly, false},
                      // Neither desktop nor phone: nothing changes.
                      PlatformCase{RuntimePlatform::WebGLPlayer, false, kPhonesOnly, false},
                      PlatformCase{RuntimePlatform::WebGLPlayer, true, kPhonesOnly, true},
                      // Each platform reads its own setting only.
                      PlatformCase{RuntimePlatform::Android, true, R"({"IfDesktop": "Activate", "IfIOs": "Deactivate"})", true},
                      PlatformCase{RuntimePlatform::IPhonePlayer, true, R"({"IfAndorid": "Deactivate", "IfIOs": 2})", false},
                      PlatformCase{RuntimePlatform::LinuxPlayer, false, R"({})", false}));

TEST(SystemDependentObjectActivator, AnObjectSwitchedOnRunsItsCreationThenOneSwitchedOffHasRunItsOwn) {
    EngineTests::Calls().clear();
    {
        OnPlatform android(RuntimePlatform::Android);
        ActivatorWorld w;
        w.Load(false, kPhonesOnly);
        // Target is stored inactive, so its hooks run once the activator has switched it on. The
        // comparison stands inside the block, before the world's destruction can add entries.
        EXPECT_EQ(EngineTests::Calls(), (std::vector<std::string>{"target.OnCreate", "target.OnEnable"}));
    }
    // Drops anything the first world recorded while it was destroyed.
    EngineTests::Calls().clear();
    {
        OnPlatform desktop(RuntimePlatform::LinuxPlayer);
        ActivatorWorld w;
        w.Load(true, kPhonesOnly);
        // Created and enabled with the scene, switched off by the check after it.
        EXPECT_EQ(EngineTests::Calls(), (std::vector<std::string>{"target.OnCreate", "target.OnEnable", "target.OnDisable"}));
    }
}

TEST(SystemDependentObjectActivator, EachAdditiveLoadChecksOnlyTheNewScene) {
    OnPlatform android(RuntimePlatform::Android);
    ActivatorWorld w;
    Scene& first = w.Load(false, kPhonesOnly);
    SceneObject* firstTarget = first.Find("Root/Target");
    ASSERT_TRUE(firstTarget->ActiveSelf());
    firstTarget->SetActive(false);  // switched off by the game after the check

    // Additive keeps the first scene loaded, which firstTarget depends on. A Single load would
    // unload that scene and leave the pointer dangling.
    Scene& second = w.Load(false, kPhonesOnly, LoadSceneMode::Additive);
    EXPECT_TRUE(second.Find("Root/Target")->ActiveSelf());
    // A check over all loaded scenes would have switched this object on again, since its setting
    // for Android is Activate.
    EXPECT_FALSE(firstTarget->ActiveSelf()) << "the earlier scene is not checked again";
    Scene& third = w.Load(false, kPhonesOnly, LoadSceneMode::Additive);
    EXPECT_TRUE(third.Find("Root/Target")->ActiveSelf());
    // The three scenes are all named "S" and still stay loaded side by side, so an equal name does
    // not replace a scene.
    EXPECT_EQ(w.world.GetRuntime().LoadedScenes().size(), 3u);
}

TEST(SystemDependentObjectActivator, FindsActivatorsUnderInactiveParentsAndOnlySwitchesTheirOwnObject) {
    OnPlatform desktop(RuntimePlatform::LinuxPlayer);
    ActivatorWorld w;
    // Settings is inactive, so the check has to look through inactive objects to reach Resolution
    // and Hint. Label carries no activator and must keep its stored state even though its parent
    // is switched on.
    Scene& scene = w.world.LoadSceneJson(R"({"name": "S", "objects": [{"name": "Settings", "active": false, "children": [
        {"name": "Resolution", "components": [{"type": "SystemDependentObjectActivator", "fields": {"IfDesktop": "Activate", "IfAndorid": "Deactivate"}}],
         "children": [{"name": "Label", "active": false}]},
        {"name": "Hint", "active": false, "components": [{"type": "SystemDependentObjectActivator", "fields": {"IfDesktop": "Activate"}}]}]}]})");
    EXPECT_FALSE(scene.Find("Settings")->ActiveSelf());
    // ActiveSelf is the object's own flag, so it can be true while the parent is inactive.
    EXPECT_TRUE(scene.Find("Settings/Resolution")->ActiveSelf());
    EXPECT_FALSE(scene.Find("Settings/Resolution/Label")->ActiveSelf());
    EXPECT_TRUE(scene.Find("Settings/Hint")->ActiveSelf()) << "an inactive object under an inactive parent is found too";
}

}  // namespace
