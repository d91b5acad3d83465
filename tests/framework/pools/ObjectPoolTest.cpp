/*
 * Checks pools that hand out copies of a template component, and a collection that keeps one pool
 * for each template. Pop wakes the object on top of the pool's stack, or makes a new one when the
 * stack is empty; Push, or the object's own ReturnToPool, puts it to sleep and back on top. The
 * test component logs its wake-ups and sleeps through a static pointer that the fixture sets and
 * clears, so the tests can compare the order of events with the active state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/testing/World.h"
#include "framework/Register.h"
#include "framework/pools/ObjectPoolCollection.h"
#include "framework/pools/PoolableObject.h"

using namespace Engine;
using Varrow::ObjectPool;
using Varrow::ObjectPoolCollection;
using Varrow::PoolableObject;

namespace {

// Records its wake-ups and sleeps with the active state seen at the event.
class Spark : public PoolableObject<Spark> {
public:
    // Copies are made by reflection, which knows no test pointers.
    static inline std::vector<std::string>* log = nullptr;

protected:
    // Subscribes in OnCreate so that copies made by a pool get listeners of their own, bound to
    // the copy and not to the template.
    void OnCreate() override {
        OnWakeUp.AddListener([this] { Note("wake"); });
        OnSleep.AddListener([this] { Note("sleep"); });
    }

private:
    void Note(const char* what) {
        // The suffix is "+" when the object is active during the event and "-" when it is not.
        if (log) log->push_back(std::string(what) + (GetSceneObject().ActiveSelf() ? "+" : "-"));
    }
};

// Spark has to be registered because the pool copies its template by reflection.
Testing::WorldOptions PoolOptions() {
    return {.registerTypes = [](Registry& r) {
        Varrow::Register(r);
        r.Type<Spark>();
    }};
}

// Member order matters: the world comes first because the objects are created in it, and tpl needs
// source. The destructor clears Spark::log before the members go, so a Spark destroyed with the
// world cannot write to a dead log.
struct PoolFixture {
    Testing::World world{PoolOptions()};
    SceneObject& holder = world.CreateObject("Holder");
    SceneObject& source = world.CreateObject("Spark");
    Spark& tpl = source.AddComponent<Spark>();
    std::vector<std::string> log;
    PoolFixture() { Spark::log = &log; }
    ~PoolFixture() { Spark::log = nullptr; }
};

}  // namespace

TEST(ObjectPool, PreallocatedObjectsSleepAndPopIsLastInFirstOut) {
    PoolFixture f;
    ObjectPool<Spark> pool(f.tpl, &f.holder.GetTransform(), 3);
    ASSERT_EQ(pool.Count(), 3u);
    auto children = f.holder.GetTransform().Children();
    ASSERT_EQ(children.size(), 3u);
    for (Transform* c : children) {
        EXPECT_FALSE(c->GetSceneObject().ActiveSelf());
        EXPECT_EQ(c->GetSceneObject().Name(), "Spark");
        Spark* s = c->GetSceneObject().GetComponent<Spark>();
        // A copy knows the pool that made it, which is what ReturnToPool relies on.
        EXPECT_EQ(s->Pool(), &pool);
        EXPECT_FALSE(s->IsAwakened());
    }
    // The last pushed comes out first, awake and active; returned objects
    // come back on top.
    Spark& a = pool.Pop();
    // Children are in creation order, so children[2] was pushed last and is popped first.
    EXPECT_EQ(&a.GetSceneObject(), &children[2]->GetSceneObject());
    EXPECT_TRUE(a.IsAwakened());
    EXPECT_TRUE(a.GetSceneObject().ActiveSelf());
    Spark& b = pool.Pop();
    EXPECT_EQ(&b.GetSceneObject(), &children[1]->GetSceneObject());
    // Two pops left children[0] on the stack. Returning a puts it above that one, so the next Pop
    // gives a again and one object remains.
    a.ReturnToPool();
    EXPECT_FALSE(a.GetSceneObject().ActiveSelf());
    EXPECT_EQ(&pool.Pop(), &a);
    EXPECT_EQ(pool.Count(), 1u);
}

TEST(ObjectPool, EmptyPoolGrowsByOneWokenObjectPerPop) {
    // A negative count behaves like 0.
    for (int preallocate : {0, -2}) {
        PoolFixture f;
        ObjectPool<Spark> pool(f.tpl, &f.holder.GetTransform(), preallocate);
        EXPECT_EQ(pool.Count(), 0u);
        EXPECT_TRUE(f.holder.GetTransform().Children().empty());
        Spark& made = pool.Pop();
        // Created, then woken: no sleep on the way, since it skips the stack.
        EXPECT_EQ(f.log, (std::vector<std::string>{"wake+"}));
        EXPECT_EQ(made.Pool(), &pool);
        EXPECT_EQ(&made.GetSceneObject().GetTransform().Parent()->GetSceneObject(), &f.holder);
        // Count covers the sleeping objects on the stack, not those handed out, so it stays 0
        // after growing.
        EXPECT_EQ(pool.Count(), 0u);
        pool.Pop();
        EXPECT_EQ(f.holder.GetTransform().Children().size(), 2u);
    }
}

TEST(ObjectPool, SleepFiresWhileActiveThenDeactivates) {
    PoolFixture f;
    ObjectPool<Spark> pool(f.tpl, &f.holder.GetTransform(), 1);
    Spark& s = pool.Pop();
    pool.Push(s);
    // The first "sleep+" comes from the preallocation, then Pop gives "wake+" and Push "sleep+".
    // The plus on a sleep shows that listeners run before the object is deactivated.
    EXPECT_EQ(f.log, (std::vector<std::string>{"sleep+", "wake+", "sleep+"}));
    EXPECT_FALSE(s.GetSceneObject().ActiveSelf());
}

TEST(ObjectPool, ManualActivationLeavesTheActiveStateAlone) {
    PoolFixture f;
    // Set before the pool is built, since the pool's objects are copied from the template at that
    // point.
    f.tpl.ManualActivation = true;
    ObjectPool<Spark> pool(f.tpl, &f.holder.GetTransform(), 1);
    Spark& s = pool.Pop();
    EXPECT_TRUE(s.IsAwakened());
    // The test switches the object itself. Push then logs "sleep-" because the pool did not
    // reactivate it, and the last "wake+" reflects the SetActive(true) made just before Pop.
    s.GetSceneObject().SetActive(false);
    pool.Push(s);
    s.GetSceneObject().SetActive(true);
    pool.Pop();
    EXPECT_TRUE(s.GetSceneObject().ActiveSelf());
    EXPECT_EQ(f.log, (std::vector<std::string>{"sleep+", "wake+", "sleep-", "wake+"}));
}

TEST(ObjectPool, ClearDestroysOnlyStackedObjectsAndPopThenMakesNewOnes) {
    PoolFixture f;
    ObjectPool<Spark> empty(f.tpl, &f.holder.GetTransform(), 0);
    empty.Clear();
    EXPECT_EQ(empty.Count(), 0u);

    ObjectPool<Spark> pool(f.tpl, &f.holder.GetTransform(), 2);
    // Of the two preallocated objects Pop takes the second, so children[0] is the one still
    // stacked when Clear runs.
    Ref<Spark> out = &pool.Pop();
    Ref<Spark> stacked = f.holder.GetTransform().Children()[0]->GetSceneObject().GetComponent<Spark>();
    pool.Clear();
    EXPECT_EQ(pool.Count(), 0u);
    // A Ref reads as empty once its object is destroyed, so after this frame it tells the cleared
    // object from the one still in use.
    f.world.Step();
    EXPECT_FALSE(stacked);
    ASSERT_TRUE(out);
    EXPECT_TRUE(out->IsAwakened());
    Spark& fresh = pool.Pop();
    EXPECT_NE(&fresh, out.Get());
    // The two children are the object that was out during Clear and the fresh one.
    EXPECT_EQ(f.holder.GetTransform().Children().size(), 2u);
}

TEST(ObjectPool, ReturnToPoolOfAnObjectNoPoolMadeLogsAndKeepsIt) {
    PoolFixture f;
    // The template itself belongs to no pool, so the call logs an error and leaves it active.
    f.tpl.ReturnToPool();
    EXPECT_TRUE(f.source.ActiveSelf());
    ASSERT_EQ(f.world.Errors().size(), 1u);
    EXPECT_EQ(f.world.Errors()[0], "'Spark' was not made by a pool and cannot return to one");
}

TEST(ObjectPoolCollection, OnePoolPerTemplateUnderItsOwnNamedObject) {
    PoolFixture f;
    // Has the same object name as the first template, to prove that pools are told apart by
    // template and not by name.
    SceneObject& other = f.world.CreateObject("Spark");
    Spark& twin = other.AddComponent<Spark>();
    SceneObject& elsewhere = f.world.CreateObject("Elsewhere");
    ObjectPoolCollection<Spark> pools;
    ObjectPool<Spark>& first = pools.GetPool(f.tpl, f.holder.GetTransform(), 2);
    // Another parent and count change nothing for a known template.
    EXPECT_EQ(&pools.GetPool(f.tpl, elsewhere.GetTransform(), 7), &first);
    EXPECT_EQ(first.Count(), 2u);
    EXPECT_TRUE(elsewhere.GetTransform().Children().empty());
    // A second template of the same name gets a pool object of the same name.
    ObjectPool<Spark>& second = pools.GetPool(twin, f.holder.GetTransform(), 1);
    EXPECT_NE(&second, &first);
    const auto holders = f.holder.GetTransform().Children();
    ASSERT_EQ(holders.size(), 2u);
    for (Transform* h : holders) EXPECT_EQ(h->GetSceneObject().Name(), "pool<Spark>: Spark");
    EXPECT_EQ(holders[0]->Children().size(), 2u);
    EXPECT_EQ(holders[1]->Children().size(), 1u);

    // The pool object's name joins the component's type name, without template arguments, and the
    // template object's name.
    ObjectPoolCollection<PoolableObject<>> plain;
    SceneObject& sparks = f.world.CreateObject("Sparks");
    plain.GetPool(sparks.AddComponent<PoolableObject<>>(), f.holder.GetTransform(), 0);
    EXPECT_EQ(f.holder.GetTransform().Children().back()->GetSceneObject().Name(), "pool<PoolableObject>: Sparks");
}
