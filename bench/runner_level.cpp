// runner_level: plays a runner level through the game's real components in the
// headless engine, one fixed step of 1/30 s per frame as fast as the CPU
// allows, and prints "frames=<n> wall_ms=<ms> per_frame_us=<us> build_ms=<ms>
// teardown_ms=<ms>".
//
//   runner_level [N obstacles = 20] [F frames = 0: until the finish]
//
// The level is bench/RunnerLevel.h's; the pointer is held from the first
// frame and steers towards the next obstacle. The wall time runs from the end
// of the level build to the end of the last frame; the build time from the
// first object made to the end of the build, the teardown time is the
// engine's shutdown (every object torn down).

#include <charconv>
#include <chrono>
#include <cstdio>
#include <string_view>

#include "bench/RunnerLevel.h"

namespace {

using GS = TheGame::GameplayManager::GameplayStatus;

bool ParseCount(std::string_view text, long long& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    long long n = 20, frames = 0;
    if (argc > 3 || (argc > 1 && !ParseCount(argv[1], n)) || (argc > 2 && !ParseCount(argv[2], frames))) {
        std::fprintf(stderr, "usage: runner_level [obstacles >= 0, default 20] [frames >= 0, 0 = until the finish]\n");
        return 2;
    }

    Bench::RunnerLevel level;
    const auto buildBegin = std::chrono::steady_clock::now();
    level.Build(n);
    const long long limit = frames > 0 ? frames : 100'000'000;
    long long played = 0;

    const auto begin = std::chrono::steady_clock::now();
    for (; played < limit; ++played) {
        if (frames == 0 && level.Status() != GS::Waiting) break;
        level.Frame();
    }
    const auto end = std::chrono::steady_clock::now();

    const double ms = std::chrono::duration<double, std::milli>(end - begin).count();
    const double buildMs = std::chrono::duration<double, std::milli>(begin - buildBegin).count();
    std::fprintf(stderr, "runner_level: obstacles=%lld status=%s z=%.2f\n", n, Bench::StatusName(level.Status()),
                 double(level.CharacterZ()));
    const bool unfinished = frames == 0 && level.Status() == GS::Waiting;
    const auto teardownBegin = std::chrono::steady_clock::now();
    level.TearDown();
    const double teardownMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - teardownBegin).count();
    std::printf("frames=%lld wall_ms=%.3f per_frame_us=%.4f build_ms=%.3f teardown_ms=%.3f\n", played, ms,
                played ? ms * 1000.0 / double(played) : 0.0, buildMs, teardownMs);
    return unfinished ? 1 : 0;  // 1: never reached the finish
}
