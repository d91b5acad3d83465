/*
 * Checks a particle system's emission, motion, stopping and storage by stepping a world at 0.1 s a
 * frame and counting particles. The shared fixture emits one particle a frame, so expected counts
 * follow from the number of steps. Tests that need exact control first call Stop(true), which ends
 * emission and clears what the start on awake began, then use Emit or Play. Others switch the
 * object off and on, load the system from JSON, or compare buffer addresses.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/testing/World.h"

namespace {

using Engine::ParticleSystem;

// A world at 0.1 s per frame and a system emitting 10 particles per second.
struct Particles {
    Engine::Testing::World world{{.step = 0.1}};
    Engine::SceneObject& object = world.CreateObject("fx");
    // Built through Make so that the fields are set while the fixture is constructed; it needs
    // world and object, which are declared above it.
    ParticleSystem& system = Make();

    ParticleSystem& Make() {
        auto& s = object.AddComponent<ParticleSystem>();
        // Longer than the tests run, so unless a test shortens it no particle dies of age and the
        // count shows emission alone.
        s.StartLifetime = 10;
        s.SetRateOverTime(10);
        return s;
    }
};

TEST(ParticleSystem, PlaysOnAwakeAndEmitsAtItsRate) {
    Particles f;
    EXPECT_TRUE(f.system.IsPlaying());
    f.world.Step(10);
    EXPECT_EQ(f.system.ParticleCount(), 10u);
    f.system.SetRateOverTime(2.5f);
    EXPECT_EQ(f.system.RateOverTime(), 2.5f);
    // One second at 2.5 gives two whole particles, 10 + 2 = 12, and half a particle is left over.
    f.world.Step(10);  // 2.5 per second, fractions carried
    EXPECT_EQ(f.system.ParticleCount(), 12u);
    // A negative rate is stored as 0, so nothing more is emitted.
    f.system.SetRateOverTime(-3);
    EXPECT_EQ(f.system.RateOverTime(), 0.0f);
    f.world.Step(5);
    EXPECT_EQ(f.system.ParticleCount(), 12u);
}

TEST(ParticleSystem, StopLetsParticlesRunOutAndStopTrueClears) {
    Particles f;
    f.system.StartLifetime = 0.35f;
    f.world.Step(5);
    EXPECT_EQ(f.system.ParticleCount(), 4u);  // each lives 3.5 frames
    f.system.Stop();
    EXPECT_FALSE(f.system.IsPlaying());
    EXPECT_TRUE(f.system.IsAlive());
    f.world.Step(4);
    EXPECT_EQ(f.system.ParticleCount(), 0u);
    EXPECT_FALSE(f.system.IsAlive());
    // Stopped and empty, the system no longer counts as awake in the service.
    EXPECT_EQ(f.world.GetRuntime().GetService<Engine::ParticleService>().AwakeCount(), 0u);

    f.system.Play();
    f.world.Step(3);
    EXPECT_EQ(f.system.ParticleCount(), 3u);
    f.system.Stop(true);
    EXPECT_EQ(f.system.ParticleCount(), 0u);
}

TEST(ParticleSystem, ParticlesMoveAlongTheForwardAxisAndFall) {
    Particles f;
    f.system.Stop(true);
    f.system.ConeAngle = 0;
    f.system.StartSpeed = 2;
    f.system.GravityModifier = 1;
    f.object.GetTransform().SetPosition({1, 2, 3});
    f.object.GetTransform().SetRotation(Engine::EulerDegrees({0, 90, 0}));  // forward becomes +x
    f.system.Emit(1);
    f.world.Step(1);
    ASSERT_EQ(f.system.ParticleCount(), 1u);
    const Engine::Particle& p = f.system.Particles()[0];
    // One step at speed 2 along +x: 1 + 2 * 0.1.
    EXPECT_NEAR(p.position.x, 1.2f, 1e-4f);
    // Gravity changes the velocity before the move, so the first step falls 9.81 * 0.1 * 0.1 =
    // 0.0981, not half of that.
    EXPECT_NEAR(p.position.y, 2 - 9.81f * 0.01f, 1e-4f);
    EXPECT_NEAR(p.position.z, 3, 1e-4f);
    EXPECT_NEAR(p.age, 0.1f, 1e-6f);
}

TEST(ParticleSystem, NonLoopingStopsAfterItsDurationAndTheCapHolds) {
    Particles f;
    f.system.Stop(true);
    f.system.Looping = false;
    f.system.Duration = 0.5f;
    f.system.Play();
    f.world.Step(8);
    EXPECT_FALSE(f.system.IsPlaying());
    // Emission ends after 0.5 s at 10 a second; the other three steps add nothing, and the five
    // live on.
    EXPECT_EQ(f.system.ParticleCount(), 5u);

    f.system.MaxParticles = 7;
    f.system.Emit(10);
    // Five are alive, so only two of the ten requested fit under the cap.
    EXPECT_EQ(f.system.ParticleCount(), 7u);
}

TEST(ParticleSystem, DisablingClearsAndEnablingPlaysOnAwake) {
    Particles f;
    f.world.Step(3);
    f.object.SetActive(false);
    EXPECT_FALSE(f.system.IsPlaying());
    EXPECT_EQ(f.system.ParticleCount(), 0u);
    f.system.Play();  // inactive: nothing
    f.world.Step(3);
    EXPECT_EQ(f.system.ParticleCount(), 0u);
    f.object.SetActive(true);
    EXPECT_TRUE(f.system.IsPlaying());
    f.world.Step(2);
    // Emission starts afresh on enabling: two steps, two particles, nothing left from before.
    EXPECT_EQ(f.system.ParticleCount(), 2u);
}

TEST(ParticleSystem, LoadsFromContentAndPlaysFromEvents) {
    Engine::Testing::World world({.step = 0.1});
    world.LoadSceneJson(R"({"name": "s", "objects": [{"name": "fx", "components": [
        {"type": "ParticleSystem", "fields": {"PlayOnAwake": false, "RateOverTime": 20, "StartLifetime": 3,
         "StartColor": [1, 0, 0, 1], "MaxParticles": 50}}]}]})");
    auto* system = world.GetRuntime().ActiveScene()->Find("fx")->GetComponent<ParticleSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_EQ(system->RateOverTime(), 20.0f);
    system->Play();
    world.Step();
    // 20 a second for one 0.1 s step.
    ASSERT_EQ(system->ParticleCount(), 2u);
    EXPECT_EQ(system->Particles()[0].color, (Engine::Color{1, 0, 0, 1}));
}

}  // namespace

TEST(ParticleSystem, BuffersHoldMaxParticlesFromTheFirstPlaySoEmittingNeverMovesThem) {
    Particles f;  // enabled: room made then
    f.system.Emit(1);
    const Engine::Particle* storage = f.system.Particles().data();
    // One particle is already there, so this asks for one more than fits and fills the buffer to
    // its cap.
    f.system.Emit(f.system.MaxParticles);
    EXPECT_EQ(f.system.ParticleCount(), std::size_t(f.system.MaxParticles));
    // An equal address shows that the buffer did not reallocate, so pointers to particles stay
    // valid while emitting.
    EXPECT_EQ(f.system.Particles().data(), storage);

    // Made inactive, its cap set afterwards: the first play makes the room.
    Engine::SceneObject& later = f.world.CreateObject("later");
    later.SetActive(false);
    auto& s = later.AddComponent<ParticleSystem>();
    // Without this, activating the object would play the system and make room for 300, before the
    // cap is raised to 600.
    s.PlayOnAwake = false;
    s.MaxParticles = 300;
    later.SetActive(true);
    s.MaxParticles = 600;
    s.Play();
    s.Emit(1);
    const Engine::Particle* first = s.Particles().data();
    s.Emit(600);
    EXPECT_EQ(s.ParticleCount(), 600u);
    EXPECT_EQ(s.Particles().data(), first);
}
