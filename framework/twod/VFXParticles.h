#pragma once
// VFXParticles: a pooled particle effect whose particles stamp decals where
// they hit an object that has a DecalsCanvas, drawn in the sorting of the
// object it is attached to.
//
// - WakeUp (taken from its pool): the pooled behaviour, then the particles play.
// - A particle collision with an object (the particle system reports them):
//   unless DecalPainter.DoPaint is off, the canvas on that object (if any)
//   gets DecalPainter.Paint at each of this step's hit points, in order.
// - The particle system stopping, or the component being disabled while
//   awake, sends it back to its pool.
// - Setup(parent): becomes a child of `parent` and follows the sorting of the
//   nearest renderer on `parent` or its ancestors.
// Needs a ParticleSystem, a ParticleSystemRenderer and a ChangeRendererSorting
// on its object (added with it).

#include <vector>

#include "engine/core/Object.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "framework/ChangeRendererSorting.h"
#include "framework/pools/PoolableObject.h"
#include "framework/twod/PaintDecal.h"

namespace Varrow::TwoD {

class VFXParticles : public PoolableObject<>, public Engine::ParticleSystemCallbacks {
public:
    PaintDecal DecalPainter;
    Engine::Ref<Engine::ParticleSystem> CachedParticleSystem;
    Engine::Ref<ChangeRendererSorting> CachedChangeRendererSorting;

    VFXParticles();

    void Setup(Engine::SceneObject& parent);
    void WakeUp() override;
    // Also makes the particle buffers ready: a pooled copy sleeps when its
    // pool makes it, so its first play in a level allocates nothing.
    void Sleep() override;

    void OnParticleCollision(Engine::SceneObject& other) override;
    void OnParticleSystemStopped() override;

    template <class B>
    static void Describe(B& t) {
        PoolableObject<>::Describe(t);
        t.Field("DecalPainter", &VFXParticles::DecalPainter);
        t.Field("CachedParticleSystem", &VFXParticles::CachedParticleSystem);
        t.Field("CachedChangeRendererSorting", &VFXParticles::CachedChangeRendererSorting);
        t.template Requires<Engine::ParticleSystem>();
        t.template Requires<Engine::ParticleSystemRenderer>();
        t.template Requires<ChangeRendererSorting>();
    }

protected:
    void OnReset() override;
    void OnCreate() override;
    void OnDisable() override;

    // Room kept for this many textures in DecalPainter's set and per draw, so
    // that a pooled splash handed a new set and painting allocates nothing.
    static constexpr std::size_t kReservedTextures = 16;
    std::vector<Engine::Ref<Engine::Texture2D>> _drawn;  // the painter's draw

private:
    void Cache(bool always);

    std::vector<Engine::ParticleCollisionEvent> _collisionEvents;
};

}  // namespace Varrow::TwoD
