#pragma once
// ParticleSystemRenderer: how the particle system on the same object is
// drawn: camera-facing soft discs, in the sorting of the Renderer base.
// A particle system without one draws on the Default layer at order 0.

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace Engine {

class ParticleSystemRenderer : public Renderer {
public:
    template <class B>
    static void Describe(B& t) {
        Renderer::Describe(t);
        t.template Requires<ParticleSystem>();
    }
};

}  // namespace Engine
