/*
 * Steps a world that holds one FramerateFreezer and checks the timing lines the component logs and
 * how often it reads the clock. The fixture replaces the component's clock with one that moves on
 * by a fixed amount per read, so elapsed times come out exact and the read counter shows whether
 * any work was done. The tests then step the world and compare the complete info log, paused or
 * not.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/testing/World.h"
#include "framework/FrameworkTestTypes.h"
#include "framework/utilities/FramerateFreezer.h"

using namespace Engine;
using Varrow::FramerateFreezer;

namespace {

struct FreezerWorld : ::testing::Test {
    // Frames of 1/32 s, exact in binary, so the printed numbers are exact too.
    Engine::Testing::World world{{.step = 1.0 / 32.0, .registerTypes = [](Registry& r) { FrameworkTests::RegisterUtilities(r); }}};
    FramerateFreezer* freezer = nullptr;
    int clockReads = 0;

    void SetUp() override {
        world.Start();
        freezer = &world.CreateObject("Freezer").AddComponent<FramerateFreezer>();
        // Each frame's count takes a quarter of a second on this clock.
        freezer->SetClock([this] { return 100.0 + 0.25 * clockReads++; });
        // Drops what start-up logged, because the tests compare the whole log.
        world.ClearLog();
    }
};

TEST_F(FreezerWorld, LogsThreeTimingLinesEveryFrame) {
    world.Step(2);
    const std::vector<std::string> frame = {"Frame delta time ~ 0.03125 sec.", "Time allocated for sum ~ 0.25 sec.",
                                            "Approximate FPS ~ 32"};
    std::vector<std::string> twice = frame;
    twice.insert(twice.end(), frame.begin(), frame.end());
    EXPECT_EQ(world.Infos(), twice);
    // Two clock reads a frame over 2 frames. The reads of a pair lie 0.25 s apart, which is the
    // logged sum time.
    EXPECT_EQ(clockReads, 4);
}

TEST_F(FreezerWorld, ReportsTheRealFrameTimeWhileTheGameIsPaused) {
    // With the scale at 0 scaled time stands still, so the expected 0.03125 can come from unscaled
    // time only.
    Time::SetTimeScale(0);
    world.Step();
    EXPECT_EQ(world.Infos(), (std::vector<std::string>{"Frame delta time ~ 0.03125 sec.",
                                                       "Time allocated for sum ~ 0.25 sec.", "Approximate FPS ~ 32"}));
    Time::SetTimeScale(1);
}

TEST_F(FreezerWorld, NumberBelowOneDoesNothing) {
    for (int n : {0, -5}) {
        freezer->NumberForSum = n;
        world.Step(3);
        EXPECT_TRUE(world.Infos().empty()) << n;
        // The counter is not reset between 0 and -5, so a clock read in either round would show
        // here.
        EXPECT_EQ(clockReads, 0) << n;
    }
}

}  // namespace
