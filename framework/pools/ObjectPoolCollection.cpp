/*
 * Holds the untemplated helpers with which GetPool names a new pool's holder object and creates
 * it, in the same scene as the parent it was given.
 */
#include "framework/pools/ObjectPoolCollection.h"

namespace Varrow::detail {

std::string PoolTypeName(const std::type_info& type) {
    if (const Engine::TypeInfo* info = Engine::Registry::Current().Find(type)) return info->name;
    return Engine::PlainTypeName(type);
}

Engine::SceneObject& CreatePoolObject(const std::string& name, Engine::Transform& parent) {
    Engine::Scene* scene = parent.GetSceneObject().GetScene();
    Engine::SceneObject& object = scene->CreateObject(name, &parent);
    return object;
}

}  // namespace Varrow::detail
