#pragma once
// Post-processing in the window without an image of its own: the camera's
// colour grade is applied by the scene's own shaders as they draw, and the
// vignette is one blended ring over the screen's edges.
//
// The grade is affine (colour' = M * colour + offset), so blending graded
// colours over graded colours gives the graded blend: drawing every layer
// graded equals grading the finished image, apart from clamping to 0..1
// (each layer clamps before it blends). A shader grades its colour output
// once: per vertex where the output colour is the vertex colour (flat faces,
// the sky's gradient, particles, plain quads, glyphs), per pixel where a
// texture multiplies it. Nothing is graded while the camera's switch is off
// (the grade uniforms are the identity, and textures take the program
// without the per-pixel grade).
//
// The vignette mixes towards its colour by clamp((r2 - start) * scale, 0, 1),
// r2 the squared distance from the centre in half-screens: the ring's
// fragments compute it from their interpolated position, so it is exact, and
// the ring leaves out the middle where it is 0. On a software rasteriser
// that is a fraction of an offscreen image and a full-screen pass.

#include "engine/backend/sdl/GlProgram.h"
#include "engine/render/PostProcessing.h"

namespace Engine {

namespace GlGrade {
// GLSL declaring the grade uniforms and VertexGrade(c) / PixelGrade(c): one
// of them grades, the other passes the colour on (PixelGrade grades when the
// program is built with `kPerPixel` in front of it).
extern const char* const kSource;
extern const char* const kPerPixel;
// Uploads `grade` (the identity when null) to the program in use.
void Set(Gl::Program& program, const PostProcessGrade* grade);
}  // namespace GlGrade

class GlVignette {
public:
    GlVignette() = default;
    ~GlVignette();
    GlVignette(const GlVignette&) = delete;
    GlVignette& operator=(const GlVignette&) = delete;

    void Init();
    // Blends the vignette over the current target; false when there is
    // nothing to draw (no darkening).
    bool Draw(const PostProcessGrade& grade);

private:
    Gl::Program _program;
    GLuint _vao = 0, _vbo = 0;
};

}  // namespace Engine
