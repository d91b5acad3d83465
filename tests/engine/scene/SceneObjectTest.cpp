/*
 * Checks the per-object data of a SceneObject, its tag and layer, and how AddComponent brings in
 * the components that a type declares as required. The component test runs the same steps through
 * the compile-time and the run-time form of AddComponent and expects the same result from both.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/testing/World.h"

using namespace Engine;

namespace {

class Needed : public Component {};
class Needing : public Component {
public:
    template <class B>
    static void Describe(B& t) {
        // t has a dependent type, so the template keyword is needed for the angle bracket to open
        // an argument list.
        t.template Requires<Needed>();
    }
};

Testing::World MakeWorld() {
    return Testing::World({.registerTypes = [](Registry& r) {
        r.Type<Needed>();
        r.Type<Needing>();
    }});
}

}  // namespace

TEST(SceneObject, TagsAreKeptPerObjectThoughEqualTextsAreShared) {
    Testing::World world;
    SceneObject& a = world.CreateObject("A");
    SceneObject& b = world.CreateObject("B");
    EXPECT_EQ(a.Tag(), "Untagged");
    a.SetTag("Player");
    b.SetTag("Player");
    EXPECT_EQ(&a.Tag(), &b.Tag());  // one copy of the text
    // Changing a must point it at another text. Writing into the shared one would turn b into an
    // "Enemy" too.
    a.SetTag("Enemy");
    EXPECT_EQ(a.Tag(), "Enemy");
    EXPECT_EQ(b.Tag(), "Player");
    b.SetTag("Untagged");
    EXPECT_EQ(b.Tag(), "Untagged");
    EXPECT_EQ(world.CreateObject("C").Tag(), "Untagged");
}

TEST(SceneObject, LayerTakesZeroToThirtyOneAndRefusesTheRest) {
    Testing::World world;
    SceneObject& o = world.CreateObject("O");
    EXPECT_EQ(o.Layer(), 0);
    o.SetLayer(31);
    EXPECT_EQ(o.Layer(), 31);
    // -1 and 32 lie just outside the range, and 256 would become 0 if it were cut to eight bits. A
    // refused value leaves the layer at 31.
    for (int bad : {-1, 32, 256}) EXPECT_THROW(o.SetLayer(bad), std::out_of_range) << bad;
    EXPECT_EQ(o.Layer(), 31);
}

TEST(SceneObject, AddComponentAddsRequiredSiblingsFirstAndOnlyOnce) {
    Testing::World world = MakeWorld();
    for (bool byType : {false, true}) {
        SceneObject& o = world.CreateObject("O");
        const TypeInfo& needing = *world.GetRegistry().Find<Needing>();
        Component& first = byType ? o.AddComponent(needing) : o.AddComponent<Needing>();
        Component& second = byType ? o.AddComponent(needing) : o.AddComponent<Needing>();
        // Two Needing components share one Needed, which makes three and not four.
        ASSERT_EQ(o.Components().size(), 3u) << byType;
        Needed* needed = o.GetComponent<Needed>();
        ASSERT_NE(needed, nullptr);
        EXPECT_EQ(o.Components()[0].get(), needed);
        // The sibling is made before the component that needs it: instance ids
        // (the order of physics events) follow.
        EXPECT_LT(needed->InstanceId(), first.InstanceId());
        EXPECT_LT(first.InstanceId(), second.InstanceId());
        EXPECT_TRUE(first.IsActiveAndEnabled());
    }
}
