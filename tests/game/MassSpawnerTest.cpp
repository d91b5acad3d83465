/*
 * Loads small scenes from inline JSON and steps them to check how a spawner fills and hands out
 * its pools. Each pool is a child of the spawner's transform and the copies are children of the
 * pool, so the tests read everything from the hierarchy. Loading alone makes no pool; the first
 * step does, which is why each test steps before it spawns. The probe reports through a static
 * that has to be reset before its world is built.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/testing/World.h"
#include "game/MassSpawner.h"
#include "GameTestTypes.h"

using namespace Engine;
using TheGame::MassSpawner;
using Varrow::PoolableObject;

namespace {

// Counts its updates, to show preloading happens before the first frame's updates.
class UpdateProbe : public Component {
public:
    // SIZE_MAX stands for "no update seen yet", since 0 is a real result: an update that ran
    // before any pool existed.
    static inline std::size_t pooledAtFirstUpdate = SIZE_MAX;

protected:
    void OnUpdate() override {
        if (pooledAtFirstUpdate != SIZE_MAX) return;
        auto* spawner = MassSpawner::Instance();
        // Counts pools, not copies, so the scene below gives 2 and not 3.
        pooledAtFirstUpdate = spawner ? spawner->GetTransform().Children().size() : 0;
    }
};

// Adds nothing to its base, but gives Spawn a second type to tell apart from PoolableObject.
class Other : public PoolableObject<> {};

// Smoke has a count of 0 to show that a record without copies still gets its pool. Drops is in no
// record, which leaves it unknown to the spawner until it is asked for.
const char* kScene = R"({"name": "S", "objects": [
    {"name": "Probe", "components": [{"type": "UpdateProbe"}]},
    {"name": "Sparks", "active": false, "components": [{"type": "PoolableObject"}]},
    {"name": "Smoke", "active": false, "components": [{"type": "PoolableObject"}]},
    {"name": "Drops", "active": false, "components": [{"type": "Other"}]},
    {"name": "Spawner", "components": [{"type": "MassSpawner", "fields": {"Preload": [
        {"Template": {"component": "Sparks", "type": "PoolableObject"}, "Count": 3},
        {"Template": {"component": "Smoke", "type": "PoolableObject"}, "Count": 0}]}}]}]})";

Testing::WorldOptions Options() {
    return {.registerTypes = [](Registry& r) {
        RegisterAll(r);
        r.Type<UpdateProbe>();
        r.Type<Other>();
    }};
}

}  // namespace

TEST(MassSpawner, PreloadsInRecordOrderBeforeTheFirstUpdates) {
    // The static outlives a world, so a value left by an earlier run would stop the probe from
    // recording.
    UpdateProbe::pooledAtFirstUpdate = SIZE_MAX;
    Testing::World world(Options());
    Scene& scene = world.LoadSceneJson(kScene);
    auto* spawner = scene.Find("Spawner")->GetComponent<MassSpawner>();
    EXPECT_TRUE(spawner->GetTransform().Children().empty());
    world.Step();
    EXPECT_EQ(UpdateProbe::pooledAtFirstUpdate, 2u);
    const auto pools = spawner->GetTransform().Children();
    ASSERT_EQ(pools.size(), 2u);
    EXPECT_EQ(pools[0]->GetSceneObject().Name(), "pool<PoolableObject>: Sparks");
    EXPECT_EQ(pools[1]->GetSceneObject().Name(), "pool<PoolableObject>: Smoke");
    EXPECT_EQ(pools[0]->Children().size(), 3u);
    EXPECT_TRUE(pools[1]->Children().empty());

    // A preloaded template hands out its sleeping copies without making more.
    auto* sparks = scene.Find("Sparks")->GetComponent<PoolableObject<>>();
    PoolableObject<>* a = spawner->Spawn(*sparks);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->IsAwakened());
    EXPECT_TRUE(a->GetSceneObject().ActiveSelf());
    EXPECT_EQ(&a->GetSceneObject().GetTransform().Parent()->GetSceneObject(), &pools[0]->GetSceneObject());
    // Still 3: the spawned object is one of the preloaded copies and stays under its pool while
    // awake.
    EXPECT_EQ(pools[0]->Children().size(), 3u);
}

TEST(MassSpawner, SpawnOfAnUnknownTemplateMakesAPoolOfFive) {
    Testing::World world(Options());
    Scene& scene = world.LoadSceneJson(kScene);
    world.Step();
    auto* spawner = scene.Find("Spawner")->GetComponent<MassSpawner>();
    auto* drops = scene.Find("Drops")->GetComponent<Other>();
    Other* got = spawner->Spawn(*drops);
    ASSERT_NE(got, nullptr);
    const auto pools = spawner->GetTransform().Children();
    // Two preloaded pools plus the new one, which comes last and so has index 2.
    ASSERT_EQ(pools.size(), 3u);
    EXPECT_EQ(pools[2]->GetSceneObject().Name(), "pool<PoolableObject>: Drops");
    ASSERT_EQ(pools[2]->Children().size(), 5u);
    int awake = 0;
    for (Transform* c : pools[2]->Children()) awake += c->GetSceneObject().GetComponent<Other>()->IsAwakened();
    // Five copies are made for a single request, and only the one handed out is awake.
    EXPECT_EQ(awake, 1);
    // Asked for a type its objects are not: null, though one was still woken.
    auto* sparks = scene.Find("Sparks")->GetComponent<PoolableObject<>>();
    EXPECT_EQ(spawner->Spawn<Other>(static_cast<Other&>(*sparks)), nullptr);
}

TEST(MassSpawner, ASecondSpawnerIsRejectedAndStillStartsSafely) {
    Testing::World world(Options());
    // Second has a record of its own, so its start has preloading to do even though it was
    // rejected.
    Scene& scene = world.LoadSceneJson(R"({"name": "S", "objects": [
        {"name": "Sparks", "active": false, "components": [{"type": "PoolableObject"}]},
        {"name": "First", "components": [{"type": "MassSpawner"}]},
        {"name": "Second", "components": [{"type": "MassSpawner", "fields": {"Preload": [
            {"Template": {"component": "Sparks", "type": "PoolableObject"}, "Count": 2}]}}]}]})");
    world.Step();
    ASSERT_FALSE(world.Errors().empty()) << "the duplicate is reported";
    EXPECT_NE(world.Errors().front().find("more than one MassSpawner"), std::string::npos) << world.Errors().front();
    EXPECT_EQ(MassSpawner::Instance(), scene.Find("First")->GetComponent<MassSpawner>());
}
