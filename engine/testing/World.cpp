/*
 * Sets up a runtime on a headless backend with its own data folder and a log sink that stores
 * lines for Errors and Infos to filter. Tests write input into the backend's script, then advance
 * frames with Step or StepSeconds. Objects are created in a cached default scene, which loading a
 * scene from JSON replaces. The log sink is global to the engine, so the destructor puts the
 * previous one back.
 */
#include "engine/testing/World.h"

#include <atomic>
#include <cstdio>
#include <random>
#include <unistd.h>

#include "engine/Register.h"
#include "engine/content/ContentLoader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace Engine::Testing {

namespace {
// The process id separates parallel test processes, the counter separates worlds within one
// process, and the random part avoids leftovers from earlier runs.
std::filesystem::path MakeTempDir() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
        auto dir = base / ("stackslice-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                           std::to_string(rd() % 100000));
        // create_directory returns false if the folder already exists, so a name clash tries the
        // next name; other errors throw.
        if (std::filesystem::create_directory(dir)) return dir;
    }
}
}  // namespace

World::World(WorldOptions options) : _dataDir(MakeTempDir()), _echo(options.echoLog) {
    // Installed before registration and runtime construction so that their log lines are captured
    // too.
    _previousSink = Engine::Log::SetSink([this](LogLevel level, const std::string& line) {
        _log.push_back({level, line});
        if (_echo) std::fprintf(stderr, "%s %s\n", level == LogLevel::Error ? "[error]" : "[info]", line.c_str());
    });
    RegisterEngine(_registry);
    if (options.registerTypes) options.registerTypes(_registry);
    auto backend = std::make_unique<HeadlessBackend>(options.step);
    // The raw pointer is taken before ownership moves into the runtime; it is valid only as long
    // as _runtime lives.
    _backend = backend.get();
    RuntimeOptions ro;
    ro.contentDir = options.contentDir;
    ro.persistentDataPath = _dataDir;
    ro.firstScene = options.firstScene;
    _runtime = std::make_unique<Runtime>(_registry, std::move(backend), ro);
    _runtime->GetService<HapticsService>().recorder.recording = true;
}

World::~World() {
    // The runtime goes first, while the sink still captures its shutdown lines and the data folder
    // still exists.
    _runtime.reset();
    Engine::Log::SetSink(std::move(_previousSink));
    // With an error code remove_all reports a failed removal instead of throwing out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(_dataDir, ec);
}

void World::Start() { _runtime->Start(); }

Scene& World::DefaultScene() {
    // Order of choice: the cached scene while loaded, then the runtime's active scene, then a new
    // one named "Test".
    if (!_scene || !_scene->IsLoaded()) {
        _scene = _runtime->ActiveScene();
        if (!_scene) _scene = &_runtime->CreateScene("Test");
    }
    return *_scene;
}

SceneObject& World::CreateObject(const std::string& name, Transform* parent) {
    return DefaultScene().CreateObject(name, parent);
}

Scene& World::LoadSceneJson(const std::string& json, LoadSceneMode mode) {
    Scene& s = _runtime->LoadSceneFromJson(json, "<test scene>", mode);
    _scene = &s;
    return s;
}

Object& World::LoadAssetJson(const std::string& json) {
    return ContentLoader::LoadAssetText(*_runtime, json, "<test asset>", "asset");
}

Object& World::LoadTemplateJson(const std::string& json) {
    return ContentLoader::LoadAssetText(*_runtime, json, "<test template>", "template");
}

void World::Step(int frames) {
    for (int i = 0; i < frames; ++i) _runtime->Step();
}

void World::StepSeconds(double seconds) {
    // The 1e-9 slack absorbs rounding: sixty steps of 1/60 may sum to just under 1, which would
    // otherwise cost a 61st step.
    const double end = _runtime->TimeData().unscaledTime + seconds - 1e-9;
    while (_runtime->TimeData().unscaledTime < end) _runtime->Step();
}

void World::SetPointer(float x, float y, bool held) {
    _backend->script.pointerPosition = {x, y};
    _backend->script.pointerHeld = held;
}

void World::TapPointer(float x, float y) {
    InputState& in = _backend->script;
    in.pointerPosition = {x, y};
    // A button already held gets no second Down, so the tap then only releases it.
    if (!in.pointerHeld) in.pointerEvents.push_back(ButtonEvent::Down);
    in.pointerEvents.push_back(ButtonEvent::Up);
    in.pointerHeld = false;
}

std::vector<std::string> World::Errors() const {
    std::vector<std::string> out;
    for (const auto& l : _log)
        if (l.level == LogLevel::Error) out.push_back(l.text);
    return out;
}

std::vector<std::string> World::Infos() const {
    std::vector<std::string> out;
    for (const auto& l : _log)
        if (l.level == LogLevel::Info) out.push_back(l.text);
    return out;
}

}  // namespace Engine::Testing
