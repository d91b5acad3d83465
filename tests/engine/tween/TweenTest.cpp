/*
 * Checks how tweens advance, end and report, using a world that steps 0.1 s per frame so that
 * progress can be worked out by hand. A tween reads its start value through a getter, writes
 * through a setter on each advance, and is controlled through small handles that copies share. The
 * fixture counts setter calls and completions, which tells a tween that finished from one that was
 * killed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/testing/World.h"
#include "engine/tween/Tween.h"

namespace {

using Engine::Ease;
using Engine::Tween;

// A world stepping 0.1 s per frame and one animated value.
struct TweenFixture {
    Engine::Testing::World world{{.step = 0.1}};
    float value = 0;
    int completions = 0;
    int setterCalls = 0;

    // The callbacks capture this, so the fixture must stay in place while the tween runs. Linear
    // is the default here, unlike in Tween itself, to keep the expected values simple.
    Tween Start(float end, float duration, Ease ease = Ease::Linear) {
        return Tween::To([this] { return value; },
                         [this](float v) {
                             value = v;
                             ++setterCalls;
                         },
                         end, duration)
            .Ease(ease)
            .OnComplete([this] { ++completions; });
    }
};

TEST(Tween, RunsFromThePresentValueOverItsDurationOnScaledTime) {
    TweenFixture f;
    f.value = 2;
    Tween t = f.Start(4, 0.5f);
    std::vector<float> seen;
    for (int i = 0; i < 6; ++i) {
        f.world.Step();
        seen.push_back(f.value);
    }
    // Going from 2 to 4 over 0.5 s takes five steps of 0.4; the sixth frame finds the tween
    // finished and changes nothing.
    const std::vector<float> expected{2.4f, 2.8f, 3.2f, 3.6f, 4.0f, 4.0f};
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-5f) << "frame " << i;
    EXPECT_EQ(f.value, 4.0f);  // exactly the end value
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(f.completions, 1);
    // Five calls for six frames: the setter is not called again after the end.
    EXPECT_EQ(f.setterCalls, 5);
}

TEST(Tween, DefaultEaseIsSineInOut) {
    TweenFixture f;
    Tween t = Tween::To([&] { return f.value; }, [&](float v) { f.value = v; }, 1, 0.4f);
    f.world.Step();
    // One step of 0.1 s out of 0.4 s is a quarter of the way.
    EXPECT_NEAR(f.value, Evaluate(Ease::InOutSine, 0.25f), 1e-5f);
}

TEST(Tween, TimeScaleScalesProgress) {
    TweenFixture f;
    Tween t = f.Start(1, 1.0f);
    // At scale 0 frames still pass but the tween gets no time, so it stays active at its start
    // value.
    Engine::Time::SetTimeScale(0);
    f.world.Step(3);
    EXPECT_EQ(f.value, 0.0f);
    EXPECT_TRUE(t.IsActive());
    Engine::Time::SetTimeScale(2);
    f.world.Step(2);
    // Two frames of 0.1 s at scale 2 make 0.4 s of the 1 s duration.
    EXPECT_NEAR(f.value, 0.4f, 1e-5f);
}

TEST(Tween, CompleteJumpsToTheEndButKillStopsWhereItStands) {
    struct Case {
        bool complete;
        float valueAfter;
        int completions;
    };
    // After one step the value is 10 * 0.1 / 0.5 = 2. Complete moves it on to 10 and reports
    // completion; Kill leaves it at 2 and reports nothing.
    for (const Case c : {Case{true, 10.0f, 1}, Case{false, 2.0f, 0}}) {
        SCOPED_TRACE(c.complete ? "complete" : "kill");
        TweenFixture f;
        Tween t = f.Start(10, 0.5f);
        f.world.Step();
        ASSERT_NEAR(f.value, 2.0f, 1e-5f);
        Tween copy = t;  // copies refer to the same tween
        if (c.complete) copy.Complete();
        else copy.Kill();
        EXPECT_FALSE(t.IsActive());
        EXPECT_NEAR(f.value, c.valueAfter, 1e-5f);
        EXPECT_EQ(f.completions, c.completions);
        // Nothing happens afterwards, and a second call does nothing either.
        t.Complete();
        t.Kill();
        f.world.Step(10);
        EXPECT_NEAR(f.value, c.valueAfter, 1e-5f);
        EXPECT_EQ(f.completions, c.completions);
    }
}

TEST(Tween, ZeroDurationEndsAtTheFirstAdvance) {
    TweenFixture f;
    Tween t = f.Start(3, 0);
    // Even with no duration the tween does not end on creation; it waits for the step, which sets
    // the end value and completes it.
    EXPECT_TRUE(t.IsActive());
    f.world.Step();
    EXPECT_EQ(f.value, 3.0f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(f.completions, 1);
}

TEST(Tween, CallbacksSeeItInactiveAndMayStartTheNext) {
    TweenFixture f;
    // Declared ahead of the callback, which captures both by reference. It runs during a step,
    // when first has already been assigned.
    Tween first, second;
    bool activeInCallback = true;
    first = f.Start(1, 0.1f).OnComplete([&] {
        activeInCallback = first.IsActive();
        second = f.Start(0, 0.2f);
    });
    f.world.Step();
    EXPECT_FALSE(activeInCallback);
    EXPECT_EQ(f.value, 1.0f);  // the chained tween waits for the next frame
    f.world.Step();
    // The second tween starts from the 1 that the first one left, so one step of 0.1 s out of 0.2
    // s brings it halfway to 0.
    EXPECT_NEAR(f.value, 0.5f, 1e-5f);
    f.world.Step();
    EXPECT_EQ(f.value, 0.0f);
}

TEST(Tween, LinkedTweenDiesWithItsObject) {
    TweenFixture f;
    auto& o = f.world.CreateObject("owner");
    Tween t = f.Start(1, 1.0f).SetLink(o);
    f.world.Step();
    const int calls = f.setterCalls;
    Engine::Destroy(o);
    f.world.Step();  // torn down at the end of this frame
    f.world.Step(3);
    EXPECT_FALSE(t.IsActive());
    // One more setter call is allowed, because the object lives to the end of the frame in which
    // it is destroyed and the tween may still advance in that frame.
    EXPECT_LE(f.setterCalls, calls + 1);
    EXPECT_EQ(f.completions, 0);
}

TEST(Tween, ThrowingSetterIsLoggedAndKillsItsTween) {
    TweenFixture f;
    Tween t = Tween::To([] { return 0.0f; }, [](float) { throw std::runtime_error("boom"); }, 1, 1.0f);
    f.world.Step();
    EXPECT_FALSE(t.IsActive());
    ASSERT_EQ(f.world.Errors().size(), 1u);
    // Searches for the message inside the line, so the rest of the log text is free to change.
    EXPECT_NE(f.world.Errors()[0].find("boom"), std::string::npos);
}

TEST(Tween, DefaultHandleRefersToNothing) {
    Tween t;
    EXPECT_FALSE(t.IsActive());
    // On an empty handle both calls must do nothing.
    t.Kill();
    t.Complete();
}

// A callback may kill other tweens, or all of them, while the frame advances
// the list: none of them moves again, and the list ends empty.
TEST(Tween, CallbacksMayKillOthersOrAllDuringTheAdvance) {
    for (const bool all : {false, true}) {
        SCOPED_TRACE(all ? "KillAll" : "Kill");
        TweenFixture f;
        float other = 0, later = 0;
        Tween second, third;
        // This tween ends in the first step, and its callback runs before the two created after it
        // have advanced. That is why other is still exactly 0 below.
        Tween first = f.Start(1, 0.1f).OnComplete([&] {
            if (all) Engine::GetService<Engine::TweenService>().KillAll();
            else second.Kill();
        });
        second = Tween::To([&] { return other; }, [&](float v) { other = v; }, 1, 1.0f);
        third = Tween::To([&] { return later; }, [&](float v) { later = v; }, 1, 1.0f);
        f.world.Step();
        EXPECT_EQ(f.value, 1.0f);
        EXPECT_EQ(other, 0.0f);
        EXPECT_FALSE(second.IsActive());
        EXPECT_EQ(third.IsActive(), !all);
        // Twenty steps are 2 s, longer than the 1 s of the third tween. It therefore finishes by
        // itself when just the second was killed, and the list is empty in both cases.
        f.world.Step(20);
        EXPECT_EQ(other, 0.0f);
        EXPECT_EQ(later, all ? 0.0f : 1.0f);
        EXPECT_EQ(Engine::GetService<Engine::TweenService>().ActiveCount(), 0u);
    }
}

}  // namespace
