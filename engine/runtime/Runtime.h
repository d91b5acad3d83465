#pragma once
// Runtime: one running engine. It owns the loaded scenes, the asset
// database, the time and input state, the routine scheduler and the services
// of the subsystems, and runs the frame:
//
//  1. time advances (scaled and unscaled, clamped; stamps fixed for the frame)
//  2. input is sampled (went down / went up hold for the whole frame); then
//     FrameStage::Input (named axes, action maps and their callbacks)
//  3. OnStart of every enabled component that has not had it
//  4. physics step (services, FrameStage::Physics)
//  5. OnUpdate of every enabled component, in creation order
//  6. routines waiting for a frame, seconds or a predicate resume; then
//     FrameStage::AfterUpdate (tweens, then animators)
//  7. OnLateUpdate; OnDrawGizmos while debug drawing is shown
//  8. the backend renders (FrameStage::Render first); end-of-frame routines resume
//  9. objects destroyed during the frame are torn down and freed
// A scene load requested during a frame happens after step 9.
//
// Walks over the component list tolerate changes: components created during a
// walk join the list at its end and are not visited by that walk; a component
// torn down during a walk leaves a hole that is skipped and compacted later.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Service.h"
#include "engine/core/Time.h"
#include "engine/events/Notification.h"
#include "engine/input/InputState.h"
#include "engine/platform/Application.h"
#include "engine/platform/Backend.h"
#include "engine/scene/SceneHost.h"

namespace Engine {

class Component;
class SceneObject;
class Scene;
class Registry;
class AssetDatabase;
class Collider;
class RoutineScheduler;
class SceneCache;


struct RuntimeOptions {
    std::filesystem::path contentDir;          // empty: no content folder
    std::filesystem::path persistentDataPath;  // where save files go
    std::string firstScene;                    // loaded by Start(); empty: none
    // Templates are built on their first use rather than at Start (see
    // ContentLoader::LoadAssets): a quicker start; a bad template file then
    // ends the run when it is first used.
    bool templatesOnFirstUse = false;
};

// The runtime is the top of the engine: the folders below reach the state it
// owns through the slots it makes current (SceneHost, ServiceSet, Time,
// Input, Application, AssetDatabase, Registry), never through this header.
class Runtime final : public SceneHost {
public:
    Runtime(Registry& registry, std::unique_ptr<Backend> backend, RuntimeOptions options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The running engine; throws a clear error when none runs.
    static Runtime& Current();
    static Runtime* TryCurrent();

    // Loads the content's data assets and templates, runs the start-up hooks
    // in phase order, then loads the first scene.
    void Start();
    // One frame, steps 1 to 9, then a pending scene load.
    void Step();
    // Frames until Quit() or `maxFrames` (0: no limit). Returns frames run.
    long long Run(long long maxFrames = 0);
    void Quit() { _app.quitRequested = true; }
    bool QuitRequested() const { return _app.quitRequested; }

    Registry& GetRegistry() { return _registry; }
    Backend& GetBackend() { return *_backend; }
    AssetDatabase& Assets() { return *_assets; }
    const RuntimeOptions& Options() const { return _options; }
    TimeState& TimeData() { return _time; }
    const InputState& CurrentInput() const { return _inputs[_inputNow]; }
    const InputState& PreviousInput() const { return _inputs[_inputNow ^ 1u]; }

    template <class T>
    T& GetService() {
        return _services.Get<T>();
    }

    // Scenes.
    Scene& CreateScene(const std::string& name);
    // Loads content/scenes/<name>.json between frames.
    void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single) override;
    // Loads at once (start-up and tests); returns the new scene.
    Scene& LoadSceneNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Builds a live scene from a JSON text (tests).
    Scene& LoadSceneFromJson(const std::string& json, const std::string& file = "<memory>",
                             LoadSceneMode mode = LoadSceneMode::Additive);
    void UnloadScene(Scene& scene);
    Scene* ActiveScene() const override;
    void SetActiveScene(Scene& scene);
    std::vector<Scene*> LoadedScenes() const;
    // Fired after a loaded scene's objects were created and enabled, before any OnStart.
    Notification<Scene&, LoadSceneMode> sceneLoaded;

    // Application state.
    void SetApplicationPaused(bool paused);
    bool ApplicationPaused() const { return _app.paused; }
    int TargetFrameRate() const { return _app.targetFrameRate; }
    void SetTargetFrameRate(int fps) { _app.targetFrameRate = fps; }
    bool InEndOfFrame() const { return _time.inEndOfFrame; }

    // Teardown.
    void Destroy(Object& object) override;
    void DestroyImmediate(Object& object) override;

    // Component lifecycle, called by scene objects and the loader (SceneHost).
    void OnObjectActiveChanged(SceneObject& object) override;
    void ActivateComponent(Component& component) override;
    void ActivateTree(SceneObject& root) override;
    void CallOnReset(Component& component) override;
    void CallTriggerEnter(Component& component, Collider& other) override;
    void CallTriggerExit(Component& component, Collider& other) override;
    // Enabled components in creation order (holes are null).
    const LargeVector<Component*>& LiveComponents() const override { return _components; }

    RoutineScheduler& Routines() override { return *_routines; }

private:
    friend class SceneObject;

    // Makes this runtime's state the current one of every slot below.
    void MakeCurrent();
    void AdvanceTime();
    void SampleInput();
    void RunStarts();
    void RunUpdates(bool late);
    void RunGizmos();
    void RunStage(FrameStage stage);
    void FlushDestroyQueue();
    void ProcessPendingLoad();
    void Register(Component& component);
    void Unregister(Component& component);
    void Compact();
    void Deactivate(SceneObject& object);
    void TearDownObject(SceneObject& object);
    void DisableTree(SceneObject& object);
    void DestroyTree(SceneObject& object);
    void TearDownComponent(Component& component);
    Scene& AddLoadedScene(std::unique_ptr<Scene> scene, LoadSceneMode mode);
    void UnloadAllScenes();
    template <class Fn>
    void SafeCall(Component& component, const char* hook, Fn&& fn);

    Registry& _registry;
    std::unique_ptr<Backend> _backend;
    RuntimeOptions _options;
    Runtime* _previous;
    std::unique_ptr<AssetDatabase> _assets;
    std::unique_ptr<RoutineScheduler> _routines;
    TimeState _time;
    ApplicationState _app;
    // This frame's input and the last frame's, taking turns: each frame
    // fills the older one (Backend::PollReplacesInput says whether it needs
    // the last frame's copied in first).
    InputState _inputs[2];
    unsigned _inputNow = 0;
    bool _pollReplacesInput = false;

    std::vector<std::unique_ptr<Scene>> _scenes;
    // Scene files read so far, kept built: a load copies them (see SceneCache).
    std::unique_ptr<SceneCache> _sceneCache;
    Scene* _activeScene = nullptr;
    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
    };
    std::vector<PendingLoad> _pendingLoads;

    // Created components in creation order, and the ones with per-frame hooks.
    LargeVector<Component*> _components;  // every component of a level: huge pages once large
    std::vector<Component*> _updates, _lateUpdates;
    // Components that draw gizmos (few: searched on removal), and the debug
    // drawing switch they wait for (RenderWorld's, known after the first look).
    std::vector<Component*> _gizmos;
    bool _drawingGizmos = false;
    const bool* _debugVisible = nullptr;
    std::size_t _holes = 0;
    std::vector<Ref<Component>> _pendingStart, _startWaiting;
    // A component became active and enabled before its start since the last
    // start walk: only then can a walk start anything (the others wait for it).
    bool _startsDue = false;
    std::vector<RefBase> _destroyQueue;

    ServiceSet _services;

    bool _started = false;
};

}  // namespace Engine
