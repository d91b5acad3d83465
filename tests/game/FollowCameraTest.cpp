/*
 * Steps a small world and compares the camera's transform with positions worked out by hand from
 * the public settings of FollowCamera. The target is found by its "Player" tag, and the offset,
 * the sideways share and the column height then decide where the camera goes. The scenes are built
 * in code, so each expected number follows from values set in the test itself.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/World.h"
#include "framework/Register.h"
#include "game/Character.h"
#include "game/FollowCamera.h"
#include "game/Register.h"

using TheGame::FollowCamera;

namespace {
void RegisterGame(Engine::Registry& r) {
    Varrow::Register(r);
    TheGame::Register(r);
}
}  // namespace

TEST(FollowCamera, FindsTheTaggedTargetWhenItAppearsAndKeepsItsOffset) {
    Engine::Testing::World world({.registerTypes = RegisterGame});
    auto& cam = world.CreateObject("Camera");
    auto& follow = cam.AddComponent<FollowCamera>();
    follow.Offset = {0, 5, -6};
    follow.FollowX = 0.5f;
    world.Step();
    // The camera has already run a frame without a target, so the runner created below must be
    // picked up later, not only at the start.
    EXPECT_EQ(follow.Target(), nullptr);
    EXPECT_FLOAT_EQ(cam.GetTransform().Position().y, 0) << "nothing to follow: the camera stays";

    auto& level = world.CreateObject("Level");
    auto& runner = world.CreateObject("Runner", &level.GetTransform());
    runner.SetTag("Player");
    runner.GetTransform().SetPosition({2, 0, 10});
    world.Step();
    EXPECT_EQ(follow.Target(), &runner);
    const Engine::Vector3 p = cam.GetTransform().Position();
    // The runner is at (2, 0, 10). FollowX halves the sideways part, 2 * 0.5 = 1, while height and
    // depth take the full offset: 0 + 5 = 5 and 10 - 6 = 4.
    EXPECT_FLOAT_EQ(p.x, 1);
    EXPECT_FLOAT_EQ(p.y, 5);
    EXPECT_FLOAT_EQ(p.z, 4);

    // The runner is a child of the level and goes with it, so the camera must drop a target that
    // was destroyed through its parent.
    Engine::DestroyImmediate(level);
    world.Step();
    EXPECT_EQ(follow.Target(), nullptr);
}

TEST(FollowCamera, ATallerColumnRaisesTheViewAndTheCameraLooksAhead) {
    Engine::Testing::World world({.registerTypes = RegisterGame});
    auto& cam = world.CreateObject("Camera");
    auto& follow = cam.AddComponent<FollowCamera>();
    follow.Offset = {0, 10, -10};
    follow.FollowX = 0;
    follow.BaseHeight = 4;
    follow.OffsetPerHeight = {0, 2, -0.5f};
    follow.LookAhead = 10;
    auto& runner = world.CreateObject("Runner");
    runner.SetTag("Player");
    auto& character = runner.AddComponent<TheGame::Character>();
    // A column of three pieces two high: its top is at 6, two above the base height.
    for (int i = 0; i < 3; ++i) {
        auto& piece = world.CreateObject("Piece" + std::to_string(i), &runner.GetTransform());
        piece.GetTransform().SetLocalPosition({0, 1.0f + 2.0f * float(i), 0});
        piece.GetTransform().SetLocalScale({2, 2, 2});
        TheGame::Character::CharacterPiece entry;
        entry.PieceRoot = Engine::Ref<Engine::SceneObject>(&piece);
        character.Pieces.push_back(entry);
    }
    world.Step();
    EXPECT_FLOAT_EQ(follow.ColumnHeight(), 6);
    const Engine::Vector3 p = cam.GetTransform().Position();
    // The column is 6 - 4 = 2 above the base height, and each unit adds OffsetPerHeight: y = 10 +
    // 2 * 2 = 14 and z = -10 + 2 * -0.5 = -11.
    EXPECT_FLOAT_EQ(p.y, 14);
    EXPECT_FLOAT_EQ(p.z, -11);
    // It looks at the track 10 ahead of the runner.
    const Engine::Vector3 f = cam.GetTransform().Forward();
    const Engine::Vector3 toPoint = glm::normalize(Engine::Vector3(0, 0, 10) - p);
    // Both vectors have length one, so a dot product of 1 means they point the same way.
    EXPECT_NEAR(glm::dot(f, toPoint), 1, 1e-4f);
}
