/*
 * Keeps one vertex array per mesh, filled on first sight and refilled when the mesh's version
 * changes, and draws the visible skinned renderers from it. Draw first runs Forget to drop the
 * buffers of dead meshes, then has Upload hand back the buffers for each renderer and sends that
 * renderer's matrices and colour as uniforms. Bone blending happens in the vertex shader. Init
 * must have built the program before Draw, and the GL calls go through the shared Gl::Current()
 * table.
 */
#include "engine/backend/sdl/GlSkinnedMeshes.h"

#include "engine/backend/sdl/GlPostProcessing.h"

#include <fmt/format.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/skinning/SkinnedMeshRenderer.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {

// Bone indices come as floats (exact for these small numbers).
const std::string kSkinVertex = fmt::format(R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aBones;
layout(location = 4) in vec4 aWeights;
uniform mat4 uViewProj;
uniform mat4 uOwn;
uniform mat4 uBones[{}];
uniform vec4 uColor;
out vec4 vColor;
void main() {{
    mat4 m = uOwn;
    if (aWeights.x + aWeights.y + aWeights.z + aWeights.w > 0.0)
        m = uBones[int(aBones.x)] * aWeights.x + uBones[int(aBones.y)] * aWeights.y +
            uBones[int(aBones.z)] * aWeights.z + uBones[int(aBones.w)] * aWeights.w;
    vec4 base = uColor * aColor;
    vColor = vec4(VertexGrade(Lit(base.rgb, normalize(mat3(m) * aNormal))), base.a);
    gl_Position = uViewProj * m * vec4(aPos, 1.0);
}}
)",
                                               Mesh::kMaxBones);
// Lighting and grading are already in the vertex colour, so the fragment stage only passes the
// interpolated value on.
const char* kSkinFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace

GlSkinnedMeshes::~GlSkinnedMeshes() {
    auto& gl = Gl::Current();
    // The table's entries are null once the backend has reset it; the GL names went with their
    // context then, so there is nothing to delete.
    if (!gl.DeleteBuffers) return;
    for (auto& [id, b] : _buffers) {
        gl.DeleteBuffers(1, &b.vbo);
        gl.DeleteBuffers(1, &b.ibo);
        gl.DeleteVertexArrays(1, &b.vao);
    }
}

void GlSkinnedMeshes::Init() {
    _program.Build("skinned mesh", std::string(GlGrade::kSource) + GlLighting::kSource + kSkinVertex, kSkinFragment);
}

// A Ref that no longer yields its mesh marks an entry as dead; its GL names must be freed here,
// since erasing the entry alone would leak them.
void GlSkinnedMeshes::Forget() {
    auto& gl = Gl::Current();
    std::erase_if(_buffers, [&](auto& kv) {
        if (kv.second.mesh) return false;
        gl.DeleteBuffers(1, &kv.second.vbo);
        gl.DeleteBuffers(1, &kv.second.ibo);
        gl.DeleteVertexArrays(1, &kv.second.vao);
        return true;
    });
}

const GlSkinnedMeshes::Buffers* GlSkinnedMeshes::Upload(const Mesh& mesh) {
    auto& gl = Gl::Current();
    // A mesh not seen before gets a fresh entry whose vao of 0 means nothing was uploaded yet.
    Buffers& b = _buffers[mesh.InstanceId()];
    if (b.vao && b.version == mesh.Version()) return &b;
    if (!b.vao) {
        b.mesh = Ref<Mesh>(const_cast<Mesh*>(&mesh));
        gl.GenVertexArrays(1, &b.vao);
        gl.GenBuffers(1, &b.vbo);
        gl.GenBuffers(1, &b.ibo);
    }
    _vertices.clear();
    const auto& normals = mesh.DrawNormals();
    const auto& influences = mesh.Influences();
    for (std::size_t v = 0; v < mesh.Vertices.size(); ++v) {
        const Vector3& p = mesh.Vertices[v];
        const Vector3& n = normals[v];
        const Color c = mesh.Colors.empty() ? Color::White() : mesh.Colors[v];
        const Mesh::Influence& in = influences[v];
        // Eighteen floats per vertex (3+3+4+4+4), in the order of the shader's locations 0 to 4
        // and of the sizes given to PackedFloatAttributes below; 100 vertices take 7200 bytes.
        _vertices.insert(_vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a, float(in.bone[0]),
                                           float(in.bone[1]), float(in.bone[2]), float(in.bone[3]), in.weight[0],
                                           in.weight[1], in.weight[2], in.weight[3]});
    }
    std::vector<GLuint> indices(mesh.Triangles.begin(), mesh.Triangles.end());
    // The vertex array records the attribute layout and the index buffer binding, so it must be
    // bound before both are set, and released before other code binds an index buffer.
    gl.BindVertexArray(b.vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, b.vbo);
    gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(_vertices.size() * sizeof(float)), _vertices.data(), GL_STATIC_DRAW);
    Gl::PackedFloatAttributes({3, 3, 4, 4, 4});
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLuint)), indices.data(), GL_STATIC_DRAW);
    gl.BindVertexArray(0);
    b.count = GLsizei(indices.size());
    b.version = mesh.Version();
    return &b;
}

int GlSkinnedMeshes::Draw(RenderWorld& world, const Camera& camera, const glm::mat4& viewProj, const GlLighting& light,
                          const PostProcessGrade* grade) {
    Forget();
    auto& gl = Gl::Current();
    int calls = 0;
    // Shared state is set only at the first mesh that really draws, so a camera with none leaves
    // the program and depth state alone.
    bool ready = false;
    for (const auto& ref : world.skinnedMeshes) {
        const SkinnedMeshRenderer* r = ref.Get();
        if (!r || !camera.SeesLayer(r->GetSceneObject().Layer())) continue;
        const Mesh* mesh = r->SharedMesh.Get();
        if (!mesh || !mesh->Valid() || mesh->Triangles.empty()) continue;
        const Buffers* b = Upload(*mesh);
        if (!ready) {
            ready = true;
            gl.UseProgram(_program.Id());
            gl.UniformMatrix4fv(_program.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
            light.Set(_program);
            GlGrade::Set(_program, grade);
            gl.Enable(GL_DEPTH_TEST);
            gl.DepthFunc(GL_LEQUAL);
            gl.DepthMask(GL_TRUE);
            gl.Disable(GL_BLEND);
            gl.Disable(GL_CULL_FACE);
        }
        r->SkinMatrices(_skin);
        // Vertices whose weights sum to 0 follow the renderer's own transform instead of the
        // bones.
        const glm::mat4 own = r->GetTransform().LocalToWorldMatrix();
        gl.UniformMatrix4fv(_program.Uniform("uOwn"), 1, GL_FALSE, glm::value_ptr(own));
        if (!_skin.empty())
            gl.UniformMatrix4fv(_program.Uniform("uBones"), GLsizei(_skin.size()), GL_FALSE, glm::value_ptr(_skin[0]));
        const Color c = r->EffectiveColor();
        const float color[4] = {c.r, c.g, c.b, c.a};
        gl.Uniform4fv(_program.Uniform("uColor"), 1, color);
        gl.Uniform1f(_program.Uniform("uLit"), r->EffectiveLit() ? 1.0f : 0.0f);
        gl.BindVertexArray(b->vao);
        gl.DrawElements(GL_TRIANGLES, b->count, GL_UNSIGNED_INT, nullptr);
        ++calls;
    }
    if (ready) gl.BindVertexArray(0);
    return calls;
}

}  // namespace Engine
