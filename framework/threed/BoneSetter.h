#pragma once
// BoneSetter: rebinds the skinned mesh on its object to a skeleton by bone
// names. GetBoneNames records the names of the mesh's current bones (in its
// bone order); SetBones looks each name up under skeletonRoot (the root
// first, then depth first in child order; the first exact match) and gives
// the mesh the bones found and skeletonRoot as its root bone. SetBones runs
// when the component is created, so each copy of an object binds to its
// own skeleton.
//
// A name found nowhere leaves a null bone (the mesh gets the gap); without
// skeletonRoot it logs "Root object is not set!" and leaves the mesh alone.
// With no names recorded, or no skinned mesh on the object, the mesh is
// left as it is.

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace Varrow::ThreeD {

class BoneSetter : public Engine::Component {
public:
    void GetBoneNames();
    void SetBones();

    // What the component holds (for tools and tests).
    Engine::SceneObject* SkeletonRoot() const { return skeletonRoot.Get(); }
    void SetSkeletonRoot(Engine::SceneObject* root) { skeletonRoot = root; }
    const std::vector<std::string>& BoneNames() const { return boneNames; }
    void SetBoneNames(std::vector<std::string> names) { boneNames = std::move(names); }
    const std::vector<Engine::Ref<Engine::SceneObject>>& Bones() const { return bones; }

    template <class B>
    static void Describe(B& t) {
        t.Field("skeletonRoot", &BoneSetter::skeletonRoot);
        t.Field("boneNames", &BoneSetter::boneNames);
        t.Field("bones", &BoneSetter::bones);
        t.Method("GetBoneNames", &BoneSetter::GetBoneNames);
        t.Method("SetBones", &BoneSetter::SetBones);
    }

protected:
    void OnCreate() override { SetBones(); }

private:
    Engine::Ref<Engine::SceneObject> skeletonRoot;
    std::vector<std::string> boneNames;
    std::vector<Engine::Ref<Engine::SceneObject>> bones;
};

}  // namespace Varrow::ThreeD
