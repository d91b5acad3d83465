/*
 * Builds a straight obstacle course in a headless world and plays it by dragging a held pointer.
 * Build must run first: it creates the objects, keeps each obstacle's x and z in two parallel
 * lists and sets the pixel scale for steering. Each Frame then reads the character's position,
 * skips the obstacles already behind it, moves the pointer towards the next one's side and steps
 * the world once, so the next call steers from where the character really went.
 */
#include "bench/RunnerLevel.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/haptics/Haptics.h"
#include "framework/Register.h"
#include "game/Character.h"
#include "game/FinishTrigger.h"
#include "game/Obstacle.h"
#include "game/PreFinishTrigger.h"
#include "game/Register.h"
#include "game/Track.h"

namespace Bench {

using namespace Engine;
using GS = TheGame::GameplayManager::GameplayStatus;

namespace {
BoxCollider& AddBox(SceneObject& o, Vector3 size, Vector3 center, bool trigger) {
    BoxCollider& box = o.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetCenter(center);
    box.SetIsTrigger(trigger);
    return box;
}
}  // namespace

RunnerLevel::RunnerLevel()
    : _world(std::make_unique<Testing::World>(Testing::WorldOptions{.step = 1.0 / 30.0, .registerTypes = [](Registry& r) {
                                                                        Varrow::Register(r);
                                                                        TheGame::Register(r);
                                                                    }})) {}

void RunnerLevel::Build(long long n) {
    Testing::World& world = *_world;
    world.GetRuntime().GetService<HapticsService>().recorder.recording = false;  // a player's run records nothing
    world.Backend().recordDeviceHaptics = false;

    // For n = 20 the track is 230 long and centred at 115, so it starts at z = 0 and reaches 10
    // past the finish at 220. With n = 0 the two end triggers still stand, at 10 and 20.
    const float length = 10.0f * float(n) + 30.0f;
    _manager = &world.CreateObject("GameplayManager").AddComponent<TheGame::GameplayManager>();
    SceneObject& track = world.CreateObject("Track");
    track.GetTransform().SetPosition({0, -0.1f, length * 0.5f});
    track.GetTransform().SetLocalScale({8, 0.2f, length});
    track.AddComponent<TheGame::Track>();

    SceneObject& runner = world.CreateObject("Character");
    _character = &runner.AddComponent<TheGame::Character>();
    // Centred at y = 4 and 8 high, the box spans y = 0 to 8, just the height of the four pieces.
    AddBox(runner, {2, 8, 2}, {0, 4, 0}, false);
    for (int i = 0; i < 4; ++i) {
        SceneObject& piece = world.CreateObject("Piece", &runner.GetTransform());
        piece.GetTransform().SetLocalPosition({0, 1.0f + 2.0f * float(i), 0});
        piece.GetTransform().SetLocalScale({2, 2, 2});
        TheGame::Character::CharacterPiece p;
        p.PieceRoot = &piece;
        // Obstacle j lists piece j % 4, so with n = 2 only pieces 0 and 1 are ever listed and only
        // they are marked.
        p.ShouldBeSliced = i < std::min<long long>(n, 4);
        _character->Pieces.push_back(p);
    }

    _xs.resize(std::size_t(n));
    _zs.resize(std::size_t(n));
    for (long long j = 0; j < n; ++j) {
        const float x = j % 2 == 0 ? -2.0f : 2.0f, z = 10.0f * float(j + 1);
        SceneObject& o = world.CreateObject("Obstacle");
        o.GetTransform().SetPosition({x, 2, z});
        o.AddComponent<TheGame::Obstacle>().PieceIndexes = {int(j % 4)};
        AddBox(o, {2, 4, 2}, {0, 0, 0}, true);
        _xs[std::size_t(j)] = x;
        _zs[std::size_t(j)] = z;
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
    _pixelsPerUnit = float(Screen::Width()) / _character->CachedCharacterInput->Sensitivity;
    _pointerX = float(Screen::Width()) * 0.5f;
    _body = &runner.GetTransform();
}

RunnerLevel::~RunnerLevel() = default;

// Valid only between Build, which sets the pointer, and TearDown, which destroys the object behind
// it.
GS RunnerLevel::Status() const { return _manager->GameStatus(); }

float RunnerLevel::CharacterZ() const { return _body->Position().z; }

void RunnerLevel::Frame() {
    const Vector3 p = _body->Position();
    while (_next < _zs.size() && p.z > _zs[_next] + 2) ++_next;
    if (_next < _zs.size()) {
        // Aiming at 3 rather than the obstacle's 2 still hits: the character's box covers x = 2 to
        // 4 and the obstacle's 1 to 3.
        const float target = _xs[_next] > 0 ? 3.0f : -3.0f;
        // The step shrinks near the target, so the pointer does not overshoot: at x = -2.9 with
        // target -3 it moves 0.1 units, at x = 0 the full 0.25. Past the last obstacle the pointer
        // stays where it is.
        _pointerX += std::clamp(target - p.x, -0.25f, 0.25f) * _pixelsPerUnit;
    }
    // Set before the step so that this frame already sees the new position.
    _world->SetPointer(_pointerX, 640, true);
    _world->GetRuntime().Step();
}

const char* StatusName(GS s) {
    switch (s) {
        case GS::Waiting: return "Waiting";
        case GS::Playing: return "Playing";
        case GS::Defeat: return "Defeat";
        case GS::Victory: return "Victory";
    }
    // Reached only by a value outside the enumerators; without a default label the compiler can
    // warn when one is missing.
    return "?";
}

}  // namespace Bench
