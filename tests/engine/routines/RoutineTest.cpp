/*
 * Checks when coroutine routines resume within a frame, how long they wait and what ends them.
 * Runner holds small routines that write to one log, and its update and late update write there
 * too, so the order of the entries shows where in the frame a routine ran. The tests start a
 * routine, step the world by whole frames and compare the log, the handle or the scheduler's
 * count. Time moves only by these steps, so the results do not depend on the speed of the machine.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/testing/World.h"

using namespace Engine;

namespace {

class Runner : public Component {
public:
    std::vector<std::string> log;

    Routine Steps() {
        log.push_back("step1");
        co_await NextFrame();
        log.push_back("step2");
        co_await NextFrame();
        log.push_back("step3");
    }
    Routine Wait(double seconds, bool realtime) {
        if (realtime) co_await WaitSecondsRealtime(seconds);
        else co_await WaitSeconds(seconds);
        log.push_back(realtime ? "real" : "scaled");
    }
    // The name is taken by value so that it is copied into the coroutine's frame. A reference to
    // the caller's temporary string would dangle after the first suspension.
    Routine Forever(std::string name) {
        for (;;) {
            co_await NextFrame();
            log.push_back(name);
        }
    }
    Routine AtEndOfFrame() {
        co_await EndOfFrame();
        log.push_back("eof");
    }
    Routine Outer() {
        log.push_back("outer-begin");
        // Awaiting another routine suspends this one until the inner one has finished, not just
        // until its next step.
        co_await Steps();
        log.push_back("outer-end");
    }
    // Only the pointer is kept in the coroutine, so the flag has to live as long as the wait.
    Routine Until(const bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        log.push_back("until");
    }

protected:
    void OnUpdate() override { log.push_back("update"); }
    void OnLateUpdate() override { log.push_back("late"); }
};

struct RoutineFixture : ::testing::Test {
    Testing::World world{{.step = 0.1}};
    SceneObject& object = world.CreateObject("runner");
    Runner& runner = object.AddComponent<Runner>();
    // Runs one frame and empties the log, so the tests start with a runner that is already being
    // updated and with no old entries.
    void SetUp() override { world.Step(); runner.log.clear(); }
};

}  // namespace

TEST_F(RoutineFixture, FirstStepRunsInsideStartThenOnePerFrameAfterUpdate) {
    RoutineHandle h = runner.StartRoutine(runner.Steps());
    // StartRoutine itself runs the body up to its first co_await, before any frame is stepped.
    EXPECT_EQ(runner.log, (std::vector<std::string>{"step1"}));
    EXPECT_TRUE(h.IsRunning());
    world.Step(2);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"step1", "update", "step2", "late", "update", "step3", "late"}));
    // After step3 there is nothing left to await, so the routine ends in that same frame.
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineFixture, ScaledWaitStallsAtTimeScaleZeroWhileRealtimeWaitEnds) {
    Time::SetTimeScale(0);
    runner.StartRoutine(runner.Wait(0.25, false));
    runner.StartRoutine(runner.Wait(0.25, true));
    // Five frames of 0.1 s are more than the 0.25 s asked for, but at time scale 0 the scaled
    // clock has not moved.
    world.Step(5);
    // Removes the entries written in every frame, so only what the routines logged is compared.
    std::erase(runner.log, "update");
    std::erase(runner.log, "late");
    EXPECT_EQ(runner.log, (std::vector<std::string>{"real"}));
    Time::SetTimeScale(1);
    // The scaled wait still has its full 0.25 s ahead, which the third frame of 0.1 s completes.
    world.Step(3);
    std::erase(runner.log, "update");
    std::erase(runner.log, "late");
    EXPECT_EQ(runner.log, (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(RoutineFixture, EndOfFrameResumesAfterLateUpdate) {
    runner.StartRoutine(runner.AtEndOfFrame());
    world.Step();
    EXPECT_EQ(runner.log, (std::vector<std::string>{"update", "late", "eof"}));
}

TEST_F(RoutineFixture, NestedRoutineRunsToItsEndFirst) {
    auto h = runner.StartRoutine(runner.Outer());
    // The inner routine needs two frames after its first step; the third leaves room for the outer
    // one to finish.
    world.Step(3);
    std::erase(runner.log, "update");
    std::erase(runner.log, "late");
    EXPECT_EQ(runner.log, (std::vector<std::string>{"outer-begin", "step1", "step2", "step3", "outer-end"}));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineFixture, WaitUntilResumesInTheFirstFrameThePredicateHolds) {
    bool flag = false;
    runner.StartRoutine(runner.Until(&flag));
    world.Step(2);
    EXPECT_EQ(std::count(runner.log.begin(), runner.log.end(), "until"), 0);
    flag = true;
    world.Step();
    EXPECT_EQ(std::count(runner.log.begin(), runner.log.end(), "until"), 1);
}

// How a routine ends: by StopAllRoutines, by deactivating the object, or not
// at all when only the component is disabled.
struct EndCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*act)(SceneObject&, Runner&);
    bool stillRuns;
};

// Empty, because gtest only needs a fixture that hands each EndCase to the test body as its
// parameter.
class RoutineEnding : public ::testing::TestWithParam<EndCase> {};

TEST_P(RoutineEnding, EndsOrNotAsTheCaseSays) {
    Testing::World world;
    SceneObject& object = world.CreateObject("runner");
    Runner& runner = object.AddComponent<Runner>();
    world.Step();
    auto a = runner.StartRoutine(runner.Forever("a"));
    auto b = runner.StartRoutine(runner.Forever("b"));
    GetParam().act(object, runner);
    world.Step();
    // The handles are asked even after the component was destroyed, and then have to report that
    // the routine is over.
    EXPECT_EQ(a.IsRunning(), GetParam().stillRuns);
    EXPECT_EQ(b.IsRunning(), GetParam().stillRuns);
    // The log may be read only in this case: with DestroyComponent the runner no longer exists
    // here.
    if (GetParam().stillRuns) {
        // Forever awaits before it logs, so starting it adds nothing and the single frame adds one
        // entry.
        EXPECT_EQ(std::count(runner.log.begin(), runner.log.end(), "a"), 1);
    }
}

// The lambda at the end makes each case's name part of the test's name, so the names have to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Routine, RoutineEnding,
    ::testing::Values(EndCase{"StopAll", [](SceneObject&, Runner& r) { r.StopAllRoutines(); }, false},
                      EndCase{"Deactivate", [](SceneObject& o, Runner&) { o.SetActive(false); }, false},
                      EndCase{"DisableComponent", [](SceneObject&, Runner& r) { r.SetEnabled(false); }, true},
                      EndCase{"DestroyComponent", [](SceneObject&, Runner& r) { DestroyImmediate(r); }, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Routine, ExceptionEndsTheRoutineWithOneErrorLine) {
    // The throw comes after a suspension, so it happens while the world steps and not inside
    // StartRoutine. The step must catch it, or the test would end with the exception.
    struct Thrower : Component {
        Routine Boom() {
            co_await NextFrame();
            throw std::runtime_error("boom");
        }
    };
    Testing::World world;
    auto& t = world.CreateObject("t").AddComponent<Thrower>();
    auto h = t.StartRoutine(t.Boom());
    world.Step(2);
    EXPECT_FALSE(h.IsRunning());
    ASSERT_EQ(world.Errors().size(), 1u);
    EXPECT_NE(world.Errors()[0].find("boom"), std::string::npos);
}

// Ended routines leave the scheduler: finished, stopped from outside, or
// stopped from inside themselves (gone once they suspend).
TEST_F(RoutineFixture, EndedRoutinesLeaveTheScheduler) {
    struct SelfStopper : Component {
        Routine StopsItself() {
            co_await NextFrame();
            // The routine is running at this point, so it carries on to the next co_await and is
            // dropped there; the line after that must never be reached.
            StopAllRoutines();
            co_await NextFrame();
            ADD_FAILURE() << "resumed after stopping itself";
        }
    };
    RoutineScheduler& routines = world.GetRuntime().Routines();
    // The comparisons are relative to this count, so routines already in the scheduler do not
    // matter.
    const std::size_t before = routines.Count();
    runner.StartRoutine(runner.Steps());
    runner.StartRoutine(runner.Forever("a"));
    auto& stopper = object.AddComponent<SelfStopper>();
    stopper.StartRoutine(stopper.StopsItself());
    // All three are suspended at their first co_await, so all of them are still counted.
    EXPECT_EQ(routines.Count(), before + 3);
    world.Step(3);
    EXPECT_EQ(routines.Count(), before + 1);  // only the endless one is left
    runner.StopAllRoutines();
    world.Step();
    EXPECT_EQ(routines.Count(), before);
}
