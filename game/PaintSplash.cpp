/*
 * Paints one decal for each collision point the particle system reports, provided painting is on
 * and the object hit has a canvas.
 */
#include "game/PaintSplash.h"

#include "engine/scene/SceneObject.h"
#include "framework/twod/DecalsCanvas.h"

namespace TheGame {

void PaintSplash::OnParticleCollision(Engine::SceneObject& other) {
    if (!DecalPainter.DoPaint || !CachedParticleSystem) return;
    auto* canvas = other.GetComponent<Varrow::TwoD::DecalsCanvas>();
    if (!canvas) return;
    // A member, not a local, so the buffer reserved for 64 hits can serve again.
    CachedParticleSystem->GetCollisionEvents(other, _hits);
    for (const Engine::ParticleCollisionEvent& e : _hits)
        DecalPainter.Paint(*canvas, {e.intersection.x, e.intersection.z, 0}, _drawn);
}

}  // namespace TheGame
