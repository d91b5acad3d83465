/*
 * Checks the easing curves through Evaluate: their exact ends, their clamping outside 0 to 1,
 * known values in between, and the curves that leave the range on purpose. The first test walks
 * the whole span of the enum, while the others name the curves they look at.
 */
#include <gtest/gtest.h>

#include "engine/reflect/EnumInfo.h"
#include "engine/testing/World.h"
#include "engine/tween/Ease.h"

namespace {

using Engine::Ease;

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneAndIsContinuousThere) {
    Engine::Testing::World world;  // registers the member names
    ASSERT_EQ(Engine::EnumName(Ease::InOutBounce), "InOutBounce");
    // Walking by integer relies on the enumerators being contiguous, with Linear first and
    // InOutBounce last. A curve placed after InOutBounce would not be visited.
    for (int i = int(Ease::Linear); i <= int(Ease::InOutBounce); ++i) {
        const Ease e = Ease(i);
        SCOPED_TRACE(Engine::EnumName(e));
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.5f), 1.0f);
        // The tolerance leaves room for curves that are steep at an end: OutCirc at 0.00001 is
        // already about 0.0045.
        EXPECT_NEAR(Evaluate(e, 0.00001f), 0.0f, 0.02f);
        EXPECT_NEAR(Evaluate(e, 0.99999f), 1.0f, 0.02f);
    }
}

TEST(Ease, CurveValues) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // The values follow from the formulas: InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2, and InBounce
    // at 0.5 mirrors OutBounce, 1 - 0.765625 = 0.234375.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},          {Ease::InSine, 0.5f, 0.29289f},     {Ease::OutSine, 0.5f, 0.70711f},
        {Ease::InOutSine, 0.25f, 0.14645f},  {Ease::InOutSine, 0.5f, 0.5f},      {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InOutQuint, 0.25f, 0.015625f}, {Ease::InExpo, 0.5f, 0.03125f},    {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.5f, 0.5f},       {Ease::InCirc, 0.6f, 0.2f},         {Ease::OutCirc, 0.4f, 0.8f},
        {Ease::InOutCirc, 0.5f, 0.5f},       {Ease::InOutBack, 0.5f, 0.5f},      {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},   {Ease::InOutBounce, 0.5f, 0.5f},    {Ease::InOutElastic, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Engine::EnumName(c.ease) + " at " + std::to_string(c.t));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-4f);
    }
}

TEST(Ease, BackAndElasticOvershoot) {
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.0f);
    float highest = 0;
    // The elastic curve swings, so its peak is searched over 99 inner points.
    for (int i = 1; i < 100; ++i) highest = std::max(highest, Evaluate(Ease::OutElastic, i / 100.0f));
    EXPECT_GT(highest, 1.0f);
}

}  // namespace
