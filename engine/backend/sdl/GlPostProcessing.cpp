#include "engine/backend/sdl/GlPostProcessing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

namespace Engine {

namespace GlGrade {

const char* const kSource = R"(
uniform mat3 uGrade;
uniform vec3 uGradeOffset;
// The input is clamped as the image would hold it (a lit colour can pass 1).
vec3 Graded(vec3 c) { return clamp(uGrade * clamp(c, 0.0, 1.0) + uGradeOffset, 0.0, 1.0); }
#ifdef GRADE_PER_PIXEL
#define VertexGrade(c) (c)
#define PixelGrade(c) Graded(c)
#else
#define VertexGrade(c) Graded(c)
#define PixelGrade(c) (c)
#endif
)";
const char* const kPerPixel = "#define GRADE_PER_PIXEL\n";

void Set(Gl::Program& program, const PostProcessGrade* grade) {
    auto& gl = Gl::Current();
    static const PostProcessGrade identity;
    const PostProcessGrade& g = grade ? *grade : identity;
    gl.UniformMatrix3fv(program.Uniform("uGrade"), 1, GL_FALSE, glm::value_ptr(g.matrix));
    gl.Uniform3fv(program.Uniform("uGradeOffset"), 1, glm::value_ptr(g.offset));
}

}  // namespace GlGrade

namespace {

// The ring: an octagon inside the circle where the vignette starts, joined
// to eight points on the screen's border at the same angles. Each vertex is
// (x, y, inner): inner ones are scaled to the circle's radius.
const char* kVignetteVertex = R"(
layout(location = 0) in vec3 aPos;
uniform float uInner;
out vec2 vEdge;
void main() {
    vec2 p = aPos.z > 0.5 ? aPos.xy * uInner : aPos.xy;
    vEdge = p;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";
const char* kVignetteFragment = R"(
in vec2 vEdge;
uniform vec3 uVignetteColor;
uniform vec2 uVignette;
out vec4 fragColor;
void main() { fragColor = vec4(uVignetteColor, clamp((dot(vEdge, vEdge) - uVignette.x) * uVignette.y, 0.0, 1.0)); }
)";
constexpr int kSides = 8;

}  // namespace

GlVignette::~GlVignette() {
    auto& gl = Gl::Current();
    if (!gl.DeleteBuffers) return;
    if (_vbo) gl.DeleteBuffers(1, &_vbo);
    if (_vao) gl.DeleteVertexArrays(1, &_vao);
}

void GlVignette::Init() {
    auto& gl = Gl::Current();
    _program.Build("vignette", kVignetteVertex, kVignetteFragment);
    std::vector<float> strip;
    for (int i = 0; i <= kSides; ++i) {
        const float a = float(i % kSides) * 6.2831853f / kSides;
        const float c = std::cos(a), s = std::sin(a);
        // The border point on the same ray: the square's edge at max(|x|, |y|) = 1.
        const float m = std::max(std::abs(c), std::abs(s));
        strip.insert(strip.end(), {c, s, 1, c / m, s / m, 0});
    }
    gl.GenVertexArrays(1, &_vao);
    gl.GenBuffers(1, &_vbo);
    gl.BindVertexArray(_vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, _vbo);
    gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(strip.size() * sizeof(float)), strip.data(), GL_STATIC_DRAW);
    Gl::PackedFloatAttributes({3});
    gl.BindVertexArray(0);
}

bool GlVignette::Draw(const PostProcessGrade& g) {
    if (g.vignetteScale <= 0) return false;
    // Inside r2 = start + 1/512 / scale the mix is below half a step of an
    // 8-bit colour: the ring's hole. The octagon's corners lie on that
    // circle, so its sides stay inside it; a circle past the border's middle
    // is held at the border, where the octagon still fits in the screen.
    const float inner = std::sqrt(std::min(1.0f, std::max(0.0f, g.vignetteStart + 1.0f / (512.0f * g.vignetteScale))));
    auto& gl = Gl::Current();
    gl.UseProgram(_program.Id());
    gl.Uniform1f(_program.Uniform("uInner"), inner);
    gl.Uniform3fv(_program.Uniform("uVignetteColor"), 1, glm::value_ptr(g.vignetteColor));
    const float vignette[2] = {g.vignetteStart, g.vignetteScale};
    gl.Uniform2fv(_program.Uniform("uVignette"), 1, vignette);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.DepthMask(GL_FALSE);
    gl.Enable(GL_BLEND);
    // A black vignette only scales what is under it: with no source term in
    // the blend the software rasteriser does less per pixel (same result).
    const bool black = g.vignetteColor == Vector3(0);
    gl.BlendFuncSeparate(black ? GL_ZERO : GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.BindVertexArray(_vao);
    gl.DrawArrays(GL_TRIANGLE_STRIP, 0, 2 * (kSides + 1));
    gl.BindVertexArray(0);
    gl.DepthMask(GL_TRUE);
    return true;
}

}  // namespace Engine
