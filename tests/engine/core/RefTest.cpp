/*
 * Checks how a Ref behaves around the destruction of its object, mainly when the first Ref is
 * taken late: some frames after creation, or only in the object's own destructor. A Ref to a
 * destroyed object tests false but still remembers that it was assigned. The last test covers
 * object names.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/testing/World.h"

using namespace Engine;

namespace {

// Takes its first Ref to itself in its destructor: the object is torn down
// by then, so the Ref must test false from the start.
class RefInDestructor : public Component {
public:
    // Where the destructor puts its Ref. It must outlive the component; while it is null the
    // destructor does nothing, as in the name test.
    static inline Ref<Component>* taken = nullptr;
    static inline bool tookLive = false;
    ~RefInDestructor() override {
        if (!taken) return;
        *taken = Ref<Component>(this);
        tookLive = bool(*taken);
    }
};

}  // namespace

TEST(Ref, FirstTakenAfterCreationFollowsTheObject) {
    Testing::World world;
    SceneObject& kept = world.CreateObject("kept");
    SceneObject& doomed = world.CreateObject("doomed");
    // Frames pass before any Ref exists, so neither object has been referred to until the next
    // line.
    world.Step(2);
    Ref<SceneObject> a(kept), b(doomed);
    EXPECT_EQ(a.Get(), &kept);
    EXPECT_EQ(b.Get(), &doomed);
    EXPECT_FALSE(kept.IsDestroyed());
    DestroyImmediate(&doomed);
    EXPECT_FALSE(b);
    EXPECT_TRUE(b.WasAssigned());
    EXPECT_TRUE(a);
    Ref<SceneObject> again = a;  // a second Ref shares the first one's cell
    EXPECT_TRUE(again.SameCell(a));
}

TEST(Ref, FirstTakenOnATornDownObjectTestsFalse) {
    Testing::World world({.registerTypes = [](Registry& r) { r.Type<RefInDestructor>(); }});
    SceneObject& o = world.CreateObject("o");
    o.AddComponent<RefInDestructor>();
    Ref<Component> taken;
    RefInDestructor::taken = &taken;
    // Set to the wrong answer first, so the false expected below can only come from the destructor
    // having run.
    RefInDestructor::tookLive = true;
    DestroyImmediate(&o);
    // The pointer is shared by all tests and aims at a local, so it is reset before that local
    // goes.
    RefInDestructor::taken = nullptr;
    EXPECT_FALSE(RefInDestructor::tookLive);
    EXPECT_TRUE(taken.WasAssigned());
    EXPECT_FALSE(taken);
}

TEST(Object, NameSetAndClearedAndEmptyOnComponents) {
    Testing::World world;
    SceneObject& o = world.CreateObject("");
    EXPECT_EQ(o.Name(), "");
    o.SetName("a name longer than a short string's own buffer");
    EXPECT_EQ(o.Name(), "a name longer than a short string's own buffer");
    o.SetName("");
    EXPECT_EQ(o.Name(), "");
    Component& c = o.AddComponent<RefInDestructor>();
    EXPECT_EQ(c.Name(), "");
}
