#include "game/FollowCamera.h"

#include "engine/runtime/Runtime.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/Scene.h"
#include "game/SceneReloader.h"

namespace TheGame {

namespace {
Engine::SceneObject* FindTagged(Engine::Transform& t, const std::string& tag) {
    Engine::SceneObject& o = t.GetSceneObject();
    if (!o.ActiveInHierarchy()) return nullptr;
    if (o.Tag() == tag) return &o;
    for (Engine::Transform* child : t.Children())
        if (Engine::SceneObject* found = FindTagged(*child, tag)) return found;
    return nullptr;
}
}  // namespace

void FollowCamera::OnLateUpdate() {
    if (!_target || !_target->ActiveInHierarchy()) {
        _target = {};
        for (Engine::Scene* scene : Engine::Runtime::Current().LoadedScenes())
            for (Engine::Transform* root : scene->RootTransforms())
                if (Engine::SceneObject* found = FindTagged(*root, TargetTag)) {
                    _target = Engine::Ref<Engine::SceneObject>(found);
                    break;
                }
        if (!_target) return;
    }
    const Engine::Vector3 p = _target->GetTransform().Position();
    GetTransform().SetPosition({p.x * FollowX + Offset.x, p.y + Offset.y, p.z + Offset.z});
}

}  // namespace TheGame
