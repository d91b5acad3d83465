// start_screen: the cost of an idle start-screen frame of the game (its first
// scene, the mouse resting over no button), headless at 30 frames a second,
// as fast as the CPU allows. Warms up over 1,000 frames, then times RUNS runs
// of F frames each and prints
// "frames=<F> runs=<RUNS> per_frame_us=<median> min_us=<best> max_us=<worst>".
//
//   start_screen [F frames per run = 20000] [RUNS = 5]

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <vector>

#include "bench/HeadlessGame.h"

namespace {

bool ParseCount(std::string_view text, long long& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out > 0;
}

}  // namespace

int main(int argc, char** argv) {
    long long frames = 20000, runs = 5;
    if (argc > 3 || (argc > 1 && !ParseCount(argv[1], frames)) || (argc > 2 && !ParseCount(argv[2], runs))) {
        std::fprintf(stderr, "usage: start_screen [frames per run > 0, default 20000] [runs > 0, default 5]\n");
        return 2;
    }
    Bench::HeadlessGame game("start-screen");
    Engine::InputState& script = game.backend->script;
    script.pointerPresent = true;
    script.pointerPosition = {200, 900};  // resting on the start screen, over no button
    game.Step(1000);

    std::vector<double> perFrame;
    for (long long r = 0; r < runs; ++r) {
        const auto begin = std::chrono::steady_clock::now();
        game.Step(frames);
        const auto end = std::chrono::steady_clock::now();
        perFrame.push_back(std::chrono::duration<double, std::micro>(end - begin).count() / double(frames));
    }
    if (game.runtime->QuitRequested()) {
        std::fprintf(stderr, "start_screen: the game quit during the run\n");
        return 1;
    }
    std::vector<double> sorted = perFrame;
    std::sort(sorted.begin(), sorted.end());
    std::printf("frames=%lld runs=%lld per_frame_us=%.4f min_us=%.4f max_us=%.4f\n", frames, runs,
                sorted[sorted.size() / 2], sorted.front(), sorted.back());
    return 0;
}
