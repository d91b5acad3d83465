#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace Engine {

void ParticleSystem::OnEnable() {
    if (PlayOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    _playing = false;
    _particles.clear();
}

void ParticleSystem::Wake() {
    if (_awake || !IsActiveAndEnabled()) return;
    _awake = true;
    GetService<ParticleService>().Add(*this);
}

void ParticleSystem::Play() {
    if (!IsActiveAndEnabled()) return;
    if (!_playing) {
        _time = 0;
        _carry = 0;
    }
    _playing = true;
    Wake();
}

void ParticleSystem::Stop(bool clear) {
    _playing = false;
    if (clear) _particles.clear();
}

void ParticleSystem::Emit(int count) {
    if (!IsActiveAndEnabled()) return;
    const Vector3 origin = GetTransform().Position();
    const Quaternion rotation = GetTransform().Rotation();
    for (int i = 0; i < count && int(_particles.size()) < MaxParticles; ++i) EmitOne(origin, rotation);
    Wake();
}

float ParticleSystem::NextRandom() {
    // xorshift32, seeded by the instance id so runs repeat.
    if (_random == 0) _random = std::uint32_t(InstanceId() * 2654435761u) | 1u;
    _random ^= _random << 13;
    _random ^= _random >> 17;
    _random ^= _random << 5;
    return float(_random >> 8) / float(1u << 24);
}

void ParticleSystem::EmitOne(const Vector3& origin, const Quaternion& rotation) {
    // A direction uniform over the cone's cap around +z.
    const float cosCone = std::cos(glm::radians(std::clamp(ConeAngle, 0.0f, 180.0f)));
    const float z = 1 - NextRandom() * (1 - cosCone);
    const float phi = 2 * std::numbers::pi_v<float> * NextRandom();
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    const Vector3 direction = rotation * Vector3(r * std::cos(phi), r * std::sin(phi), z);
    Particle p;
    p.position = origin;
    p.velocity = direction * StartSpeed;
    p.lifetime = StartLifetime;
    p.size = StartSize;
    p.color = StartColor;
    _particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    const Vector3 gravity(0, -9.81f * GravityModifier, 0);
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!_playing) return;
    _time += dt;
    float emitting = dt;
    if (!Looping && _time >= Duration) {
        emitting = std::max(0.0f, dt - (_time - Duration));
        _playing = false;
    }
    _carry += _rateOverTime * emitting;
    const int count = int(_carry);
    _carry -= float(count);
    if (count <= 0) return;
    const Vector3 origin = GetTransform().Position();
    const Quaternion rotation = GetTransform().Rotation();
    for (int i = 0; i < count && int(_particles.size()) < MaxParticles; ++i) EmitOne(origin, rotation);
}

void ParticleService::OnStage(FrameStage stage) {
    if (stage != FrameStage::AfterUpdate) return;
    const float dt = Time::DeltaTime();
    // Systems woken during the walk join the end and start next frame.
    const std::size_t n = _systems.size();
    for (std::size_t i = 0; i < n; ++i)
        if (ParticleSystem* s = _systems[i].Get(); s && s->IsActiveAndEnabled()) s->Simulate(dt);
    std::erase_if(_systems, [](const Ref<ParticleSystem>& ref) {
        ParticleSystem* s = ref.Get();
        if (s && s->IsActiveAndEnabled() && s->IsAlive()) return false;
        if (s) s->_awake = false;
        return true;
    });
}

}  // namespace Engine
