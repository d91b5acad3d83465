/*
 * Brings a trigger volume over an idle character and checks, by stepping the world, that player
 * input is switched off while the character speeds up and moves to the middle of the track. The
 * volume waits far down the track until the idle state is confirmed, so what follows can be put
 * down to the overlap.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/testing/World.h"
#include "game/Character.h"
#include "game/CharacterInput.h"
#include "game/GameTestTypes.h"
#include "game/GameplayManager.h"
#include "game/PreFinishTrigger.h"
#include "game/Track.h"

using namespace Engine;
using TheGame::Character;

// A character on the right edge lane (x = 3) of an 8 wide track, standing
// still with the pointer up, when a pre-finish volume comes over it.
TEST(PreFinishTrigger, TakesControlAndRunsTheCharacterToTheCentreAtFullSpeed) {
    Testing::World world{{.step = 1.0 / 30.0, .registerTypes = RegisterAll}};
    world.CreateObject("Manager").AddComponent<TheGame::GameplayManager>();
    SceneObject& track = world.CreateObject("Track");
    // The edge lane lies one unit inside the track's edge: 8 / 2 - 1 = 3.
    track.GetTransform().SetLocalScale({8, 1, 100});
    track.AddComponent<TheGame::Track>();
    SceneObject& runner = world.CreateObject("Character");
    Character& character = runner.AddComponent<Character>();
    BoxCollider& body = runner.AddComponent<BoxCollider>();
    body.SetSize({2, 2, 2});
    SceneObject& gate = world.CreateObject("PreFinish");
    // At z = 50 the one unit deep volume is well clear of the body, which reaches only to z = 1.
    gate.GetTransform().SetPosition({0, 0, 50});
    gate.AddComponent<TheGame::PreFinishTrigger>();
    BoxCollider& volume = gate.AddComponent<BoxCollider>();
    volume.SetSize({20, 4, 1});
    volume.SetIsTrigger(true);
    world.Step();

    world.SetPointer(360, 640, false);
    world.Step();
    ASSERT_EQ(character.CurrentSpeed(), 0.0f);
    gate.GetTransform().SetPosition({0, 0, 0});
    world.Step();
    // The test adds no CharacterInput itself; it takes the one the character holds.
    TheGame::CharacterInput& input = *character.CachedCharacterInput;
    EXPECT_FALSE(input.Enabled()) << "the player can no longer steer nor stop";
    // About 30 steps of 1/30 s, time enough to reach full speed and cross the 3 units to the
    // centre.
    world.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(character.CurrentSpeed(), character.MoveSpeed) << "sped up to full speed";
    EXPECT_FLOAT_EQ(runner.GetTransform().Position().x, 0.0f) << "on the track centre";
    world.SetPointer(700, 640, true);  // a drag does nothing
    world.Step(3);
    EXPECT_FLOAT_EQ(runner.GetTransform().Position().x, 0.0f);
    EXPECT_TRUE(world.Errors().empty());
}
