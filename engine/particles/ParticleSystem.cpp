/*
 * Runs particle systems from waking to sleeping. Play and Emit put a system on the service's list,
 * and the service then calls Simulate on it each frame until it neither plays nor holds particles.
 * A step moves the existing particles, resolves collisions, removes the dead, emits new ones and
 * only then calls back into components, so callbacks see a finished step. The service also lends
 * its scratch vectors to the systems, which is why nested steps need care.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/core/ObjectCast.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

void ParticleSystem::OnEnable() {
    ReserveBuffers();
    (void)TypeTagOf<ParticleSystemCallbacks>();  // its first use allocates: not during play
    if (PlayOnAwake) Play();
}

// _awake stays set because the service still lists this system until its next sweep. Clearing it
// here would let a quick re-enable add a second entry. Resetting _wasAlive keeps the stopped
// callback from firing.
void ParticleSystem::OnDisable() {
    _playing = false;
    _particles.clear();
    _wasAlive = false;  // switched off, not stopped
}

// _awake mirrors membership of the service's list, so a system is added once however often Play or
// Emit is called.
void ParticleSystem::Wake() {
    if (_awake || !IsActiveAndEnabled()) return;
    ReserveBuffers();
    _awake = true;
    GetService<ParticleService>().Add(*this);
}

void ParticleSystem::ReserveBuffers() {
    // Room for MaxParticles (within reason) once, so emitting never grows
    // the buffers bit by bit; a step has at most one hit per particle.
    const std::size_t most = std::size_t(std::clamp(MaxParticles, 0, 1 << 16));
    // The clamp limits only the reservation, not the particle count: with MaxParticles at 100000,
    // room for 65536 is reserved and the vector grows past that on demand. A negative maximum
    // reserves nothing.
    _particles.reserve(most);
    if (!CollisionEnabled) return;
    _previous.reserve(most);
    _collisions.reserve(most);
}

void ParticleSystem::Play() {
    if (!IsActiveAndEnabled()) return;
    // Calling Play while already playing keeps the clock and the fractional carry, so bursts don't
    // restart.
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
    Wake();  // before emitting: the buffers are reserved there
    for (int i = 0; i < count && int(_particles.size()) < MaxParticles; ++i) EmitOne(origin, rotation);
}

// Gives a value in [0, 1). The seed is made odd, and xorshift never takes a nonzero state to 0, so
// seeding happens once. The top 24 bits fit a float exactly, which keeps the result from rounding
// up to 1.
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
    // Equal steps in z cover equal areas of a sphere, so a uniform z spreads directions evenly
    // instead of crowding them at the axis. An angle of 0 gives z = 1, straight ahead; 180 lets z
    // run from 1 down towards -1, the whole sphere.
    const float z = 1 - NextRandom() * (1 - cosCone);
    const float phi = 2 * std::numbers::pi_v<float> * NextRandom();
    // Rounding can make 1 - z * z slightly negative, and the max keeps sqrt from returning NaN.
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    const Vector3 direction = rotation * Vector3(r * std::cos(phi), r * std::sin(phi), z);
    Particle p;
    p.position = origin;
    p.velocity = direction * StartSpeed;
    p.lifetime = StartLifetime;
    p.startSize = StartSize;
    p.startColor = StartColor;
    // Simulate applies the modules before it emits, so a new particle needs its age-0 colour and
    // size set here.
    ApplyLifetimeModules(p);
    _particles.push_back(p);
}

// Emission from within a step: unlike Emit it neither wakes the system nor checks that it is
// enabled. Particles beyond MaxParticles are dropped, not postponed.
void ParticleSystem::EmitCount(int count) {
    if (count <= 0) return;
    const Vector3 origin = GetTransform().Position();
    const Quaternion rotation = GetTransform().Rotation();
    for (int i = 0; i < count && int(_particles.size()) < MaxParticles; ++i) EmitOne(origin, rotation);
}

// Starts from startColor and startSize each time, so repeated calls don't compound. With a start
// size of 2 and a size range of 1 to 0, a quarter of the lifetime gives 2 * 0.75 = 1.5. A lifetime
// of 0 counts as fully aged.
void ParticleSystem::ApplyLifetimeModules(Particle& p) const {
    const float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    p.color = p.startColor;
    if (ColorOverLifetime) {
        const Color& a = ColorOverLifetimeStart;
        const Color& b = ColorOverLifetimeEnd;
        p.color.r *= a.r + (b.r - a.r) * t;
        p.color.g *= a.g + (b.g - a.g) * t;
        p.color.b *= a.b + (b.b - a.b) * t;
        p.color.a *= a.a + (b.a - a.a) * t;
    }
    p.size = p.startSize;
    if (SizeOverLifetime) p.size *= SizeOverLifetimeStart + (SizeOverLifetimeEnd - SizeOverLifetimeStart) * t;
}

int ParticleSystem::GetCollisionEvents(const SceneObject& other, std::vector<ParticleCollisionEvent>& out) const {
    out.clear();
    for (const Hit& h : _collisions)
        if (h.objectId == other.InstanceId()) out.push_back(h.event);
    return int(out.size());
}

// Needs _previous to match _particles index by index, so it must run after the move and before
// dead particles are erased or new ones added.
void ParticleSystem::Collide(float dt) {
    if (_particles.empty()) return;
    auto& service = ServiceSet::Current().Get<ParticleService>();
    // One query for the box around every particle's path of this step.
    Bounds box{_previous[0], _previous[0]};
    for (std::size_t i = 0; i < _particles.size(); ++i) {
        box.Encapsulate({_previous[i], _previous[i]});
        box.Encapsulate({_particles[i].position, _particles[i].position});
    }
    auto& candidates = service.candidates;
    candidates.clear();
    ServiceSet::Current().Get<PhysicsWorld>().Overlap(box, candidates);
    // The mask is cast to unsigned before shifting, so -1 has every bit set and accepts each
    // layer. Layer 3 needs the bit of value 8.
    std::erase_if(candidates, [this](const Collider* c) {
        const int layer = c->GetSceneObject().Layer();
        return c->IsTrigger() || !c->IsActiveAndEnabled() || !((static_cast<unsigned>(CollidesWith) >> layer) & 1u);
    });
    if (candidates.empty()) return;
    for (std::size_t i = 0; i < _particles.size(); ++i) {
        Particle& p = _particles[i];
        const Vector3 from = _previous[i];
        const Vector3 step = p.position - from;
        const float length = glm::length(step);
        // A particle that did not move has no direction, and dividing by its length would give
        // NaN.
        if (length <= 0) continue;
        const Vector3 dir = step / length;
        RaycastHit best;
        bool hit = false;
        // Keeps the nearest hit along the path, since candidates come in no order this loop relies
        // on.
        for (const Collider* c : candidates) {
            RaycastHit h;
            if (c->Raycast(from, dir, length, h) && (!hit || h.distance < best.distance)) {
                best = h;
                hit = true;
            }
        }
        if (!hit) continue;
        const Vector3 incoming = p.velocity;
        _collisions.push_back({best.collider->GetSceneObject().InstanceId(),
                               {best.point, best.normal, incoming, Ref<Collider>(best.collider)}});
        // Bounce off the surface, just outside it.
        const float into = glm::dot(incoming, best.normal);
        Vector3 v = incoming;
        // Removes the speed into the surface and adds back the Bounce share. With into = -4 and
        // Bounce = 0.5, 6 is added along the normal, leaving 2 outwards; Dampen = 0.25 then scales
        // that to 1.5. A particle already moving away is not reflected.
        if (into < 0) v -= (1 + Bounce) * into * best.normal;
        p.velocity = v * (1 - std::clamp(Dampen, 0.0f, 1.0f));
        // The small offset starts the next step's ray outside the surface it just hit.
        p.position = best.point + best.normal * 1e-4f;
        // A loss of 1 raises the age to at least the lifetime, so Simulate erases the particle
        // right after this pass; its collision record remains.
        p.age += std::clamp(LifetimeLoss, 0.0f, 1.0f) * p.lifetime;
    }
    (void)dt;
}

namespace {
template <class Fn>
void ForEachCallback(ParticleSystem& system, const char* hook, Fn&& fn) {
    const auto& components = system.GetSceneObject().Components();
    // Rereads the size and indexes afresh on each turn instead of holding an iterator, as a
    // callback may change the component list.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        auto* cb = ObjectCast<ParticleSystemCallbacks>(c);
        if (!cb || !c->IsActiveAndEnabled()) continue;
        try {
            fn(*cb);
        } catch (const std::exception& e) {
            Log::Error("{} (in {}.{} on {})", e.what(), c->TypeName(), hook, system.GetSceneObject().Name());
        }
    }
}
}  // namespace

void ParticleSystem::SendCollisionMessages_() {
    auto& objects = ServiceSet::Current().Get<ParticleService>().hitObjects;
    // The shared vector works as a stack: this call uses only entries from base upwards and cuts
    // back to base at the end, leaving an outer call's entries intact.
    const std::size_t base = objects.size();  // a callback may step another system
    for (const Hit& h : _collisions) {
        Collider* c = h.event.collider.Get();
        if (!c) continue;
        SceneObject* o = &c->GetSceneObject();
        bool seen = false;
        for (std::size_t i = base; i < objects.size(); ++i) seen = seen || objects[i].Get() == o;
        if (!seen) objects.emplace_back(o);
    }
    for (std::size_t i = base; i < objects.size(); ++i) {
        // Copied because a nested step may grow the vector and move its elements. The checks
        // repeat per object, since an earlier callback may have destroyed it or disabled this
        // system.
        Ref<SceneObject> other = objects[i];
        if (!other || !IsActiveAndEnabled()) continue;
        ForEachCallback(*this, "OnParticleCollision", [&](ParticleSystemCallbacks& cb) { cb.OnParticleCollision(*other); });
    }
    objects.resize(base);
}

void ParticleSystem::SendStopped() {
    ForEachCallback(*this, "OnParticleSystemStopped", [](ParticleSystemCallbacks& cb) { cb.OnParticleSystemStopped(); });
}

void ParticleSystem::Simulate(float dt) {
    _collisions.clear();
    if (CollisionEnabled) {
        _previous.resize(_particles.size());
        for (std::size_t i = 0; i < _particles.size(); ++i) _previous[i] = _particles[i].position;
    }
    const Vector3 gravity(0, -9.81f * GravityModifier, 0);
    for (Particle& p : _particles) {
        p.age += dt;
        // Velocity is updated before position, so this step's gravity already affects the move.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    if (CollisionEnabled) Collide(dt);
    // Erasing before emission frees places under MaxParticles for this step's new particles.
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (ColorOverLifetime || SizeOverLifetime)
        for (Particle& p : _particles) ApplyLifetimeModules(p);

    if (_playing) {
        const float before = _time;
        _time += dt;
        float emitting = dt;
        if (!Looping && _time >= Duration) {
            // Only the part of the step before Duration emits. With Duration 5, a step of 0.5 from
            // 4.75 ends at 5.25 and emits for 0.25 seconds; at 10 per second that is 2.5, so 2
            // come out and 0.5 stays in _carry.
            emitting = std::max(0.0f, dt - (_time - Duration));
            _playing = false;
        }
        _carry += _rateOverTime * emitting;
        const int count = int(_carry);
        _carry -= float(count);
        EmitCount(count);
        // Bursts whose time (in any loop) falls in [before, now).
        const float now = Looping ? _time : std::min(_time, Duration + 1e-6f);
        for (const ParticleBurst& burst : Bursts) {
            if (burst.Time < 0 || (Duration > 0 && burst.Time > Duration)) continue;
            if (!Looping || Duration <= 0) {
                if (burst.Time >= before && burst.Time < now) EmitCount(burst.Count);
                continue;
            }
            // _time is not wrapped when looping, so k counts loops. With Duration 5, burst.Time 1
            // and a step from 5.9 to 6.1, first is ceil(0.98) = 1, and the burst fires at 6; k = 2
            // gives 11, past the step. A step longer than a loop fires the burst several times.
            const float first = std::ceil((before - burst.Time) / Duration);
            for (float k = std::max(first, 0.0f); k * Duration + burst.Time < now; k += 1) EmitCount(burst.Count);
        }
    }

    if (SendCollisionMessages && !_collisions.empty()) SendCollisionMessages_();
    // Read after the collision callbacks, which may have played, stopped or cleared the system.
    const bool alive = IsAlive();
    if (_wasAlive && !alive && IsActiveAndEnabled()) SendStopped();
    _wasAlive = alive;
}

void ParticleService::OnStage(FrameStage stage) {
    if (stage != FrameStage::AfterUpdate) return;
    const float dt = Time::DeltaTime();
    // Systems woken during the walk join the end and start next frame.
    const std::size_t n = _systems.size();
    for (std::size_t i = 0; i < n; ++i)
        if (ParticleSystem* s = _systems[i].Get(); s && s->IsActiveAndEnabled()) s->Simulate(dt);
    // Sweeping after the walk gives a system that was stopped and cleared one last Simulate, where
    // its stopped callback fires. Resetting _awake lets Wake list it again later.
    std::erase_if(_systems, [](const Ref<ParticleSystem>& ref) {
        ParticleSystem* s = ref.Get();
        if (s && s->IsActiveAndEnabled() && s->IsAlive()) return false;
        if (s) s->_awake = false;
        return true;
    });
}

}  // namespace Engine
