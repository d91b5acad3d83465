/*
 * Runs a particle system through whole world steps and checks what collisions report and how they
 * change the particles. Fall supplies the scene: a floor box with its top at y = 0 and a burst of
 * three particles shot down at it. During a step the system calls the Listener on its own object,
 * which fetches the hit records at once and logs a line. The tests change the system's fields
 * before Play, step a counted number of frames, then read the log, the records and the particles.
 * The last test needs no floor and checks bursts, colour and size against age.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/testing/World.h"

using namespace Engine;

namespace {

// Records the system's notifications and the records it can fetch.
class Listener : public Component, public ParticleSystemCallbacks {
public:
    std::vector<std::string> calls;
    // Holds the records fetched in the latest callback, since each fetch replaces what was there.
    std::vector<ParticleCollisionEvent> events;

    // The records are fetched inside the callback because the system keeps them for one step only.
    // The logged count shows how many hits one call stood for, as in "Floor:3".
    void OnParticleCollision(SceneObject& other) override {
        GetComponent<ParticleSystem>()->GetCollisionEvents(other, events);
        calls.push_back(other.Name() + ":" + std::to_string(events.size()));
    }
    void OnParticleSystemStopped() override { calls.push_back("stopped"); }
};

// A floor box whose top is at y = 0, and a system above it shooting straight down.
struct Fall {
    // Declared first: the references below are initialised from it in order, and it is destroyed
    // after them.
    Testing::World world{{.step = 0.1, .registerTypes = [](Registry& r) { r.Type<Listener>(); }}};
    SceneObject& floor = world.CreateObject("Floor");
    SceneObject& fx = world.CreateObject("Fx");
    ParticleSystem& system = fx.AddComponent<ParticleSystem>();
    Listener& listener = fx.AddComponent<Listener>();

    Fall() {
        auto& box = floor.AddComponent<BoxCollider>();
        box.SetSize({10, 1, 10});
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        fx.GetTransform().SetPosition({0, 1.2f, 0});
        fx.GetTransform().SetRotation(EulerDegrees({90, 0, 0}));  // forward is down
        // The system may already be playing once added, so it is halted and emptied before its
        // fields change.
        system.Stop(true);
        system.ConeAngle = 0;
        system.StartSpeed = 5;
        system.StartLifetime = 2;
        system.Looping = false;
        // Shorter than one 0.1 s step, so with looping off the burst at time 0 is all that is ever
        // emitted.
        system.Duration = 0.05f;
        system.SetRateOverTime(0);
        system.Bursts = {{0, 3}};
        system.CollisionEnabled = true;
        system.SendCollisionMessages = true;
        // A hit takes the whole lifetime, so a particle that touches the floor dies there. The
        // bounce test sets this to 0.
        system.LifetimeLoss = 1;
    }
};

}  // namespace

TEST(ParticleCollision, HitsReportPointNormalVelocityAndColliderOncePerObject) {
    Fall f;
    f.system.Play();
    f.world.Step(4);  // 0.5 units a step from the first: y = 0 is crossed in the fourth
    // Three hits on one object make one collision call; the second entry is the stop.
    ASSERT_EQ(f.listener.calls.size(), 2u);
    EXPECT_EQ(f.listener.calls[0], "Floor:3");
    ASSERT_EQ(f.listener.events.size(), 3u);
    for (const ParticleCollisionEvent& e : f.listener.events) {
        EXPECT_NEAR(e.intersection.y, 0, 1e-4);
        EXPECT_NEAR(e.intersection.x, 0, 1e-4);
        EXPECT_NEAR(e.normal.y, 1, 1e-5);
        // The record holds the velocity of the fall, 5 units a second downwards, not one after the
        // hit.
        EXPECT_LT(e.velocity.y, -4.9f);
        EXPECT_EQ(e.collider.Get(), f.floor.GetComponent<BoxCollider>());
    }
    // Every particle lost its whole lifetime at the hit: the system stopped.
    EXPECT_EQ(f.listener.calls[1], "stopped");
    EXPECT_EQ(f.system.ParticleCount(), 0u);
}

TEST(ParticleCollision, TriggersOtherLayersAndTheCollisionSwitchLetParticlesThrough) {
    struct Case {
        const char* what;
        bool trigger;
        int mask;
        bool collision;
    };
    // Each case alters one thing that lets particles pass. The mask -1 has every layer's bit set,
    // while ~(1 << 3) lacks only the bit of the floor's layer 3.
    for (Case c : {Case{"trigger", true, -1, true}, Case{"layer outside the mask", false, ~(1 << 3), true},
                   Case{"collision off", false, -1, false}}) {
        Fall f;
        f.floor.SetLayer(3);
        f.floor.GetComponent<BoxCollider>()->SetIsTrigger(c.trigger);
        f.system.CollidesWith = c.mask;
        f.system.CollisionEnabled = c.collision;
        f.system.Play();
        f.world.Step(5);
        EXPECT_EQ(f.system.ParticleCount(), 3u) << c.what;
        ASSERT_FALSE(f.system.Particles().empty());
        // Below the middle of the floor box: four moves of 0.5 from 1.2 already reach -0.8.
        EXPECT_LT(f.system.Particles()[0].position.y, -0.5f) << c.what;
    }
}

TEST(ParticleCollision, BounceSendsParticlesBackUpAndRecordsAreKeptPerStep) {
    Fall f;
    f.system.LifetimeLoss = 0;
    // Full bounce: the particle leaves with the speed it came with, so 5 down becomes 5 up.
    f.system.Bounce = 1;
    f.system.Play();
    f.world.Step(4);
    EXPECT_EQ(f.system.CollisionEventCount(), 3u);
    ASSERT_EQ(f.system.ParticleCount(), 3u);
    EXPECT_GT(f.system.Particles()[0].velocity.y, 4.9f);
    f.world.Step();
    EXPECT_EQ(f.system.CollisionEventCount(), 0u);
    EXPECT_GT(f.system.Particles()[0].position.y, 0.0f);
    // Starts with a stale record to show that a fetch with no hits empties the vector as well as
    // returning 0.
    std::vector<ParticleCollisionEvent> out{ParticleCollisionEvent{}};
    EXPECT_EQ(f.system.GetCollisionEvents(f.floor, out), 0);
    EXPECT_TRUE(out.empty());
}

TEST(ParticleSystem, BurstsColourAndSizeOverLifetime) {
    Testing::World world({.step = 0.1});
    auto& system = world.CreateObject("fx").AddComponent<ParticleSystem>();
    system.Stop(true);
    system.SetRateOverTime(0);
    system.StartLifetime = 1;
    system.StartSpeed = 0;
    system.StartSize = 2;
    system.StartColor = {1, 0.5f, 0, 1};
    system.Duration = 1;
    system.Looping = true;
    system.Bursts = {{0, 4}, {0.55f, 2}};
    system.ColorOverLifetime = true;
    system.ColorOverLifetimeEnd = {1, 1, 1, 0};
    system.SizeOverLifetime = true;
    system.SizeOverLifetimeEnd = 0.5f;
    system.Play();
    world.Step();
    ASSERT_EQ(system.ParticleCount(), 4u);
    world.Step(4);  // age 0.4 of a 1 s life
    EXPECT_NEAR(system.Particles()[0].color.a, 0.6f, 1e-4);
    // The end colour is a factor on the start colour. Blending towards it instead would give 0.5 +
    // 0.4 * 0.5 = 0.7.
    EXPECT_NEAR(system.Particles()[0].color.g, 0.5f, 1e-4);
    // The size factor runs from 1 to 0.5 over the life, so at 0.4 it is 1 - 0.4 * 0.5 = 0.8.
    EXPECT_NEAR(system.Particles()[0].size, 2 * 0.8f, 1e-4);
    world.Step();  // 0.5 -> 0.6 holds the second burst
    EXPECT_EQ(system.ParticleCount(), 6u);
    world.Step(6);  // the first four died at 1 s; the second loop burst four more
    // Two from the burst at 0.55 s are still alive, plus four from the new loop: 6 again.
    EXPECT_EQ(system.ParticleCount(), 6u);
}
