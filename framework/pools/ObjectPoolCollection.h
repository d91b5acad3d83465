#pragma once
// ObjectPoolCollection<T>: one ObjectPool<T> per template, made on demand,
// each under a scene object of its own named "pool<T>: <template's name>"
// (T's simple name, for instance pool<PoolableObject>: Sparks). Asking again
// for a template returns its pool unchanged, whatever the parent or count.
// Pools are never removed.

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>

#include "engine/reflect/Registry.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "framework/pools/ObjectPool.h"

namespace Varrow {

namespace detail {
// The registered name of a type, else its name without namespaces.
std::string PoolTypeName(const std::type_info& type);
// A new empty scene object under `parent` (or in the parent's or active scene).
Engine::SceneObject& CreatePoolObject(const std::string& name, Engine::Transform& parent);
}  // namespace detail

template <class T>
class ObjectPoolCollection {
public:
    ObjectPool<T>& GetPool(T& templateComponent, Engine::Transform& poolParent, int preallocate) {
        const auto key = templateComponent.InstanceId();
        if (auto it = _pools.find(key); it != _pools.end()) return *it->second;
        const std::string name =
            "pool<" + detail::PoolTypeName(typeid(T)) + ">: " + templateComponent.GetSceneObject().Name();
        Engine::SceneObject& holder = detail::CreatePoolObject(name, poolParent);
        auto pool = std::make_unique<ObjectPool<T>>(templateComponent, &holder.GetTransform(), preallocate);
        return *_pools.emplace(key, std::move(pool)).first->second;
    }

    std::size_t Count() const { return _pools.size(); }

private:
    // By the template's instance id: stable, and never reused by another object.
    std::unordered_map<std::int64_t, std::unique_ptr<ObjectPool<T>>> _pools;
};

}  // namespace Varrow
