// stackslice: the reference frame loop.
//
// 1. read the command line (--help, --version, --platform answered here)
// 2. find the content and data folders and the first scene, start parsing
//    the first files on other threads, and register every layer's types
// 3. --check-levels, or make the backend (sdl unless --headless) and the
//    runtime, start it (assets, start-up hooks, first scene) and run frames
//    until the game quits or --frames; the exit status tells how it went

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Backends.h"
#include "app/CommandLine.h"
#include "app/LevelCheckCommand.h"
#include "app/ProcessExit.h"
#include "app/Project.h"
#include "app/ScriptedTaps.h"
#include "app/Timing.h"
#include "engine/Engine.h"
#include "engine/Register.h"
#include "engine/core/ProcessMemory.h"
#include "framework/DataAssetSingleton.h"
#include "framework/Register.h"
#include "game/AutoPlayer.h"
#include "game/Register.h"

namespace {

constexpr int kBadInput = 2;  // a wrong flag, value or content file
constexpr int kFailed = 1;    // a run that failed (a data folder, a level lost, a screenshot)

// --help and --version answer and end the run.
std::optional<int> AnswerHelpOrVersion(const App::CommandLine& cl) {
    if (cl.help) {
        std::fputs(App::UsageText().c_str(), stdout);
        return 0;
    }
    if (cl.version) {
        std::printf("stackslice %s\n", STACKSLICE_VERSION);
        return 0;
    }
    return std::nullopt;
}

// Content switched by platform asks Application::Platform(); this lets a
// desktop show what a phone would.
// desktop: the real platform (this build runs on one).
void OverridePlatform(const App::CommandLine& cl) {
    static Engine::RuntimePlatform platform = Engine::RuntimePlatform::Android;
    if (cl.platform == "android" || cl.platform == "ios") {
        if (cl.platform == "ios") platform = Engine::RuntimePlatform::IPhonePlayer;
        Engine::Application::SetPlatformOverride(&platform);
    }
}

void RegisterEveryLayer(Engine::Registry& registry) {
    Engine::RegisterEngine(registry);
    Varrow::Register(registry);
    TheGame::Register(registry);
}

// The content and data folders and the first scene; the data folder is made
// here. On a bad scene name or a data folder that cannot be made, the exit
// status (after one error line).
std::optional<int> FindFolders(const App::CommandLine& cl, const char* argv0, Engine::RuntimeOptions& options) {
    options.contentDir = App::FindContentDir(cl, argv0);
    std::string notice;
    options.persistentDataPath = App::FindDataDir(cl, notice);
    if (!notice.empty()) std::fprintf(stderr, "stackslice: %s\n", notice.c_str());
    options.firstScene = App::ReadFirstScene(options.contentDir.string());
    if (!cl.scene.empty()) {
        const auto scenes = App::ListScenes(options.contentDir.string());
        if (std::find(scenes.begin(), scenes.end(), cl.scene) == scenes.end()) {
            std::string known;
            for (const auto& s : scenes) known += (known.empty() ? "" : ", ") + s;
            std::fprintf(stderr, "stackslice: --scene: the content folder %s has no scene '%s' (it has: %s)\n",
                         options.contentDir.string().c_str(), cl.scene.c_str(), known.empty() ? "none" : known.c_str());
            return kBadInput;
        }
        options.firstScene = cl.scene;
    }
    std::error_code ec;
    std::filesystem::create_directories(options.persistentDataPath, ec);
    if (ec) {
        std::fprintf(stderr, "stackslice: cannot create the data folder %s: %s\n",
                     options.persistentDataPath.string().c_str(), ec.message().c_str());
        return kFailed;
    }
    return std::nullopt;
}

// --screenshot into a folder that does not exist is refused before the run.
std::optional<int> CheckScreenshotFolder(const App::CommandLine& cl) {
    if (cl.screenshot.empty()) return std::nullopt;
    std::error_code ec;
    const auto folder = std::filesystem::absolute(cl.screenshot).parent_path();
    if (!std::filesystem::is_directory(folder, ec)) {
        std::fprintf(stderr, "stackslice: --screenshot: the folder %s does not exist\n", folder.string().c_str());
        return kBadInput;
    }
    return std::nullopt;
}

// --autoplay: the game plays itself through the pointer, and prints each result.
std::unique_ptr<TheGame::AutoPlayer> MakeAutoPlayer(const App::CommandLine& cl) {
    if (!cl.autoplay) return nullptr;
    auto autoplay = std::make_unique<TheGame::AutoPlayer>(cl.levels);
    autoplay->onResult = [](const TheGame::AutoPlayer::Result& r) {
        std::printf("level %d: %s in %.2f s (%lld frames)\n", r.level, r.victory ? "Victory" : "Defeat", r.seconds,
                    r.frames);
        std::fflush(stdout);
    };
    return autoplay;
}

// Runs the frames (--frames, or until the game quits) and prints the timing when asked.
void RunFrames(Engine::Runtime& runtime, const App::CommandLine& cl, App::Timing& timing, bool windowed) {
    if (cl.timing && !windowed) {
        // Headless nothing is presented: the end of the first frame counts.
        runtime.Run(1);
        timing.Presented(1);
        if (cl.frames != 1 && !runtime.QuitRequested()) timing.Presented(1 + runtime.Run(cl.frames - 1));
    } else {
        runtime.Run(cl.frames);
    }
    if (cl.timing) timing.Print();
}

// The exit status of a finished run: --levels not all won, or a screenshot not written, fail it.
int RunOutcome(const App::CommandLine& cl, const TheGame::AutoPlayer* autoplay,
               const std::function<std::string()>& screenshotDone) {
    if (autoplay && cl.levels > 0 && !(autoplay->AllWon() && (long long)autoplay->Results().size() >= cl.levels)) {
        if ((long long)autoplay->Results().size() < cl.levels)
            std::fprintf(stderr, "stackslice: the run ended after %zu of %lld levels\n", autoplay->Results().size(),
                         cl.levels);
        return kFailed;
    }
    if (screenshotDone) {
        if (const std::string why = screenshotDone(); !why.empty()) {
            std::fprintf(stderr, "stackslice: screenshot not written: %s\n", why.c_str());
            return kFailed;
        }
    }
    return 0;
}

// Makes the backend (sdl unless --headless) and the runtime, starts it and runs the frames.
int RunGame(const App::CommandLine& cl, Engine::Registry& registry, const Engine::RuntimeOptions& options) {
    App::Timing timing;
    std::function<std::string()> screenshotDone;
    const std::unique_ptr<TheGame::AutoPlayer> autoplay = MakeAutoPlayer(cl);
    std::function<void(Engine::InputState&)> inputDriver;
    if (autoplay) inputDriver = [&autoplay](Engine::InputState& input) { autoplay->Drive(input); };
    App::ScriptedTaps taps(cl.taps);
    if (!cl.taps.empty()) inputDriver = [&taps](Engine::InputState& input) { taps.Drive(input); };

    auto backend = App::MakeBackend(cl, options, timing, screenshotDone, inputDriver);
    const bool windowed = backend->Name() != "headless";
    Engine::Runtime runtime(registry, std::move(backend), options);
    runtime.Start();
    RunFrames(runtime, cl, timing, windowed);
    const int status = RunOutcome(cl, autoplay.get(), screenshotDone);
    // A window is closed in order (the backend gives the screen and audio
    // back); a headless run simply ends.
    if (!windowed) App::ExitWithoutTeardown(status);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    Engine::ProcessMemory::PrepareMainHeap();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto cl = App::ParseCommandLine(args, error);
    if (!cl) {
        std::fprintf(stderr, "stackslice: %s\n", error.c_str());
        return kBadInput;
    }
    if (const auto status = AnswerHelpOrVersion(*cl)) return *status;
    OverridePlatform(*cl);

    Engine::Registry registry;
    try {
        Engine::RuntimeOptions options;
        if (const auto status = FindFolders(*cl, argv[0], options)) return *status;
        if (const auto status = CheckScreenshotFolder(*cl)) return *status;
        // The first files are parsed on other threads while the types register.
        if (!cl->checkLevels) Engine::ContentLoader::PrepareStart(options.contentDir, options.firstScene);
        RegisterEveryLayer(registry);
        if (cl->checkLevels) {
            Engine::Runtime runtime(registry, std::make_unique<Engine::HeadlessBackend>(1.0 / 30.0), options);
            return App::RunLevelCheck(runtime, options);
        }
        // Levels and menus are built when first shown: a quicker start. A bad
        // template file then ends the run with its error line when first
        // used; --check-levels (above) builds every one at once.
        options.templatesOnFirstUse = true;
        return RunGame(*cl, registry, options);
    } catch (const Varrow::DataAssetSingletonError& e) {
        // A content folder without its one settings, level or progress asset.
        std::fprintf(stderr, "stackslice: %s (%s)\n", e.what(), e.Detail().c_str());
        return kBadInput;
    } catch (const Engine::ContentError& e) {
        std::fprintf(stderr, "stackslice: %s\n", e.what());
        return kBadInput;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "stackslice: %s\n", e.what());
        return kFailed;
    }
}
