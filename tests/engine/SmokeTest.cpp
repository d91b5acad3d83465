/*
 * Checks that three steps of a test world count three frames.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/testing/World.h"

TEST(World, Steps) {
    Engine::Testing::World world;
    world.CreateObject("a");
    world.Step(3);
    EXPECT_EQ(Engine::Time::FrameCount(), 3);
}
