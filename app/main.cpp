// stackslice: the reference frame loop.
//
// 1. read the command line        4. start: assets, start-up hooks, first scene
// 2. register every layer's types 5. run frames until the game quits or --frames
// 3. make the backend (sdl unless --headless) and the runtime

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/Engine.h"
#include "engine/Register.h"
#include "framework/Register.h"
#include "game/AutoPlayer.h"
#include "game/GameDataLibrary.h"
#include "game/LevelCheck.h"
#include "game/Register.h"
#include "game/Track.h"
#ifdef STACKSLICE_HAS_WINDOW
#include <dlfcn.h>

#include "engine/backend/sdl/SdlBackend.h"
#endif

namespace {

std::string FirstScene(const std::string& contentDir) {
    const auto project = std::filesystem::path(contentDir) / "project.json";
    const Engine::Json j = Engine::ContentLoader::ParseFile(project);
    Engine::ReadContext ctx(project.string());
    if (!j.is_object() || !j.contains("firstScene")) ctx.Fail("{\"firstScene\": name}");
    auto step = ctx.Enter("firstScene");
    std::string name;
    Engine::ReadValue(j["firstScene"], name, ctx);
    return name;
}

double CpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// What --timing reports: when the first frame was presented (wall clock, so
// a script can subtract its launch time) and CPU time per frame after it.
struct Timing {
    long long firstPresentNs = 0;
    double cpuAtFirst = 0, threadAtFirst = 0, cpuAtLast = 0, threadAtLast = 0;
    long long frames = 0;
    void Presented(long long frame) {
        if (frame == 1) {
            timespec t{};
            clock_gettime(CLOCK_REALTIME, &t);
            firstPresentNs = (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
            cpuAtFirst = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
            threadAtFirst = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        }
        cpuAtLast = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        threadAtLast = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        frames = frame;
    }
    void Print() const {
        const long long n = frames - 1;
        std::printf("timing: first-present-unix-ns %lld\n", firstPresentNs);
        if (n > 0)
            std::printf("timing: frames %lld cpu-ms-per-frame %.3f main-thread-ms-per-frame %.3f\n", n,
                        (cpuAtLast - cpuAtFirst) * 1000.0 / double(n), (threadAtLast - threadAtFirst) * 1000.0 / double(n));
    }
};

// --check-levels: plans every level of the library against the first
// scene's track, without starting the game (no start-up hook, no save file).
int CheckLevels(Engine::Runtime& runtime, const Engine::RuntimeOptions& options) {
    Engine::ContentLoader::LoadAssets(runtime, options.contentDir);
    const auto sceneFile = options.contentDir / "scenes" / (options.firstScene + ".json");
    const auto scene = Engine::ContentLoader::ReadScene(runtime, sceneFile);
    const TheGame::Track* track = nullptr;
    for (Engine::SceneObject* root : scene->RootObjects())
        if (const auto tracks = root->GetComponentsInChildren<TheGame::Track>(true); !tracks.empty()) track = tracks.front();
    if (!track) throw std::runtime_error(sceneFile.string() + ": no Track in the first scene, so the lanes are unknown");
    const Engine::Transform& t = track->GetTransform();
    int unwinnable = 0;
    for (const auto& check : TheGame::CheckLevels(TheGame::GameDataLibrary::Instance(), t.Position().x, t.LocalScale().x)) {
        std::printf("%s\n", check.Line().c_str());
        if (!check.plan) ++unwinnable;
    }
    return unwinnable > 0 ? 1 : 0;
}

#ifdef STACKSLICE_HAS_WINDOW
// Loads the window backend module that sits next to the executable.
std::unique_ptr<Engine::SdlBackend> OpenWindowBackend(const Engine::SdlBackendOptions& options) {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const auto module = (ec ? std::filesystem::path(".") : exe.parent_path()) / "stackslice_window.so";
    // Kept open for the whole run: the backend's code lives there.
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) throw std::runtime_error(std::string("cannot load the window backend: ") + dlerror());
    using Create = Engine::SdlBackend* (*)(const Engine::SdlBackendOptions&);
    auto create = reinterpret_cast<Create>(dlsym(handle, "StackSliceCreateWindowBackend"));
    if (!create) throw std::runtime_error(module.string() + " is not the window backend: " + dlerror());
    return std::unique_ptr<Engine::SdlBackend>(create(options));
}
#endif

// `screenshotDone` is set to a check that tells why the screenshot was not
// written (empty: it was). `inputDriver`, when set, drives the pointer.
std::unique_ptr<Engine::Backend> MakeBackend(const App::CommandLine& cl, const Engine::RuntimeOptions& options,
                                             Timing& timing, std::function<std::string()>& screenshotDone,
                                             const std::function<void(Engine::InputState&)>& inputDriver) {
#ifdef STACKSLICE_HAS_WINDOW
    if (!cl.headless || !cl.screenshot.empty()) {
        Engine::SdlBackendOptions o;
        o.width = cl.width;
        o.height = cl.height;
        o.contentDir = options.contentDir;
        o.screenshotPath = cl.screenshot;
        o.screenshotFrame = cl.frames;
        if (cl.headless) {
            // Headless screenshots: draw offscreen, no sound device, fixed steps.
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
            o.openAudio = false;
        }
        if (cl.headless || !cl.screenshot.empty()) o.fixedStep = 1.0 / 30.0;
        auto backend = OpenWindowBackend(o);
        Engine::Log::Info("window backend: {}", backend->GlDescription());
        Engine::SdlBackend* sdl = backend.get();
        if (cl.timing) sdl->onPresented = [&timing](long long frame) { timing.Presented(frame); };
        if (!cl.screenshot.empty())
            screenshotDone = [sdl]() -> std::string {
                if (sdl->screenshotWritten) return "";
                return sdl->screenshotError.empty() ? "the run ended before that frame" : sdl->screenshotError;
            };
        sdl->inputDriver = inputDriver;
        return backend;
    }
#else
    (void)timing;
    (void)screenshotDone;
    if (!cl.screenshot.empty()) throw std::runtime_error("--screenshot needs the window backend, which this build lacks");
    if (!cl.headless) Engine::Log::Info("no window backend in this build: running headless");
#endif
    (void)options;
    auto headless = std::make_unique<Engine::HeadlessBackend>(1.0 / 30.0);
    headless->inputDriver = inputDriver;
    return headless;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto cl = App::ParseCommandLine(args, error);
    if (!cl) {
        std::fprintf(stderr, "stackslice: %s\n", error.c_str());
        return 2;
    }
    if (cl->help) {
        std::fputs(App::UsageText().c_str(), stdout);
        return 0;
    }
    if (cl->version) {
        std::printf("stackslice %s\n", STACKSLICE_VERSION);
        return 0;
    }

    Engine::Registry registry;
    Engine::RegisterEngine(registry);
    Varrow::Register(registry);
    TheGame::Register(registry);

    try {
        Engine::RuntimeOptions options;
        options.contentDir = App::FindContentDir(*cl, argv[0]);
        options.persistentDataPath = App::FindDataDir(*cl);
        options.firstScene = FirstScene(options.contentDir.string());
        std::error_code ec;
        std::filesystem::create_directories(options.persistentDataPath, ec);

        Timing timing;
        std::function<std::string()> screenshotDone;
        if (!cl->screenshot.empty()) {
            const auto folder = std::filesystem::absolute(cl->screenshot).parent_path();
            if (!std::filesystem::is_directory(folder, ec)) {
                std::fprintf(stderr, "stackslice: --screenshot: the folder %s does not exist\n", folder.string().c_str());
                return 2;
            }
        }
        if (cl->checkLevels) {
            Engine::Runtime runtime(registry, std::make_unique<Engine::HeadlessBackend>(1.0 / 30.0), options);
            return CheckLevels(runtime, options);
        }

        // --autoplay: the game plays itself through the pointer.
        std::unique_ptr<TheGame::AutoPlayer> autoplay;
        std::function<void(Engine::InputState&)> inputDriver;
        if (cl->autoplay) {
            autoplay = std::make_unique<TheGame::AutoPlayer>(cl->levels);
            autoplay->onResult = [](const TheGame::AutoPlayer::Result& r) {
                std::printf("level %d: %s in %.2f s (%lld frames)\n", r.level, r.victory ? "Victory" : "Defeat", r.seconds,
                            r.frames);
                std::fflush(stdout);
            };
            inputDriver = [&autoplay](Engine::InputState& input) { autoplay->Drive(input); };
        }

        Engine::Runtime runtime(registry, MakeBackend(*cl, options, timing, screenshotDone, inputDriver), options);
        runtime.Start();
        runtime.Run(cl->frames);
        if (cl->timing) timing.Print();
        if (autoplay && cl->levels > 0 && !(autoplay->AllWon() && (long long)autoplay->Results().size() >= cl->levels)) {
            if ((long long)autoplay->Results().size() < cl->levels)
                std::fprintf(stderr, "stackslice: the run ended after %zu of %lld levels\n", autoplay->Results().size(),
                             cl->levels);
            return 1;
        }
        if (screenshotDone) {
            if (const std::string why = screenshotDone(); !why.empty()) {
                std::fprintf(stderr, "stackslice: screenshot not written: %s\n", why.c_str());
                return 1;
            }
        }
    } catch (const Engine::ContentError& e) {
        std::fprintf(stderr, "stackslice: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "stackslice: %s\n", e.what());
        return 1;
    }
    return 0;
}
