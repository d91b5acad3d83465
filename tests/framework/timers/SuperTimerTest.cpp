/*
 * Checks a timer that moves only when its Update is called, and the component that makes that call
 * each frame. The tests advance the engine's clock with world.Step and then call an operation on
 * the timer, so the elapsed time is known exactly, and compare status, progress, completion count
 * and the order of events. Sub-timers are driven through their parent's calls. The last test loads
 * a timer from JSON and lets the component update it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/Engine.h"
#include "engine/testing/World.h"
#include "framework/Register.h"
#include "framework/timers/SuperTimer.h"
#include "framework/timers/SuperTimerComponent.h"

using namespace Engine;
using Varrow::SuperTimer;
using Status = SuperTimer::TimerStatus;
using Calls = std::vector<std::string>;

namespace {

// Frames of a quarter second (exact in binary); timers are driven by hand
// between frames, so time stands still between two Step calls.
struct TimerTest : ::testing::Test {
    Testing::World world{{.step = 0.25, .registerTypes = Varrow::Register}};
    Calls calls;

    // Turns on every event of the timer and records each as "<name>.<event>".
    void Watch(SuperTimer& t, const std::string& name) {
        t.NeedOnStart = t.NeedOnPause = t.NeedOnResume = t.NeedOnStop = t.NeedOnComplete = true;
        // The name is captured by value because the argument is a temporary made from a literal
        // and is gone once Watch returns. The listeners also hold the fixture, which outlives the
        // timers local to a test.
        t.OnStart.AddListener([this, name] { calls.push_back(name + ".Start"); });
        t.OnPause.AddListener([this, name] { calls.push_back(name + ".Pause"); });
        t.OnResume.AddListener([this, name] { calls.push_back(name + ".Resume"); });
        t.OnStop.AddListener([this, name] { calls.push_back(name + ".Stop"); });
        t.OnComplete.AddListener([this, name] { calls.push_back(name + ".Complete"); });
    }
    // Empties the log as it returns it, so a check sees just the events since the previous Take.
    Calls Take() { return std::exchange(calls, {}); }
};

// A target for an event wired in content. Describe registers Hit under the string that the JSON
// gives as "call".
class Hits : public Component {
public:
    int hits = 0;
    void Hit() { ++hits; }
    template <class B>
    static void Describe(B& t) {
        t.Method("Hit", &Hits::Hit);
    }
};

}  // namespace

TEST_F(TimerTest, CompletesOnlyWhenTimeExceedsDuration) {
    SuperTimer t;
    EXPECT_TRUE(t.NeedOnComplete);
    EXPECT_FALSE(t.NeedOnStart || t.NeedOnPause || t.NeedOnResume || t.NeedOnStop || t.Repeatable || t.UnscaledTime);
    EXPECT_EQ(t.Status(), Status::Inactive);
    t.Duration = 0.5f;
    int completions = 0;
    t.OnComplete.AddListener([&] {
        ++completions;
        EXPECT_EQ(t.Status(), Status::Comlete) << "listeners see the new state";
        // The count, like the status, is already updated when the event is raised.
        EXPECT_EQ(t.NumberOfCompletions(), 1);
    });
    world.Step();
    t.Start();
    t.Update();
    EXPECT_FLOAT_EQ(t.Progress(), 0) << "time stamps do not move within a frame";
    // Two steps make 0.5 s, equal to Duration. The comparison is strict, so the timer needs one
    // more step to complete.
    world.Step(2);
    t.Update();
    EXPECT_FLOAT_EQ(t.Progress(), 1);
    EXPECT_EQ(t.Status(), Status::Active) << "reaching Duration exactly does not complete";
    world.Step();
    t.Update();
    EXPECT_EQ(t.Status(), Status::Comlete);
    // 0.75 s have passed, yet progress reads 1 and not 1.5: a timer that does not repeat ends at
    // its Duration.
    EXPECT_FLOAT_EQ(t.Progress(), 1);
    world.Step();
    t.Update();
    EXPECT_EQ(completions, 1);
}

TEST_F(TimerTest, ZeroDurationCompletesAtFirstElapsedTimeAndHasNoFiniteProgress) {
    SuperTimer t;
    t.Start();
    // Progress divides by Duration, and 0 / 0 is not a number.
    EXPECT_TRUE(std::isnan(t.Progress()));
    t.Update();
    EXPECT_EQ(t.Status(), Status::Active);
    world.Step();
    t.Update();
    EXPECT_EQ(t.Status(), Status::Comlete);
    EXPECT_EQ(t.NumberOfCompletions(), 1);
    // 0.25 / 0 would be infinite. NaN shows that completion set the time back to Duration, giving
    // 0 / 0 again.
    EXPECT_TRUE(std::isnan(t.Progress()));
}

TEST_F(TimerTest, RepeatingTimerCarriesOvershootOneCompletionPerUpdate) {
    SuperTimer t;
    t.Duration = 0.0625f;
    t.Repeatable = true;
    std::vector<int> seen;
    t.OnComplete.AddListener([&] {
        EXPECT_EQ(t.Status(), Status::Active);
        seen.push_back(t.NumberOfCompletions());
    });
    t.Start();
    world.Step();  // 0.25 s: four whole cycles
    t.Update();
    EXPECT_EQ(seen, (std::vector<int>{1}));
    // One completion takes one Duration off: 0.25 - 0.0625 = 0.1875 s, which is 3 durations.
    // Progress may therefore exceed 1 while cycles are still owed.
    EXPECT_FLOAT_EQ(t.Progress(), 3);
    // No time passes here, so these calls work off what is left: 0.1875 to 0.125, then to 0.0625,
    // and the third finds exactly one Duration and does nothing.
    t.Update();
    t.Update();
    t.Update();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3})) << "what is left equals Duration, which does not complete";
    EXPECT_FLOAT_EQ(t.Progress(), 1);
    world.Step();
    t.Update();
    EXPECT_EQ(t.NumberOfCompletions(), 4);
    // 0.0625 left over + 0.25 new - 0.0625 for the completion = 0.25 s, or 4 durations.
    EXPECT_FLOAT_EQ(t.Progress(), 4);
}

TEST_F(TimerTest, PauseThatCompletesStillEndsPaused) {
    SuperTimer t;
    Watch(t, "t");
    t.Duration = 0.5f;
    t.Start();
    world.Step(3);
    // Pause first counts the 0.75 s since Start, which completes the timer, and then still sets
    // the paused status. Hence Complete comes before Pause in the log.
    t.Pause();
    EXPECT_EQ(Take(), (Calls{"t.Start", "t.Complete", "t.Pause"}));
    EXPECT_EQ(t.Status(), Status::Pause);
    EXPECT_EQ(t.NumberOfCompletions(), 1);
    EXPECT_FLOAT_EQ(t.Progress(), 1);

    world.Step(8);  // paused time is not counted
    t.Resume();
    // Resume takes a new time stamp, so this adds nothing and the time stays at exactly Duration,
    // which is not enough to complete.
    t.Update();
    EXPECT_EQ(t.Status(), Status::Active);
    EXPECT_FLOAT_EQ(t.Progress(), 1);
    // Any further time now exceeds Duration, so the same run completes a second time.
    world.Step();
    t.Update();
    EXPECT_EQ(Take(), (Calls{"t.Resume", "t.Complete"}));
    EXPECT_EQ(t.Status(), Status::Comlete);
    EXPECT_EQ(t.NumberOfCompletions(), 2);
}

TEST_F(TimerTest, OperationsApplyOnlyInTheirStatuses) {
    struct Case {
        const char* name;
        std::function<void(SuperTimer&)> into;  // brings the timer into the status
        std::function<void(SuperTimer&)> op;
        Status status;
        Calls events;
        int completions;
    };
    auto active = [](SuperTimer& t) { t.Start(); };
    auto paused = [](SuperTimer& t) { t.Start(); t.Pause(); };
    // Three steps give 0.75 s against a Duration of 0.5, so the timer is complete with a count of
    // 1 before the operation under test.
    auto complete = [this](SuperTimer& t) {
        t.Start();
        world.Step(3);
        t.Update();
    };
    auto nothing = [](SuperTimer&) {};
    // Where an operation does not apply, it raises no event and leaves the count alone: "pause
    // complete" keeps its 1. Stop and Start put the count back to 0. Start on an active timer
    // begins anew and does not count the second that has passed, or a Complete would be logged.
    const Case cases[] = {
        {"stop inactive", nothing, &SuperTimer::Stop, Status::Inactive, {}, 0},
        {"stop complete", complete, &SuperTimer::Stop, Status::Inactive, {"t.Stop"}, 0},
        {"stop paused", paused, &SuperTimer::Stop, Status::Inactive, {"t.Stop"}, 0},
        {"start active", active, &SuperTimer::Start, Status::Active, {"t.Start"}, 0},
        {"start complete", complete, &SuperTimer::Start, Status::Active, {"t.Start"}, 0},
        {"resume active", active, &SuperTimer::Resume, Status::Active, {}, 0},
        {"resume inactive", nothing, &SuperTimer::Resume, Status::Inactive, {}, 0},
        {"pause paused", paused, &SuperTimer::Pause, Status::Pause, {}, 0},
        {"pause complete", complete, &SuperTimer::Pause, Status::Comlete, {}, 1},
        {"pause inactive", nothing, &SuperTimer::Pause, Status::Inactive, {}, 0},
        {"update paused", paused, &SuperTimer::Update, Status::Pause, {}, 0},
        {"update inactive", nothing, &SuperTimer::Update, Status::Inactive, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SuperTimer t;
        t.Duration = 0.5f;
        c.into(t);
        world.Step(4);  // would complete any timer that is still advancing
        // Attached after the setup, so the log holds just what the operation itself raises.
        Watch(t, "t");
        c.op(t);
        EXPECT_EQ(t.Status(), c.status);
        EXPECT_EQ(Take(), c.events);
        EXPECT_EQ(t.NumberOfCompletions(), c.completions);
    }
}

TEST_F(TimerTest, ScaledTimeStandsStillAtTimeScaleZero) {
    SuperTimer scaled, unscaled;
    scaled.Duration = unscaled.Duration = 0.5f;
    unscaled.UnscaledTime = true;
    Time::SetTimeScale(0);
    scaled.Start();
    unscaled.Start();
    world.Step(3);
    scaled.Update();
    unscaled.Update();
    EXPECT_EQ(scaled.Status(), Status::Active);
    EXPECT_FLOAT_EQ(scaled.Progress(), 0);
    EXPECT_EQ(unscaled.Status(), Status::Comlete);
    // Time at scale 0 added nothing, so one step of 0.25 s at scale 2 brings the scaled timer to
    // 0.5 s, exactly its Duration.
    Time::SetTimeScale(2);
    world.Step();
    scaled.Update();
    EXPECT_FLOAT_EQ(scaled.Progress(), 1);
}

TEST_F(TimerTest, SubTimersFollowTheParentAfterItsStateAndBeforeItsEvent) {
    SuperTimer parent;
    parent.Duration = 0.5f;
    parent.SubTimers.resize(2);
    parent.SubTimers[0].Duration = 0.5f;
    // Outlasts the parent, to show what becomes of a sub-timer that is still running when the
    // parent completes.
    parent.SubTimers[1].Duration = 2.0f;
    Watch(parent, "p");
    Watch(parent.SubTimers[0], "a");
    Watch(parent.SubTimers[1], "b");
    parent.SubTimers[0].OnStart.AddListener([&] { EXPECT_EQ(parent.Status(), Status::Active); });

    parent.Start();
    EXPECT_EQ(Take(), (Calls{"a.Start", "b.Start", "p.Start"}));
    parent.Pause();
    parent.Resume();
    EXPECT_EQ(Take(), (Calls{"a.Pause", "b.Pause", "p.Pause", "a.Resume", "b.Resume", "p.Resume"}));

    world.Step(3);
    parent.Update();  // both run out in the same frame: the sub-timer reports first
    EXPECT_EQ(Take(), (Calls{"a.Complete", "p.Complete"}));
    // A completed parent no longer advances its sub-timers, which keep their status.
    world.Step(8);
    parent.Update();
    EXPECT_EQ(parent.SubTimers[1].Status(), Status::Active);
    // Still the 0.75 s it had when the parent completed: 0.75 / 2 = 0.375. The 2 s stepped since
    // are not counted.
    EXPECT_FLOAT_EQ(parent.SubTimers[1].Progress(), 0.375f);
    EXPECT_TRUE(calls.empty());

    // Stop still passes down from a completed parent, and it resets the finished sub-timer's count
    // as well.
    parent.Stop();
    EXPECT_EQ(Take(), (Calls{"a.Stop", "b.Stop", "p.Stop"}));
    EXPECT_EQ(parent.SubTimers[0].NumberOfCompletions(), 0);
}

TEST_F(TimerTest, ListenerStoppingFromCompletionRunsBeforeTheUpdateReturns) {
    SuperTimer t;
    t.Duration = 0.25f;
    t.Repeatable = true;
    t.OnComplete.AddListener([&] { t.Stop(); });
    t.Start();
    world.Step(2);
    t.Update();
    EXPECT_EQ(t.Status(), Status::Inactive);
    EXPECT_EQ(t.NumberOfCompletions(), 0);
    // At 0.5 s one completion leaves 0.25 s over, a progress of 1. Reading 0 shows that Update
    // does not write that remainder back after the listener has stopped the timer.
    EXPECT_FLOAT_EQ(t.Progress(), 0);
}

TEST(SuperTimerComponent, UpdatesItsTimerEveryFrameAndReadsFromContent) {
    Testing::World world({.step = 0.25, .registerTypes = [](Registry& r) {
                              Varrow::Register(r);
                              // The test's own type has to be registered too, or the scene could
                              // not create it by name.
                              r.Type<Hits>();
                          }});
    Scene& scene = world.LoadSceneJson(R"({"name": "T", "objects": [
        {"name": "Clock", "components": [{"type": "SuperTimerComponent", "fields": {"Timer": {
            "Duration": 0.5, "Repeatable": true,
            "OnComplete": [{"target": "Target", "type": "Hits", "call": "Hit"}],
            "SubTimers": [{"Duration": 0.25, "NeedOnComplete": false, "UnscaledTime": true}]}}}]},
        {"name": "Target", "components": [{"type": "Hits"}]}]})");
    auto& timer = scene.Find("Clock")->GetComponent<Varrow::SuperTimerComponent>()->Timer;
    auto& hits = *scene.Find("Target")->GetComponent<Hits>();
    ASSERT_EQ(timer.SubTimers.size(), 1u);
    EXPECT_TRUE(timer.SubTimers[0].UnscaledTime);
    EXPECT_FALSE(timer.SubTimers[0].NeedOnComplete);
    world.Step(4);
    EXPECT_EQ(timer.Status(), Status::Inactive) << "the component never starts its timer";
    timer.Start();
    // The time exceeds 0.5 s on the third frame (0.75, leaving 0.25) and again on the fifth
    // (0.75), which makes the two hits.
    world.Step(5);  // 1.25 s: two cycles of 0.5 s
    EXPECT_EQ(hits.hits, 2);
    // It ran out during the parent's first cycle and stays complete: a repeating parent does not
    // start its sub-timers again.
    EXPECT_EQ(timer.SubTimers[0].Status(), Status::Comlete);
    EXPECT_TRUE(world.Errors().empty());
}
