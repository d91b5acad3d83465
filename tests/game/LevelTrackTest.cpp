#include <gtest/gtest.h>

#include "engine/content/Template.h"
#include "game/Character.h"
#include "game/GameDataLibrary.h"
#include "game/LevelLayout.h"
#include "game/Track.h"
#include "tests/game/ContentScene.h"

// The content's last level runs on a narrower track than the game scene's:
// building it sets the scene's track to its road, so the character's lanes
// and steering bounds narrow with it, and the planner (which reads the level
// without building it) sees the same lanes.

using namespace Engine;
using TheGame::Character;

TEST(LevelTrack, ANarrowLevelSetsTheTrackForTheLanesAndThePlanner) {
    TheGame::Testing::ContentScene g("Main", {.progress = R"({"_currentLevel": 15})"});
    const Transform& road = g.S().Find("Level16_Finale/Road")->GetTransform();
    const float width = road.LocalScale().x;
    ASSERT_LT(width, 5.5f) << "the last level's road is narrower than the scene's track (6)";
    const Transform& track = TheGame::Track::Instance()->GetTransform();
    EXPECT_FLOAT_EQ(track.LocalScale().x, width);
    EXPECT_FLOAT_EQ(track.Position().x, road.Position().x);
    EXPECT_FLOAT_EQ(track.LocalScale().z, 120) << "its length stays";
    const float edge = width / 2 - 1;
    EXPECT_FLOAT_EQ(Character::RightEdgeLane(), edge);
    EXPECT_FLOAT_EQ(Character::LeftEdgeLane(), -edge);
    EXPECT_FLOAT_EQ(g.S().Find("Level16_Finale/Character")->GetTransform().Position().x, edge) << "it starts on the right edge lane";

    // The planner is handed the scene's track as it is in the file, and takes the level's own.
    const Template& level = *TheGame::GameDataLibrary::Instance().Levels[15].LevelTemplate;
    const auto layout = TheGame::ReadLevelLayout(*level.Root(), 0, 6);
    EXPECT_FLOAT_EQ(layout.trackWidth, width);
    EXPECT_FLOAT_EQ(layout.startX, edge);
    EXPECT_TRUE(g.world.Errors().empty()) << g.world.Errors().front();
}
