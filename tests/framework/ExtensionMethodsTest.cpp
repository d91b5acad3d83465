/*
 * Checks helpers that work on scene objects, layers, transforms, containers and a shadow caster.
 * The scene tests each build their own small world and call the helpers as static functions of
 * ExtensionMethods. Results are read back from the objects, or from the returned value where the
 * helper reports something. Destruction is deferred, so that test looks at the objects once before
 * and once after stepping the world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "engine/Engine.h"
#include "engine/testing/World.h"
#include "framework/ExtensionMethods.h"

using namespace Engine;
using Varrow::ExtensionMethods;

namespace {

class Marker : public Component {};
class Plain : public DataAsset {};

TEST(ExtensionMethods, DestroySceneObjectDestroysAtTheEndOfTheFrameAndReturnsEmpty) {
    Testing::World world;
    auto& a = world.CreateObject("A");
    auto& b = world.CreateObject("B");
    Marker& marker = b.AddComponent<Marker>();

    Ref<SceneObject> refA(a);
    Ref<Marker> refMarker(marker);
    // The helper returns an empty handle, so assigning the result back clears the caller's
    // variable at once. The object itself is still there until the step, which is why a can be
    // queried below.
    refA = ExtensionMethods::DestroySceneObject(refA);
    Marker* cleared = ExtensionMethods::DestroySceneObject(&marker);  // a component takes its whole object
    EXPECT_FALSE(refA);
    EXPECT_EQ(cleared, nullptr);
    EXPECT_TRUE(a.IsPendingDestroy());
    EXPECT_TRUE(b.IsPendingDestroy());
    EXPECT_FALSE(a.IsDestroyed()) << "destruction waits for the end of the frame";
    world.Step();
    // Nothing assigned to refMarker; it reads as empty because the component it points to was
    // destroyed along with its object.
    EXPECT_FALSE(refMarker);
    EXPECT_EQ(world.GetRuntime().ActiveScene()->ObjectCount(), 0u);

    // Missing targets are left alone.
    EXPECT_NO_THROW(ExtensionMethods::DestroySceneObject(refMarker));
    EXPECT_NO_THROW(ExtensionMethods::DestroySceneObject(static_cast<SceneObject*>(nullptr)));
}

TEST(ExtensionMethods, DestroySceneObjectRefusesOtherKindsWithTheFixedMessage) {
    Testing::World world;
    auto& keep = world.CreateObject("Keep");
    Plain asset;
    const std::string message =
        "The method \"DestroySceneObject\" is only available for classes that are SceneObject, or Component, or have "
        "been inherited from any of them.";
    // ADD_FAILURE records a failure without throwing, so a call that is wrongly accepted is
    // reported and the remaining cases still run. Another exception type would escape the handler
    // and fail the test.
    auto expectRefused = [&](auto&& call) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const Varrow::InvalidCastException& e) {
            EXPECT_EQ(e.what(), message);
        }
    };
    expectRefused([&] { ExtensionMethods::DestroySceneObject(&asset); });
    // The static type here is Object, which could be a scene object, so the refusal has to depend
    // on the real type at run time. The keep object below passes through the same static type and
    // is accepted.
    expectRefused([&] { ExtensionMethods::DestroySceneObject(static_cast<Object*>(&asset)); });
    expectRefused([&] { ExtensionMethods::DestroySceneObject(42); });
    // An Object handle that is a scene object is fine.
    ExtensionMethods::DestroySceneObject(static_cast<Object*>(&keep));
    EXPECT_TRUE(keep.IsPendingDestroy());
}

TEST(ExtensionMethods, ContainsTestsTheLayerBit) {
    Testing::World world;
    auto& o = world.CreateObject("O");
    // Layer n matches when bit n of the mask is set: layer 3 needs the value 8, and 0b0111 covers
    // layers 0 to 2 only. Layer 31 is the sign bit, so its mask is negative and a test for a
    // result above zero would miss it.
    const struct {
        int layer;
        std::int32_t mask;
        bool expected;
    } cases[] = {{0, 1, true}, {3, 0b1000, true}, {3, 0b0111, false}, {31, std::int32_t(0x80000000u), true}, {31, 0x7fffffff, false}};
    for (const auto& c : cases) {
        o.SetLayer(c.layer);
        EXPECT_EQ(ExtensionMethods::Contains(c.mask, o), c.expected) << c.layer << " " << c.mask;
    }
}

TEST(ExtensionMethods, SetActiveSafeReportsWhetherItChangedSomething) {
    Testing::World world;
    auto& parent = world.CreateObject("Parent");
    auto& child = world.CreateObject("Child", &parent.GetTransform());

    EXPECT_FALSE(ExtensionMethods::SetActiveSafe(&child, true)) << "already active in the hierarchy";
    EXPECT_FALSE(ExtensionMethods::SetActiveSafe(nullptr, true));
    EXPECT_FALSE(ExtensionMethods::SetActiveSafe(nullptr, false));

    parent.SetActive(false);
    // The result depends on the state in the hierarchy, not on the object's own flag. The flag is
    // already true here, yet the inactive parent makes the call count as a change.
    EXPECT_TRUE(ExtensionMethods::SetActiveSafe(&child, true)) << "own flag on, parent off: set again, reported";
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_FALSE(ExtensionMethods::SetActiveSafe(&child, false)) << "not active in the hierarchy";
    // A refused call leaves the own flag alone, so the child becomes active again as soon as its
    // parent does.
    EXPECT_TRUE(child.ActiveSelf());

    parent.SetActive(true);
    EXPECT_TRUE(ExtensionMethods::SetActiveSafe(&child, false));
    EXPECT_FALSE(child.ActiveSelf());
    EXPECT_TRUE(ExtensionMethods::SetActiveSafe(&child, true));
}

TEST(ExtensionMethods, FindInChildrenSearchesDepthFirstInChildOrder) {
    Testing::World world;
    auto& root = world.CreateObject("Root");
    auto& a = world.CreateObject("A", &root.GetTransform());
    auto& b = world.CreateObject("B", &root.GetTransform());
    // The inner call creates A1 under A, and Deep goes under A1. The branches are Root, A, A1,
    // Deep, Twin and Root, B, Twin, Twin.
    auto& deepUnderA = world.CreateObject("Deep", &world.CreateObject("A1", &a.GetTransform()).GetTransform());
    world.CreateObject("Twin", &deepUnderA.GetTransform());  // deeper, but under the earlier child
    auto& twinUnderB = world.CreateObject("Twin", &b.GetTransform());
    world.CreateObject("Twin", &twinUnderB.GetTransform());

    Transform& r = root.GetTransform();
    EXPECT_EQ(ExtensionMethods::FindInChildren(r, "Root"), &r) << "the node itself comes first";
    // A breadth-first search would return the Twin under B, which is two levels down. Depth first
    // finishes the whole A branch first and meets the Twin four levels down.
    EXPECT_EQ(ExtensionMethods::FindInChildren(r, "Twin"), &deepUnderA.GetTransform().GetChild(0));
    EXPECT_EQ(ExtensionMethods::FindInChildren(b.GetTransform(), "Twin"), &twinUnderB.GetTransform());
    EXPECT_EQ(ExtensionMethods::FindInChildren(r, "twin"), nullptr) << "names compare exactly";
}

TEST(ExtensionMethods, ShuffleKeepsTheElements) {
    std::vector<int> list(50);
    std::iota(list.begin(), list.end(), 0);
    std::array<int, 3> array{7, 8, 9};
    ExtensionMethods::Shuffle(list);
    ExtensionMethods::Shuffle(array);
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(50);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(sorted, expected);
    std::sort(array.begin(), array.end());
    EXPECT_EQ(array, (std::array<int, 3>{7, 8, 9}));
    std::vector<int> none;
    // An empty list must be accepted; a helper that computed size minus one without a check would
    // wrap around.
    ExtensionMethods::Shuffle(none);

    // It does reorder: 50 elements never come back in order, and three
    // elements take each of their six orders.
    EXPECT_NE(list, expected);
    std::set<std::array<int, 3>> orders;
    // An even shuffle gives each of the six orders about 100 times in 600 runs. The chance of
    // missing one is about 6 * (5/6)^600, far too small to make the test flaky.
    for (int i = 0; i < 600; ++i) {
        std::array<int, 3> a{1, 2, 3};
        ExtensionMethods::Shuffle(a);
        orders.insert(a);
    }
    EXPECT_EQ(orders.size(), 6u);
}

TEST(ExtensionMethods, SetPathWritesTheShadowCastersPrivateFieldsByName) {
    Testing::World world;
    auto& caster = world.CreateObject("Wall").AddComponent<ShadowCaster2D>();
    const std::vector<Vector3> outline{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    // The outline and the hash are written by separate calls, and both are read back through the
    // caster's public getters.
    ExtensionMethods::SetPath(caster, outline);
    ExtensionMethods::SetPathHash(caster, -12345);
    EXPECT_EQ(caster.ShapePath(), outline);
    EXPECT_EQ(caster.ShapePathHash(), -12345);
}

}  // namespace
