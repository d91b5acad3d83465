/*
 * Holds the GLSL diffuse term and uploads its three vectors by name, so the names in the source
 * and in Set must match.
 */
#include "engine/backend/sdl/GlLighting.h"

#include <glm/gtc/type_ptr.hpp>

namespace Engine {

const char* const GlLighting::kSource = R"(
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uLit;
vec3 Lit(vec3 color, vec3 normal) {
    float d = max(dot(normal, uToLight), 0.0);
    return mix(color, color * (uAmbient + uLightColor * d), uLit);
}
)";

// The program must already be bound: glUniform writes to the current one, and the argument only
// supplies locations.
void GlLighting::Set(Gl::Program& program) const {
    auto& gl = Gl::Current();
    gl.Uniform3fv(program.Uniform("uToLight"), 1, glm::value_ptr(toLight));
    gl.Uniform3fv(program.Uniform("uLightColor"), 1, glm::value_ptr(lightColor));
    gl.Uniform3fv(program.Uniform("uAmbient"), 1, glm::value_ptr(ambient));
}

}  // namespace Engine
