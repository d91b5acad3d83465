// stackslice in a browser: the frame loop of app/main.cpp, one frame per
// animation frame of the page. The command line comes from the page's URL
// query (stackslice-pre.js); the content and fonts are packed into the
// build; the saved files live in the page's IndexedDB-backed folder.

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Project.h"
#include "app/ScriptedTaps.h"
#include "engine/Engine.h"
#include "engine/Register.h"
#include "engine/backend/web/WebBackend.h"
#include "framework/Register.h"
#include "game/AutoPlayer.h"
#include "game/Register.h"

// clang-format off
EM_JS(void, stackslice_finished, (int status, const char* screenshot), {
    if (Module.stackSliceFinished) Module.stackSliceFinished(status, UTF8ToString(screenshot));
});
// Where the page wants a PNG of the last frame; empty: none.
EM_JS(void, stackslice_screenshot_path, (char* out, int size), {
    stringToUTF8(Module.stackSliceScreenshot || "", out, size);
});
// clang-format on

namespace {

struct WebGame {
    App::CommandLine cl;
    Engine::Registry registry;
    std::unique_ptr<TheGame::AutoPlayer> autoplay;
    std::unique_ptr<App::ScriptedTaps> taps;
    std::unique_ptr<Engine::Runtime> runtime;
    Engine::WebBackend* backend = nullptr;
    long long frames = 0;
    double firstFrameMs = -1;  // since the page started loading
    double stepMs = 0;         // main-thread time in the frames after the first
    int frameInterval = 1;     // animation frames per game frame
};

WebGame* g_game = nullptr;

void Finish(WebGame& g, int status) {
    emscripten_cancel_main_loop();
    if (g.cl.timing) {
        std::printf("timing: first frame %.0f ms after the page started loading\n", g.firstFrameMs);
        if (g.frames > 1)
            std::printf("timing: frames %lld main-thread-ms-per-frame %.3f\n", g.frames - 1, g.stepMs / double(g.frames - 1));
    }
    std::string shot;
    char wanted[256];
    stackslice_screenshot_path(wanted, int(sizeof wanted));
    if (*wanted) {
        std::string error;
        if (g.backend->Screenshot(wanted, error)) shot = wanted;
        else std::fprintf(stderr, "stackslice: screenshot: %s\n", error.c_str());
    }
    std::fflush(stdout);
    stackslice_finished(status, shot.c_str());
}

void Frame(void*) {
    WebGame& g = *g_game;
    const double start = emscripten_get_now();
    try {
        g.runtime->Step();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "stackslice: %s\n", e.what());
        Finish(g, 1);
        return;
    }
    ++g.frames;
    const double end = emscripten_get_now();
    if (g.firstFrameMs < 0) g.firstFrameMs = end;
    else g.stepMs += end - start;

    // The game's target frame rate, as a whole number of the display's
    // animation frames (taken as 60 a second): 30 runs every second one.
    // Fixed steps (?fixed) run at every animation frame, as fast as they can.
    const int target = g.cl.headless ? 0 : g.runtime->TargetFrameRate();
    const int interval = target > 0 && target < 60 ? std::max(1, int(std::lround(60.0 / target))) : 1;
    if (interval != g.frameInterval) {
        g.frameInterval = interval;
        emscripten_set_main_loop_timing(EM_TIMING_RAF, interval);
    }

    // Autoplay quits once the level after its last one is loaded (the
    // progress is saved by then).
    if (g.runtime->QuitRequested() || (g.cl.frames > 0 && g.frames >= g.cl.frames)) {
        int status = 0;
        if (g.autoplay && g.cl.levels > 0 &&
            !(g.autoplay->AllWon() && (long long)g.autoplay->Results().size() >= g.cl.levels)) {
            std::fprintf(stderr, "stackslice: not every level was won\n");
            status = 1;
        }
        Finish(g, status);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto cl = App::ParseCommandLine(args, error);
    if (!cl) {
        std::fprintf(stderr, "stackslice: %s\n", error.c_str());
        stackslice_finished(2, "");
        return 2;
    }
    g_game = new WebGame();  // lives as long as the page
    WebGame& g = *g_game;
    g.cl = *cl;
    Engine::RegisterEngine(g.registry);
    Varrow::Register(g.registry);
    TheGame::Register(g.registry);
    try {
        Engine::RuntimeOptions options;
        options.contentDir = "/content";
        std::string notice;
        options.persistentDataPath = App::FindDataDir(g.cl, notice);
        options.firstScene = App::ReadFirstScene(options.contentDir.string());
        if (!g.cl.scene.empty()) options.firstScene = g.cl.scene;

        Engine::WebBackendOptions web;
        web.contentDir = options.contentDir;
        if (g.cl.headless) web.fixedStep = 1.0 / 30.0;
        auto backend = std::make_unique<Engine::WebBackend>(web);
        g.backend = backend.get();
        std::printf("stackslice %s: %s\n", STACKSLICE_VERSION, backend->GlDescription().c_str());
        if (g.cl.autoplay) {
            g.autoplay = std::make_unique<TheGame::AutoPlayer>(g.cl.levels);
            g.autoplay->onResult = [](const TheGame::AutoPlayer::Result& r) {
                std::printf("level %d: %s in %.2f s (%lld frames)\n", r.level, r.victory ? "Victory" : "Defeat", r.seconds,
                            r.frames);
                std::fflush(stdout);
            };
            backend->inputDriver = [&g](Engine::InputState& input) { g.autoplay->Drive(input); };
        }
        if (!g.cl.taps.empty()) {
            g.taps = std::make_unique<App::ScriptedTaps>(g.cl.taps);
            backend->inputDriver = [&g](Engine::InputState& input) { g.taps->Drive(input); };
        }
        g.runtime = std::make_unique<Engine::Runtime>(g.registry, std::move(backend), options);
        g.runtime->Start();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "stackslice: %s\n", e.what());
        stackslice_finished(1, "");
        return 1;
    }
    // Animation frames from here on; main returns and the page keeps the game.
    emscripten_set_main_loop_arg(Frame, nullptr, 0, 0);
    return 0;
}
