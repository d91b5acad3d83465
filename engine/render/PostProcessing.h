#pragma once
// Post-processing: a colour grade and a vignette over what a camera draws
// (meshes, sprites, particles, world-space canvases), not over the UI drawn
// on top of it. A camera gets it while its RenderPostProcessing switch is
// on; the look comes from a PostProcessEffects component on the camera's
// object, or the defaults below when it has none.
//
// The grade is one affine colour transform (saturation, then contrast around
// mid grey, then a colour filter) and the vignette mixes towards its colour
// by the squared distance from the screen's centre. The window applies the
// grade in the shaders that draw the camera's scene and blends the vignette
// over the edges (engine/backend/sdl/GlPostProcessing.h): no image of its
// own, no full-screen pass, which a software rasteriser pays for per pixel.

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Engine {

// The look: the values of PostProcessEffects, and the defaults.
struct PostProcessLook {
    float Saturation = 1.15f;  // 0: grey, 1: unchanged
    float Contrast = 1.1f;     // around mid grey; 1: unchanged
    Color ColorFilter{1.0f, 0.97f, 0.92f, 1};  // multiplies the graded colour
    float VignetteIntensity = 0.45f;           // 0: none, 1: the corners take the vignette colour
    Color VignetteColor{0, 0, 0, 1};
};

class PostProcessEffects : public Component {
public:
    float Saturation = PostProcessLook{}.Saturation;
    float Contrast = PostProcessLook{}.Contrast;
    Color ColorFilter = PostProcessLook{}.ColorFilter;
    float VignetteIntensity = PostProcessLook{}.VignetteIntensity;
    Color VignetteColor = PostProcessLook{}.VignetteColor;

    PostProcessLook Look() const { return {Saturation, Contrast, ColorFilter, VignetteIntensity, VignetteColor}; }

    template <class B>
    static void Describe(B& t) {
        t.Field("Saturation", &PostProcessEffects::Saturation);
        t.Field("Contrast", &PostProcessEffects::Contrast);
        t.Field("ColorFilter", &PostProcessEffects::ColorFilter);
        t.Field("VignetteIntensity", &PostProcessEffects::VignetteIntensity);
        t.Field("VignetteColor", &PostProcessEffects::VignetteColor);
    }
};

// The parameters: colour' = matrix * colour + offset, clamped; then
// mixed with vignetteColor by clamp((r2 - vignetteStart) * vignetteScale, 0, 1)
// where r2 is the squared distance from the centre in half-screens (0 at
// the centre, 1 at an edge's middle, 2 at a corner).
struct PostProcessGrade {
    glm::mat3 matrix{1};
    Vector3 offset{0, 0, 0};
    Vector3 vignetteColor{0, 0, 0};
    float vignetteStart = 0.3f;
    float vignetteScale = 0;
};

PostProcessGrade MakeGrade(const PostProcessLook& look);
// The graded colour, clamped to 0..1.
Vector3 GradeColor(const PostProcessGrade& grade, Vector3 color);
// The same transform on the CPU (tests and the README's numbers): the pixel
// `color` at `uv` (0..1 over the screen).
Vector3 ApplyGrade(const PostProcessGrade& grade, Vector3 color, Vector2 uv);

}  // namespace Engine
