#pragma once
// GlSkinnedMeshes: the window's skinned meshes, skinned on the GPU. Each
// mesh is uploaded once (again when its Version changes): position, normal,
// colour, four bone indices and four weights per vertex, and its triangles.
// Per draw the bone matrices (bone world x bind matrix, SkinnedMeshRenderer::
// SkinMatrices) go to the vertex shader as uniforms, which blends up to four
// of them per vertex with the formula of SkinnedMeshRenderer.h. Lit per
// vertex like the built-in meshes, graded per vertex under post-processing;
// both faces drawn, depth written.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/GlLighting.h"
#include "engine/backend/sdl/GlProgram.h"
#include "engine/render/PostProcessing.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/skinning/Mesh.h"

namespace Engine {

class Camera;
class RenderWorld;

class GlSkinnedMeshes {
public:
    GlSkinnedMeshes() = default;
    ~GlSkinnedMeshes();
    GlSkinnedMeshes(const GlSkinnedMeshes&) = delete;
    GlSkinnedMeshes& operator=(const GlSkinnedMeshes&) = delete;

    void Init();
    // Draws the enabled skinned meshes the camera sees; returns the draw calls.
    int Draw(RenderWorld& world, const Camera& camera, const glm::mat4& viewProj, const GlLighting& light,
             const PostProcessGrade* grade = nullptr);

private:
    struct Buffers {
        Ref<Mesh> mesh;
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
        std::uint64_t version = 0;
    };
    const Buffers* Upload(const Mesh& mesh);
    void Forget();

    Gl::Program _program;
    std::unordered_map<std::int64_t, Buffers> _buffers;  // by mesh instance id
    std::vector<glm::mat4> _skin;
    std::vector<float> _vertices;
};

}  // namespace Engine
