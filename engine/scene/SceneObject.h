#pragma once
// SceneObject: a named node of a scene with a transform and components.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/ObjectCast.h"
#include "engine/core/SmallPool.h"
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

    const std::string& Tag() const { return *_tag; }
    void SetTag(std::string tag);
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
        // Required siblings first: they get the lower instance ids, as with AddComponent(type).
        AddRequiredOf(TypeTagOf<T>(), typeid(T));
        return static_cast<T&>(Attach(std::unique_ptr<Component>(new T()), true, ComponentHookMask<T>()));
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
    // The component list lives in the engine's small-block pool (a few
    // pointers per object, no heap call each).
    using ComponentList = std::vector<std::unique_ptr<Component>, PoolAllocator<std::unique_ptr<Component>>>;
    const ComponentList& Components() const { return _components; }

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
    // Adds the siblings the type requires, if it is registered.
    void AddRequiredOf(std::uint32_t tag, const std::type_info& type);
    static bool IsGone(const Component& c);
    Component& Attach(std::unique_ptr<Component> component, bool reset, unsigned hookMask);
    // Adds the siblings `type` requires that the object lacks.
    void AddRequired(const TypeInfo& type);
    void Reparent(SceneObject* parent);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (const auto& c : _components)
            if (auto* t = ObjectCast<T>(c.get()); t && !IsGone(*c)) out.push_back(t);
        for (Transform* child : _transform.Children()) child->GetSceneObject().CollectInChildren<T>(out, includeInactive);
    }

    // The tag, one shared copy per distinct text (a game has a handful), so
    // an object holds a pointer rather than a string of its own.
    static const std::string* InternTag(std::string tag);
    static const std::string* Untagged();

    // Small fields first: they share the padding at the end of Object.
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    std::uint8_t _layer = 0;
    std::uint32_t _sceneIndex = 0;  // position in the scene's object list
    const std::string* _tag = Untagged();
    Scene* _scene = nullptr;
    Transform _transform{*this};
    ComponentList _components;
};

}  // namespace Engine
