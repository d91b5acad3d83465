#pragma once
// PaintSplash: the pooled splash of paint that flies off a sliced piece.
// Its particles paint splats where they land on the track's canvas.
//
// The framework's canvas works in the x-y plane; the track lies in x-z. So
// a hit at (x, y, z) on the track is stamped at (x, z) of the canvas's
// mapping frame (see TrackPaint), which the track's display shows lying on
// the road.

#include <vector>

#include "framework/twod/VFXParticles.h"

namespace TheGame {

class PaintSplash : public Varrow::TwoD::VFXParticles {
public:
    PaintSplash() { _hits.reserve(64); }
    void OnParticleCollision(Engine::SceneObject& other) override;

    template <class B>
    static void Describe(B& t) {
        VFXParticles::Describe(t);
    }

private:
    std::vector<Engine::ParticleCollisionEvent> _hits;
};

}  // namespace TheGame
