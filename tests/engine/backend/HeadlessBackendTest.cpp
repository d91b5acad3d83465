/*
 * Scripts suspend and resume events on the headless backend and records what a component is told.
 * Events wait for the next step, and one that repeats the current state is dropped.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/testing/World.h"

using namespace Engine;

namespace {
class PauseProbe : public Component {
public:
    std::vector<bool> seen;

protected:
    void OnApplicationPause(bool paused) override { seen.push_back(paused); }
};
}  // namespace

TEST(HeadlessBackend, ScriptedSuspendAndResumeReachComponentsAtTheNextPoll) {
    Testing::World world;
    auto& probe = world.CreateObject("P").AddComponent<PauseProbe>();
    world.Backend().systemPauses = {true, true, false, true};
    EXPECT_TRUE(probe.seen.empty());
    world.Step();
    EXPECT_EQ(probe.seen, (std::vector<bool>{true, false, true})) << "a repeated suspend is no new event";
    EXPECT_TRUE(world.GetRuntime().ApplicationPaused());
    // The script was used up by the first step, so nothing is delivered twice.
    world.Step();
    EXPECT_EQ(probe.seen.size(), 3u);
}
