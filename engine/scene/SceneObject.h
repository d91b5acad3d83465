#pragma once
// SceneObject: a named node of a scene with a transform and components.

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/ObjectCast.h"
#include "engine/reflect/HookMask.h"
#include "engine/scene/Transform.h"

namespace Engine {

class Component;
class Scene;
struct TypeInfo;

class SceneObject : public Object {
public:
    SceneObject();
    ~SceneObject() override;

    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    int Layer() const { return _layer; }
    void SetLayer(int layer);  // 0 to 31

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Switches the object; components below it get OnEnable/OnDisable as
    // their active state in the hierarchy changes.
    void SetActive(bool active);

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Scene* GetScene() const { return _scene; }
    SceneObject* Parent() const;

    // Adds a component (and first the siblings its type requires).
    template <class T>
    T& AddComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        if (const TypeInfo* type = FindType(TypeTagOf<T>(), typeid(T))) return static_cast<T&>(AddComponent(*type));
        return static_cast<T&>(Attach(std::make_unique<T>(), true, ComponentHookMask<T>()));
    }
    Component& AddComponent(const TypeInfo& type);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = ObjectCast<T>(c.get()); t && !IsGone(*c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents<T>(out);
        return out;
    }
    // Fills `out` (cleared first): per-frame code keeps one vector and so allocates nothing.
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        out.clear();
        for (const auto& c : _components)
            if (auto* t = ObjectCast<T>(c.get()); t && !IsGone(*c)) out.push_back(t);
    }
    // Calls fn(T&) for each live T of this object, in component order, without a list.
    template <class T, class Fn>
    void ForEachComponent(Fn&& fn) const {
        for (std::size_t i = 0; i < _components.size(); ++i)
            if (auto* t = ObjectCast<T>(_components[i].get()); t && !IsGone(*_components[i])) fn(*t);
    }
    // This object's, then its ancestors' (active or not).
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->Parent())
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    // This object's and its descendants', depth first in hierarchy order.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    Component* GetComponent(const TypeInfo& type) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    template <class B>
    static void Describe(B& t) {
        t.Method("SetActive", &SceneObject::SetActive);
    }

protected:
    void OnTeardown() override;

private:
    friend class Scene;
    friend class Transform;
    friend class Runtime;
    friend class ContentLoader;

    // By the type's tag (an index), else by its typeid.
    static const TypeInfo* FindType(std::uint32_t tag, const std::type_info& type);
    static bool IsGone(const Component& c);
    Component& Attach(std::unique_ptr<Component> component, bool reset, unsigned hookMask);
    void Reparent(SceneObject* parent);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (const auto& c : _components)
            if (auto* t = ObjectCast<T>(c.get()); t && !IsGone(*c)) out.push_back(t);
        for (Transform* child : _transform.Children()) child->GetSceneObject().CollectInChildren<T>(out, includeInactive);
    }

    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    Scene* _scene = nullptr;
    std::size_t _sceneIndex = 0;  // position in the scene's object list
    Transform _transform{*this};
    std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace Engine
