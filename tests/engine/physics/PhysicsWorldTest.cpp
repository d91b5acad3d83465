#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/testing/World.h"

namespace {

using Engine::BoxCollider;
using Engine::Collider;
using Engine::SceneObject;
using Engine::Vector3;

std::vector<std::string>* g_triggerLog = nullptr;

// Logs "<object> enter|exit <other object>".
class TriggerLog : public Engine::Component {
public:
    std::function<void(Collider&)> onEnter;

protected:
    void OnTriggerEnter(Collider& other) override {
        if (g_triggerLog) g_triggerLog->push_back(GetSceneObject().Name() + " enter " + other.GetSceneObject().Name());
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider& other) override {
        if (g_triggerLog) g_triggerLog->push_back(GetSceneObject().Name() + " exit " + other.GetSceneObject().Name());
    }
};

void AgreeWithAllPairs(bool few);

struct Physics {
    Engine::Testing::World world;
    std::vector<std::string> log;

    Physics() { g_triggerLog = &log; }
    ~Physics() { g_triggerLog = nullptr; }

    SceneObject& Box(const std::string& name, Vector3 position, bool trigger, Vector3 size = {1, 1, 1}) {
        SceneObject& o = world.CreateObject(name);
        o.GetTransform().SetPosition(position);
        auto& box = o.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(trigger);
        o.AddComponent<TriggerLog>();
        return o;
    }
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    Engine::PhysicsWorld& Service() { return world.GetRuntime().GetService<Engine::PhysicsWorld>(); }
};

TEST(PhysicsWorld, EnterAndExitReachBothObjectsOnce) {
    Physics p;
    p.Box("gate", {0, 0, 0}, true);
    SceneObject& runner = p.Box("runner", {5, 0, 0}, false);
    p.world.Step();
    EXPECT_TRUE(p.Take().empty());
    runner.GetTransform().SetPosition({0.5f, 0, 0});
    p.world.Step(3);
    EXPECT_EQ(p.Take(), (std::vector<std::string>{"gate enter runner", "runner enter gate"}));
    runner.GetTransform().SetPosition({3, 0, 0});
    p.world.Step(2);
    EXPECT_EQ(p.Take(), (std::vector<std::string>{"gate exit runner", "runner exit gate"}));
}

TEST(PhysicsWorld, OnlyPairsWithATriggerOnDifferentObjectsCount) {
    Physics p;
    p.Box("a", {0, 0, 0}, false);
    p.Box("b", {0.5f, 0, 0}, false);  // two solid boxes: a collision, not a trigger contact
    SceneObject& c = p.Box("c", {0, 5, 0}, true);
    c.AddComponent<BoxCollider>().SetIsTrigger(true);  // a second collider of the same object
    p.world.Step();
    EXPECT_TRUE(p.Take().empty());
    // Touching faces count; each of c's colliders makes its own contact.
    p.Box("d", {1, 5, 0}, false);
    p.world.Step();
    EXPECT_EQ(p.Take(), (std::vector<std::string>{"c enter d", "d enter c", "c enter d", "d enter c"}));
}

TEST(PhysicsWorld, EventsRunExitsFirstThenInCreationOrder) {
    Physics p;
    p.Box("t1", {0, 0, 0}, true);
    p.Box("t2", {0, 0, 10}, true);
    p.Box("t3", {0, 0, 10.5f}, true);
    SceneObject& runner = p.Box("runner", {0, 0, 0}, false);
    p.world.Step();
    EXPECT_EQ(p.Take(), (std::vector<std::string>{"t1 enter runner", "runner enter t1", "t2 enter t3", "t3 enter t2"}));
    runner.GetTransform().SetPosition({0, 0, 10.2f});
    p.world.Step();
    EXPECT_EQ(p.Take(), (std::vector<std::string>{"t1 exit runner", "runner exit t1", "t2 enter runner",
                                                  "runner enter t2", "t3 enter runner", "runner enter t3"}));
}

TEST(PhysicsWorld, RemovingAColliderInContactSendsItsExitAtOnce) {
    enum class How { DisableCollider, DeactivateObject, DeactivateParent, Destroy, DestroyImmediate };
    // The components of a deactivated or destroyed object still hear the exit:
    // teardown disables the whole object before any of its components goes.
    const std::vector<std::string> both{"gate exit runner", "runner exit gate"};
    struct Case {
        How how;
        std::vector<std::string> log;
    };
    for (const Case& c : {Case{How::DisableCollider, both}, Case{How::DeactivateObject, both},
                          Case{How::DeactivateParent, both}, Case{How::Destroy, both},
                          Case{How::DestroyImmediate, both}}) {
        SCOPED_TRACE(int(c.how));
        Physics p;
        SceneObject& parent = p.world.CreateObject("parent");
        SceneObject& gate = p.Box("gate", {0, 0, 0}, true);
        gate.GetTransform().SetParent(&parent.GetTransform());
        p.Box("runner", {0, 0, 0}, false);
        p.world.Step();
        p.Take();
        switch (c.how) {
            case How::DisableCollider: gate.GetComponent<BoxCollider>()->SetEnabled(false); break;
            case How::DeactivateObject: gate.SetActive(false); break;
            case How::DeactivateParent: parent.SetActive(false); break;
            case How::Destroy:
                Engine::Destroy(gate);
                p.world.Step();  // torn down at the end of the frame
                break;
            case How::DestroyImmediate: Engine::DestroyImmediate(gate); break;
        }
        EXPECT_EQ(p.Take(), c.log);
        EXPECT_EQ(p.Service().ContactCount(), 0u);
        p.world.Step(2);
        EXPECT_TRUE(p.Take().empty());
        if (c.how != How::Destroy && c.how != How::DestroyImmediate) {
            gate.GetComponent<BoxCollider>()->SetEnabled(true);
            gate.SetActive(true);
            parent.SetActive(true);
            p.world.Step();
            EXPECT_EQ(p.Take(), (std::vector<std::string>{"gate enter runner", "runner enter gate"}));
        }
    }
}

TEST(PhysicsWorld, RestingCollidersCostNothingAndStillWakeUp) {
    Physics p;
    SceneObject& holder = p.world.CreateObject("holder");
    for (int i = 0; i < 100; ++i) {
        SceneObject& o = p.Box("s" + std::to_string(i), {float(i) * 3, 0, 0}, true);
        o.GetTransform().SetParent(&holder.GetTransform());
    }
    SceneObject& runner = p.Box("runner", {-10, 0, 0}, false);
    p.world.Step(Engine::PhysicsWorld::kRestFrames + 2);
    EXPECT_EQ(p.Service().StaticCount(), 101u);
    EXPECT_EQ(p.Service().MovingCount(), 0u);

    // Moving the runner wakes only the runner.
    runner.GetTransform().SetPosition({30, 0, 0});
    p.world.Step();
    EXPECT_EQ(p.Service().MovingCount(), 1u);
    EXPECT_EQ(p.Take(), (std::vector<std::string>{"s10 enter runner", "runner enter s10"}));

    // A resting trigger moved onto the resting runner, by its parent.
    p.world.Step(Engine::PhysicsWorld::kRestFrames + 1);
    holder.GetTransform().SetPosition({3, 0, 0});  // s9 now stands at 30
    p.world.Step();
    EXPECT_EQ(p.Take(), (std::vector<std::string>{"s10 exit runner", "runner exit s10", "s9 enter runner",
                                                  "runner enter s9"}));

    // A reshaped resting collider is looked at again.
    p.world.Step(Engine::PhysicsWorld::kRestFrames + 1);
    p.Take();
    runner.GetComponent<BoxCollider>()->SetSize({8, 1, 1});
    p.world.Step();
    EXPECT_EQ(p.Take(), (std::vector<std::string>{"s8 enter runner", "runner enter s8", "s10 enter runner",
                                                  "runner enter s10"}));
}

// A new collider's box is taken where its object stands at its first step,
// however it got there after the collider was added: in a world of new
// colliders only (a level being built) and in one with resting ones.
TEST(PhysicsWorld, NewCollidersMeetWhereTheyStandAtTheirFirstStep) {
    enum class How { MoveObject, MoveParent, Reparent, ReshapeAfterMove, ReshapeAfterALaterOne, WakeTheRestingOnes };
    for (const bool settled : {false, true}) {
        for (const How how : {How::MoveObject, How::MoveParent, How::Reparent, How::ReshapeAfterMove,
                              How::ReshapeAfterALaterOne, How::WakeTheRestingOnes}) {
            SCOPED_TRACE(std::to_string(settled) + " " + std::to_string(int(how)));
            Physics p;
            SceneObject& gate = p.Box("gate", {0, 0, 0}, true);
            SceneObject& far = p.Box("far", {20, 0, 0}, true);  // where the runner was added
            SceneObject& holder = p.world.CreateObject("holder");
            if (settled) p.world.Step(Engine::PhysicsWorld::kRestFrames + 2);
            SceneObject& runner = p.Box("runner", {20, 0, 0}, false, {0.5f, 0.5f, 0.5f});
            auto& box = *runner.GetComponent<BoxCollider>();
            switch (how) {
                case How::MoveObject: runner.GetTransform().SetPosition({0, 0, 0}); break;
                case How::MoveParent:
                    runner.GetTransform().SetParent(&holder.GetTransform());
                    holder.GetTransform().SetPosition({-20, 0, 0});
                    break;
                case How::Reparent:
                    holder.GetTransform().SetPosition({-20, 0, 0});
                    runner.GetTransform().SetParent(&holder.GetTransform(), false);
                    break;
                case How::ReshapeAfterMove:
                    runner.GetTransform().SetPosition({-1, 0, 0});
                    box.SetCenter({1, 0, 0});
                    break;
                case How::ReshapeAfterALaterOne: {  // its box was read as the later one was added
                    SceneObject& later = p.world.CreateObject("later");
                    later.GetTransform().SetPosition({40, 0, 0});
                    later.AddComponent<BoxCollider>();
                    box.SetCenter({-20, 0, 0});
                    break;
                }
                case How::WakeTheRestingOnes:
                    runner.GetTransform().SetPosition({0, 0, 0});
                    gate.GetComponent<BoxCollider>()->SetSize({1.5f, 1, 1});
                    far.GetComponent<BoxCollider>()->SetSize({1.5f, 1, 1});
                    break;
            }
            p.world.Step();
            EXPECT_EQ(p.Take(), (std::vector<std::string>{"gate enter runner", "runner enter gate"}));
        }
    }
}

TEST(PhysicsWorld, ParentMoveOrderSendsExitsBeforeEnters) {
    Physics p;
    SceneObject& holder = p.world.CreateObject("holder");
    p.Box("a", {0, 0, 0}, true).GetTransform().SetParent(&holder.GetTransform());
    p.Box("b", {3, 0, 0}, true).GetTransform().SetParent(&holder.GetTransform());
    p.Box("runner", {3, 0, 0}, false);
    p.world.Step(Engine::PhysicsWorld::kRestFrames + 2);
    EXPECT_EQ(p.Take(), (std::vector<std::string>{"b enter runner", "runner enter b"}));
    holder.GetTransform().SetPosition({3, 0, 0});
    p.world.Step();
    EXPECT_EQ(p.Take(), (std::vector<std::string>{"b exit runner", "runner exit b", "a enter runner",
                                                  "runner enter a"}));
}

// An object moved every step wakes the same colliders each time, until its
// subtree gains one: by a change of parent, a new collider or an enabled one.
// The new one must follow it after it came to rest.
TEST(PhysicsWorld, AMovingObjectWakesCollidersItGains) {
    enum class How { Reparent, AddCollider, EnableCollider };
    for (const How how : {How::Reparent, How::AddCollider, How::EnableCollider}) {
        SCOPED_TRACE(int(how));
        Physics p;
        SceneObject& runner = p.Box("runner", {0, 0, 0}, false);
        p.Box("gate", {0, 10, 30}, true);
        SceneObject& rider = p.world.CreateObject("rider");
        rider.AddComponent<TriggerLog>();
        rider.GetTransform().SetPosition({0, 10, -50});
        SceneObject& bystander = p.world.CreateObject("bystander");
        if (how == How::Reparent) rider.AddComponent<BoxCollider>();
        if (how == How::EnableCollider) {
            rider.GetTransform().SetParent(&runner.GetTransform());
            rider.AddComponent<BoxCollider>().SetEnabled(false);
        }
        float z = 0;
        auto run = [&](int steps) {
            for (int i = 0; i < steps; ++i) {
                z += 0.5f;
                runner.GetTransform().SetPosition({0, 0, z});
                p.world.Step();
            }
        };
        run(Engine::PhysicsWorld::kRestFrames + 2);
        switch (how) {
            case How::Reparent: rider.GetTransform().SetParent(&runner.GetTransform()); break;
            case How::AddCollider:
                rider.GetTransform().SetParent(&runner.GetTransform());
                run(3);
                rider.AddComponent<BoxCollider>();
                break;
            case How::EnableCollider: rider.GetComponent<BoxCollider>()->SetEnabled(true); break;
        }
        rider.GetTransform().SetLocalPosition({0, 10, 0});
        // Something else moves in the same frame, so the step does not walk
        // the rider alone: the runner's moves must find the rider themselves.
        bystander.GetTransform().SetPosition({0, -20, 0});
        run(2);
        p.world.Step(Engine::PhysicsWorld::kRestFrames + 2);  // the runner stops: the rider rests
        EXPECT_EQ(p.Service().MovingCount(), 0u);
        while (z < 29.5f) run(1);
        EXPECT_EQ(p.Take(), (std::vector<std::string>{"gate enter rider", "rider enter gate"}));
    }
}

// A runner creeping along a row of resting gates, and gates coming, going
// and moving while it stands in them: what it meets between two queries of
// the tree counts as much as at them.
TEST(PhysicsWorld, ACreepingRunnerMeetsEveryChangeOfTheRestingOnes) {
    Physics p;
    std::vector<SceneObject*> gates;
    for (int i = 0; i < 6; ++i) gates.push_back(&p.Box("g" + std::to_string(i), {3.0f * float(i + 1), 0, 0}, true));
    SceneObject& runner = p.Box("runner", {0, 0, 0}, false);
    float x = 0;
    auto creep = [&](int steps, float by) {
        for (int i = 0; i < steps; ++i) {
            x += by;
            runner.GetTransform().SetPosition({x, 0, 0});
            p.world.Step();
        }
    };
    creep(Engine::PhysicsWorld::kRestFrames + 2, 0.1f);  // x = 1: the gates rest
    creep(25, 0.1f);                                     // x = 3.5: in g0
    EXPECT_EQ(p.Take(), (std::vector<std::string>{"g0 enter runner", "runner enter g0"}));
    creep(30, 0.1f);  // x = 6.5: out of g0, in g1
    EXPECT_EQ(p.Take(), (std::vector<std::string>{"g0 exit runner", "runner exit g0", "g1 enter runner",
                                                  "runner enter g1"}));

    // A gate added on the runner, then resting there.
    p.Box("new", {7.2f, 0.5f, 0}, true);
    creep(Engine::PhysicsWorld::kRestFrames + 3, 0.01f);
    EXPECT_EQ(p.Take(), (std::vector<std::string>{"runner enter new", "new enter runner"}));
    // g1 woken and moved off, then back and resting again; then disabled.
    SceneObject& g1 = *gates[1];
    g1.GetTransform().SetPosition({6, 5, 0});
    creep(3, 0.01f);
    g1.GetTransform().SetPosition({6, 0, 0});
    creep(Engine::PhysicsWorld::kRestFrames + 3, 0.01f);
    g1.GetComponent<BoxCollider>()->SetEnabled(false);
    creep(3, 0.01f);
    EXPECT_EQ(p.Take(), (std::vector<std::string>{"g1 exit runner", "runner exit g1", "g1 enter runner",
                                                  "runner enter g1", "g1 exit runner", "runner exit g1"}));
    EXPECT_EQ(p.Service().ContactCount(), 1u);  // with "new"
    // From "new" straight into another gate made after the runner: the pair
    // keeps its lower id, and only its other end changes.
    p.Box("far", {30, 0, 0}, true);
    creep(Engine::PhysicsWorld::kRestFrames + 2, 0.0f);
    creep(1, 30 - x);
    EXPECT_EQ(p.Take(), (std::vector<std::string>{"runner exit new", "new exit runner", "runner enter far",
                                                  "far enter runner"}));
}

TEST(PhysicsWorld, CallbacksMayRemoveCollidersMidStep) {
    Physics p;
    SceneObject& a = p.Box("a", {0, 0, 0}, true);
    SceneObject& b = p.Box("b", {0, 0, 5}, true);
    SceneObject& runner = p.Box("runner", {0, 0, 20}, false);
    p.world.Step();
    // Entering a disables b, whose enter with the runner is pending in the same step:
    // b sends neither enter nor exit; destroying a at once still sends a's exits,
    // to the runner and to a's own components, which are whole until the collider is gone.
    a.GetComponent<TriggerLog>()->onEnter = [&](Collider&) {
        b.SetActive(false);
        Engine::DestroyImmediate(a);
    };
    runner.GetComponent<BoxCollider>()->SetSize({1, 1, 10});
    runner.GetTransform().SetPosition({0, 0, 2.5f});
    p.world.Step();
    EXPECT_EQ(p.Take(), (std::vector<std::string>{"a enter runner", "a exit runner", "runner exit a"}));
    EXPECT_EQ(p.Service().ContactCount(), 0u);
    EXPECT_TRUE(p.world.Errors().empty());
}

// The tree, the pending list, the sweep and the resting contacts against a
// plain all-pairs test, over frames in which some colliders move, some rest,
// some wake up and some come and go (a whole batch of new ones too, built
// into the tree at once with the resting ones). With few moving at a time,
// the sliders' queries are kept between steps while the resting ones near
// them come and go.
TEST(PhysicsWorld, AgreesWithAllPairsOverManyFrames) {
    for (const bool few : {false, true}) {
        SCOPED_TRACE(few ? "few moving" : "many moving");
        AgreeWithAllPairs(few);
    }
}

void AgreeWithAllPairs(bool few) {
    Physics p;
    g_triggerLog = nullptr;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(0, 40), size(0.5f, 4);
    const float spread = few ? 5.0f : 1.0f;  // along x: the slider meets a few at a time
    std::vector<SceneObject*> objects;
    auto add = [&](int count) {
        for (int i = 0; i < count; ++i) {
            SceneObject& o = p.world.CreateObject("o" + std::to_string(objects.size()));
            o.GetTransform().SetPosition({pos(rng) * spread, pos(rng) / 4, pos(rng) / 4});
            auto& box = o.AddComponent<BoxCollider>();
            box.SetSize({size(rng), size(rng), size(rng)});
            box.SetIsTrigger(objects.size() % 3 != 0);
            objects.push_back(&o);
        }
    };
    add(200);
    const int frames = few ? 90 : 40;
    for (int frame = 0; frame < frames; ++frame) {
        if (frame == frames / 2) add(150);
        if (few) {
            // One slider; every fifth step a collider jumps next to it or away
            // from it (the rest come and go more rarely than in the other case).
            SceneObject& slider = *objects[0];
            slider.GetTransform().SetPosition(slider.GetTransform().Position() + Vector3(0.1f, 0, 0));
            if (frame % 5 == 0) {
                SceneObject* o = objects[1 + rng() % (objects.size() - 1)];
                if (frame % 10 == 0 && !slider.GetComponent<BoxCollider>()->WorldBounds().Intersects(o->GetComponent<BoxCollider>()->WorldBounds()))
                    o->GetTransform().SetPosition(slider.GetTransform().Position() + Vector3(0, 0.5f, 0));
                else
                    o->GetTransform().SetPosition(slider.GetTransform().Position() + Vector3(0, 30, 0));
            }
        } else {
            for (int k = 0; k < 6; ++k) {
                SceneObject* o = objects[rng() % objects.size()];
                o->GetTransform().SetPosition({pos(rng), pos(rng) / 4, pos(rng) / 4});
            }
            objects[frame % 5]->GetTransform().SetPosition(objects[frame % 5]->GetTransform().Position() +
                                                           Vector3(0.3f, 0, 0));
        }
        if (!few || frame % 7 == 3) {
            const std::size_t t = few ? 1 + (frame * 7) % (objects.size() - 1) : (frame * 7) % objects.size();
            auto* toggled = objects[t]->GetComponent<BoxCollider>();
            toggled->SetEnabled(!toggled->Enabled());
        }
        p.world.Step();
        std::vector<BoxCollider*> boxes;
        std::vector<Engine::Bounds> bounds;
        for (SceneObject* o : objects) {
            boxes.push_back(o->GetComponent<BoxCollider>());
            bounds.push_back(boxes.back()->WorldBounds());
        }
        std::size_t expected = 0;
        for (std::size_t i = 0; i < objects.size(); ++i)
            for (std::size_t j = i + 1; j < objects.size(); ++j) {
                const BoxCollider* a = boxes[i];
                const BoxCollider* b = boxes[j];
                const bool want = a->Enabled() && b->Enabled() && (a->IsTrigger() || b->IsTrigger()) &&
                                  bounds[i].Intersects(bounds[j]);
                if (p.Service().InContact(*a, *b) != want) {
                    ADD_FAILURE() << "frame " << frame << " pair " << i << "," << j << " expected contact " << want;
                    return;
                }
                expected += want;
            }
        ASSERT_EQ(p.Service().ContactCount(), expected);
    }
    EXPECT_GT(p.Service().StaticCount(), 100u);
}

}  // namespace
