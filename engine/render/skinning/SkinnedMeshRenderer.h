#pragma once
// SkinnedMeshRenderer: draws a Mesh whose vertices follow a list of bones
// (scene objects), each vertex by up to four weighted bones:
//
//   world = sum over its bones i of  weight_i * Bones[i].LocalToWorld * BindMatrix_i * vertex
//
// A missing bone (a null entry, a destroyed object, an index past the list)
// counts as the renderer's own transform, as does a vertex without weights,
// so a mesh with no bones at all draws like a plain mesh. RootBone is the
// bone the skeleton hangs from (kept for tools and rebinding; skinning
// itself uses only Bones).
//
// Opaque, lit like MeshRenderer by its Color or Material (times the mesh's
// vertex colours). The window skins on the GPU; BakeMesh skins on the CPU
// (the headless frames, tests) with the same formula.

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/skinning/Mesh.h"

namespace Engine {

class SceneObject;

class SkinnedMeshRenderer : public Renderer {
public:
    Ref<Mesh> SharedMesh;
    Ref<Engine::Material> Material;
    Engine::Color Color = Engine::Color::White();
    bool Unlit = false;

    const std::vector<Ref<SceneObject>>& Bones() const { return _bones; }
    void SetBones(std::vector<Ref<SceneObject>> bones) { _bones = std::move(bones); }
    SceneObject* RootBone() const { return _rootBone.Get(); }
    void SetRootBone(SceneObject* root) { _rootBone = root; }

    Engine::Color EffectiveColor() const { return Material ? Material->Color : Color; }
    bool EffectiveLit() const;

    // One world matrix per bind matrix of the mesh: the bone's world matrix
    // times its bind matrix (the renderer's matrix for a missing bone).
    void SkinMatrices(std::vector<glm::mat4>& out) const;
    // The skinned vertices and normals in world space (cleared without a valid mesh).
    void BakeMesh(std::vector<Vector3>& positions, std::vector<Vector3>& normals) const;

    template <class B>
    static void Describe(B& t) {
        Renderer::Describe(t);
        t.Field("SharedMesh", &SkinnedMeshRenderer::SharedMesh);
        t.Field("Material", &SkinnedMeshRenderer::Material);
        t.Field("Color", &SkinnedMeshRenderer::Color);
        t.Field("Unlit", &SkinnedMeshRenderer::Unlit);
        t.Field("Bones", &SkinnedMeshRenderer::_bones);
        t.Field("RootBone", &SkinnedMeshRenderer::_rootBone);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Ref<SceneObject>> _bones;
    Ref<SceneObject> _rootBone;
};

}  // namespace Engine
