#pragma once
// SceneHost: what scene objects, components and the subsystems above them ask
// of the engine that runs them (the component lifecycle, teardown, routines,
// the live component list), without knowing the runtime that answers. The
// runtime implements it and makes itself the current host; with no host (an
// object built before any engine runs) objects only keep their own state.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/HugePages.h"
#include "engine/reflect/EnumInfo.h"

namespace Engine {

class Collider;
class Component;
class Object;
class RoutineScheduler;
class Scene;
class SceneObject;
class Transform;

enum class LoadSceneMode { Single, Additive };
constexpr auto EnumMembers(LoadSceneMode) {
    return std::to_array<EnumMember<LoadSceneMode>>({{"Single", LoadSceneMode::Single}, {"Additive", LoadSceneMode::Additive}});
}

// The one listener of an engine told about every change of a transform's
// local pose or parent (the physics world finds moved colliders through it).
struct TransformChangeListener {
    void (*notify)(void* context, Transform& changed) = nullptr;
    void* context = nullptr;
};

class SceneHost {
public:
    static SceneHost* TryCurrent() { return s_current; }
    // The running engine's host; throws a clear error when none runs.
    static SceneHost& Current();
    static void SetCurrent(SceneHost* host);

    // Component lifecycle, called by scene objects and the loader.
    virtual void OnObjectActiveChanged(SceneObject& object) = 0;
    virtual void ActivateComponent(Component& component) = 0;
    virtual void ActivateTree(SceneObject& root) = 0;
    virtual void CallOnReset(Component& component) = 0;
    virtual void CallTriggerEnter(Component& component, Collider& other) = 0;
    virtual void CallTriggerExit(Component& component, Collider& other) = 0;

    // While building (loading a file, copying a template) no hooks run; the
    // builder activates the finished tree once.
    bool IsBuilding() const { return _buildDepth > 0; }
    void BeginBuild() { ++_buildDepth; }
    void EndBuild() { --_buildDepth; }
    struct BuildScope {
        explicit BuildScope(SceneHost& h) : host(h) { host.BeginBuild(); }
        ~BuildScope() { host.EndBuild(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
        SceneHost& host;
    };

    // Enabled components in creation order (holes are null).
    virtual const LargeVector<Component*>& LiveComponents() const = 0;
    virtual Scene* ActiveScene() const = 0;
    // Loads content/scenes/<name>.json between frames.
    virtual void LoadScene(const std::string& name, LoadSceneMode mode) = 0;
    virtual RoutineScheduler& Routines() = 0;

    // Teardown at the end of the frame, or now.
    virtual void Destroy(Object& object) = 0;
    virtual void DestroyImmediate(Object& object) = 0;

    // Kept per engine, so that two engines (tests) never share a listener.
    TransformChangeListener transformListener;
    // Counts every pose change of a UI layout box (Transform::SetLaysOutUi)
    // and every parent change: equal counts, no UI box moved and no hierarchy
    // changed in between (the UI hit test keeps its answer so).
    std::uint64_t layoutChanges = 0;

protected:
    ~SceneHost() = default;
    int _buildDepth = 0;  // nested builds under way

private:
    static inline SceneHost* s_current = nullptr;
};

// Marks an object for teardown at the end of the frame.
void Destroy(Object* object);
inline void Destroy(Object& object) { Destroy(&object); }
// Tears an object down now (authoring code and tests).
void DestroyImmediate(Object* object);
inline void DestroyImmediate(Object& object) { DestroyImmediate(&object); }

}  // namespace Engine
