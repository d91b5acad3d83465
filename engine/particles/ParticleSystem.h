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

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Service.h"
#include "engine/scene/Component.h"

namespace Engine {

struct Particle {
    Vector3 position{0, 0, 0};
    Vector3 velocity{0, 0, 0};
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Color color;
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

    const std::vector<Particle>& Particles() const { return _particles; }
    std::size_t ParticleCount() const { return _particles.size(); }

    // Advances by `dt` seconds: ages and moves the particles, then emits.
    void Simulate(float dt);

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

    float _rateOverTime = 10;
    bool _playing = false;
    bool _awake = false;  // listed by the service
    float _time = 0;
    float _carry = 0;
    std::uint32_t _random = 0;
    std::vector<Particle> _particles;
};

// Simulates the systems that play or hold particles, at FrameStage::AfterUpdate.
class ParticleService : public Service {
public:
    void OnStage(FrameStage stage) override;
    void Add(ParticleSystem& system) { _systems.emplace_back(system); }
    std::size_t AwakeCount() const { return _systems.size(); }
    // The systems that play or hold particles (what a renderer draws); entries
    // of destroyed systems test false.
    const std::vector<Ref<ParticleSystem>>& AwakeSystems() const { return _systems; }

private:
    std::vector<Ref<ParticleSystem>> _systems;
};

}  // namespace Engine
