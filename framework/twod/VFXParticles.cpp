/*
 * Runs a pooled particle effect from attachment to its return to the pool. Setup places it under a
 * parent and copies the sorting, WakeUp plays it, collisions paint decals, and a stop or disable
 * sends it back. The two vectors are members so that their storage is reused from one collision to
 * the next.
 */
#include "framework/twod/VFXParticles.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/twod/DecalsCanvas.h"

namespace Varrow::TwoD {

VFXParticles::VFXParticles() {
    _collisionEvents.reserve(64);
    _drawn.reserve(kReservedTextures);
    DecalPainter.Textures.Values.reserve(kReservedTextures);
}

// With `always` the saved references are looked up afresh; otherwise only empty ones are filled.
void VFXParticles::Cache(bool always) {
    if (always || !CachedParticleSystem) CachedParticleSystem = GetComponent<Engine::ParticleSystem>();
    if (always || !CachedChangeRendererSorting) CachedChangeRendererSorting = GetComponent<ChangeRendererSorting>();
}

void VFXParticles::OnReset() { Cache(true); }

void VFXParticles::OnCreate() { Cache(false); }

void VFXParticles::Setup(Engine::SceneObject& parent) {
    GetTransform().SetParent(&parent.GetTransform());
    Engine::Renderer* renderer = parent.GetComponentInParent<Engine::Renderer>();
    if (!renderer || !CachedChangeRendererSorting) return;
    CachedChangeRendererSorting->TargetRenderer = renderer;
    CachedChangeRendererSorting->UpdateSorting();
}

void VFXParticles::WakeUp() {
    PoolableObject<>::WakeUp();
    if (CachedParticleSystem) CachedParticleSystem->Play();
}

void VFXParticles::Sleep() {
    PoolableObject<>::Sleep();
    // The cached reference may still be empty here, so the object is asked directly; the result is
    // not stored.
    Engine::ParticleSystem* system = CachedParticleSystem.Get();
    if (!system) system = GetComponent<Engine::ParticleSystem>();
    if (system) system->ReserveBuffers();
}

void VFXParticles::OnParticleCollision(Engine::SceneObject& other) {
    if (!DecalPainter.DoPaint) return;
    DecalsCanvas* canvas = other.GetComponent<DecalsCanvas>();
    if (!canvas || !CachedParticleSystem) return;
    CachedParticleSystem->GetCollisionEvents(other, _collisionEvents);
    // Each hit point makes its own random draw, refilling _drawn.
    for (const Engine::ParticleCollisionEvent& e : _collisionEvents) DecalPainter.Paint(*canvas, e.intersection, _drawn);
}

void VFXParticles::OnParticleSystemStopped() { ReturnToPool(); }

void VFXParticles::OnDisable() {
    // Only an awake effect goes back, so one already asleep is not returned again.
    if (IsAwakened()) ReturnToPool();
}

}  // namespace Varrow::TwoD
