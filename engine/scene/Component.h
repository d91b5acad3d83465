#pragma once
// Component: behaviour attached to a SceneObject.
//
// Hooks, in the order the engine calls them. All are protected, virtual and
// empty here; a subclass that overrides one calls the base first when the
// base has work. A hook that throws is left at the throw: the engine logs one
// error line naming the component and goes on with the next component.
//
//  1. OnReset()       authoring time: right after AddComponent, before content
//                     fields are applied. Fills defaults that depend on
//                     siblings (the Cached... fields). Not run for copies.
//  2. OnCreate()      once, when the component exists on an object that is
//                     active in a live scene (else when it first becomes so).
//                     Scene loads and template copies run it object by object
//                     in hierarchy order, each component's OnCreate followed by
//                     its OnEnable, before the load or copy returns.
//  3. OnEnable()      each time the component becomes enabled and active in
//                     the hierarchy (right after OnCreate when it starts so).
//  4. OnStart()       once, at the start of the first frame in which the
//                     component is enabled; after every OnCreate of a loaded
//                     scene and after the scene-loaded notification.
//  5. OnTriggerEnter/OnTriggerExit(Collider&)
//                     physics step, before OnUpdate, for both objects of a
//                     trigger contact. An exit may name a collider whose object
//                     is being destroyed: test it with IsAlive before keeping it.
//  6. OnUpdate()      every frame while enabled and active, in creation order.
//  7. OnLateUpdate()  every frame after routines, tweens and animators advanced.
//  8. OnDrawGizmos()  every frame while debug drawing is shown (DebugDraw),
//                     after OnLateUpdate and before the backend renders:
//                     lines submitted here are drawn in that frame. Costs
//                     nothing while debug drawing is hidden.
//  9. OnApplicationPause(bool)
//                     the system suspends (true) or resumes (false) the app.
// 10. OnDisable()     each time it stops being enabled and active (disabled,
//                     its object deactivated, or before OnDestroy).
// 11. OnDestroy()     once, at teardown, if OnCreate ran.
//
// Routines started on a component end when it is destroyed or its object is
// deactivated, not when only the component is disabled.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineOwner.h"
#include "engine/scene/SceneHost.h"

namespace Engine {

class SceneObject;
class Transform;
class Collider;
class Runtime;

class Component : public Object, public RoutineOwner {
public:
    Component() = default;
    ~Component() override;

    SceneObject& GetSceneObject() const { return *_owner; }
    Transform& GetTransform() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy of a live scene.
    bool IsActiveAndEnabled() const { return _activeAndEnabled; }
    // Counts every time a component became active and enabled or stopped
    // being so (in any engine): equal counts, the set of live components did
    // not change in between (the UI's hover walk keeps its answer so).
    static std::uint64_t ActivationChanges() { return s_activationChanges; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Starts a routine; its first step runs inside this call.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();
    std::string DescribeRoutineOwner() const override;

protected:
    virtual void OnReset() {}
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDrawGizmos() {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // For engine lists of live components (the UI's raycast targets): a type
    // that calls ListenActive() in its constructor has ActiveChanged told
    // right after the component becomes active and enabled and right after it
    // stops being so, whatever a subclass's OnEnable and OnDisable do.
    void ListenActive() { _listensActive = true; }
    virtual void ActiveChanged(bool /*activeAndEnabled*/) {}

private:
    friend class SceneObject;
    friend class Runtime;
    friend class ComponentHooks;

    void SetActiveAndEnabled(bool value) {
        _activeAndEnabled = value;
        ++s_activationChanges;
        if (_listensActive) ActiveChanged(value);
    }
    static inline std::uint64_t s_activationChanges = 0;

    SceneObject* _owner = nullptr;
    bool _enabled = true;
    bool _created = false;
    bool _started = false;
    bool _activeAndEnabled = false;
    bool _tornDown = false;
    bool _startedRoutines = false;  // StartRoutine ran: only then has teardown routines to stop
    bool _listensActive = false;
    unsigned _hooks = ~0u;  // ComponentHook bits of the overridden hooks
    // Indexes in the runtime's component lists (kNoSlot: in none). 32 bits
    // keep a component small: a level of many touches each once.
    static constexpr std::uint32_t kNoSlot = UINT32_MAX;
    std::uint32_t _slot = kNoSlot;  // index in the runtime's component list
    std::uint32_t _updateSlot = kNoSlot;
    std::uint32_t _lateSlot = kNoSlot;
};

}  // namespace Engine

#include "engine/scene/SceneObject.h"

namespace Engine {
// Inline: components reach their transform every frame.
inline Transform& Component::GetTransform() const { return _owner->GetTransform(); }
template <class T>
T* Component::GetComponent() const {
    return _owner->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
    return _owner->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _owner->GetComponentsInChildren<T>(includeInactive);
}
}  // namespace Engine
