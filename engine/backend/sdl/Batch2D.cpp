/*
 * Collects rectangles as six vertices each in one CPU-side list and draws the list with one call
 * whenever the next quad needs a different texture, coverage mode or blend. Init must run with a
 * current, loaded OpenGL context before anything is drawn. Begin or BeginPlane then sets the
 * matrix and drops leftovers, Quad and Text fill the list, and End draws the rest. Flush reads the
 * batch's state from members, so code that changes them mid-batch flushes first.
 */
#include "engine/backend/sdl/Batch2D.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/backend/sdl/GlPostProcessing.h"
#include "engine/backend/sdl/TextRenderer.h"

namespace Engine {

namespace {
// VertexGrade is not defined here, so the grade source has to be put in front. All six vertices of
// a quad carry the same colour, so passing it flat loses nothing.
const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uToClip;
out vec2 vUv;
flat out vec4 vColor;  // one colour per quad
void main() {
    vUv = aUv;
    vColor = vec4(VertexGrade(aColor.rgb), aColor.a);
    gl_Position = uToClip * vec4(aPos, 0.0, 1.0);
}
)";
// Plain rectangles skip the texture fetch: a full-screen tint is a large
// area for a software rasteriser.
const char* kPlainFragment = R"(
in vec2 vUv;
flat in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";
const char* kFragment = R"(
in vec2 vUv;
flat in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    fragColor = vec4(PixelGrade(c.rgb), c.a);
}
)";
// Text: the atlas's red channel is the glyph's coverage.
const char* kTextFragment = R"(
in vec2 vUv;
flat in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r); }
)";
}  // namespace

Batch2D::~Batch2D() {
    auto& gl = Gl::Current();
    // The table's entries are null until it is loaded, and calling one would crash.
    if (!gl.DeleteBuffers) return;
    if (_vbo) gl.DeleteBuffers(1, &_vbo);
    if (_vao) gl.DeleteVertexArrays(1, &_vao);
    if (_white) gl.DeleteTextures(1, &_white);
    if (_nearest) gl.DeleteSamplers(1, &_nearest);
}

void Batch2D::Init() {
    auto& gl = Gl::Current();
    // kPerPixel goes ahead of the grade source in both stages; that prefix is the only difference
    // between _program and _programGraded.
    const std::string grade = GlGrade::kSource, perPixel = std::string(GlGrade::kPerPixel) + grade;
    _program.Build("batch2d", grade + kVertex, grade + kFragment);
    _programGraded.Build("batch2d graded", perPixel + kVertex, perPixel + kFragment);
    _plain.Build("batch2d plain", grade + kVertex, kPlainFragment);
    _text.Build("batch2d text", grade + kVertex, kTextFragment);
    // Screen-space glyphs sit on whole pixels at the atlas's own size, so
    // the nearest texel is the exact one, and the cheaper fetch.
    gl.GenSamplers(1, &_nearest);
    gl.SamplerParameteri(_nearest, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.SamplerParameteri(_nearest, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.SamplerParameteri(_nearest, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.SamplerParameteri(_nearest, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.GenVertexArrays(1, &_vao);
    gl.GenBuffers(1, &_vbo);
    gl.BindVertexArray(_vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, _vbo);
    static_assert(sizeof(Vertex) == 8 * sizeof(float), "Vertex is packed floats: position 2, uv 2, colour 4");
    Gl::PackedFloatAttributes({2, 2, 4});
    gl.BindVertexArray(0);
    const unsigned char white[4] = {255, 255, 255, 255};
    gl.GenTextures(1, &_white);
    gl.BindTexture(GL_TEXTURE_2D, _white);
    // The default minifying filter needs mipmaps; with this single level the texture would be
    // incomplete and would not sample as white.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
}

void Batch2D::Begin(int width, int height) {
    // A zero or negative size becomes 1, since ortho divides by the extent. At width 800, x = 400
    // lands at clip x 0.
    _toClip = glm::ortho(0.0f, float(width > 0 ? width : 1), 0.0f, float(height > 0 ? height : 1));
    _depthTest = false;
    _graded = false;
    _vertices.clear();
    _texture = 0;
    _alphaOnly = false;
    _black = false;
}

void Batch2D::BeginPlane(const glm::mat4& toClip, const PostProcessGrade* grade) {
    _toClip = toClip;
    _depthTest = true;
    _graded = grade != nullptr;
    if (grade) _grade = *grade;
    _vertices.clear();
    _texture = 0;
    _alphaOnly = false;
    _black = false;
}

void Batch2D::Quad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, const Color& c, GLuint texture,
                   bool alphaOnly) {
    // Returning before the state check lets an invisible quad pass without splitting the batch.
    if (c.a <= 0) return;
    if (texture == 0) alphaOnly = false;  // 0: a plain rectangle
    // A plain black rectangle only darkens what is under it (shades, bands).
    const bool black = texture == 0 && !_graded && c.r == 0 && c.g == 0 && c.b == 0;
    // Draw what is waiting before the members below change, because Flush picks the program,
    // texture and blend from them.
    if (!_vertices.empty() && (texture != _texture || alphaOnly != _alphaOnly || black != _black)) Flush();
    _texture = texture;
    _alphaOnly = alphaOnly;
    _black = black;
    // Positions have y up while uvMin belongs to the top edge, so max.y pairs with uvMin.y.
    const Vertex tl{min.x, max.y, uvMin.x, uvMin.y, c.r, c.g, c.b, c.a};
    const Vertex tr{max.x, max.y, uvMax.x, uvMin.y, c.r, c.g, c.b, c.a};
    const Vertex bl{min.x, min.y, uvMin.x, uvMax.y, c.r, c.g, c.b, c.a};
    const Vertex br{max.x, min.y, uvMax.x, uvMax.y, c.r, c.g, c.b, c.a};
    _vertices.insert(_vertices.end(), {tl, bl, br, tl, br, tr});
}

void Batch2D::Text(const TextLayout& layout, GLuint atlas, float alpha) {
    for (const TextQuad& q : layout.quads) {
        Color c = q.color;
        c.a *= alpha;
        Quad(q.min, q.max, q.uvMin, q.uvMax, c, atlas, true);
    }
}

void Batch2D::Flush() {
    if (_vertices.empty()) return;
    auto& gl = Gl::Current();
    // Text and plain quads keep their program even when graded: their colour is graded in the
    // vertex shader, and PixelGrade is only for texture colours.
    Gl::Program& p = !_texture ? _plain : _alphaOnly ? _text : _graded ? _programGraded : _program;
    gl.UseProgram(p.Id());
    GlGrade::Set(p, _graded ? &_grade : nullptr);
    if (_texture) gl.Uniform1i(p.Uniform("uTexture"), 0);
    gl.UniformMatrix4fv(p.Uniform("uToClip"), 1, GL_FALSE, glm::value_ptr(_toClip));
    if (_depthTest) {
        gl.Enable(GL_DEPTH_TEST);
        gl.DepthFunc(GL_LEQUAL);
    } else {
        gl.Disable(GL_DEPTH_TEST);
    }
    // Depth writes and culling stay off after the draw; later code that writes or clears depth
    // must set the mask again.
    gl.DepthMask(GL_FALSE);
    gl.Disable(GL_CULL_FACE);
    gl.Enable(GL_BLEND);
    // Black adds nothing: with no source term in the blend the software
    // rasteriser does less per pixel, for the same pixels.
    gl.BlendFuncSeparate(_black ? GL_ZERO : GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (_texture) {
        gl.ActiveTexture(GL_TEXTURE0);
        gl.BindTexture(GL_TEXTURE_2D, _texture);
        // A bound sampler object overrides the texture's own filtering, and 0 gives it back. Text
        // in a plane is placed by an arbitrary matrix, so it keeps the atlas's filter.
        gl.BindSampler(0, _alphaOnly && !_depthTest ? _nearest : 0);
    }
    gl.BindVertexArray(_vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, _vbo);
    const std::size_t bytes = _vertices.size() * sizeof(Vertex);
    // _capacity is in bytes. A quad takes 6 x 32 = 192, so 10 quads need 1920 and allocate 3840,
    // enough for 20 before the next growth.
    if (bytes > _capacity) {
        _capacity = bytes * 2;
        gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(_capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    gl.BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), _vertices.data());
    gl.DrawArrays(GL_TRIANGLES, 0, GLsizei(_vertices.size()));
    gl.BindVertexArray(0);
    if (_texture) gl.BindSampler(0, 0);
    _vertices.clear();
}

void Batch2D::SetClip(bool on, Vector2 min, Vector2 size) {
    // Rounded outwards so partly covered pixels stay in: min.x 10.4 with width 5.2 gives x 10 and
    // width 16 - 10 = 6.
    const int box[4] = {int(std::floor(min.x)), int(std::floor(min.y)), int(std::ceil(min.x + size.x)) - int(std::floor(min.x)),
                        int(std::ceil(min.y + size.y)) - int(std::floor(min.y))};
    if (on == _clip && (!on || std::equal(box, box + 4, _clipBox))) return;
    // Waiting quads belong to the old clip, so they are drawn before the scissor changes.
    Flush();
    auto& gl = Gl::Current();
    _clip = on;
    if (on) {
        std::copy(box, box + 4, _clipBox);
        gl.Enable(GL_SCISSOR_TEST);
        // glScissor rejects negative sizes; 0 cuts everything away.
        gl.Scissor(box[0], box[1], std::max(0, box[2]), std::max(0, box[3]));
    } else {
        gl.Disable(GL_SCISSOR_TEST);
    }
}

void Batch2D::End() {
    Flush();
    if (_clip) SetClip(false);
}

}  // namespace Engine
