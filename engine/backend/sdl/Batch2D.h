#pragma once
// Batch2D: flat quads (text, UI images) batched into as few draw calls as
// the texture changes allow, drawn with alpha blending in submission order.
// Screen space: pixels with the origin at the bottom left, no depth test.
// Plane mode: quads in a plane's own units (a world-space canvas), placed by
// a matrix to clip space, depth-tested against the scene but not written,
// and graded with the camera's post-processing when it has it on.

#include <vector>

#include "engine/backend/sdl/GlApi.h"
#include "engine/backend/sdl/GlProgram.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/PostProcessing.h"

namespace Engine {

struct TextLayout;

class Batch2D {
public:
    Batch2D() = default;
    ~Batch2D();
    Batch2D(const Batch2D&) = delete;
    Batch2D& operator=(const Batch2D&) = delete;

    void Init();
    void Begin(int width, int height);
    void BeginPlane(const glm::mat4& toClip, const PostProcessGrade* grade = nullptr);
    // A quad; uvMin is the texture's point at the quad's top left. A zero
    // texture: a plain rectangle of the colour. `alphaOnly`: the texture's
    // red channel is coverage.
    void Quad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, const Color& color, GLuint texture,
              bool alphaOnly = false);
    void Rect(Vector2 min, Vector2 max, const Color& color) { Quad(min, max, {0, 0}, {1, 1}, color, 0); }
    // Laid-out text over the atlas, its colours multiplied by `alpha`.
    void Text(const TextLayout& layout, GLuint atlas, float alpha = 1.0f);
    // Screen space only: later quads are cut to the pixel box (min, size),
    // or not cut when `on` is false. Changing it flushes the batch.
    void SetClip(bool on, Vector2 min = {0, 0}, Vector2 size = {0, 0});
    void End();
    // A 1 x 1 white texture, for untextured draws elsewhere.
    GLuint WhiteTexture() const { return _white; }

private:
    void Flush();
    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };
    Gl::Program _program, _programGraded, _plain, _text;
    GLuint _vao = 0, _vbo = 0, _white = 0, _nearest = 0;
    std::vector<Vertex> _vertices;
    GLuint _texture = 0;
    bool _alphaOnly = false;
    bool _black = false;  // the batch's quads are plain black (see Quad)
    glm::mat4 _toClip{1};
    PostProcessGrade _grade;
    bool _graded = false;
    bool _depthTest = false;
    bool _clip = false;
    int _clipBox[4] = {0, 0, 0, 0};
    std::size_t _capacity = 0;
};

}  // namespace Engine
