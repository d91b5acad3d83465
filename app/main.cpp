// stackslice: the reference frame loop.
//
// 1. read the command line        4. start: assets, start-up hooks, first scene
// 2. register every layer's types 5. run frames until the game quits or --frames
// 3. make the backend (sdl unless --headless) and the runtime

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Backends.h"
#include "app/CommandLine.h"
#include "app/LevelCheckCommand.h"
#include "app/Project.h"
#include "app/ScriptedTaps.h"
#include "app/Timing.h"
#include "engine/Engine.h"
#include "engine/Register.h"
#include "framework/DataAssetSingleton.h"
#include "framework/Register.h"
#include "game/AutoPlayer.h"
#include "game/Register.h"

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

    // Content switched by platform asks Application::Platform(); this lets a
    // desktop show what a phone would.
    // desktop: the real platform (this build runs on one).
    static Engine::RuntimePlatform platform = Engine::RuntimePlatform::Android;
    if (cl->platform == "android" || cl->platform == "ios") {
        if (cl->platform == "ios") platform = Engine::RuntimePlatform::IPhonePlayer;
        Engine::Application::SetPlatformOverride(&platform);
    }

    Engine::Registry registry;
    Engine::RegisterEngine(registry);
    Varrow::Register(registry);
    TheGame::Register(registry);

    try {
        Engine::RuntimeOptions options;
        options.contentDir = App::FindContentDir(*cl, argv[0]);
        std::string notice;
        options.persistentDataPath = App::FindDataDir(*cl, notice);
        if (!notice.empty()) std::fprintf(stderr, "stackslice: %s\n", notice.c_str());
        options.firstScene = App::ReadFirstScene(options.contentDir.string());
        if (!cl->scene.empty()) {
            const auto scenes = App::ListScenes(options.contentDir.string());
            if (std::find(scenes.begin(), scenes.end(), cl->scene) == scenes.end()) {
                std::string known;
                for (const auto& s : scenes) known += (known.empty() ? "" : ", ") + s;
                std::fprintf(stderr, "stackslice: --scene: the content folder %s has no scene '%s' (it has: %s)\n",
                             options.contentDir.string().c_str(), cl->scene.c_str(), known.empty() ? "none" : known.c_str());
                return 2;
            }
            options.firstScene = cl->scene;
        }
        std::error_code ec;
        std::filesystem::create_directories(options.persistentDataPath, ec);
        if (ec) {
            std::fprintf(stderr, "stackslice: cannot create the data folder %s: %s\n",
                         options.persistentDataPath.string().c_str(), ec.message().c_str());
            return 1;
        }

        App::Timing timing;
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
            return App::RunLevelCheck(runtime, options);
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
        App::ScriptedTaps taps(cl->taps);
        if (!cl->taps.empty()) inputDriver = [&taps](Engine::InputState& input) { taps.Drive(input); };

        auto backend = App::MakeBackend(*cl, options, timing, screenshotDone, inputDriver);
        const bool windowed = backend->Name() != "headless";
        Engine::Runtime runtime(registry, std::move(backend), options);
        runtime.Start();
        if (cl->timing && !windowed) {
            // Headless nothing is presented: the end of the first frame counts.
            runtime.Run(1);
            timing.Presented(1);
            if (cl->frames != 1 && !runtime.QuitRequested()) timing.Presented(1 + runtime.Run(cl->frames - 1));
        } else {
            runtime.Run(cl->frames);
        }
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
    } catch (const Varrow::DataAssetSingletonError& e) {
        // A content folder without its one settings, level or progress asset.
        std::fprintf(stderr, "stackslice: %s (%s)\n", e.what(), e.Detail().c_str());
        return 2;
    } catch (const Engine::ContentError& e) {
        std::fprintf(stderr, "stackslice: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "stackslice: %s\n", e.what());
        return 1;
    }
    return 0;
}
