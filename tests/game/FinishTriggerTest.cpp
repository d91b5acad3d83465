#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/Engine.h"
#include "engine/testing/ContentDir.h"
#include "engine/testing/World.h"
#include "framework/Register.h"
#include "game/Character.h"
#include "game/GameplayManager.h"
#include "game/Register.h"
#include "game/GameTestTypes.h"

using namespace Engine;
using TheGame::Character;
using GS = TheGame::GameplayManager::GameplayStatus;

namespace {

Testing::WorldOptions LevelOptions() {
    return {.step = 1.0 / 30.0, .registerTypes = RegisterAll, .contentDir = Testing::ContentDir()};
}

// The runner level of the content folder: obstacles at z = 10 (x -2, piece 0),
// 20 (x +2, piece 1) and 30 (x -2, piece 2); pieces 0 and 1 should be sliced.
struct Level {
    Testing::World world{LevelOptions()};
    SceneObject* root = nullptr;
    Character* character = nullptr;

    Level() {
        world.Start();
        world.DefaultScene();
        root = &Instantiate(*world.GetRuntime().Assets().Find<Template>("Level_Runner"));
        character = root->GetComponentsInChildren<Character>().at(0);
    }

    // Holds the pointer from the first frame and drags at most 0.25 world
    // units per frame towards the lane that hits (or, when `hit` says no,
    // misses) the next obstacle. Returns the status at the end.
    GS Play(const std::vector<bool>& hit) {
        const float obstacleZ[] = {10, 20, 30}, obstacleX[] = {-2, 2, -2};
        const float pixelsPerUnit = 720.0f / 8.0f;  // the level's Sensitivity is 8
        float pointerX = 360;
        auto* manager = TheGame::GameplayManager::Instance();
        for (int frame = 0; frame < 1500 && manager->GameStatus() == GS::Waiting; ++frame) {
            const Vector3 p = character->GetTransform().Position();
            std::size_t next = 0;
            while (next < 3 && p.z > obstacleZ[next] + 2) ++next;
            if (next < 3) {
                const float side = obstacleX[next] > 0 ? 3.0f : -3.0f;
                const float target = hit[next] ? side : -side;
                pointerX += std::clamp(target - p.x, -0.25f, 0.25f) * pixelsPerUnit;
            }
            world.SetPointer(pointerX, 640, true);
            world.Step();
        }
        return manager->GameStatus();
    }
};

}  // namespace

TEST(FinishTrigger, TheLevelIsWonOnlyWithExactlyTheWantedSlices) {
    struct Case {
        const char* name;
        std::vector<bool> hit;
        GS result;
    };
    const Case cases[] = {
        {"the wanted obstacles", {true, true, false}, GS::Victory},
        {"one missing slice", {true, false, false}, GS::Defeat},
        {"one extra slice", {true, true, true}, GS::Defeat},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Level level;
        EXPECT_EQ(level.Play(c.hit), c.result);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(level.character->Pieces[i].IsSliced(), c.hit[i]) << i;
        // The character stops and ignores the pointer from then on.
        auto* input = level.character->GetComponent<TheGame::CharacterInput>();
        EXPECT_FALSE(input->Enabled());
        level.world.StepSeconds(0.5);
        EXPECT_EQ(level.character->CurrentSpeed(), 0.0f);
        EXPECT_NEAR(level.character->GetTransform().Position().x, 0.0f, 1e-4f);  // run to the centre by the pre-finish
        EXPECT_TRUE(level.world.Errors().empty()) << level.world.Errors().front();
    }
}

TEST(FinishTrigger, ACharacterWithoutPiecesWins) {
    Level level;
    level.character->Pieces.clear();
    EXPECT_EQ(level.Play({true, false, true}), GS::Victory);
}

TEST(FinishTrigger, IgnoresCollidersWithoutACharacter) {
    Level level;
    SceneObject& crate = level.world.CreateObject("Crate");
    crate.AddComponent<BoxCollider>().SetSize({8, 8, 8});
    for (float z = 0; z < 60; z += 0.5f) {
        crate.GetTransform().SetPosition({0, 2, z});
        level.world.Step();
    }
    EXPECT_EQ(TheGame::GameplayManager::Instance()->GameStatus(), GS::Waiting);
    EXPECT_EQ(level.character->GetTransform().Position().z, 0.0f);  // no pre-finish run either
    for (const auto& piece : level.character->Pieces) EXPECT_FALSE(piece.IsSliced());
}
