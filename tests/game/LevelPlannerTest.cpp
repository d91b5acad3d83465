#include <gtest/gtest.h>

#include "game/LevelPlanner.h"

using TheGame::LevelPlanner;
using Lane = LevelPlanner::Lane;

namespace {

// A 6-wide track: lanes at -2, 0 and 2. Obstacles 1.6 wide sit in one lane each.
LevelPlanner::Obstacle At(float x, float z, std::vector<int> pieces) {
    return {z - 0.5f, z + 0.5f, x - 0.8f, x + 0.8f, std::move(pieces)};
}

LevelPlanner::Layout Layout(std::vector<bool> want, std::vector<LevelPlanner::Obstacle> obstacles) {
    LevelPlanner::Layout l;
    l.startX = 2;
    l.shouldBeSliced = std::move(want);
    l.obstacles = std::move(obstacles);
    return l;
}

}  // namespace

TEST(LevelPlanner, FindsTheLanesThatSliceExactlyTheWantedPieces) {
    struct Case {
        const char* name;
        LevelPlanner::Layout layout;
        const char* plan;  // nullptr: unwinnable
    };
    const std::vector<Case> cases = {
        {"no obstacles, nothing wanted", Layout({false, false}, {}), "-"},
        {"no obstacles, a piece wanted", Layout({true}, {}), nullptr},
        {"take the left cutter, dodge the right", Layout({true, false}, {At(-2, 10, {0}), At(2, 10, {1})}), "L"},
        {"dodge both: the centre", Layout({false, false}, {At(-2, 10, {0}), At(2, 10, {1})}), "C"},
        {"both pieces from two rows", Layout({true, true}, {At(2, 10, {0}), At(-2, 20, {1}), At(2, 20, {0})}), "R L"},
        {"every lane of a row slices a kept piece", Layout({false, true}, {At(-2, 10, {0}), At(0, 10, {0}), At(2, 10, {0}), At(2, 20, {1})}), nullptr},
        {"out-of-range indexes are skipped", Layout({true}, {At(2, 10, {0, 7, -1})}), "R"},
        // A cutter reaching into the centre lane pushes the character right,
        // into its neighbour: the first piece cannot be taken alone.
        {"a push carries into the neighbour", Layout({true, false}, {{9.5f, 10.5f, 0.5f, 1.5f, {0}}, At(2.6f, 10, {1})}), nullptr},
    };
    for (const Case& c : cases) {
        LevelPlanner planner(c.layout);
        const auto plan = planner.FindPlan();
        if (!c.plan) {
            EXPECT_FALSE(plan) << c.name << ": " << LevelPlanner::ToString(*plan);
            continue;
        }
        ASSERT_TRUE(plan) << c.name;
        EXPECT_EQ(LevelPlanner::ToString(*plan), c.plan) << c.name;
        EXPECT_TRUE(planner.Wins(*plan)) << c.name;
    }
}

TEST(LevelPlanner, ObstaclesWhoseZRangesOverlapFormOneRow) {
    LevelPlanner planner(Layout({true, false}, {At(-2, 20, {0}), At(2, 10.2f, {1}), At(0, 10, {1})}));
    ASSERT_EQ(planner.Rows().size(), 2u);
    EXPECT_EQ(planner.Rows()[0].obstacles, (std::vector<int>{2, 1}));
    EXPECT_FLOAT_EQ(planner.Rows()[0].zMax, 10.7f);
    EXPECT_EQ(planner.Sliced({Lane::Right, Lane::Left}), (std::vector<bool>{true, true}));
    EXPECT_EQ(planner.Sliced({Lane::Left, Lane::Left}), (std::vector<bool>{true, false}));
}

TEST(LevelPlanner, LaneChangesNeedFreeTrackAndThePreFinishRunsInTheCentre) {
    // From the right lane to the left one is 4 units: at 8 sideways and 3.33
    // forward that needs 1.67 units of track before the body (0.9 deep)
    // touches the row, whose front is 0.5 before its centre.
    auto tight = Layout({true}, {At(-2, 2.9f, {0})});
    EXPECT_FALSE(LevelPlanner(tight).FindPlan());
    auto room = Layout({true}, {At(-2, 3.2f, {0})});
    EXPECT_TRUE(LevelPlanner(room).FindPlan());

    auto afterPreFinish = Layout({false}, {At(0, 30, {0})});
    afterPreFinish.preFinishZ = 25;
    EXPECT_FALSE(LevelPlanner(afterPreFinish).FindPlan()) << "the centre cutter cannot be dodged";
    afterPreFinish.obstacles = {At(2, 30, {0})};
    EXPECT_TRUE(LevelPlanner(afterPreFinish).FindPlan());
}

TEST(LevelPlanner, LanesFollowTheTrack) {
    LevelPlanner::Layout l;
    l.trackCentre = 1;
    l.trackWidth = 8;
    LevelPlanner planner(l);
    EXPECT_FLOAT_EQ(planner.LaneX(Lane::Left), -2);
    EXPECT_FLOAT_EQ(planner.LaneX(Lane::Centre), 1);
    EXPECT_FLOAT_EQ(planner.LaneX(Lane::Right), 4);
}
