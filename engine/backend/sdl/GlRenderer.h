#pragma once
// GlRenderer: draws the running engine's scene with OpenGL (ES 3.0 subset).
//
// Per frame, for each enabled camera in Depth order (lowest first):
//   1. clear: the sky (RenderSettings' gradient material) and depth, solid
//      colour and depth, depth only or nothing
//   2. opaque meshes whose layer the camera sees, front to back (lit:
//      Lambert with the first directional light plus the scene's ambient
//      colour; or unlit); cubes cull their back faces; then skinned
//      meshes, skinned on the GPU (GlSkinnedMeshes)
//   3. sprite masks mark the stencil buffer (GlSpriteMasks)
//   4. transparent meshes, sprites, tilemap cells and particle systems, with
//      alpha blending, depth-tested, not written: by sorting layer (the
//      layers' order), then sorting order, then back to front (Renderer's
//      sorting; particles: camera-facing soft round quads, one draw per
//      system); a sprite tests the stencil by its MaskInteraction
//   5. world-space UI canvases on layers the camera sees, depth-tested
//   6. post-processing, when the camera's RenderPostProcessing is on: the
//      shaders of steps 1 to 5 grade their colours as they draw, and the
//      vignette is blended over the screen's edges unless switched off
//      (SetVignette; GlPostProcessing.h);
//      what earlier cameras drew is not graded by a later one
//   7. screen-space-camera UI canvases whose worldCamera is this camera
//   8. debug lines, when debug drawing is shown
// then, over every camera, the overlay UI canvases.
//
// Every camera draws straight into the window.
//
// The UI pass draws engine/ui's draw list (CollectUIDrawList) in its order:
// images as quads of their colour (canvas-group alpha included), textured
// by their sprite: "content/sprites/<name>.png", or a path under content/
// when the name has an extension; labels through the TextRenderer.
//
// Everything here needs a current GL context; the backend owns it.

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/Batch2D.h"
#include "engine/backend/sdl/GlDepthSlices.h"
#include "engine/backend/sdl/GlLighting.h"
#include "engine/backend/sdl/GlPostProcessing.h"
#include "engine/backend/sdl/GlProgram.h"
#include "engine/backend/sdl/GlSkinnedMeshes.h"
#include "engine/backend/sdl/GlSpriteMasks.h"
#include "engine/backend/sdl/TextRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIDrawList.h"

namespace Engine {

class Runtime;
class Camera;
class RenderWorld;

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Builds shaders and meshes and opens the fonts (in the current context).
    void Init(const std::filesystem::path& contentDir);
    void Render(Runtime& runtime, int width, int height);

    TextRenderer& Text() { return _text; }
    Batch2D& Overlay() { return _batch; }
    // A texture from a content image file (cached; 0 when it does not load).
    GLuint Texture(const std::string& contentPath);
    // The texture of a UI sprite name (see above).
    GLuint SpriteTexture(const std::string& sprite);
    // An engine texture, uploaded again whenever its pixels changed.
    GLuint Texture(const Engine::Texture& texture);

    // Depth clears by moving to a nearer slice of the depth range instead of
    // filling the buffer (GlDepthSlices.h): for software rasterisers.
    void SetDepthSlices(bool on) { _depth.SetEnabled(on); }
    const GlDepthSlices& DepthSlices() const { return _depth; }
    // Whether post-processing blends the vignette ring (on by default; the
    // colour grade does not depend on it).
    void SetVignette(bool on) { _vignetteOn = on; }
    bool Vignette() const { return _vignetteOn; }

    // Draw calls of the last frame (for the benchmark's report).
    int DrawCalls() const { return _drawCalls; }

private:
    struct Mesh {
        GLuint vao = 0, vbo = 0;
        GLsizei count = 0;
    };
    struct DrawItem {
        glm::mat4 model;
        Color color;
        bool lit;
        int mesh;
        GLuint texture;
        float distance;
        int layer = 0;  // the sorting layer's place in the layers' order
        int order = 0;
        Vector4 uvRect{0, 0, 1, 1};  // uv = xy + mesh uv * zw
        const ParticleSystem* particles = nullptr;  // a particle system instead of a mesh
        SpriteMaskInteraction mask = SpriteMaskInteraction::None;
    };
    struct EngineTexture {
        Ref<Engine::Texture> texture;
        GLuint id = 0;
        std::uint64_t version = 0;
        int width = 0, height = 0;
        FilterMode filter = FilterMode::Bilinear;
        bool blank = false;  // every texel has alpha 0 (found on upload)
    };
    void BuildMesh(BuiltinMesh kind);
    // What one camera's phases share.
    struct CameraPass {
        Camera& camera;
        glm::mat4 viewProj;
        Vector3 eye;
        GlLighting light;
        bool graded = false;  // the camera's post-processing is on
        PostProcessGrade grade;
        Gl::Program* textured = nullptr;  // the program for textured items
        const PostProcessGrade* Grade() const { return graded ? &grade : nullptr; }
    };
    void DrawCamera(RenderWorld& world, Camera& camera, int width, int height, const std::vector<UIDrawItem>& ui);
    // The phases of DrawCamera, in their order.
    CameraPass BeginCamera(RenderWorld& world, Camera& camera, int width, int height);
    void Clear(const CameraPass& pass);
    void UseLighting(const CameraPass& pass);
    void CollectMeshes(RenderWorld& world, const CameraPass& pass);
    void DrawOpaque(RenderWorld& world, const CameraPass& pass);
    int MarkSpriteMasks(RenderWorld& world, const CameraPass& pass);
    void CollectSprites(RenderWorld& world, const CameraPass& pass);
    void CollectTilemaps(RenderWorld& world, const CameraPass& pass);
    void CollectParticles(const CameraPass& pass);
    void DrawTransparent(const CameraPass& pass);
    void DrawWorldCanvases(const std::vector<UIDrawItem>& ui, const CameraPass& pass);
    void DrawCameraCanvases(const std::vector<UIDrawItem>& ui, const Camera& camera, int width, int height);
    void DrawDebugLines(RenderWorld& world, const glm::mat4& viewProj);
    // One mesh of the opaque or the blended list, and back to drawing both sides.
    void DrawMesh(const DrawItem& item, const CameraPass& pass);
    void EndCulling();
    void DrawUIItem(const UIDrawItem& item);
    void DrawCaret(const UIDrawItem& item, const TextLayout& layout);
    void DrawParticles(const ParticleSystem& system, Camera& camera, const glm::mat4& viewProj, const PostProcessGrade* grade);
    void ForgetDestroyedTextures();
    // Whether the uploaded engine texture is blank: a sprite of it blends to
    // nothing, and is not drawn (a quad over the screen costs the software
    // rasteriser a millisecond or more).
    bool Blank(const Engine::Texture& texture) const;
    void DrawSky(Camera& camera, const glm::mat4& viewProj, const PostProcessGrade* grade);
    void DrawOverlay(const std::vector<UIDrawItem>& ui, int width, int height);

    Gl::Program _flat, _textured, _texturedGraded, _sky, _lines, _particles;
    GlVignette _vignette;
    bool _vignetteOn = true;
    std::unordered_map<int, Mesh> _meshes;
    GLuint _lineVao = 0, _lineVbo = 0, _skyVao = 0, _skyVbo = 0;
    std::size_t _lineCapacity = 0;
    GLuint _particleVao = 0, _particleVbo = 0;
    std::size_t _particleCapacity = 0;
    std::vector<float> _particleData;
    std::vector<DrawItem> _opaque, _transparent;  // reused each frame
    Gl::Program* _program = nullptr;  // in use by DrawMesh; null: unknown
    bool _culling = false;
    GLenum _frontFace = GL_CCW;
    GlSkinnedMeshes _skinned;
    GlSpriteMasks _masks;
    GlDepthSlices _depth;
    Batch2D _batch;
    TextRenderer _text;
    std::filesystem::path _contentDir;
    std::unordered_map<std::string, GLuint> _textures;
    std::unordered_map<std::int64_t, EngineTexture> _engineTextures;  // by instance id
    int _drawCalls = 0;
    bool _textReady = false;
};

}  // namespace Engine
