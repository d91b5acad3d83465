// stackslice: the reference frame loop.
//
// 1. read the command line        4. start: assets, start-up hooks, first scene
// 2. register every layer's types 5. run frames until the game quits or --frames
// 3. make the backend and runtime

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/Engine.h"
#include "engine/Register.h"
#include "framework/Register.h"
#include "game/Register.h"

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

        if (!cl->headless) Engine::Log::Info("no window backend in this build: running headless");
        Engine::Runtime runtime(registry, std::make_unique<Engine::HeadlessBackend>(1.0 / 30.0), options);
        runtime.Start();
        runtime.Run(cl->frames);
    } catch (const Engine::ContentError& e) {
        std::fprintf(stderr, "stackslice: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "stackslice: %s\n", e.what());
        return 1;
    }
    return 0;
}
