/*
 * Steps a scroller in fixed frames and checks that it waits out its delay, then moves the
 * scrollbar by its amount per second of game time, up to the end of the range.
 */
#include "framework/ui/AutoScroll.h"

#include "SmallBehavioursFixture.h"
#include "engine/core/Time.h"

using namespace Engine;
using Varrow::UI::AutoScroll;

namespace {

// Frames of 0.1 s; the defaults: half a second of delay, then 1 per second.
struct AutoScrollTest : Varrow::Testing::UIWorld {
    Scrollbar* bar = nullptr;
    AutoScroll* scroll = nullptr;

    void SetUp() override {
        UIWorld::SetUp();
        bar = &Child("Bar").AddComponent<Scrollbar>();
        auto& o = world.CreateObject("Scroller");
        // Kept inactive until the scrollbar is assigned, so that it is first enabled with a
        // target.
        o.SetActive(false);
        scroll = &o.AddComponent<AutoScroll>();
        scroll->TargetScrollbar = bar;
        o.SetActive(true);
    }
};

TEST_F(AutoScrollTest, WaitsItsDelayThenScrollsAtItsRate) {
    world.Step(4);  // 0.4 s: still within the delay
    EXPECT_FLOAT_EQ(bar->Value(), 0);
    world.Step(6);  // the frames at 0.5 to 1.0 s
    // The frame that reaches 0.5 s already scrolls: six frames of 0.1 give 0.6.
    EXPECT_NEAR(bar->Value(), 0.6f, 1e-4f);
    world.Step(5);
    EXPECT_FLOAT_EQ(bar->Value(), 1) << "held at the end of the bar's range";
}

TEST_F(AutoScrollTest, ReEnablingRestartsTheDelayAndAStoppedClockStopsIt) {
    world.Step(7);
    const float reached = bar->Value();
    EXPECT_GT(reached, 0);
    scroll->SetEnabled(false);
    scroll->SetEnabled(true);
    world.Step(4);
    EXPECT_FLOAT_EQ(bar->Value(), reached) << "a new delay";
    Time::SetTimeScale(0);
    world.Step(10);
    EXPECT_FLOAT_EQ(bar->Value(), reached) << "no game time, no scrolling";
    Time::SetTimeScale(1);
    scroll->Amount = -1;
    // The 0.4 s waited before the clock stopped still counts, so the first of these frames ends
    // the delay.
    world.Step(4);
    EXPECT_LT(bar->Value(), reached) << "a negative amount scrolls back";
}

}  // namespace
