/*
 * Tests the Singleton base through two small components in a headless world. Enabling a component
 * registers it as its type's instance and disabling or destroying it clears that registration,
 * while a second one throws from its hooks. The world catches those throws and logs them, so the
 * tests read Instance() together with world.Errors().
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/testing/World.h"
#include "framework/Singleton.h"

using namespace Engine;

namespace {

// Adds nothing of its own, so tests with it see the base behaviour alone.
class Track : public Varrow::Singleton<Track> {};

// Does its own work after the base registration, like a level builder.
class LevelSetup : public Varrow::Singleton<LevelSetup> {
public:
    int built = 0;

protected:
    void OnCreate() override {
        // Must come first: for a second instance the base call throws, which skips the increment
        // and leaves `built` at 0.
        Singleton::OnCreate();
        ++built;
    }
};

Testing::WorldOptions Options() {
    return {.registerTypes = [](Registry& r) {
        r.Type<Track>();
        r.Type<LevelSetup>();
    }};
}

// The order of the names matters: the instance already registered comes first, the rejected one
// second.
std::string Duplicate(const char* type, const char* registered, const char* other) {
    return std::string("There cannot be more than one ") + type + " script in scene. The instances " + registered +
           " and " + other + " were found.";
}

}  // namespace

TEST(Singleton, SecondInstanceThrowsFromItsHooksNamingBothObjects) {
    Testing::World world(Options());
    EXPECT_EQ(LevelSetup::Instance(), nullptr);
    Scene& scene = world.LoadSceneJson(R"({"name": "S", "objects": [
        {"name": "A", "components": [{"type": "LevelSetup"}]},
        {"name": "B", "components": [{"type": "LevelSetup"}]}]})");
    auto* a = scene.Find("A")->GetComponent<LevelSetup>();
    auto* b = scene.Find("B")->GetComponent<LevelSetup>();
    EXPECT_EQ(LevelSetup::Instance(), a);
    // Each throw leaves its hook and is logged as one line; the rejected
    // instance does none of its own creation work.
    const std::string message = Duplicate("LevelSetup", "A", "B");
    // The throw from OnCreate does not keep OnEnable from running on B, hence two lines for one
    // rejected component.
    EXPECT_EQ(world.Errors(), (std::vector<std::string>{message + " (in LevelSetup.OnCreate on B)",
                                                        message + " (in LevelSetup.OnEnable on B)"}));
    EXPECT_EQ(a->built, 1);
    EXPECT_EQ(b->built, 0);
    EXPECT_TRUE(b->IsActiveAndEnabled()) << "the failing component stays in the scene";
}

TEST(Singleton, RegistrationFollowsDisableAndEnable) {
    Testing::World world(Options());
    auto& a = world.CreateObject("A").AddComponent<Track>();
    auto& b = world.CreateObject("B").AddComponent<Track>();
    EXPECT_EQ(Track::Instance(), &a);
    // Adding B while A was registered has logged errors; without clearing them the later check for
    // an empty log would fail.
    world.ClearLog();

    b.SetEnabled(false);  // not the registered one: nothing changes
    EXPECT_EQ(Track::Instance(), &a);
    a.SetEnabled(false);
    EXPECT_EQ(Track::Instance(), nullptr) << "nothing looks for another instance";
    b.SetEnabled(true);
    EXPECT_EQ(Track::Instance(), &b);
    EXPECT_TRUE(world.Errors().empty());

    a.SetEnabled(true);
    // The roles are now swapped, so B is named first. There is one line only, because enabling
    // again runs OnEnable but not OnCreate.
    EXPECT_EQ(world.Errors(), (std::vector<std::string>{Duplicate("Track", "B", "A") + " (in Track.OnEnable on A)"}));
    EXPECT_EQ(Track::Instance(), &b);

    world.ClearLog();
    // A was rejected and is not the registered one, so disabling it leaves B in place. B is then
    // unregistered by switching off its whole object, which must work like disabling the
    // component.
    a.SetEnabled(false);
    b.GetSceneObject().SetActive(false);
    EXPECT_EQ(Track::Instance(), nullptr);
    b.GetSceneObject().SetActive(true);
    EXPECT_EQ(Track::Instance(), &b);
    DestroyImmediate(b.GetSceneObject());
    EXPECT_EQ(Track::Instance(), nullptr);
    // A can register now that B's destruction has freed the place, although its earlier attempt
    // was refused.
    a.SetEnabled(true);
    EXPECT_EQ(Track::Instance(), &a);
    EXPECT_TRUE(world.Errors().empty());
}

TEST(Singleton, EachTypeKeepsItsOwnRegistration) {
    Testing::World world(Options());
    SceneObject& o = world.CreateObject("Both");
    auto& track = o.AddComponent<Track>();
    auto& setup = o.AddComponent<LevelSetup>();
    EXPECT_EQ(Track::Instance(), &track);
    EXPECT_EQ(LevelSetup::Instance(), &setup);
    track.SetEnabled(false);
    EXPECT_EQ(Track::Instance(), nullptr);
    EXPECT_EQ(LevelSetup::Instance(), &setup);
    // The disabled Track still exists but holds no registration, so a new one may take the place
    // without an error.
    world.CreateObject("Other").AddComponent<Track>();
    EXPECT_TRUE(world.Errors().empty());
}
