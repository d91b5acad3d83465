/*
 * Draws a frame from the runtime's scene: each camera in sorted order, then the overlay canvases
 * on top. For a camera, the Collect methods turn scene components into DrawItems in two lists,
 * _opaque and _transparent, which are sorted and drawn through DrawMesh or DrawParticles. GL state
 * is shared by all passes, and _program, _culling and _frontFace mirror part of it to skip
 * redundant calls; code that changes that state behind DrawMesh must reset the mirror. Init must
 * run once, with a context current, before Render, and the destructor needs that context too.
 */
#include "engine/backend/sdl/GlRenderer.h"

#include <stb_image.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/tilemap/Tilemap.h"
#include "engine/render/tilemap/TilemapRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"

namespace Engine {

namespace {

// The normal matrix as the cofactor matrix of the model's 3x3 part: the
// inverse transpose up to a factor, but defined for a zero scale too (a
// plane squashed along its normal keeps its normal). The sign of the
// determinant keeps normals outward under a mirroring (negative) scale.
glm::mat4 NormalMatrix(const glm::mat4& model) {
    // Scale (2, 1, 1) gives the diagonal (1, 2, 2), the inverse transpose (0.5, 1, 1) times 2; the
    // shader normalizes, so the factor does not matter. Scale (1, 0, 1) has no inverse, yet gives
    // (0, 1, 0), which keeps a plane's normal. Scale (-1, 1, 1) gives (1, -1, -1), which the
    // negation turns into (-1, 1, 1).
    const glm::mat3 m(model);
    glm::mat3 cof(glm::cross(m[1], m[2]), glm::cross(m[2], m[0]), glm::cross(m[0], m[1]));
    if (glm::determinant(m) < 0) cof = -cof;
    // Widened to match the mat4 uniform; the vertex shader cuts it back to its 3x3 part.
    return glm::mat4(cof);
}

// A mesh scaled to nothing along an axis it has extent in covers no area
// (a quad, a plane) or has no volume (a cube): it is not drawn at all.
bool Flattened(const glm::mat4& model, BuiltinMesh mesh) {
    // The first three columns are the images of the local axes, so their lengths are the scales
    // along them, parents included. A plane has no extent along y and a quad none along z, so a
    // zero there does not hide them.
    constexpr float kEpsilon = 1e-5f;
    const bool x = glm::length(Vector3(model[0])) < kEpsilon, y = glm::length(Vector3(model[1])) < kEpsilon,
               z = glm::length(Vector3(model[2])) < kEpsilon;
    switch (mesh) {
        case BuiltinMesh::Cube: return x || y || z;
        case BuiltinMesh::Plane: return x || z;
        case BuiltinMesh::Quad: return x || y;
    }
    // Reached only by a value outside the enum: treated like a solid, where one lost axis is
    // enough.
    return x || y || z;
}

// Meshes are lit per vertex (GlLighting.h): it keeps the fragment shaders
// (the software rasteriser's main cost) to a copy or one texture fetch. A
// face has one colour, so it is not interpolated (flat): the software
// rasteriser then skips four varyings per pixel.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uMvp;
uniform mat4 uNormalMatrix;
uniform vec4 uColor;
uniform vec4 uUvRect;
flat out vec4 vColor;
out vec2 vUv;
void main() {
    vColor = vec4(VertexGrade(Lit(uColor.rgb, normalize(mat3(uNormalMatrix) * aNormal))), uColor.a);
    vUv = uUvRect.xy + aUv * uUvRect.zw;
    gl_Position = uMvp * vec4(aPos, 1.0);
}
)";
// The colour arrives lit and graded from the vertex shader, so this is a plain copy.
const char* kFlatFragment = R"(
flat in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";
// Built twice. In the per-pixel program VertexGrade passes the lit colour on and the product with
// the texel is graded here; in the other one PixelGrade does nothing and the vertex shader applies
// the grade, which is then the identity. Either way a colour is graded once.
const char* kTexturedFragment = R"(
flat in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 c = vColor * texture(uTexture, vUv);
    fragColor = vec4(PixelGrade(c.rgb), c.a);
}
)";
// The sky: a grid over the screen whose vertices unproject their view ray
// and take the gradient's colour by the ray's height; pixels interpolate it.
// A smooth gradient looks the same, and a per-pixel copy costs the software
// rasteriser a small part of evaluating the gradient at every pixel. The grid
// is coarse (each row spans a few degrees of view, where the gradient is
// nearly linear): every triangle that covers a screen tile only in part costs
// the software rasteriser extra work, and a finer grid was most of the sky's
// cost. It is drawn first, over the whole screen without a depth test: that
// costs the software rasteriser less than testing the depth of every sky
// pixel behind the meshes.
const char* kSkyVertex = R"(
layout(location = 0) in vec2 aPos;
uniform mat4 uInverseViewProj;
uniform vec4 uTop;
uniform vec4 uMiddle;
uniform vec4 uBottom;
uniform float uThree;
uniform float uExponent;
uniform float uOrtho;
out vec4 vColor;
void main() {
    vec4 nearP = uInverseViewProj * vec4(aPos, -1.0, 1.0);
    vec4 farP = uInverseViewProj * vec4(aPos, 1.0, 1.0);
    vec3 dir = farP.xyz / farP.w - nearP.xyz / nearP.w;
    float h = mix(normalize(dir).y, aPos.y, uOrtho);
    vec4 c;
    if (uThree > 0.5) {
        float t = pow(clamp(abs(h), 0.0, 1.0), uExponent);
        c = h >= 0.0 ? mix(uMiddle, uTop, t) : mix(uMiddle, uBottom, t);
    } else {
        c = mix(uBottom, uTop, pow(clamp(h * 0.5 + 0.5, 0.0, 1.0), uExponent));
    }
    vColor = vec4(VertexGrade(c.rgb), 1.0);
    gl_Position = vec4(aPos, 0.9999, 1.0);
}
)";
// The sky and the debug lines: the interpolated vertex colour.
const char* kVertexColorFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";
// 2 x 8 cells of two triangles make 96 vertices. Init builds the grid and DrawSky counts its
// vertices from these same constants.
constexpr int kSkyColumns = 2, kSkyRows = 8;
const char* kLineVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";
// Particles: each corner carries its offset in the camera's plane; the
// fragment shader fades a disc.
const char* kParticleVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner;
    vColor = vec4(VertexGrade(aColor.rgb), aColor.a);
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";
const char* kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    float a = vColor.a * (1.0 - smoothstep(0.6, 1.0, r));
    if (a <= 0.0) discard;
    fragColor = vec4(vColor.rgb, a);
}
)";

// The order and sizes must agree with the {3, 3, 2} attributes in BuildMesh and with locations 0
// to 2 of kMeshVertex.
struct Vertex {  // packed floats: position 3, normal 3, uv 2
    float px, py, pz, nx, ny, nz, u, v;
};

// Appends two triangles that share the diagonal from a to cc. `right` and `up` are half extents,
// so the face is twice as wide and high as they are long. v is 1 at the bottom and 0 at the top,
// since image files are uploaded top row first.
void Face(std::vector<Vertex>& out, Vector3 c, Vector3 right, Vector3 up, Vector3 n) {
    const Vector3 a = c - right - up, b = c + right - up, cc = c + right + up, d = c - right + up;
    auto v = [&](Vector3 p, float u, float vv) { out.push_back({p.x, p.y, p.z, n.x, n.y, n.z, u, vv}); };
    v(a, 0, 1); v(b, 1, 1); v(cc, 1, 0);
    v(a, 0, 1); v(cc, 1, 0); v(d, 0, 0);
}

// The cube has a side of 1 and 36 vertices, the plane is 10 x 10 in xz facing +y, and the quad is
// 1 x 1 in xy facing -z. In each face the cross product of right and up points against n;
// back-face culling in DrawMesh relies on all cube faces sharing that winding, so a new face must
// keep it.
std::vector<Vertex> MeshVertices(BuiltinMesh kind) {
    std::vector<Vertex> v;
    switch (kind) {
        case BuiltinMesh::Cube: {
            const float h = 0.5f;
            Face(v, {0, 0, -h}, {h, 0, 0}, {0, h, 0}, {0, 0, -1});
            Face(v, {0, 0, h}, {-h, 0, 0}, {0, h, 0}, {0, 0, 1});
            Face(v, {-h, 0, 0}, {0, 0, -h}, {0, h, 0}, {-1, 0, 0});
            Face(v, {h, 0, 0}, {0, 0, h}, {0, h, 0}, {1, 0, 0});
            Face(v, {0, h, 0}, {h, 0, 0}, {0, 0, h}, {0, 1, 0});
            Face(v, {0, -h, 0}, {h, 0, 0}, {0, 0, -h}, {0, -1, 0});
            break;
        }
        case BuiltinMesh::Plane: Face(v, {0, 0, 0}, {5, 0, 0}, {0, 0, 5}, {0, 1, 0}); break;
        case BuiltinMesh::Quad: Face(v, {0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1}); break;
    }
    return v;
}

int LayerValue(const Engine::Renderer& r) { return SortingLayer::GetLayerValueFromID(r.SortingLayerID()); }

void SetColor(GLint loc, const Color& c) {
    const float v[4] = {c.r, c.g, c.b, c.a};
    Gl::Current().Uniform4fv(loc, 1, v);
}

}  // namespace

// Creates no GL objects; that waits for Init, when a context is current.
GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() {
    auto& gl = Gl::Current();
    // Without loaded GL functions there is nothing that could be deleted, and calling through the
    // null pointer would crash.
    if (!gl.DeleteBuffers) return;
    for (auto& [k, m] : _meshes) {
        gl.DeleteBuffers(1, &m.vbo);
        gl.DeleteVertexArrays(1, &m.vao);
    }
    // Files that failed to load are cached as 0 and own no GL texture.
    for (auto& [k, t] : _textures)
        if (t) gl.DeleteTextures(1, &t);
    for (auto& [k, t] : _engineTextures)
        if (t.id) gl.DeleteTextures(1, &t.id);
    if (_lineVbo) gl.DeleteBuffers(1, &_lineVbo);
    if (_lineVao) gl.DeleteVertexArrays(1, &_lineVao);
    if (_particleVbo) gl.DeleteBuffers(1, &_particleVbo);
    if (_particleVao) gl.DeleteVertexArrays(1, &_particleVao);
    if (_skyVao) gl.DeleteVertexArrays(1, &_skyVao);
    if (_skyVbo) gl.DeleteBuffers(1, &_skyVbo);
}

// Builds the programs, static geometry and vertex layouts that later frames reuse. A shader that
// does not build throws out of here.
void GlRenderer::Init(const std::filesystem::path& contentDir) {
    _contentDir = contentDir;
    auto& gl = Gl::Current();
    // kPerPixel has to come before the grade source, whose #ifdef reads it. The grade and lighting
    // sources in turn come before the shader bodies, which call Lit, VertexGrade and PixelGrade.
    const std::string grade = GlGrade::kSource, perPixel = std::string(GlGrade::kPerPixel) + grade;
    const std::string lit = GlLighting::kSource;
    _flat.Build("mesh", grade + lit + kMeshVertex, grade + kFlatFragment);
    _textured.Build("textured mesh", grade + lit + kMeshVertex, grade + kTexturedFragment);
    _texturedGraded.Build("graded textured mesh", perPixel + lit + kMeshVertex, perPixel + kTexturedFragment);
    _sky.Build("sky", grade + kSkyVertex, kVertexColorFragment);
    _lines.Build("lines", kLineVertex, kVertexColorFragment);
    _particles.Build("particles", grade + kParticleVertex, kParticleFragment);
    _skinned.Init();
    _masks.Init();
    _vignette.Init();
    gl.GenVertexArrays(1, &_particleVao);
    gl.GenBuffers(1, &_particleVbo);
    gl.BindVertexArray(_particleVao);
    // A vertex array records the buffer bound when its attributes are set, so the buffer is bound
    // first although its data only arrives in DrawParticles. The line buffer below is set up the
    // same way.
    gl.BindBuffer(GL_ARRAY_BUFFER, _particleVbo);
    // Position, corner offset and colour: nine floats per vertex, in the order DrawParticles
    // writes them.
    Gl::PackedFloatAttributes({3, 2, 4});
    gl.BindVertexArray(0);
    for (BuiltinMesh m : {BuiltinMesh::Cube, BuiltinMesh::Plane, BuiltinMesh::Quad}) BuildMesh(m);
    {
        std::vector<float> grid;
        for (int r = 0; r < kSkyRows; ++r)
            for (int c = 0; c < kSkyColumns; ++c) {
                // Cells are laid out in clip space from -1 to 1. The first one has x from -1 to 0
                // and y from -1 to -0.75, and the last one ends at (1, 1), so the grid covers the
                // whole screen.
                const float x0 = float(c) / kSkyColumns * 2 - 1, x1 = float(c + 1) / kSkyColumns * 2 - 1;
                const float y0 = float(r) / kSkyRows * 2 - 1, y1 = float(r + 1) / kSkyRows * 2 - 1;
                grid.insert(grid.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
            }
        gl.GenVertexArrays(1, &_skyVao);
        gl.GenBuffers(1, &_skyVbo);
        gl.BindVertexArray(_skyVao);
        gl.BindBuffer(GL_ARRAY_BUFFER, _skyVbo);
        gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(grid.size() * sizeof(float)), grid.data(), GL_STATIC_DRAW);
        Gl::PackedFloatAttributes({2});
        gl.BindVertexArray(0);
    }
    gl.GenVertexArrays(1, &_lineVao);
    gl.GenBuffers(1, &_lineVbo);
    gl.BindVertexArray(_lineVao);
    gl.BindBuffer(GL_ARRAY_BUFFER, _lineVbo);
    Gl::PackedFloatAttributes({3, 4});
    gl.BindVertexArray(0);
    _batch.Init();
    // When the text renderer does not open, the rest still draws: DrawUIItem skips text items
    // while this is false.
    _textReady = _text.Open(contentDir);
}

// Uploads one built-in mesh for good and files it under its enum value, the same number
// DrawItem::mesh carries.
void GlRenderer::BuildMesh(BuiltinMesh kind) {
    auto& gl = Gl::Current();
    const auto vertices = MeshVertices(kind);
    Mesh m;
    m.count = GLsizei(vertices.size());
    gl.GenVertexArrays(1, &m.vao);
    gl.GenBuffers(1, &m.vbo);
    gl.BindVertexArray(m.vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, m.vbo);
    gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
    static_assert(sizeof(Vertex) == 8 * sizeof(float), "Vertex is packed floats");
    Gl::PackedFloatAttributes({3, 3, 2});
    gl.BindVertexArray(0);
    _meshes[int(kind)] = m;
}

// Returns the GL texture of an image file, loading it at the first request. A failure is stored as
// 0 as well, so a bad path is logged once and not tried again each frame; callers take 0 as
// untextured.
GLuint GlRenderer::Texture(const std::string& contentPath) {
    if (contentPath.empty()) return 0;
    if (auto it = _textures.find(contentPath); it != _textures.end()) return it->second;
    GLuint tex = 0;
    // Content paths stay inside the content folder.
    const auto path = (_contentDir / contentPath).lexically_normal();
    // The test is on the normalized path: "a/../b.png" becomes "b.png" and passes, while
    // "../b.png" starts with ".." and is refused. An absolute path replaces the content folder
    // when joined, so it is held to the same test.
    const auto rel = path.lexically_relative(_contentDir.lexically_normal());
    if (rel.empty() || *rel.begin() == "..") {
        Log::Error("texture '{}' is outside the content folder", contentPath);
    } else {
        int w = 0, h = 0, n = 0;
        // Asking for 4 channels makes stb_image expand grey and RGB files, so the buffer matches
        // the GL_RGBA upload whatever the file holds; n only reports the file's own channel count.
        unsigned char* pixels = stbi_load(path.string().c_str(), &w, &h, &n, 4);
        if (!pixels) {
            Log::Error("texture '{}' does not load: {}", contentPath, stbi_failure_reason());
        } else {
            auto& gl = Gl::Current();
            tex = Gl::CreateLinearTexture();
            gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
            gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
            stbi_image_free(pixels);
        }
    }
    _textures[contentPath] = tex;
    return tex;
}

// Mirrors an engine texture in GL, keyed by its instance id, and brings the copy up to date only
// when the version or the filter has changed. A texture without pixels gives 0 and makes no entry.
GLuint GlRenderer::Texture(const Engine::Texture& texture) {
    if (texture.Pixels().empty()) return 0;
    auto& gl = Gl::Current();
    EngineTexture& entry = _engineTextures[texture.InstanceId()];
    if (!entry.id) {
        // The reference is what ForgetDestroyedTextures tests later. It needs a non-const pointer,
        // but the texture is not changed through it here.
        entry.texture = Ref<Engine::Texture>(const_cast<Engine::Texture*>(&texture));
        entry.id = Gl::CreateLinearTexture();
    }
    if (entry.version == texture.Version() && entry.filter == texture.Filter()) return entry.id;
    gl.BindTexture(GL_TEXTURE_2D, entry.id);
    // The version test makes sure a new entry gets its filter set even when the stored filter
    // already equals the texture's.
    if (entry.filter != texture.Filter() || entry.version == 0) {
        const GLint f = texture.Filter() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
        entry.filter = texture.Filter();
    }
    // A change of filter alone ends up skipping this block, so the pixels are not sent again.
    if (entry.version != texture.Version()) {
        // Rows go up from the bottom, as GL stores them.
        gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
        static_assert(sizeof(Color32) == 4, "RGBA, 8 bits each");
        // At an unchanged size the storage is kept and only its contents are replaced; otherwise
        // new storage is allocated.
        if (entry.width == texture.Width() && entry.height == texture.Height())
            gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.Width(), texture.Height(), GL_RGBA, GL_UNSIGNED_BYTE,
                             texture.Pixels().data());
        else
            gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                          texture.Pixels().data());
        entry.width = texture.Width();
        entry.height = texture.Height();
        entry.version = texture.Version();
        const auto& pixels = texture.Pixels();
        // Scanned once per upload, not per draw, so that CollectSprites can cheaply skip an image
        // with no visible pixel.
        entry.blank = std::all_of(pixels.begin(), pixels.end(), [](Color32 c) { return c.a == 0; });
    }
    return entry.id;
}

// Answers from the last upload, so call Texture() for the same texture first; one that was never
// uploaded counts as not blank.
bool GlRenderer::Blank(const Engine::Texture& texture) const {
    const auto it = _engineTextures.find(texture.InstanceId());
    return it != _engineTextures.end() && it->second.id && it->second.blank;
}

// Frees the GL copies of textures whose reference no longer resolves. Render runs it before
// anything is drawn, so no draw of that frame can hold a deleted name.
void GlRenderer::ForgetDestroyedTextures() {
    auto& gl = Gl::Current();
    std::erase_if(_engineTextures, [&](auto& kv) {
        if (kv.second.texture) return false;
        if (kv.second.id) gl.DeleteTextures(1, &kv.second.id);
        return true;
    });
}

// Draws one whole frame into the framebuffer that is bound; it binds none itself. _drawCalls
// restarts here and sums over all cameras.
void GlRenderer::Render(Runtime& runtime, int width, int height) {
    ForgetDestroyedTextures();
    auto& gl = Gl::Current();
    _drawCalls = 0;
    RenderWorld& world = runtime.GetService<RenderWorld>();
    gl.Viewport(0, 0, width, height);
    // Clears obey the write masks, and the previous frame may have left them closed.
    gl.DepthMask(GL_TRUE);
    gl.StencilMask(0xFF);
    _masks.StencilUnknown();  // what the last frame left, or nothing defined after the swap
    _depth.BeginFrame(width, height);
    const auto cameras = world.SortedCameras();
    // With no camera nothing else would clear the window, and the overlay would be drawn over old
    // contents.
    if (cameras.empty()) {
        gl.ClearColor(0, 0, 0, 1);
        _depth.Clear(true);
    }
    // Gathered once for the frame; the world, camera and overlay passes each pick their own
    // canvases from this list.
    const std::vector<UIDrawItem> ui = CollectUIDrawList(runtime);
    for (Camera* camera : cameras) DrawCamera(world, *camera, width, height, ui);
    DrawOverlay(ui, width, height);
}

// A name without an extension is a PNG in the sprites folder: "coin" becomes "sprites/coin.png". A
// name with one is used as a content path as it stands, and any dot in the file name counts, so
// "icon.v2" is taken as a path too.
GLuint GlRenderer::SpriteTexture(const std::string& sprite) {
    if (sprite.empty()) return 0;
    if (std::filesystem::path(sprite).has_extension()) return Texture(sprite);
    return Texture("sprites/" + sprite + ".png");
}

// A caret line at a byte offset of a one-line text, in the text's colour:
// after the width of the text before it, over the line's height.
void GlRenderer::DrawCaret(const UIDrawItem& item, const TextLayout& layout) {
    // Copies the runs up to the caret and cuts the last one. For runs "abc" and "de" with the
    // caret at 4, "abc" is taken whole and "d" from the second. An offset beyond the end takes all
    // the text, and 0 measures nothing.
    std::vector<TextRun> before;
    std::size_t left = std::size_t(item.caret);
    for (const TextRun& run : item.runs) {
        if (left == 0) break;
        before.push_back(run);
        before.back().text = run.text.substr(0, left);
        left -= before.back().text.size();
    }
    const float prefix = before.empty() ? 0.0f : _text.Measure(before).width;
    // The alignment value counts row by row through a 3 x 3 grid from the top left: 5 gives column
    // 2 and row 1, right-aligned at middle height.
    const int column = int(item.alignment) % 3, row = int(item.alignment) / 3;
    const Rect& r = item.rect;
    const float x0 = column == 0 ? r.x : column == 1 ? r.x + (r.width - layout.width) * 0.5f : r.x + r.width - layout.width;
    // DrawUIItem returns early for an item without runs, so there is a first run here.
    const float size = item.runs.front().size;
    // A layout without height, such as that of an empty field, still gets a visible caret from the
    // font size.
    const float height = layout.height > 0 ? layout.height : size * 1.2f;
    // y grows upward in UI space. In a rect at y = 0 of height 100, a middle-aligned line of
    // height 20 has its top at (100 + 20) / 2 = 60 and reaches down to 40.
    const float top = row == 0 ? r.y + r.height : row == 1 ? r.y + (r.height + height) * 0.5f : r.y + height;
    const float x = std::round(x0 + prefix);
    // At size 32 the caret is 2 units wide; small text keeps at least 1.
    const float width = std::max(1.0f, std::round(size / 16.0f));
    _batch.Rect({x, top - height}, {x + width, top}, item.runs.front().color);
}

// Adds one item to the batch that the caller has begun, for either a plane in the world or the
// screen. Items are added in list order, so later ones belong on top.
void GlRenderer::DrawUIItem(const UIDrawItem& item) {
    // Masks clip screen-space canvases; world-space ones draw unclipped.
    if (item.canvas && item.canvas->IsScreenSpace()) _batch.SetClip(item.clipped, item.clip.Min(), item.clip.Size());
    if (item.isText) {
        if (!_textReady || item.runs.empty()) return;
        const TextLayout layout = _text.LayoutInRect(item.runs, item.rect, item.alignment);
        _batch.Text(layout, _text.AtlasTexture());
        if (item.caret >= 0) DrawCaret(item, layout);
        return;
    }
    // A fully transparent image is dropped before its texture is looked up, so its file is not
    // loaded for it.
    if (item.color.a <= 0) return;
    const GLuint tex = SpriteTexture(item.sprite);
    // Image rows are stored top row first: v = 0 at the quad's top.
    _batch.Quad(item.rect.Min(), item.rect.Max(), {0, 0}, {1, 1}, item.color, tex);
}

void GlRenderer::DrawSky(Camera& camera, const glm::mat4& viewProj, const PostProcessGrade* grade) {
    auto& gl = Gl::Current();
    const Runtime& runtime = Runtime::Current();
    // A scene without settings or without a sky material falls back to the gradient a default
    // Material holds.
    Material* sky = nullptr;
    if (Scene* scene = runtime.ActiveScene())
        if (RenderSettings* s = RenderSettings::Find(*scene)) sky = s->Skybox.Get();
    static const Material fallback;  // the default gradient
    const Material& m = sky ? *sky : fallback;
    gl.UseProgram(_sky.Id());
    GlGrade::Set(_sky, grade);
    // The vertex shader takes each vertex back to the near and far planes through this matrix, and
    // the difference of the two points is the view ray.
    const glm::mat4 inv = glm::inverse(viewProj);
    gl.UniformMatrix4fv(_sky.Uniform("uInverseViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
    SetColor(_sky.Uniform("uTop"), m.TopColor);
    SetColor(_sky.Uniform("uMiddle"), m.MiddleColor);
    SetColor(_sky.Uniform("uBottom"), m.BottomColor);
    gl.Uniform1f(_sky.Uniform("uThree"), m.ThreeColors ? 1.0f : 0.0f);
    // An exponent of 0 or less would leave pow undefined at a base of 0, so the gradient turns
    // linear instead.
    gl.Uniform1f(_sky.Uniform("uExponent"), m.Exponent > 0 ? m.Exponent : 1.0f);
    // Orthographic rays are all parallel and would give the screen a single colour; there the
    // shader uses the screen height from -1 to 1 in place of the ray's.
    gl.Uniform1f(_sky.Uniform("uOrtho"), camera.Orthographic ? 1.0f : 0.0f);
    // With the test off GL writes no depth either, so everything drawn later covers the sky.
    // DrawOpaque turns the test on again.
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_BLEND);
    gl.BindVertexArray(_skyVao);
    gl.DrawArrays(GL_TRIANGLES, 0, kSkyColumns * kSkyRows * 6);
    ++_drawCalls;
}

// One camera's frame, in the phases of the header's list.
void GlRenderer::DrawCamera(RenderWorld& world, Camera& camera, int width, int height,
                            const std::vector<UIDrawItem>& ui) {
    // The order matters: the stencil is marked after the opaque meshes and before the blended
    // items that test it, and the blended items need the finished opaque depth.
    CameraPass pass = BeginCamera(world, camera, width, height);
    Clear(pass);
    UseLighting(pass);
    CollectMeshes(world, pass);
    DrawOpaque(world, pass);
    _drawCalls += MarkSpriteMasks(world, pass);
    CollectSprites(world, pass);
    CollectTilemaps(world, pass);
    CollectParticles(pass);
    DrawTransparent(pass);
    DrawWorldCanvases(ui, pass);
    // Drawn after the world's canvases, which it darkens with the scene, and before the camera's
    // own canvases, which keep their colours.
    if (_vignetteOn && pass.Grade() && _vignette.Draw(*pass.Grade())) ++_drawCalls;
    DrawCameraCanvases(ui, camera, width, height);
    DrawDebugLines(world, pass.viewProj);
    Gl::Current().BindVertexArray(0);
}

// Works out what stays fixed while one camera draws: matrices, grade, light and the program for
// textured items. It also empties the item lists, which are members reused from camera to camera.
GlRenderer::CameraPass GlRenderer::BeginCamera(RenderWorld& world, Camera& camera, int width, int height) {
    // A height of 0 would make the projection infinite or undefined.
    const float aspect = height > 0 ? float(width) / float(height) : 1.0f;
    CameraPass pass{camera, camera.ProjectionMatrix(aspect) * camera.ViewMatrix(), camera.GetTransform().Position()};
    // Post-processing: the shaders grade what this camera draws (see
    // GlPostProcessing.h); null while its switch is off.
    if (camera.RenderPostProcessing) {
        const PostProcessEffects* effects = camera.GetComponent<PostProcessEffects>();
        // With the switch on but no effects component, the default look is graded, so pass.Grade()
        // is still set.
        pass.grade = MakeGrade(effects ? effects->Look() : PostProcessLook{});
        pass.graded = true;
    }
    // Lighting: the first enabled directional light, the scene's ambient colour.
    pass.light.toLight = glm::normalize(Vector3(-0.3f, 0.85f, -0.45f));
    pass.light.lightColor = Vector3(0.75f);
    for (const auto& l : world.lights)
        if (l) {
            // Forward is the way the light travels; the shader's dot product needs the way back to
            // it.
            pass.light.toLight = -l->GetTransform().Forward();
            pass.light.lightColor = Vector3(l->Color.r, l->Color.g, l->Color.b) * l->Intensity;
            break;
        }
    if (Scene* scene = Runtime::Current().ActiveScene())
        if (RenderSettings* s = RenderSettings::Find(*scene))
            pass.light.ambient = {s->AmbientColor.r, s->AmbientColor.g, s->AmbientColor.b};
    // Textures take the program that grades per pixel only while graded.
    pass.textured = pass.graded ? &_texturedGraded : &_textured;
    _opaque.clear();
    _transparent.clear();
    return pass;
}

// Prepares the target as the camera's flags ask. With Nothing, colour, depth and stencil all stay,
// so this camera's meshes are still tested against those of the one before.
void GlRenderer::Clear(const CameraPass& pass) {
    auto& gl = Gl::Current();
    // Clears only reach the buffers while they are writable. The depth and
    // the stencil are cleared together: that is one fill of their buffer.
    gl.DepthMask(GL_TRUE);
    gl.StencilMask(0xFF);
    const CameraClearFlags flags = pass.camera.ClearFlags;
    if (flags == CameraClearFlags::SolidColor) {
        const Color& background = pass.camera.BackgroundColor;
        Vector3 c(background.r, background.g, background.b);
        // glClear runs no shader, so the background is graded here to match what the shaders
        // output.
        if (pass.Grade()) c = GradeColor(*pass.Grade(), c);
        gl.ClearColor(c.r, c.g, c.b, 1);
    }
    // The sky covers the screen, so the colour needs no clear.
    if (flags != CameraClearFlags::Nothing) {
        // Clear returns false when it only moved to another depth slice. The stencil then still
        // holds old marks, and the mask code has to be told.
        if (_depth.Clear(flags == CameraClearFlags::SolidColor)) _masks.StencilCleared();
        else _masks.StencilUnknown();
    }
    // Drawn straight after the depth clear, since it covers the whole screen and would hide any
    // mesh drawn before it.
    if (flags == CameraClearFlags::Skybox) DrawSky(pass.camera, pass.viewProj, pass.Grade());
}

// Sets the uniforms that hold for the whole camera, so DrawMesh only sends those that differ per
// item. Uniform values stay with their program, so both programs this camera can use are given
// them.
void GlRenderer::UseLighting(const CameraPass& pass) {
    auto& gl = Gl::Current();
    for (Gl::Program* p : {&_flat, pass.textured}) {
        gl.UseProgram(p->Id());
        pass.light.Set(*p);
        // The flat program has no sampler; its location is -1 and GL ignores the call.
        gl.Uniform1i(p->Uniform("uTexture"), 0);
        GlGrade::Set(*p, pass.Grade());
    }
    gl.ActiveTexture(GL_TEXTURE0);
    // The loop bound programs directly, so DrawMesh must not take its remembered one for current.
    _program = nullptr;
}

// Meshes go to the opaque list, or by their colour's alpha to the blended one.
void GlRenderer::CollectMeshes(RenderWorld& world, const CameraPass& pass) {
    for (const auto& ref : world.meshes) {
        MeshRenderer* r = ref.Get();
        if (!r || !pass.camera.SeesLayer(r->GetSceneObject().Layer())) continue;
        // The two zeros are the texture, as meshes are untextured, and the distance, filled in
        // below once the item is known to be drawn.
        DrawItem it{r->GetTransform().LocalToWorldMatrix(), r->EffectiveColor(),
                    r->EffectiveShader() == MaterialShader::Lit, int(r->Mesh), 0, 0};
        if (Flattened(it.model, r->Mesh)) continue;
        // Measured from the eye to the mesh's origin, not to its nearest surface. Both lists sort
        // by it.
        it.distance = glm::length(Vector3(it.model[3]) - pass.eye);
        if (it.color.a < 1) {
            // Layer and order matter only for blended items; the opaque list is sorted by distance
            // alone.
            it.layer = LayerValue(*r);
            it.order = r->SortingOrder();
            _transparent.push_back(it);
        } else {
            _opaque.push_back(it);
        }
    }
}

// Draws with depth writes on and blending off. The state is set in full because the sky, or the
// previous camera's canvases and lines, may have left something else.
void GlRenderer::DrawOpaque(RenderWorld& world, const CameraPass& pass) {
    auto& gl = Gl::Current();
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    gl.DepthMask(GL_TRUE);
    gl.Disable(GL_BLEND);
    gl.Disable(GL_CULL_FACE);
    // Opaque meshes front to back: the depth test then rejects the hidden
    // pixels of farther meshes before they are shaded.
    std::stable_sort(_opaque.begin(), _opaque.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
    for (const DrawItem& it : _opaque) DrawMesh(it, pass);
    // Called before the skinned meshes so that they start with culling off and the default
    // winding, with the mirrored fields in agreement.
    EndCulling();
    _drawCalls += _skinned.Draw(world, pass.camera, pass.viewProj, pass.light, pass.Grade());
}

// Sprite masks mark the stencil for the blended pass.
int GlRenderer::MarkSpriteMasks(RenderWorld& world, const CameraPass& pass) {
    // Masks are drawn with the built-in unit quad, so Init must have built it.
    const Mesh& quad = _meshes[int(BuiltinMesh::Quad)];
    // The callback lets the mask code use this renderer's texture cache instead of uploading a
    // second copy.
    const int calls = _masks.MarkStencil(world, pass.camera, pass.viewProj, quad.vao, quad.count,
                                         [this](const Engine::Texture& t) { return Texture(t); });
    // Both the skinned meshes and the masks may have bound their own programs since DrawMesh last
    // ran; the depth state below is set again for the same reason.
    _program = nullptr;
    auto& gl = Gl::Current();
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    return calls;
}

// Turns visible sprites into textured quads for the blended list. They go there whatever their
// alpha, because an image can have transparent pixels of its own.
void GlRenderer::CollectSprites(RenderWorld& world, const CameraPass& pass) {
    for (const auto& ref : world.sprites) {
        SpriteRenderer* s = ref.Get();
        if (!s || !pass.camera.SeesLayer(s->GetSceneObject().Layer())) continue;
        glm::mat4 model = s->GetTransform().LocalToWorldMatrix();
        GLuint tex = 0;
        Vector4 uv{0, 0, 1, 1};
        // A sprite asset with a texture wins over the renderer's own texture path and size, which
        // serve only when there is none.
        if (const Sprite* sprite = s->GetSprite(); sprite && sprite->GetTexture()) {
            model = SpriteQuad(*sprite, model);
            uv = SpriteUvRect(*sprite);
            tex = Texture(*sprite->GetTexture());
            // This has to follow the Texture call above, which refreshes the blank flag when the
            // pixels have changed.
            if (tex && Blank(*sprite->GetTexture())) continue;
        } else {
            // The quad is 1 x 1, so Size is its width and height before the transform: (2, 3)
            // makes it 2 wide and 3 high.
            model = model * glm::scale(glm::mat4(1), Vector3(s->Size, 1));
            tex = Texture(s->Texture);  // 0: untextured
        }
        if (Flattened(model, BuiltinMesh::Quad)) continue;
        // The distance comes from the final matrix, so it is measured to the centre of the quad
        // that is drawn.
        DrawItem it{model, s->Color, false, int(BuiltinMesh::Quad), tex, glm::length(Vector3(model[3]) - pass.eye)};
        it.layer = LayerValue(*s);
        it.order = s->SortingOrder();
        it.uvRect = uv;
        it.mask = s->MaskInteraction;
        _transparent.push_back(it);
    }
}

// Tilemaps: each painted cell is its tile's sprite over the cell's square.
void GlRenderer::CollectTilemaps(RenderWorld& world, const CameraPass& pass) {
    for (const auto& ref : world.tilemaps) {
        TilemapRenderer* r = ref.Get();
        const Tilemap* map = r ? r->GetTilemap() : nullptr;
        if (!map || !pass.camera.SeesLayer(r->GetSceneObject().Layer())) continue;
        const glm::mat4 grid = r->GetTransform().LocalToWorldMatrix();
        // All cells of a map share one distance and one layer and order. The stable sort then
        // keeps them in the order collected here, and other items cannot fall between them by
        // depth.
        const float distance = glm::length(r->GetTransform().Position() - pass.eye);
        const BoundsInt b = map->CellBounds();
        // The far ends are excluded: position -2 with size 4 visits -2, -1, 0 and 1.
        for (int y = b.position.y; y < b.position.y + b.size.y; ++y)
            for (int x = b.position.x; x < b.position.x + b.size.x; ++x) {
                const Tile* tile = map->GetTile({x, y, 0});
                const Sprite* sprite = tile ? tile->Sprite.Get() : nullptr;
                if (!sprite || !sprite->GetTexture()) continue;
                // The map's tint multiplies the tile's, alpha included: 0.5 times 0.5 leaves 0.25.
                const Color c{r->Color.r * tile->Color.r, r->Color.g * tile->Color.g, r->Color.b * tile->Color.b,
                              r->Color.a * tile->Color.a};
                // The quad is centred on its origin, so it is moved to the cell's centre, and the
                // map's transform is applied after that.
                DrawItem it{grid * glm::translate(glm::mat4(1), map->GetCellCenterLocal({x, y, 0})), c, false,
                            int(BuiltinMesh::Quad), Texture(*sprite->GetTexture()), distance};
                it.uvRect = SpriteUvRect(*sprite);
                it.layer = LayerValue(*r);
                it.order = r->SortingOrder();
                _transparent.push_back(it);
            }
    }
}

// Adds each live system as a single item, so its particles are sorted against other items as a
// whole, by the system's position. Empty systems are left out.
void GlRenderer::CollectParticles(const CameraPass& pass) {
    for (const auto& ref : Runtime::Current().GetService<ParticleService>().AwakeSystems()) {
        const ParticleSystem* system = ref.Get();
        if (!system || !system->IsActiveAndEnabled() || system->Particles().empty()) continue;
        if (!pass.camera.SeesLayer(system->GetSceneObject().Layer())) continue;
        // Matrix, colour, mesh and texture are fillers: DrawTransparent sends an item with
        // `particles` set to DrawParticles, which does not read them.
        DrawItem it{glm::mat4(1), Color::White(), false, 0, 0, glm::length(system->GetTransform().Position() - pass.eye)};
        if (const auto* r = system->GetSceneObject().GetComponent<ParticleSystemRenderer>(); r && r->Enabled()) {
            it.layer = LayerValue(*r);
            it.order = r->SortingOrder();
        } else {
            it.layer = SortingLayer::GetLayerValueFromID(SortingLayer::kDefaultId);
        }
        // A plain pointer, meant for this camera's pass only; BeginCamera empties the list before
        // the next one.
        it.particles = system;
        _transparent.push_back(it);
    }
}

// The blended pass: by sorting layer, then sorting order, then back to front.
void GlRenderer::DrawTransparent(const CameraPass& pass) {
    if (!_transparent.empty()) {
        auto& gl = Gl::Current();
        // An item of layer 0 and order 5 comes before one of layer 1 and order 0, however far away
        // each is; distance decides only between equals. Full ties keep the order of collection,
        // so they do not flicker from frame to frame.
        std::stable_sort(_transparent.begin(), _transparent.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            return a.distance > b.distance;
        });
        gl.Enable(GL_BLEND);
        gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Blended items are still tested against the opaque depth but write none, or a near
        // transparent item could cut out one drawn after it.
        gl.DepthMask(GL_FALSE);
        SpriteMaskInteraction stencil = SpriteMaskInteraction::None;
        for (const DrawItem& it : _transparent) {
            // Consecutive items often share their mask setting, so the stencil state changes only
            // when it differs from the last item's.
            if (it.mask != stencil) {
                stencil = it.mask;
                _masks.Use(stencil);
            }
            if (it.particles) {
                DrawParticles(*it.particles, pass.camera, pass.viewProj, pass.Grade());
                // DrawParticles binds its own program and opens depth writes again when it ends,
                // so the state of this pass is put back for the next item.
                _program = nullptr;
                gl.Enable(GL_BLEND);
                gl.DepthMask(GL_FALSE);
            } else {
                DrawMesh(it, pass);
            }
        }
        // Ends the stencil test even if the last items used none, so the canvases that follow are
        // not clipped by sprite masks.
        GlSpriteMasks::End();
        gl.DepthMask(GL_TRUE);
    }
    EndCulling();
}

// One built-in mesh or quad. Closed meshes hide their back faces: culling
// them halves a cube's fragments. A mirroring transform turns the winding
// around.
void GlRenderer::DrawMesh(const DrawItem& it, const CameraPass& pass) {
    auto& gl = Gl::Current();
    // An item whose texture is missing or failed to load has id 0 and is drawn in its plain colour
    // by the flat program.
    Gl::Program& p = it.texture ? *pass.textured : _flat;
    if (_program != &p) {
        _program = &p;
        gl.UseProgram(p.Id());
    }
    // Only the cube is closed. The plane and the quad are seen from both sides, and culling would
    // make them vanish from behind.
    const bool cull = it.mesh == int(BuiltinMesh::Cube);
    if (cull != _culling) {
        _culling = cull;
        if (cull) gl.Enable(GL_CULL_FACE);
        else gl.Disable(GL_CULL_FACE);
    }
    if (cull) {
        // Scale (-1, 1, 1) has determinant -1 and turns counter-clockwise triangles clockwise;
        // without the switch the cube would show its inside. Two negative scales cancel out.
        const GLenum front = glm::determinant(glm::mat3(it.model)) < 0 ? GL_CW : GL_CCW;
        if (front != _frontFace) {
            _frontFace = front;
            gl.FrontFace(front);
        }
    }
    const glm::mat4 mvp = pass.viewProj * it.model;
    const glm::mat4 normal = NormalMatrix(it.model);
    gl.UniformMatrix4fv(p.Uniform("uMvp"), 1, GL_FALSE, glm::value_ptr(mvp));
    gl.UniformMatrix4fv(p.Uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normal));
    SetColor(p.Uniform("uColor"), it.color);
    gl.Uniform1f(p.Uniform("uLit"), it.lit ? 1.0f : 0.0f);
    if (it.texture) {
        // x and y are the corner and z and w the size: (0, 0, 1, 1) takes the whole image, (0.5,
        // 0, 0.5, 1) its right half.
        gl.Uniform4fv(p.Uniform("uUvRect"), 1, glm::value_ptr(it.uvRect));
        gl.BindTexture(GL_TEXTURE_2D, it.texture);
    }
    const Mesh& m = _meshes[it.mesh];
    gl.BindVertexArray(m.vao);
    gl.DrawArrays(GL_TRIANGLES, 0, m.count);
    ++_drawCalls;
}

// The later passes draw both sides.
void GlRenderer::EndCulling() {
    auto& gl = Gl::Current();
    if (_culling) gl.Disable(GL_CULL_FACE);
    if (_frontFace != GL_CCW) gl.FrontFace(GL_CCW);
    _culling = false;
    _frontFace = GL_CCW;
}

// World-space canvases on layers the camera sees, each in its own plane.
void GlRenderer::DrawWorldCanvases(const std::vector<UIDrawItem>& ui, const CameraPass& pass) {
    // Items of one canvas are expected to follow each other. A change of canvas ends the batch,
    // since each has its own matrix; if they were interleaved, each change would just start
    // another batch.
    const Canvas* plane = nullptr;
    for (const UIDrawItem& item : ui) {
        if (!item.canvas || item.canvas->renderMode != RenderMode::WorldSpace) continue;
        if (!pass.camera.SeesLayer(item.canvas->GetSceneObject().Layer())) continue;
        if (item.canvas != plane) {
            _batch.End();
            plane = item.canvas;
            // The canvas lies in the world, so its transform and the camera's grade both apply;
            // the screen-space passes give the batch no grade.
            _batch.BeginPlane(pass.viewProj * plane->GetTransform().LocalToWorldMatrix(), pass.Grade());
        }
        DrawUIItem(item);
    }
    _batch.End();
}

// The canvases drawn through this camera, over its scene.
void GlRenderer::DrawCameraCanvases(const std::vector<UIDrawItem>& ui, const Camera& camera, int width, int height) {
    _batch.Begin(width, height);
    for (const UIDrawItem& item : ui) {
        if (!item.canvas || item.canvas->renderMode != RenderMode::ScreenSpaceCamera) continue;
        // The canvas names the scene object that holds the camera, so the objects are compared.
        // One whose camera is missing or inactive is picked up by DrawOverlay instead.
        if (item.canvas->worldCamera.Get() != &camera.GetSceneObject()) continue;
        DrawUIItem(item);
    }
    _batch.End();
}

// Sends all debug lines in one draw. It is the last step of a camera and uses no grade, so the
// lines keep their given colours.
void GlRenderer::DrawDebugLines(RenderWorld& world, const glm::mat4& viewProj) {
    if (!world.debugVisible || world.debugLines.empty()) return;
    auto& gl = Gl::Current();
    std::vector<float> data;
    // Two ends of seven floats each, position and colour: 14 per line.
    data.reserve(world.debugLines.size() * 14);
    for (const DebugLine& l : world.debugLines)
        for (const Vector3& p : {l.from, l.to}) data.insert(data.end(), {p.x, p.y, p.z, l.color.r, l.color.g, l.color.b, l.color.a});
    gl.UseProgram(_lines.Id());
    gl.UniformMatrix4fv(_lines.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    gl.BindVertexArray(_lineVao);
    gl.BindBuffer(GL_ARRAY_BUFFER, _lineVbo);
    Gl::StreamArrayBuffer(data.data(), data.size() * sizeof(float), _lineCapacity);
    gl.Enable(GL_BLEND);
    // Lines show through whatever stands in front of them.
    gl.Disable(GL_DEPTH_TEST);
    gl.DrawArrays(GL_LINES, 0, GLsizei(world.debugLines.size() * 2));
    ++_drawCalls;
}

// Builds the quads on the CPU for each camera, as they turn to face it, and sends them in one
// draw. Within a system the particles are drawn in stored order, not sorted by depth.
void GlRenderer::DrawParticles(const ParticleSystem& system, Camera& camera, const glm::mat4& viewProj,
                               const PostProcessGrade* grade) {
    const Vector3 right = camera.GetTransform().Right(), up = camera.GetTransform().Up();
    _particleData.clear();
    std::size_t vertices = 0;
    for (const Particle& p : system.Particles()) {
        if (p.color.a <= 0 || p.size <= 0) continue;
        // Half the size each way: a particle of size 2 reaches 1 to either side of its position.
        const Vector3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
        const Vector3 corners[4] = {p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u};
        // Listed in the same order as `corners`, so the fragment shader's disc touches the middle
        // of the quad's sides whatever the particle's size.
        static const float offsets[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        // Two triangles along the diagonal from corner 0 to corner 2.
        for (int i : {0, 1, 2, 0, 2, 3}) {
            const Vector3& c = corners[i];
            _particleData.insert(_particleData.end(), {c.x, c.y, c.z, offsets[i][0], offsets[i][1], p.color.r, p.color.g,
                                                       p.color.b, p.color.a});
        }
        vertices += 6;
    }
    // Leaves before any GL state is touched when each particle is invisible or of no size.
    if (vertices == 0) return;
    auto& gl = Gl::Current();
    gl.UseProgram(_particles.Id());
    GlGrade::Set(_particles, grade);
    gl.UniformMatrix4fv(_particles.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    gl.BindVertexArray(_particleVao);
    gl.BindBuffer(GL_ARRAY_BUFFER, _particleVbo);
    Gl::StreamArrayBuffer(_particleData.data(), _particleData.size() * sizeof(float), _particleCapacity);
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    gl.DepthMask(GL_FALSE);
    gl.Enable(GL_BLEND);
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.DrawArrays(GL_TRIANGLES, 0, GLsizei(vertices));
    // Opened again for the passes that follow; DrawTransparent closes it once more while it still
    // has items.
    gl.DepthMask(GL_TRUE);
    gl.BindVertexArray(0);
    ++_drawCalls;
}

// Runs once per frame after the cameras, so these canvases lie over all of them, ungraded and
// without a vignette.
void GlRenderer::DrawOverlay(const std::vector<UIDrawItem>& ui, int width, int height) {
    _batch.Begin(width, height);
    for (const UIDrawItem& item : ui) {
        if (!item.canvas) continue;
        const bool overlay = item.canvas->renderMode == RenderMode::ScreenSpaceOverlay;
        // A camera canvas without a working camera shows as an overlay.
        const SceneObject* camObject = item.canvas->worldCamera.Get();
        const Camera* cam = camObject ? camObject->GetComponent<Camera>() : nullptr;
        // Without this a canvas whose camera was removed or switched off would disappear, because
        // DrawCameraCanvases matches only cameras that are drawing. World-space canvases are not
        // caught here.
        const bool orphan = item.canvas->renderMode == RenderMode::ScreenSpaceCamera && (!cam || !cam->IsActiveAndEnabled());
        if (overlay || orphan) DrawUIItem(item);
    }
    _batch.End();
}

}  // namespace Engine
