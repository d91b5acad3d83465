// runner_level: plays a runner level through the game's real components in the
// headless engine, one fixed step of 1/30 s per frame as fast as the CPU
// allows, and prints "frames=<n> wall_ms=<ms> per_frame_us=<us> build_ms=<ms>
// teardown_ms=<ms>".
//
//   runner_level [N obstacles = 20] [F frames = 0: until the finish]
//
// The level: a track at x = 0, 8 wide; a character of four stacked cubes of
// size 2 (y = 1, 3, 5, 7) with a 2 x 8 x 2 box collider and default speeds;
// N trigger obstacles of 2 x 4 x 2 at z = 10, 20, ..., x alternating -2 and
// +2, obstacle j listing piece j mod 4; a pre-finish 10 after the last
// obstacle and the finish 10 further. Pieces 0 to min(N, 4) - 1 should be
// sliced. The pointer is held from the first frame and drags at most 0.25
// world units per frame towards the side of the next obstacle, so every
// obstacle is hit and the run ends in Victory. The wall time runs from the end
// of the level build to the end of the last frame; the build time from the
// first object made to the end of the build, the teardown time is the
// engine's shutdown (every object torn down).

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/haptics/Haptics.h"
#include "engine/testing/World.h"
#include "framework/Register.h"
#include "game/Character.h"
#include "game/FinishTrigger.h"
#include "game/GameplayManager.h"
#include "game/Obstacle.h"
#include "game/PreFinishTrigger.h"
#include "game/Register.h"
#include "game/Track.h"

namespace {

using namespace Engine;
using GS = TheGame::GameplayManager::GameplayStatus;

bool ParseCount(std::string_view text, long long& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

BoxCollider& AddBox(SceneObject& o, Vector3 size, Vector3 center, bool trigger) {
    BoxCollider& box = o.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetCenter(center);
    box.SetIsTrigger(trigger);
    return box;
}

const char* StatusName(GS s) {
    switch (s) {
        case GS::Waiting: return "Waiting";
        case GS::Playing: return "Playing";
        case GS::Defeat: return "Defeat";
        case GS::Victory: return "Victory";
    }
    return "?";
}

}  // namespace

int main(int argc, char** argv) {
    long long n = 20, frames = 0;
    if (argc > 3 || (argc > 1 && !ParseCount(argv[1], n)) || (argc > 2 && !ParseCount(argv[2], frames))) {
        std::fprintf(stderr, "usage: runner_level [obstacles >= 0, default 20] [frames >= 0, 0 = until the finish]\n");
        return 2;
    }

    auto owned = std::make_unique<Testing::World>(Testing::WorldOptions{.step = 1.0 / 30.0, .registerTypes = [](Registry& r) {
                              Varrow::Register(r);
                              TheGame::Register(r);
                          }});
    Testing::World& world = *owned;
    const auto buildBegin = std::chrono::steady_clock::now();
    world.GetRuntime().GetService<HapticsService>().recorder.recording = false;  // a player's run records nothing
    world.Backend().recordDeviceHaptics = false;

    const float length = 10.0f * float(n) + 30.0f;
    auto& manager = world.CreateObject("GameplayManager").AddComponent<TheGame::GameplayManager>();
    SceneObject& track = world.CreateObject("Track");
    track.GetTransform().SetPosition({0, -0.1f, length * 0.5f});
    track.GetTransform().SetLocalScale({8, 0.2f, length});
    track.AddComponent<TheGame::Track>();

    SceneObject& runner = world.CreateObject("Character");
    auto& character = runner.AddComponent<TheGame::Character>();
    AddBox(runner, {2, 8, 2}, {0, 4, 0}, false);
    for (int i = 0; i < 4; ++i) {
        SceneObject& piece = world.CreateObject("Piece", &runner.GetTransform());
        piece.GetTransform().SetLocalPosition({0, 1.0f + 2.0f * float(i), 0});
        piece.GetTransform().SetLocalScale({2, 2, 2});
        TheGame::Character::CharacterPiece p;
        p.PieceRoot = &piece;
        p.ShouldBeSliced = i < std::min<long long>(n, 4);
        character.Pieces.push_back(p);
    }

    std::vector<float> obstacleX(static_cast<std::size_t>(n)), obstacleZ(static_cast<std::size_t>(n));
    for (long long j = 0; j < n; ++j) {
        const float x = j % 2 == 0 ? -2.0f : 2.0f, z = 10.0f * float(j + 1);
        SceneObject& o = world.CreateObject("Obstacle");
        o.GetTransform().SetPosition({x, 2, z});
        o.AddComponent<TheGame::Obstacle>().PieceIndexes = {int(j % 4)};
        AddBox(o, {2, 4, 2}, {0, 0, 0}, true);
        obstacleX[std::size_t(j)] = x;
        obstacleZ[std::size_t(j)] = z;
    }
    const float lastZ = 10.0f * float(n);
    SceneObject& preFinish = world.CreateObject("PreFinish");
    preFinish.GetTransform().SetPosition({0, 2, lastZ + 10});
    preFinish.AddComponent<TheGame::PreFinishTrigger>();
    AddBox(preFinish, {8, 4, 1}, {0, 0, 0}, true);
    SceneObject& finish = world.CreateObject("Finish");
    finish.GetTransform().SetPosition({0, 2, lastZ + 20});
    finish.AddComponent<TheGame::FinishTrigger>();
    AddBox(finish, {8, 4, 1}, {0, 0, 0}, true);

    // One world unit of steering is one screen width over Sensitivity.
    const float pixelsPerUnit = float(Screen::Width()) / character.CachedCharacterInput->Sensitivity;
    const Transform& body = runner.GetTransform();
    Runtime& runtime = world.GetRuntime();
    float pointerX = float(Screen::Width()) * 0.5f;
    std::size_t next = 0;
    const long long limit = frames > 0 ? frames : 100'000'000;
    long long played = 0;

    const auto begin = std::chrono::steady_clock::now();
    for (; played < limit; ++played) {
        if (frames == 0 && manager.GameStatus() != GS::Waiting) break;
        const Vector3 p = body.Position();
        while (next < obstacleZ.size() && p.z > obstacleZ[next] + 2) ++next;
        if (next < obstacleZ.size()) {
            const float target = obstacleX[next] > 0 ? 3.0f : -3.0f;
            pointerX += std::clamp(target - p.x, -0.25f, 0.25f) * pixelsPerUnit;
        }
        world.SetPointer(pointerX, 640, true);
        runtime.Step();
    }
    const auto end = std::chrono::steady_clock::now();

    const double ms = std::chrono::duration<double, std::milli>(end - begin).count();
    const double buildMs = std::chrono::duration<double, std::milli>(begin - buildBegin).count();
    std::fprintf(stderr, "runner_level: obstacles=%lld status=%s z=%.2f\n", n, StatusName(manager.GameStatus()), double(body.Position().z));
    const bool unfinished = frames == 0 && manager.GameStatus() == GS::Waiting;
    const auto teardownBegin = std::chrono::steady_clock::now();
    owned.reset();
    const double teardownMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - teardownBegin).count();
    std::printf("frames=%lld wall_ms=%.3f per_frame_us=%.4f build_ms=%.3f teardown_ms=%.3f\n", played, ms,
                played ? ms * 1000.0 / double(played) : 0.0, buildMs, teardownMs);
    return unfinished ? 1 : 0;  // 1: never reached the finish
}
