#pragma once
// Engine::Testing::World: a headless engine for tests. It owns a registry
// (engine types plus whatever the test registers), a runtime with the
// headless backend at a fixed frame step, a temporary persistent data folder
// (removed afterwards), scripted input and the captured log.
//
//   Testing::World world({.registerTypes = [](Registry& r) { Varrow::Register(r); }});
//   auto& o = world.CreateObject("Timer");
//   o.AddComponent<MyComponent>();
//   world.Step(10);
//   EXPECT_EQ(world.Errors().size(), 0u);

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/haptics/Haptics.h"
#include "engine/reflect/Registry.h"

namespace Engine {
class Scene;
class SceneObject;
class Transform;
}  // namespace Engine

namespace Engine::Testing {

struct LogLine {
    LogLevel level;
    std::string text;
};

struct WorldOptions {
    double step = 1.0 / 60.0;
    std::function<void(Registry&)> registerTypes;
    std::filesystem::path contentDir;  // empty: none (scenes come from JSON text)
    std::string firstScene;
    bool echoLog = false;  // also print log lines
};

class World {
public:
    World() : World(WorldOptions{}) {}
    explicit World(WorldOptions options);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Runtime& GetRuntime() { return *_runtime; }
    Registry& GetRegistry() { return _registry; }
    HeadlessBackend& Backend() { return *_backend; }
    const std::filesystem::path& DataDir() const { return _dataDir; }

    // Loads assets and runs the start-up hooks (and the first scene) once.
    void Start();
    // The default live scene for objects built in code.
    Scene& DefaultScene();
    SceneObject& CreateObject(const std::string& name, Transform* parent = nullptr);
    Scene& LoadSceneJson(const std::string& json, LoadSceneMode mode = LoadSceneMode::Single);
    Object& LoadAssetJson(const std::string& json);
    Object& LoadTemplateJson(const std::string& json);

    void Step(int frames = 1);
    // Steps until at least `seconds` of unscaled time passed.
    void StepSeconds(double seconds);

    // Scripted input, read by the next frame.
    InputState& Input() { return _backend->script; }
    void SetPointer(float x, float y, bool held);
    // A press and a release of the primary button at (x, y), both seen by the
    // next frame; the button ends up released.
    void TapPointer(float x, float y);
    // Wheel notches turned, seen by the next frame (y > 0 scrolls up).
    void ScrollWheel(float notches, float sideways = 0) { Input().scrollDelta += Vector2(sideways, notches); }
    // Keys and controllers, read by the next frame.
    void PressKey(KeyCode key) { Input().PressKey(key); }
    void ReleaseKey(KeyCode key) { Input().ReleaseKey(key); }
    // A press and a release seen by the next frame; the key ends up released.
    void TapKey(KeyCode key) {
        Input().PressKey(key);
        Input().ReleaseKey(key);
    }
    int ConnectController(const std::string& name = "Test Controller") { return Input().ConnectController(name); }
    void DisconnectController(int slot) { Input().DisconnectController(slot); }
    void SetControllerButton(int slot, ControllerButton button, bool held) {
        if (ControllerState* c = Input().Controller(slot)) c->SetButton(button, held);
    }
    void SetControllerAxis(int slot, ControllerAxis axis, float value) {
        if (ControllerState* c = Input().Controller(slot)) c->SetAxis(axis, value);
    }
    void Suspend() { _runtime->SetApplicationPaused(true); }
    void Resume() { _runtime->SetApplicationPaused(false); }

    // Every haptics call of this world, on any platform.
    HapticsRecorder& Haptics() { return _runtime->GetService<HapticsService>().recorder; }

    const std::vector<LogLine>& Log() const { return _log; }
    std::vector<std::string> Errors() const;
    std::vector<std::string> Infos() const;
    void ClearLog() { _log.clear(); }

private:
    Registry _registry;
    std::filesystem::path _dataDir;
    HeadlessBackend* _backend = nullptr;
    std::unique_ptr<Runtime> _runtime;
    std::vector<LogLine> _log;
    Engine::Log::Sink _previousSink;
    Scene* _scene = nullptr;
    bool _echo = false;
};

}  // namespace Engine::Testing
