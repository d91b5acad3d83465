#pragma once
// ParticleSystem: emits simple particles from its object and moves them, so a
// window backend can draw them as camera-facing quads.
//
// - Particles are simulated in world space once per frame after the routines
//   (FrameStage::AfterUpdate), on scaled time; a system that is neither
//   playing nor holding particles costs nothing.
// - While playing it emits RateOverTime() particles per second (fractions carry
//   over to the next frame), at most MaxParticles alive. A non-looping system
//   stops emitting after Duration seconds.
// - A particle starts at the object's position with StartSpeed along a random
//   direction within ConeAngle degrees of the object's forward axis (+z), and
//   dies after StartLifetime seconds. Gravity pulls it by GravityModifier
//   times 9.81 per second squared downwards.
// - Stop() ends the emission and lets live particles run out; Stop(true) also
//   clears them. Disabling the component or its object stops and clears;
//   enabling it again plays when PlayOnAwake is set. Play() and Emit() on a
//   system that is not active and enabled do nothing.
// - Bursts: at each burst's Time after Play (within Duration, again in every
//   loop) Count particles come out at once.
// - Over its lifetime a particle's colour goes from ColorOverLifetimeStart
//   to ColorOverLifetimeEnd times its start colour, and its size from
//   SizeOverLifetimeStart to SizeOverLifetimeEnd times its start size, when
//   the module is on.
// - Collision (CollisionEnabled): each step a particle that would pass into
//   an enabled, non-trigger collider on a layer of CollidesWith stops at the
//   surface, bounces (Bounce, then Dampen) and loses LifetimeLoss of its
//   lifetime (1: it dies there). With SendCollisionMessages the system then
//   calls OnParticleCollision(other) on the ParticleSystemCallbacks
//   components of its object, once per object hit that step, in the order of
//   the first hits; GetCollisionEvents(other, list) gives that step's
//   records with it.
// - When the system stops (not playing and no particle left) it calls
//   OnParticleSystemStopped on them, once per stop.
// Callbacks run inside the particle step (FrameStage::AfterUpdate); one that
// throws is logged and the others still run.

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Service.h"
#include "engine/scene/Component.h"

namespace Engine {

class Collider;
class SceneObject;

struct Particle {
    Vector3 position{0, 0, 0};
    Vector3 velocity{0, 0, 0};
    float age = 0;
    float lifetime = 1;
    float size = 1;    // at its age (size over lifetime applied)
    Color color;       // at its age (colour over lifetime applied)
    float startSize = 1;
    Color startColor;
};

struct ParticleBurst {
    float Time = 0;
    int Count = 10;

    template <class B>
    static void Describe(B& t) {
        t.Field("Time", &ParticleBurst::Time);
        t.Field("Count", &ParticleBurst::Count);
    }
};

// One particle's collision of the last step.
struct ParticleCollisionEvent {
    Vector3 intersection{0, 0, 0};  // world space
    Vector3 normal{0, 0, 0};
    Vector3 velocity{0, 0, 0};      // the particle's velocity as it hit
    Ref<Collider> collider;
};

// Implemented by components that want the particle system's notifications
// (on the system's own object).
class ParticleSystemCallbacks {
public:
    virtual ~ParticleSystemCallbacks() = default;
    virtual void OnParticleCollision(SceneObject& /*other*/) {}
    virtual void OnParticleSystemStopped() {}
};

class ParticleSystem : public Component {
public:
    bool PlayOnAwake = true;
    bool Looping = true;
    float Duration = 5;
    float StartLifetime = 1;
    float StartSpeed = 5;
    float StartSize = 1;
    Color StartColor;
    float ConeAngle = 25;
    float GravityModifier = 0;
    int MaxParticles = 1000;
    std::vector<ParticleBurst> Bursts;

    bool ColorOverLifetime = false;
    Color ColorOverLifetimeStart = Color::White();
    Color ColorOverLifetimeEnd = Color::White();
    bool SizeOverLifetime = false;
    float SizeOverLifetimeStart = 1;
    float SizeOverLifetimeEnd = 1;

    bool CollisionEnabled = false;
    int CollidesWith = -1;  // layer mask
    float Bounce = 0;       // share of the speed into the surface sent back out
    float Dampen = 0;       // share of the speed lost at each hit
    float LifetimeLoss = 0; // share of the lifetime lost at each hit
    bool SendCollisionMessages = false;

    // The constant emission rate, particles per second (never below 0).
    float RateOverTime() const { return _rateOverTime; }
    void SetRateOverTime(float rate) { _rateOverTime = rate > 0 ? rate : 0; }

    void Play();
    void Stop(bool clear = false);
    bool IsPlaying() const { return _playing; }
    // Playing, or particles still alive.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    void Clear() { _particles.clear(); }
    // Emits `count` particles at once (also while stopped).
    void Emit(int count);
    // Makes room for MaxParticles particles (and their collision records)
    // now, so that playing allocates nothing. Enabling and playing do it; a
    // pooled copy that sleeps before its first play can ask for it early.
    void ReserveBuffers();

    const std::vector<Particle>& Particles() const { return _particles; }
    std::size_t ParticleCount() const { return _particles.size(); }

    // Advances by `dt` seconds: ages and moves (and collides) the
    // particles, then emits.
    void Simulate(float dt);

    // The last step's collision records with `other` (any collider on it),
    // in `out` (cleared first, its storage reused); returns their number.
    int GetCollisionEvents(const SceneObject& other, std::vector<ParticleCollisionEvent>& out) const;
    std::size_t CollisionEventCount() const { return _collisions.size(); }

    template <class B>
    static void Describe(B& t) {
        t.Field("PlayOnAwake", &ParticleSystem::PlayOnAwake);
        t.Field("Looping", &ParticleSystem::Looping);
        t.Field("Duration", &ParticleSystem::Duration);
        t.Field("RateOverTime", &ParticleSystem::_rateOverTime);
        t.Field("StartLifetime", &ParticleSystem::StartLifetime);
        t.Field("StartSpeed", &ParticleSystem::StartSpeed);
        t.Field("StartSize", &ParticleSystem::StartSize);
        t.Field("StartColor", &ParticleSystem::StartColor);
        t.Field("ConeAngle", &ParticleSystem::ConeAngle);
        t.Field("GravityModifier", &ParticleSystem::GravityModifier);
        t.Field("MaxParticles", &ParticleSystem::MaxParticles);
        t.Field("Bursts", &ParticleSystem::Bursts);
        t.Field("ColorOverLifetime", &ParticleSystem::ColorOverLifetime);
        t.Field("ColorOverLifetimeStart", &ParticleSystem::ColorOverLifetimeStart);
        t.Field("ColorOverLifetimeEnd", &ParticleSystem::ColorOverLifetimeEnd);
        t.Field("SizeOverLifetime", &ParticleSystem::SizeOverLifetime);
        t.Field("SizeOverLifetimeStart", &ParticleSystem::SizeOverLifetimeStart);
        t.Field("SizeOverLifetimeEnd", &ParticleSystem::SizeOverLifetimeEnd);
        t.Field("CollisionEnabled", &ParticleSystem::CollisionEnabled);
        t.Field("CollidesWith", &ParticleSystem::CollidesWith);
        t.Field("Bounce", &ParticleSystem::Bounce);
        t.Field("Dampen", &ParticleSystem::Dampen);
        t.Field("LifetimeLoss", &ParticleSystem::LifetimeLoss);
        t.Field("SendCollisionMessages", &ParticleSystem::SendCollisionMessages);
        t.Method("Play", &ParticleSystem::PlayFromEvent);
        t.Method("Stop", &ParticleSystem::StopFromEvent);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ParticleService;
    void PlayFromEvent() { Play(); }
    void StopFromEvent() { Stop(); }
    void Wake();
    float NextRandom();
    void EmitOne(const Vector3& origin, const Quaternion& rotation);
    void EmitCount(int count);
    void Collide(float dt);
    void ApplyLifetimeModules(Particle& p) const;
    void SendCollisionMessages_();
    void SendStopped();

    struct Hit {
        std::int64_t objectId;
        ParticleCollisionEvent event;
    };
    float _rateOverTime = 10;
    bool _playing = false;
    bool _awake = false;  // listed by the service
    float _time = 0;
    float _carry = 0;
    std::uint32_t _random = 0;
    std::vector<Particle> _particles;
    std::vector<Vector3> _previous;  // positions before the step's move (collision)
    std::vector<Hit> _collisions;
    bool _wasAlive = false;
};

// Simulates the systems that play or hold particles, at FrameStage::AfterUpdate.
class ParticleService : public Service {
public:
    ParticleService() {
        // Room for the systems and queries of a busy scene from the start.
        _systems.reserve(64);
        candidates.reserve(64);
        hitObjects.reserve(16);
    }
    void OnStage(FrameStage stage) override;
    StageMask Stages() const override { return StageBit(FrameStage::AfterUpdate); }
    void Add(ParticleSystem& system) { _systems.emplace_back(system); }
    std::size_t AwakeCount() const { return _systems.size(); }
    // The systems that play or hold particles (what a renderer draws); entries
    // of destroyed systems test false.
    const std::vector<Ref<ParticleSystem>>& AwakeSystems() const { return _systems; }

    // Scratch of the collision queries, kept between steps.
    std::vector<Collider*> candidates;
    std::vector<Ref<SceneObject>> hitObjects;

private:
    std::vector<Ref<ParticleSystem>> _systems;
};

}  // namespace Engine
