/*
 * Builds small levels from one JSON pattern, lists them in a library and compares the report line
 * that CheckLevels gives for each. The templates are loaded before the library that refers to
 * them, and the check then works on that library.
 */
#include <gtest/gtest.h>

#include "engine/testing/World.h"
#include "framework/Register.h"
#include "game/GameDataLibrary.h"
#include "game/LevelCheck.h"
#include "game/Register.h"
#include "game/GameTestTypes.h"

using namespace Engine;


// A library read from content: a level with a winning route, one whose two
// wanted pieces sit in one row, one without a character, and an empty entry.
TEST(LevelCheck, ReportsAPlanOrWhyALevelCannotBeWon) {
    Testing::World world({.registerTypes = RegisterAll});
    // Filled by snprintf in the order name, name, name, and whether the second piece is wanted.
    // Obstacle A cuts piece 0 on the left and B cuts piece 1 on the right, both at z = 10. Their
    // inner edges are at x = -1.2 and 1.2, a gap of 2.4, while the runner is 1.8 wide, so it can't
    // touch both in one pass.
    const char* level = R"({"name": "%s", "children": [
        {"name": "Runner", "components": [
          {"type": "Character", "fields": {"Pieces": [
            {"PieceRoot": {"object": "%s/Runner/P0"}, "ShouldBeSliced": true},
            {"PieceRoot": {"object": "%s/Runner/P1"}, "ShouldBeSliced": %s}]}},
          {"type": "BoxCollider", "fields": {"Center": [0, 2, 0], "Size": [1.8, 4, 1.8]}}],
         "children": [{"name": "P0"}, {"name": "P1"}]},
        {"name": "A", "position": [-2, 0, 10], "components": [{"type": "Obstacle", "fields": {"PieceIndexes": [0]}},
          {"type": "BoxCollider", "fields": {"IsTrigger": true, "Size": [1.6, 4, 1]}}]},
        {"name": "B", "position": [2, 0, 10], "components": [{"type": "Obstacle", "fields": {"PieceIndexes": [1]}},
          {"type": "BoxCollider", "fields": {"IsTrigger": true, "Size": [1.6, 4, 1]}}]}]})";
    auto make = [&](const char* name, const char* wantSecond) {
        char text[2048];
        std::snprintf(text, sizeof text, level, name, name, name, wantSecond);
        world.LoadTemplateJson(text);
    };
    // Only piece 0 is wanted, so passing on the left wins, reported as L.
    make("Good", "false");
    make("TwoInOneRow", "true");
    world.LoadTemplateJson(R"({"name": "Empty", "children": [{"name": "Just a road"}]})");
    world.LoadAssetJson(R"({"type": "GameDataLibrary", "name": "Library", "fields": {"Levels": [
        {"LevelTemplate": {"asset": "Good"}}, {"LevelTemplate": {"asset": "TwoInOneRow"}},
        {"LevelTemplate": {"asset": "Empty"}}, {}]}})");

    // The 6 is more than the four entries: the result ends with the list and doesn't start over.
    const auto checks = TheGame::CheckLevels(TheGame::GameDataLibrary::Instance(), 0, 6);
    ASSERT_EQ(checks.size(), 4u);
    EXPECT_EQ(checks[0].Line(), "level 1 Good: L (winning plans: 1 of 3, 33.3%)");
    EXPECT_EQ(checks[1].plans.winning, 0);
    EXPECT_EQ(checks[1].Line(), "level 2 TwoInOneRow: unwinnable");
    EXPECT_EQ(checks[2].Line(), "level 3 Empty: unwinnable (level 'Empty' has no Character)");
    // Without a template there is no name to print, so the line has only the number, counted from
    // 1.
    EXPECT_EQ(checks[3].Line(), "level 4: unwinnable (no level template)");
}
