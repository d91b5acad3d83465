/*
 * Computes skinned vertices on the CPU. SkinMatrices makes one world matrix per bind matrix, and
 * BakeMesh blends them by the influences that Mesh::Prepare derived.
 */
#include "engine/render/skinning/SkinnedMeshRenderer.h"

#include "engine/render/RenderWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

void SkinnedMeshRenderer::OnEnable() { RenderWorld::Join(RenderWorld::Current().skinnedMeshes, *this); }
void SkinnedMeshRenderer::OnDisable() { RenderWorld::Leave(RenderWorld::Current().skinnedMeshes, *this); }

// An assigned material decides alone; Unlit counts only without one.
bool SkinnedMeshRenderer::EffectiveLit() const {
    if (Material) return Material->Shader == MaterialShader::Lit;
    return !Unlit;
}

void SkinnedMeshRenderer::SkinMatrices(std::vector<glm::mat4>& out) const {
    out.clear();
    const Mesh* mesh = SharedMesh.Get();
    if (!mesh) return;
    const glm::mat4 own = GetTransform().LocalToWorldMatrix();
    const auto& bind = mesh->BindMatrices();
    out.reserve(bind.size());
    for (std::size_t i = 0; i < bind.size(); ++i) {
        const SceneObject* bone = i < _bones.size() ? _bones[i].Get() : nullptr;
        // The bind matrix is left out for a missing bone, so its vertices stand where an unskinned
        // mesh would put them.
        out.push_back(bone ? bone->GetTransform().LocalToWorldMatrix() * bind[i] : own);
    }
}

void SkinnedMeshRenderer::BakeMesh(std::vector<Vector3>& positions, std::vector<Vector3>& normals) const {
    positions.clear();
    normals.clear();
    const Mesh* mesh = SharedMesh.Get();
    if (!mesh || !mesh->Valid()) return;
    std::vector<glm::mat4> skin;
    SkinMatrices(skin);
    const glm::mat4 own = GetTransform().LocalToWorldMatrix();
    const auto& influences = mesh->Influences();
    const auto& meshNormals = mesh->DrawNormals();
    positions.resize(mesh->Vertices.size());
    normals.resize(mesh->Vertices.size());
    for (std::size_t v = 0; v < mesh->Vertices.size(); ++v) {
        const Mesh::Influence& in = influences[v];
        glm::mat4 m(0);
        float total = 0;
        for (int k = 0; k < Mesh::kBonesPerVertex; ++k) {
            // Unused slots hold bone 0 with weight 0. Skipping them matters for a mesh without
            // bones, where skin is empty and index 0 would be out of range.
            if (in.weight[k] <= 0) continue;
            m += skin[std::size_t(in.bone[k])] * in.weight[k];
            total += in.weight[k];
        }
        if (total <= 0) m = own;
        // With weights 0.75 and 0.25, if only the second bone has moved up by 4 from rest, the
        // vertex rises by 1.
        positions[v] = Vector3(m * glm::vec4(mesh->Vertices[v], 1));
        // The 3 x 3 part leaves out translation, which must not affect a direction.
        const Vector3 n = glm::mat3(m) * meshNormals[v];
        normals[v] = glm::length(n) > 0 ? glm::normalize(n) : n;
    }
}

}  // namespace Engine
