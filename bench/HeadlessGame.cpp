/*
 * Runs the real game without a window for the benchmarks, over a data folder named by case and
 * process id.
 */
#include "bench/HeadlessGame.h"

#include <unistd.h>

#include <string>

#include "engine/Register.h"
#include "framework/Register.h"
#include "game/Register.h"

namespace Bench {

using namespace Engine;

HeadlessGame::HeadlessGame(const char* name) {
    RegisterEngine(registry);
    Varrow::Register(registry);
    TheGame::Register(registry);
    data = std::filesystem::temp_directory_path() / ("stackslice-" + std::string(name) + "-" + std::to_string(::getpid()));
    // A leftover folder from an earlier process with the same id would otherwise carry its files
    // into this run.
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    RuntimeOptions options;
    options.contentDir = STACKSLICE_SOURCE_CONTENT;
    options.persistentDataPath = data;
    options.firstScene = "Main";
    auto b = std::make_unique<HeadlessBackend>(1.0 / 30.0);
    // Taken before the move below empties b; the runtime owns the backend.
    backend = b.get();
    backend->recordDeviceHaptics = false;  // as the executable runs headless
    runtime = std::make_unique<Runtime>(registry, std::move(b), options);
    runtime->Start();
}

HeadlessGame::~HeadlessGame() {
    runtime.reset();
    // With an error code, a failed removal cannot throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
}

}  // namespace Bench
