/*
 * Drives one engine instance: it holds the scenes, services, assets and routines, and Step takes
 * them through a frame in a fixed order. Components enter the per-hook lists when first activated
 * in a live scene, are started before their first update, and leave null holes when torn down,
 * which Compact closes at the end of a frame. Destroy and LoadScene only queue work, which Step
 * does last, destruction before loading. Hooks can call back into these methods, so walks go by
 * index and flags are set before the hook they guard.
 */
#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <stdexcept>

#include "engine/audio/AudioClipLoader.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/SceneCache.h"
#include "engine/core/Log.h"
#include "engine/core/SmallPool.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/reflect/Codec.h"
#include "engine/reflect/Registry.h"
#include "engine/render/RenderWorld.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {
// Each runtime remembers the one it replaced and its destructor makes that one current again, so
// nested runtimes have to end in reverse order of creation.
Runtime* g_currentRuntime = nullptr;

// Removes `item` searching from the back: teardown goes last child first and
// last root first, so each removal is one step and a whole scene is linear.
template <class List, class T>
void EraseFromBack(List& list, T* item) {
    // The test decrements before the body runs, so i goes from size - 1 down to 0 and an empty
    // list gives no step.
    for (std::size_t i = list.size(); i-- > 0;)
        if (list[i] == item) {
            list.erase(list.begin() + std::ptrdiff_t(i));
            return;
        }
}
}

// _previous has to read the global before the body calls MakeCurrent; otherwise the destructor
// would hand control back to the runtime that is ending.
Runtime::Runtime(Registry& registry, std::unique_ptr<Backend> backend, RuntimeOptions options)
    : _registry(registry),
      _backend(std::move(backend)),
      _options(std::move(options)),
      _previous(g_currentRuntime),
      _assets(std::make_unique<AssetDatabase>()),
      _routines(std::make_unique<RoutineScheduler>()),
      _sceneCache(std::make_unique<SceneCache>()) {
    _app.persistentDataPath = _options.persistentDataPath.string();
    _app.backend = _backend.get();
    _pollReplacesInput = _backend->PollReplacesInput();
    _assets->SetContentDir(_options.contentDir);
    MakeCurrent();
    PoolPrewarm(512, 8);  // routine frames and tween state: about 66 KiB
    GetService<InputSystem>();  // the first service: input is ready before anything reads it
}

Runtime::~Runtime() {
    // Scenes go first, so OnDisable and OnDestroy hooks still find the services, assets and
    // routines.
    UnloadAllScenes();
    _sceneCache->Clear();
    // Requests queued before or during the unload are dropped here without being processed.
    _destroyQueue.clear();
    _services.Clear();
    _assets->Clear();
    if (_previous) {
        _previous->MakeCurrent();
    } else {
        // Mirrors MakeCurrent: a pointer published there needs its reset here, or it would go on
        // pointing into a destroyed runtime.
        g_currentRuntime = nullptr;
        Registry::SetCurrent(nullptr);
        SceneHost::SetCurrent(nullptr);
        ServiceSet::SetCurrent(nullptr);
        Time::SetCurrent(nullptr);
        Input::SetCurrent(nullptr, nullptr);
        Application::SetCurrent(nullptr);
        AssetDatabase::SetCurrent(nullptr);
    }
}

void Runtime::MakeCurrent() {
    g_currentRuntime = this;
    Registry::SetCurrent(&_registry);
    SceneHost::SetCurrent(this);
    ServiceSet::SetCurrent(&_services);
    Time::SetCurrent(&_time);
    // The xor picks the other of the two buffers: with _inputNow 1, the current state is
    // _inputs[1] and the previous one _inputs[0].
    Input::SetCurrent(&_inputs[_inputNow], &_inputs[_inputNow ^ 1u]);
    Application::SetCurrent(&_app);
    AssetDatabase::SetCurrent(_assets.get());
}

Runtime& Runtime::Current() {
    if (!g_currentRuntime)
        throw std::logic_error("no engine is running: create an Engine::Runtime (or a Testing::World) first");
    return *g_currentRuntime;
}

// Gives null when there is no runtime, where Current throws.
Runtime* Runtime::TryCurrent() { return g_currentRuntime; }

// ---------------------------------------------------------------- start-up

void Runtime::Start() {
    if (_started) return;
    // Set before any work, so a startup hook that calls Start again returns at once. It also stays
    // set if loading throws, so a second call does not retry.
    _started = true;
    if (!_options.contentDir.empty()) {
        LoadAudioClips(*_assets, _options.contentDir / "audio");
        ContentLoader::LoadAssets(*this, _options.contentDir, _options.templatesOnFirstUse);
    }
    // The phases form the outer loop, so all hooks of one phase run before the first of the next,
    // whatever their order in the registry.
    for (StartupPhase phase : {StartupPhase::CodeLoaded, StartupPhase::BeforeSplash, StartupPhase::BeforeFirstScene})
        for (const auto& hook : _registry.StartupHooks())
            if (hook.phase == phase) hook.run();
    if (!_options.firstScene.empty()) LoadSceneNow(_options.firstScene);
}

// ---------------------------------------------------------------- the frame

void Runtime::Step() {
    AdvanceTime();
    SampleInput();
    // RunUpdates skips components that are not started, so one activated after this point gets its
    // first OnUpdate in the next frame.
    RunStarts();
    RunStage(FrameStage::Physics);
    RunUpdates(false);
    _routines->ResumeWaiting();
    RunStage(FrameStage::AfterUpdate);
    if (!_lateUpdates.empty()) RunUpdates(true);
    // A null _debugVisible means the service was not asked yet, so RunGizmos is called to fetch
    // the flag and decide.
    if (!_gizmos.empty() && (!_debugVisible || *_debugVisible)) RunGizmos();
    RunStage(FrameStage::Render);
    _backend->Render(*this);
    // EndOfFrame reads this flag: a wait begun between here and the reset is put off to the next
    // frame.
    _time.inEndOfFrame = true;
    _routines->ResumeEndOfFrame();
    RunStage(FrameStage::EndOfFrame);
    _time.inEndOfFrame = false;
    // Each of these is a test when it has nothing to do.
    if (!_destroyQueue.empty()) FlushDestroyQueue();
    // Comes after the flush so that its holes count at once, and outside the walks above, whose
    // indices would break if entries moved.
    Compact();
    if (!_pendingLoads.empty()) ProcessPendingLoad();
}

// A maxFrames of 0 or less means no limit. Quit is tested before each step, so a request made
// during a frame lets that frame finish, and one made earlier gives 0 frames.
long long Runtime::Run(long long maxFrames) {
    long long frames = 0;
    while (!_app.quitRequested && (maxFrames <= 0 || frames < maxFrames)) {
        Step();
        ++frames;
    }
    return frames;
}

void Runtime::AdvanceTime() {
    double dt = _backend->BeginFrame(_app.targetFrameRate);
    // Takes the raw step, before the clamp. With a maximum of 0.1 and a timeScale of 0.5, a step
    // of 0.5 adds 0.5 here, 0.1 to unscaledTime and 0.05 to time. WaitSecondsRealtime goes by
    // unscaledTime, so it too counts only 0.1 of such a step.
    _time.realtimeSinceStartup += dt;
    if (dt > _time.maximumDeltaTime) dt = _time.maximumDeltaTime;
    if (dt < 0) dt = 0;
    _time.unscaledDeltaTime = dt;
    _time.deltaTime = dt * _time.timeScale;
    _time.unscaledTime += _time.unscaledDeltaTime;
    _time.time += _time.deltaTime;
    ++_time.frameCount;
}

void Runtime::SampleInput() {
    // The last frame's state stays as it is, as the previous one; this
    // frame's goes where the one before last was.
    _inputNow ^= 1u;
    InputState& now = _inputs[_inputNow];
    const InputState& before = _inputs[_inputNow ^ 1u];
    // Without the copy the buffer still holds the state of two frames ago, so a backend that sets
    // _pollReplacesInput has to overwrite all of it.
    if (!_pollReplacesInput) now = before;  // the backend changes what changed and keeps the rest
    _backend->PollEvents(*this, now);
    // A runtime stepped while another is current must not redirect the shared Input to its own
    // buffers.
    if (g_currentRuntime == this) Input::SetCurrent(&now, &before);
    RunStage(FrameStage::Input);
}

// Confines an exception to the hook that threw it: the error is logged with type, hook and object
// name, and the caller's walk goes on. LateContentError is the exception to this and has its
// clause first, so that the general ones cannot take it.
template <class Fn>
void Runtime::SafeCall(Component& component, const char* hook, Fn&& fn) {
    try {
        fn();
    } catch (const LateContentError&) {
        throw;  // a bad content file ends the run
    } catch (const std::exception& e) {
        Log::Error("{} (in {}.{} on {})", e.what(), component.TypeName(), hook,
                   component._owner ? component._owner->Name() : std::string("?"));
    } catch (...) {
        Log::Error("unknown exception (in {}.{} on {})", component.TypeName(), hook,
                   component._owner ? component._owner->Name() : std::string("?"));
    }
}

void Runtime::RunStarts() {
    // Components that become startable during this walk start in it too.
    // Those not enabled yet wait in the other list (kept, so no allocation);
    // while none of them was enabled since the last walk, there is no walk.
    if (_pendingStart.empty() || !_startsDue) return;
    // Cleared before the walk, not after it, so a component activated by an OnStart hook can set
    // it again and get a walk in the next frame if this one has already passed it.
    _startsDue = false;
    _startWaiting.clear();
    for (std::size_t i = 0; i < _pendingStart.size(); ++i) {
        Component* c = _pendingStart[i].Get();
        // Destroyed and already started components drop out here by not being copied to the
        // waiting list.
        if (!c || c->_started) continue;
        if (!c->_activeAndEnabled) {
            _startWaiting.push_back(_pendingStart[i]);
            continue;
        }
        // Set before the hook, so an OnStart that throws is not run again.
        c->_started = true;
        if (c->_hooks & HookStart) SafeCall(*c, "OnStart", [c] { c->OnStart(); });
    }
    // With A enabled and B disabled in the list, A starts and B is put aside; after the swap B
    // alone is pending, and the old storage is emptied for the next walk.
    _pendingStart.swap(_startWaiting);
    _startWaiting.clear();
}

void Runtime::RunUpdates(bool late) {
    // Components added during the walk wait for the next frame.
    if (late) {
        // Entries are read by index because a hook may register components and move the storage.
        // One torn down by an earlier hook has left a null in its slot, and the list does not
        // shrink before Compact, so n stays in range.
        for (std::size_t i = 0, n = _lateUpdates.size(); i < n; ++i)
            if (Component* c = _lateUpdates[i]; c && c->_activeAndEnabled && c->_started)
                SafeCall(*c, "OnLateUpdate", [c] { c->OnLateUpdate(); });
    } else {
        for (std::size_t i = 0, n = _updates.size(); i < n; ++i)
            if (Component* c = _updates[i]; c && c->_activeAndEnabled && c->_started)
                SafeCall(*c, "OnUpdate", [c] { c->OnUpdate(); });
    }
}

void Runtime::RunGizmos() {
    if (!_debugVisible) _debugVisible = &GetService<RenderWorld>().debugVisible;  // lives as long as the services
    if (!*_debugVisible) return;
    // While this is set, Unregister nulls gizmo entries instead of erasing them; an erase would
    // shift later entries and leave n past the end.
    _drawingGizmos = true;
    for (std::size_t i = 0, n = _gizmos.size(); i < n; ++i)
        if (Component* c = _gizmos[i]; c && c->_activeAndEnabled)
            SafeCall(*c, "OnDrawGizmos", [c] { c->OnDrawGizmos(); });
    _drawingGizmos = false;
    std::erase(_gizmos, nullptr);  // torn down while drawing
}

void Runtime::RunStage(FrameStage stage) { _services.RunStage(stage); }

// Stores in the component its index in each slotted list, so Unregister finds the entry without a
// search. The gizmo list has no slot and is searched instead.
void Runtime::Register(Component& c) {
    c._slot = std::uint32_t(_components.size());
    ReserveOneMore(_components);
    _components.push_back(&c);
    if (c._hooks & HookUpdate) {
        c._updateSlot = std::uint32_t(_updates.size());
        _updates.push_back(&c);
    }
    if (c._hooks & HookLateUpdate) {
        c._lateSlot = std::uint32_t(_lateUpdates.size());
        _lateUpdates.push_back(&c);
    }
    if (c._hooks & HookDrawGizmos) _gizmos.push_back(&c);
    // Only the start and per-frame hooks look at the started flag: a
    // component with none of them has nothing to wait for.
    if (c._hooks & (HookStart | HookUpdate | HookLateUpdate)) _pendingStart.emplace_back(&c);
    else c._started = true;
}

void Runtime::Unregister(Component& c) {
    auto clear = [&](auto& list, std::uint32_t& slot) {
        // The slot is used only if the entry there is this component, so a second call, or one for
        // a component never registered, clears nothing.
        if (slot < list.size() && list[slot] == &c) list[slot] = nullptr;
        slot = Component::kNoSlot;
    };
    // Has to come before clear, which empties the entry this test looks at.
    if (c._slot < _components.size() && _components[c._slot] == &c) ++_holes;
    clear(_components, c._slot);
    clear(_updates, c._updateSlot);
    clear(_lateUpdates, c._lateSlot);
    if (c._hooks & HookDrawGizmos) {
        const auto it = std::find(_gizmos.rbegin(), _gizmos.rend(), &c);
        if (it == _gizmos.rend()) return;
        // base() of a reverse iterator lies one past its element: for the entry at index 2,
        // it.base() is index 3 and std::next(it).base() is index 2, the one to erase.
        if (_drawingGizmos) *it = nullptr;  // the walk goes on by index
        else _gizmos.erase(std::next(it).base());
    }
}

void Runtime::Compact() {
    // Waits until a quarter of the entries are holes, so the cost is spread over many removals: of
    // 100 entries, 24 holes give 96 and return, 25 give 100 and compact.
    if (_holes == 0 || _holes * 4 < _components.size()) return;
    auto squeeze = [](auto& list, std::uint32_t Component::*slot) {
        // Closes the gaps in place and keeps the order. out is never ahead of the entry being
        // read, so nothing unread is overwritten, and each slot is rewritten with the move because
        // Unregister relies on it.
        std::size_t out = 0;
        for (Component* c : list)
            if (c) {
                c->*slot = std::uint32_t(out);
                list[out++] = c;
            }
        list.resize(out);
    };
    squeeze(_components, &Component::_slot);
    squeeze(_updates, &Component::_updateSlot);
    squeeze(_lateUpdates, &Component::_lateSlot);
    _holes = 0;
}

// ---------------------------------------------------------------- lifecycle

void Runtime::CallOnReset(Component& c) {
    if (c._hooks & HookReset) SafeCall(c, "OnReset", [&c] { c.OnReset(); });
}

void Runtime::CallTriggerEnter(Component& c, Collider& other) {
    SafeCall(c, "OnTriggerEnter", [&] { c.OnTriggerEnter(other); });
}

void Runtime::CallTriggerExit(Component& c, Collider& other) {
    SafeCall(c, "OnTriggerExit", [&] { c.OnTriggerExit(other); });
}

// Works in two steps: creation, once, when the object is first active in a live scene, even if the
// component is disabled; then enabling, each time the component and its object become active
// together.
void Runtime::ActivateComponent(Component& c) {
    SceneObject* owner = c._owner;
    if (c._tornDown || !owner || !owner->_activeInHierarchy || !owner->_scene || !owner->_scene->IsLive()) return;
    if (!c._created) {
        // Set before Register and the hook, so an activation from within OnCreate does not
        // register or create the component twice.
        c._created = true;
        Register(c);
        if (c._hooks & HookCreate) SafeCall(c, "OnCreate", [&c] { c.OnCreate(); });
    }
    // The flags are read again because OnCreate may have disabled the component, deactivated its
    // object or caused the activation already.
    if (c._enabled && !c._activeAndEnabled && !c._tornDown && owner->_activeInHierarchy) {
        c.SetActiveAndEnabled(true);
        // Wakes RunStarts, which otherwise skips its walk even with entries pending.
        if (!c._started) _startsDue = true;
        if (c._hooks & HookEnable) SafeCall(c, "OnEnable", [&c] { c.OnEnable(); });
    }
}

// Goes depth first, a parent's components before its children. The Refs turn false when a hook
// destroys their object, and the walk then stops or skips it.
void Runtime::ActivateTree(SceneObject& root) {
    if (!root._activeInHierarchy || root.IsDestroyed()) return;
    Ref<SceneObject> keep(root);
    // The size is read anew each turn, so components added by a hook are reached as well.
    for (std::size_t i = 0; i < root._components.size(); ++i) {
        Ref<Component> c(root._components[i].get());
        if (c) ActivateComponent(*c);
        if (!keep) return;
    }
    // Works on a copy, since hooks may reparent children; one that has left this parent meanwhile
    // is passed over below.
    const std::vector<Transform*> children = root._transform.Children();
    for (Transform* child : children) {
        Ref<SceneObject> ch(child->GetSceneObject());
        if (ch && ch->GetTransform().Parent() == &root._transform) ActivateTree(*ch);
    }
}

void Runtime::Deactivate(SceneObject& object) {
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        Component& c = *object._components[i];
        // Stands outside the enabled test, so routines of a disabled component end too when its
        // object is deactivated.
        if (c._startedRoutines) _routines->StopAll(c);
        if (c._activeAndEnabled) {
            c.SetActiveAndEnabled(false);
            if (c._hooks & HookDisable) SafeCall(c, "OnDisable", [&c] { c.OnDisable(); });
        }
    }
}

void Runtime::OnObjectActiveChanged(SceneObject& object) {
    const bool parentActive = !object.Parent() || object.Parent()->_activeInHierarchy;
    const bool now = object._activeSelf && parentActive;
    // An unchanged result ends the descent: switching a child's own flag under an inactive parent
    // gives false both times, and nothing below it can change.
    if (now == object._activeInHierarchy) return;
    // Written before the recursion, because the children compute their state from this flag.
    object._activeInHierarchy = now;
    // Outside a live scene, or during a build, only the flags are updated and no hooks run.
    const bool live = object._scene && object._scene->IsLive() && _buildDepth == 0;
    if (live) {
        if (now) {
            for (std::size_t i = 0; i < object._components.size(); ++i) ActivateComponent(*object._components[i]);
        } else {
            Deactivate(object);
        }
    }
    const std::vector<Transform*> children = object._transform.Children();
    for (Transform* child : children) OnObjectActiveChanged(child->GetSceneObject());
}

// ---------------------------------------------------------------- teardown

void Runtime::Destroy(Object& object) {
    // The object stays usable until the flush at the end of the frame, and a repeated request adds
    // no second entry.
    if (object.IsDestroyed() || object._pendingDestroy) return;
    object._pendingDestroy = true;
    _destroyQueue.emplace_back(&object);
}

void Runtime::DestroyImmediate(Object& object) {
    if (object.IsDestroyed()) return;
    // Whatever is neither a scene object nor a component is treated as an asset and removed from
    // the database.
    if (auto* so = ObjectCast<SceneObject>(&object)) TearDownObject(*so);
    else if (auto* c = ObjectCast<Component>(&object)) TearDownComponent(*c);
    else _assets->Remove(object);
}

void Runtime::FlushDestroyQueue() {
    // Teardown hooks may destroy more; those go in the same flush.
    for (std::size_t i = 0; i < _destroyQueue.size(); ++i) {
        // Null for an object that an earlier entry took along, such as a component queued after
        // its own object.
        Object* o = _destroyQueue[i].GetObject();
        if (o) DestroyImmediate(*o);
    }
    _destroyQueue.clear();
}

void Runtime::TearDownComponent(Component& c) {
    if (c._tornDown) return;
    // Set before the hooks, so a destroy call from OnDisable or OnDestroy returns at once instead
    // of tearing down twice.
    c._tornDown = true;
    if (c._startedRoutines) _routines->StopAll(c);
    if (c._activeAndEnabled) {
        c.SetActiveAndEnabled(false);
        if (c._hooks & HookDisable) SafeCall(c, "OnDisable", [&c] { c.OnDisable(); });
    }
    // Requires _created, so a component that never became active in a live scene gets no
    // OnDestroy.
    if (c._created && (c._hooks & HookDestroy)) SafeCall(c, "OnDestroy", [&c] { c.OnDestroy(); });
    Unregister(c);
    MarkDestroyed(c);
    if (SceneObject* owner = c._owner) {
        auto& list = owner->_components;
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
        if (it != list.end()) {
            // Moved out before the erase, so the list is in order again when the component is
            // freed at the end of this block. Nothing after that may touch c.
            auto owned = std::move(*it);
            list.erase(it);
        }
    }
}

void Runtime::TearDownObject(SceneObject& object) {
    if (object.IsDestroyed()) return;
    // First every component of the tree is disabled while all of them still
    // exist (so a collider's exit reaches whole siblings), then they go.
    Ref<SceneObject> keep(object);
    DisableTree(object);
    // An OnDisable hook may have destroyed the object already.
    if (keep) DestroyTree(object);
}

void Runtime::DisableTree(SceneObject& object) {
    Ref<SceneObject> keep(object);
    Deactivate(object);
    const std::vector<Transform*> children = object._transform.Children();
    for (Transform* child : children) {
        Ref<SceneObject> c(child->GetSceneObject());
        // A hook below an earlier child may have destroyed this object, which ends the walk.
        if (!keep) return;
        if (c) DisableTree(*c);
    }
}

void Runtime::DestroyTree(SceneObject& object) {
    if (object.IsDestroyed()) return;
    // Children first, so a parent's OnDestroy still sees no half-gone child.
    while (!object._transform.Children().empty()) DestroyTree(object._transform.Children().back()->GetSceneObject());
    while (!object._components.empty()) TearDownComponent(*object._components.front());
    MarkDestroyed(object);
    Scene* scene = object._scene;
    // This removal is what ends the loops in the parent's DestroyTree and in the unload methods,
    // which repeat until their list is empty.
    if (object._transform._parent) {
        EraseFromBack(object._transform._parent->_children, &object._transform);
        object._transform._parent = nullptr;
    } else if (scene) {
        EraseFromBack(scene->_roots, &object._transform);
    }
    if (scene) {
        // Has to be last, since the result of Release goes out of scope here and the object may go
        // with it.
        auto owned = scene->Release(object);
    }
}

// ---------------------------------------------------------------- scenes

Scene& Runtime::CreateScene(const std::string& name) {
    _scenes.push_back(std::make_unique<Scene>(name, true));
    if (!_activeScene) _activeScene = _scenes.back().get();
    return *_scenes.back();
}

void Runtime::LoadScene(const std::string& name, LoadSceneMode mode) { _pendingLoads.push_back({name, mode}); }

void Runtime::ProcessPendingLoad() {
    // Taken out first, so a load requested by a hook during these loads lands in the emptied list
    // and waits for the next frame. If one load throws, those after it are dropped.
    auto loads = std::move(_pendingLoads);
    _pendingLoads.clear();
    for (const auto& l : loads) LoadSceneNow(l.name, l.mode);
}

void Runtime::UnloadAllScenes() {
    // Hooks that run during the teardown see no loaded and no active scene, while the scenes
    // themselves live on until this method returns.
    auto scenes = std::move(_scenes);
    _scenes.clear();
    _activeScene = nullptr;
    for (auto& s : scenes) {
        s->_unloading = true;
        while (!s->_roots.empty()) TearDownObject(s->_roots.back()->GetSceneObject());
    }
}

void Runtime::UnloadScene(Scene& scene) {
    scene._unloading = true;
    while (!scene._roots.empty()) TearDownObject(scene._roots.back()->GetSceneObject());
    // Searched after the teardown, as its hooks may have changed the list or already taken this
    // scene out.
    auto it = std::find_if(_scenes.begin(), _scenes.end(), [&](const auto& s) { return s.get() == &scene; });
    if (it == _scenes.end()) return;
    auto owned = std::move(*it);
    _scenes.erase(it);
    if (_activeScene == &scene) _activeScene = _scenes.empty() ? nullptr : _scenes.front().get();
}

Scene& Runtime::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
    if (_options.contentDir.empty())
        throw std::runtime_error("cannot load scene '" + name + "': no content folder is set");
    const auto path = _options.contentDir / "scenes" / (name + ".json");
    // A refused file throws here and leaves the loaded scenes alone.
    return AddLoadedScene(_sceneCache->Load(*this, path), mode);
}

Scene& Runtime::LoadSceneFromJson(const std::string& json, const std::string& file, LoadSceneMode mode) {
    // The text is read before AddLoadedScene is entered, so an error thrown while reading comes
    // before any scene is unloaded.
    return AddLoadedScene(ContentLoader::ReadSceneText(*this, json, file), mode);
}

Scene& Runtime::AddLoadedScene(std::unique_ptr<Scene> scene, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) UnloadAllScenes();
    // Listed and, where due, made active before the objects are activated, so OnCreate and
    // OnEnable hooks already find the new scene.
    _scenes.push_back(std::move(scene));
    Scene& s = *_scenes.back();
    // An additive load leaves the active scene as it is, unless there is none.
    if (mode == LoadSceneMode::Single || !_activeScene) _activeScene = &s;
    for (SceneObject* root : s.RootObjects()) ActivateTree(*root);
    // Listeners run after the scene's OnCreate and OnEnable hooks, but OnStart comes only with the
    // next RunStarts.
    sceneLoaded.Invoke(s, mode);
    return s;
}

Scene* Runtime::ActiveScene() const { return _activeScene; }

void Runtime::SetActiveScene(Scene& scene) { _activeScene = &scene; }

// Returns a snapshot; its pointers are good only while the scenes stay loaded.
std::vector<Scene*> Runtime::LoadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : _scenes) out.push_back(s.get());
    return out;
}

// ---------------------------------------------------------------- application

void Runtime::SetApplicationPaused(bool paused) {
    // An unchanged value returns here, so the hook runs only on a real switch.
    if (paused == _app.paused) return;
    _app.paused = paused;
    // Components registered by a pause hook lie beyond n and are not told of this switch.
    const std::size_t n = _components.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = _components[i];
        if (c && c->_activeAndEnabled) SafeCall(*c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
    }
}

}  // namespace Engine
