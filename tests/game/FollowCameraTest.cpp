#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/World.h"
#include "framework/Register.h"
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
    EXPECT_EQ(follow.Target(), nullptr);
    EXPECT_FLOAT_EQ(cam.GetTransform().Position().y, 0) << "nothing to follow: the camera stays";

    auto& level = world.CreateObject("Level");
    auto& runner = world.CreateObject("Runner", &level.GetTransform());
    runner.SetTag("Player");
    runner.GetTransform().SetPosition({2, 0, 10});
    world.Step();
    EXPECT_EQ(follow.Target(), &runner);
    const Engine::Vector3 p = cam.GetTransform().Position();
    EXPECT_FLOAT_EQ(p.x, 1);
    EXPECT_FLOAT_EQ(p.y, 5);
    EXPECT_FLOAT_EQ(p.z, 4);

    Engine::DestroyImmediate(level);
    world.Step();
    EXPECT_EQ(follow.Target(), nullptr);
}
