#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/testing/World.h"
#include "engine/ui/TextLabel.h"
#include "framework/Register.h"
#include "framework/ui/AnimatedIntCountDrawer.h"

using namespace Engine;
using Varrow::UI::AnimatedIntCountDrawer;

namespace {

// A counter on its label, disabled until played; frames of 1/32 s.
struct Counter {
    Testing::World world{{.step = 1.0 / 32, .registerTypes = [](Registry& r) { Varrow::Register(r); }}};
    AnimatedIntCountDrawer* counter = nullptr;
    TextLabel* label = nullptr;

    Counter() {
        auto& o = world.CreateObject("Count");
        counter = &o.AddComponent<AnimatedIntCountDrawer>();
        label = o.GetComponent<TextLabel>();
        counter->SetEnabled(false);
        label->SetText("old");
    }
    // The label's text after each of `frames` frames, where it changed.
    std::vector<std::pair<int, std::string>> Run(int frames) {
        std::vector<std::pair<int, std::string>> changes;
        for (int f = 1; f <= frames; ++f) {
            const std::string before = label->Text();
            world.Step();
            if (label->Text() != before) changes.emplace_back(f, label->Text());
        }
        return changes;
    }
};

TEST(AnimatedIntCountDrawer, CountsUpAStepEverySpeedSecondsPlusAFrameAndStopsAtTheTarget) {
    Counter c;
    c.counter->Play(3, 0.25f, 0.125f);
    EXPECT_EQ(c.label->Text(), "0");  // shown at once
    EXPECT_TRUE(c.counter->Enabled());
    // The delay ends in frame 8, which with the next three gathers a step's
    // time; frame 12 takes the step, and so on every fifth frame.
    const auto changes = c.Run(40);
    EXPECT_EQ(changes, (std::vector<std::pair<int, std::string>>{{12, "1"}, {17, "2"}, {22, "3"}}));
    EXPECT_FALSE(c.counter->Enabled());
    EXPECT_EQ(c.counter->CurrentValue(), 3);
}

TEST(AnimatedIntCountDrawer, ATargetOfZeroOrLessIsWrittenAtTheFirstStep) {
    for (int target : {0, -5}) {
        Counter c;
        c.counter->Play(target, 0, 0.125f);
        c.Run(4);
        EXPECT_EQ(c.label->Text(), "0") << target;
        EXPECT_TRUE(c.counter->Enabled()) << target;
        c.Run(1);
        EXPECT_EQ(c.label->Text(), std::to_string(target));
        EXPECT_FALSE(c.counter->Enabled()) << target;
    }
}

TEST(AnimatedIntCountDrawer, PlayWhileCountingStartsAgainFromZeroAtTheNextStep) {
    Counter c;
    c.counter->Play(10, 0, 0.125f);
    c.Run(12);  // "2" after frames 5 and 10
    ASSERT_EQ(c.label->Text(), "2");
    c.counter->Play(10);
    EXPECT_EQ(c.label->Text(), "2");  // still enabled: not shown again, timers not reset
    const auto changes = c.Run(5);
    EXPECT_EQ(changes, (std::vector<std::pair<int, std::string>>{{3, "1"}}));
}

TEST(AnimatedIntCountDrawer, SlowFramesTakeSeveralStepsAtOnce) {
    Counter c;
    c.world.Backend().SetFixedStep(0.25);
    c.counter->Play(10, 0, 0.125f);
    const auto changes = c.Run(6);
    // A frame gathers two steps' time, the next takes them, ...
    EXPECT_EQ(changes, (std::vector<std::pair<int, std::string>>{{2, "2"}, {4, "4"}, {6, "6"}}));
}

}  // namespace
