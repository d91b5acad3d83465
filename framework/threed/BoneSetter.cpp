#include "framework/threed/BoneSetter.h"

#include "engine/core/Log.h"
#include "engine/render/skinning/SkinnedMeshRenderer.h"
#include "engine/scene/Transform.h"
#include "framework/ExtensionMethods.h"

namespace Varrow::ThreeD {

void BoneSetter::GetBoneNames() {
    const auto* mesh = GetComponent<Engine::SkinnedMeshRenderer>();
    if (!mesh) return;
    std::vector<std::string> names;
    names.reserve(mesh->Bones().size());
    // A missing bone has no name to record; an empty one keeps the places of the others.
    for (const auto& bone : mesh->Bones()) names.push_back(bone ? bone->Name() : std::string());
    boneNames = std::move(names);
}

void BoneSetter::SetBones() {
    if (!skeletonRoot) {
        Engine::Log::Error("Root object is not set!");
        return;
    }
    std::vector<Engine::Ref<Engine::SceneObject>> found(boneNames.size());
    for (std::size_t i = 0; i < boneNames.size(); ++i)
        if (Engine::Transform* t = ExtensionMethods::FindInChildren(skeletonRoot->GetTransform(), boneNames[i]))
            found[i] = &t->GetSceneObject();
    bones = std::move(found);
    // Nothing recorded yet: the mesh keeps the bones it has.
    if (boneNames.empty()) return;
    if (auto* mesh = GetComponent<Engine::SkinnedMeshRenderer>()) {
        mesh->SetBones(bones);
        mesh->SetRootBone(skeletonRoot.Get());
    }
}

}  // namespace Varrow::ThreeD
