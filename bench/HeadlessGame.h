#pragma once
// The game as the executable runs it headless: the engine's, the framework's
// and the game's types registered, the source tree's content, the first
// scene "Main", the headless backend at 30 frames a second (device haptics
// not recorded) and a fresh data folder removed afterwards. For the
// benchmarks that measure the game's own frames (allocations, start_screen).

#include <filesystem>
#include <memory>

#include "engine/backend/HeadlessBackend.h"
#include "engine/reflect/Registry.h"
#include "engine/runtime/Runtime.h"

namespace Bench {

struct HeadlessGame {
    Engine::Registry registry;
    std::filesystem::path data;
    std::unique_ptr<Engine::Runtime> runtime;
    Engine::HeadlessBackend* backend = nullptr;

    // Builds and starts the game (its first scene loaded); `name` tells the
    // data folder apart.
    explicit HeadlessGame(const char* name);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    void Step(long long frames = 1) {
        for (long long i = 0; i < frames; ++i) runtime->Step();
    }
};

}  // namespace Bench
