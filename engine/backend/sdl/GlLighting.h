#pragma once
// The window's lighting of meshes, shared by every program that lights:
// Lambert with one directional light plus the scene's ambient colour, per
// vertex (the built-in meshes have flat faces and the light is directional,
// so this equals per-pixel lighting at a vertex's cost).

#include "engine/backend/sdl/GlProgram.h"
#include "engine/core/Math.h"

namespace Engine {

struct GlLighting {
    Vector3 toLight{0, 1, 0};
    Vector3 lightColor{0.75f};
    Vector3 ambient{0.45f, 0.45f, 0.5f};

    // GLSL declaring the lighting uniforms and uLit, and
    // `vec3 Lit(vec3 color, vec3 normal)`: the colour lit (the normal of unit
    // length), or as it is while uLit is 0.
    static const char* const kSource;
    // Uploads the light to the program in use (uLit is set per draw).
    void Set(Gl::Program& program) const;
};

}  // namespace Engine
