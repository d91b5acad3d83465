// allocations: counts heap allocations per frame in steady play, through a
// counting global operator new in this executable, and fails loudly when a
// steady case allocates.
//
//   allocations [frames per case = 600]
//
// Cases (each warms up first, then counts over its frames):
//   runner N=20, runner N=20000   a runner level through the game's components
//                                 (obstacles hit: contacts start and end)
//   menus idle                    the game's first scene, the start screen, the
//                                 mouse resting on it
//   settings idle                 the settings menu open (its credits scroll)
//   level running                 a level played by the autoplayer, counted
//                                 while the status is Playing
// Prints one line per case, "case=<name> frames=<n> allocations=<n>
// per_frame=<x>", and "FAIL: ..." for each case above zero (exit status 1).
// Only the thread that runs the frames counts: the start-up threads may still
// be freeing what they read (parsed documents) when a case begins, which is
// not the frame's work.
// ALLOCATIONS_TRACE=<n> prints the call stacks of the first n counted
// allocations of each case (build with debug info, pipe through c++filt).

#include <execinfo.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "bench/HeadlessGame.h"
#include "bench/RunnerLevel.h"
#include "engine/Engine.h"
#include "game/AutoPlayer.h"
#include "game/GameplayManager.h"

// ---------------------------------------------------------------- the counter

namespace {
long long g_allocations = 0;
bool g_counting = false;
long long g_trace = 0;  // stacks to print per case
thread_local bool t_frameThread = false;  // set on the thread that runs the frames

void Counted() {
    ++g_allocations;
    if (g_allocations > g_trace) return;
    g_counting = false;  // backtrace may allocate
    void* frames[24];
    const int n = backtrace(frames, 24);
    std::fprintf(stderr, "allocation %lld:\n", g_allocations);
    backtrace_symbols_fd(frames + 2, n - 2, 2);
    g_counting = true;
}

void* Allocate(std::size_t size) {
    if (t_frameThread && g_counting) Counted();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* AllocateAligned(std::size_t size, std::align_val_t align) {
    if (t_frameThread && g_counting) Counted();
    const std::size_t a = std::max(std::size_t(align), sizeof(void*));
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

// Counts allocations while alive, pausable around code that is not the game
// (the autoplayer driving the pointer).
struct Count {
    Count() {
        g_allocations = 0;
        g_counting = true;
    }
    ~Count() { g_counting = false; }
    long long Total() const { return g_allocations; }
};
struct NotCounted {
    bool was = g_counting;
    NotCounted() { g_counting = false; }
    ~NotCounted() { g_counting = was; }
};
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try { return Allocate(size); } catch (...) { return nullptr; }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try { return Allocate(size); } catch (...) { return nullptr; }
}
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

// ---------------------------------------------------------------- the cases

namespace {

using namespace Engine;
using GS = TheGame::GameplayManager::GameplayStatus;

int g_failures = 0;

void Report(const char* name, long long frames, long long allocations) {
    std::printf("case=%-16s frames=%lld allocations=%lld per_frame=%.3f\n", name, frames, allocations,
                frames ? double(allocations) / double(frames) : 0.0);
    if (allocations > 0) {
        std::printf("FAIL: %s allocates in steady play (%lld allocations in %lld frames)\n", name, allocations, frames);
        ++g_failures;
    }
    std::fflush(stdout);
}

// The runner level of bench/RunnerLevel.h, played until `frames` frames or
// the finish; counts from frame 30 on.
void RunnerCase(const char* name, long long n, long long frames) {
    Bench::RunnerLevel level;
    level.Build(n);
    // Warm up over 30 frames and the first three obstacles: the lists of a
    // first contact grow once.
    for (int i = 0; i < 30 || (level.Passed() < 3 && level.Passed() < level.Obstacles() && i < 3000); ++i) level.Frame();
    long long played = 0, total = 0;
    {
        Count count;
        for (; played < frames && level.Status() == GS::Waiting; ++played) level.Frame();
        total = count.Total();
    }
    Report(name, played, total);
}

using Game = Bench::HeadlessGame;

void MenuCases(long long frames) {
    Game game("allocations");
    InputState& script = game.backend->script;
    script.pointerPresent = true;
    script.pointerPosition = {200, 900};  // resting on the start screen, over no button
    game.Step(60);
    {
        Count count;
        game.Step(int(frames));
        Report("menus idle", frames, count.Total());
    }
    // The settings button (see README), then rest again.
    script.pointerPosition = {360, 130};
    script.pointerEvents = {ButtonEvent::Down, ButtonEvent::Up};
    game.Step();
    script.pointerEvents.clear();
    script.pointerPosition = {200, 1000};
    game.Step(90);
    {
        Count count;
        game.Step(int(frames));
        Report("settings idle", frames, count.Total());
    }
}

void LevelCase(long long frames) {
    Game game("allocations");
    TheGame::AutoPlayer autoplay(1);
    game.backend->inputDriver = [&autoplay](InputState& input) {
        NotCounted pause;  // the player's hand is not the game
        autoplay.Drive(input);
    };
    long long counted = 0, seen = 0;
    Count count;
    for (long long i = 0; i < 30 * 120 && counted < frames && !game.runtime->QuitRequested(); ++i) {
        auto* manager = TheGame::GameplayManager::Instance();
        const bool playing = manager && manager->GameStatus() == GS::Playing;
        seen = playing ? seen + 1 : 0;
        if (playing && seen > 30) {
            game.Step();
            ++counted;
        } else {
            NotCounted pause;  // starting and ending the level are not steady
            game.Step();
        }
    }
    const long long total = count.Total();
    Report("level running", counted, total);
}

bool ParseCount(std::string_view text, long long& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out > 0;
}

}  // namespace

int main(int argc, char** argv) {
    long long frames = 600;
    if (argc > 2 || (argc == 2 && !ParseCount(argv[1], frames))) {
        std::fprintf(stderr, "usage: allocations [frames per case > 0, default 600]\n");
        return 2;
    }
    t_frameThread = true;
    if (const char* trace = std::getenv("ALLOCATIONS_TRACE")) g_trace = std::atoll(trace);
    RunnerCase("runner N=20", 20, frames);
    RunnerCase("runner N=20000", 20000, frames);
    MenuCases(frames);
    LevelCase(frames);
    if (g_failures) std::printf("FAIL: %d of 5 steady cases allocate\n", g_failures);
    else std::printf("ok: no steady case allocates\n");
    return g_failures ? 1 : 0;
}
