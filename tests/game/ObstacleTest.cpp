/*
 * Runs a character through one trigger volume and checks what the contact does to its speed,
 * input, haptics, particles and pieces. ObstacleRun builds the world and takes one step; a test
 * then fills PieceIndexes, calls StartMoving and uses RunTo to stop at chosen depths. Entering
 * starts a contact only if a listed piece is still unsliced, while leaving runs the contact's end
 * in either case. The positions passed to RunTo depend on the sizes set in the constructor, so the
 * two have to change together.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/haptics/Haptics.h"
#include "engine/testing/World.h"
#include "framework/Register.h"
#include "game/Character.h"
#include "game/GameplayManager.h"
#include "game/Obstacle.h"
#include "game/Register.h"
#include "game/Track.h"
#include "game/GameTestTypes.h"

using namespace Engine;
using TheGame::Character;
using TheGame::Obstacle;

namespace {

// A one-piece character on the right edge lane (x = 3) of an 8 wide track,
// running through a trigger obstacle at (2, 2, 5).
struct ObstacleRun {
    // Declared first because haptics is initialised from it, and members are initialised in order
    // of declaration.
    Testing::World world{{.step = 1.0 / 30.0, .registerTypes = RegisterAll}};
    HapticsRecorder& haptics = world.GetRuntime().GetService<HapticsService>().recorder;
    Character* character = nullptr;
    Obstacle* obstacle = nullptr;
    SceneObject* piece = nullptr;  // the first of `pieces`
    std::vector<SceneObject*> pieces;
    ParticleSystem* sparks = nullptr;

    // pieceCount must be at least 1, as piece is taken from pieces[0].
    explicit ObstacleRun(int pieceCount = 1) {
        world.CreateObject("Manager").AddComponent<TheGame::GameplayManager>();
        SceneObject& track = world.CreateObject("Track");
        // The x scale is the track's width, and the edge lane lies one unit inside its border: 8 /
        // 2 - 1 = 3.
        track.GetTransform().SetLocalScale({8, 1, 100});
        track.AddComponent<TheGame::Track>();

        SceneObject& runner = world.CreateObject("Character");
        character = &runner.AddComponent<Character>();
        BoxCollider& body = runner.AddComponent<BoxCollider>();
        body.SetCenter({0, 4, 0});
        // Reaches one unit before and behind the character's position; RunTo adds the same 1 to
        // find the front.
        body.SetSize({2, 8, 2});
        for (int i = 0; i < pieceCount; ++i) {
            SceneObject& o = world.CreateObject("Piece" + std::to_string(i), &runner.GetTransform());
            // The tests detect shrinking by comparing with this scale of 2.
            o.GetTransform().SetLocalScale({2, 2, 2});
            Character::CharacterPiece p;
            p.PieceRoot = &o;
            // Pieces and pieces are filled in step, so one index means the same piece in both.
            character->Pieces.push_back(p);
            pieces.push_back(&o);
        }
        piece = pieces[0];

        SceneObject& cutter = world.CreateObject("Obstacle");
        cutter.GetTransform().SetPosition({2, 2, 5});
        obstacle = &cutter.AddComponent<Obstacle>();
        BoxCollider& volume = cutter.AddComponent<BoxCollider>();
        // Covers z from 4 to 6 and x from 1 to 3. The body on lane 3 covers x from 2 to 4, so they
        // overlap by one unit.
        volume.SetSize({2, 4, 2});
        volume.SetIsTrigger(true);
        sparks = &cutter.AddComponent<ParticleSystem>();
        sparks->Stop(true);  // it played on awake
        obstacle->ContactParticles = sparks;
        world.Step();
    }

    float Z() const { return character->GetTransform().Position().z; }
    // Steps until the character's front reaches z.
    void RunTo(float z) {
        // The limit of 600 steps, 20 seconds at 30 per second, ends the loop if the character
        // stops short. Nothing is reported then; the checks that follow have to notice it.
        for (int i = 0; i < 600 && Z() + 1 < z; ++i) world.Step();
    }
};

}  // namespace

TEST(Obstacle, NoUnslicedListedPieceStartsNoContactButTheExitStillEndsOne) {
    struct Case {
        const char* name;
        std::vector<int> indexes;
        bool presliced;
    };
    // With one piece, 0 is the only valid index. Listing it twice checks that a repeated sliced
    // piece starts nothing either.
    const Case cases[] = {
        {"all listed pieces sliced", {0, 0}, true},
        {"empty list", {}, false},
        {"only out-of-range indexes", {1, -1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ObstacleRun run;
        // The names bind by position, so they must follow the order and number of ObstacleRun's
        // fields.
        auto& [world, haptics, character, obstacle, piece, pieces, sparks] = run;
        obstacle->PieceIndexes.assign(c.indexes.begin(), c.indexes.end());
        if (c.presliced) character->Pieces[0].SetIsSliced(true);
        auto* input = character->CachedCharacterInput.Get();
        character->StartMoving();  // running with the pointer up
        run.RunTo(5.5f);               // inside the volume
        EXPECT_FLOAT_EQ(character->CurrentSpeed(), character->MoveSpeed);  // not slowed
        EXPECT_TRUE(haptics.Calls("PlayHaptic").empty());
        EXPECT_EQ(piece->GetTransform().LocalScale(), Vector3(2, 2, 2));
        EXPECT_FALSE(sparks->IsPlaying());
        sparks->Play();  // the exit stops them all the same
        // No contact has disabled the input, so it is switched off by hand; otherwise the check
        // after the exit would pass without the exit doing anything.
        input->SetEnabled(false);
        // Counted just before the exit, so that cancels made earlier do not matter.
        const std::size_t cancels = haptics.Calls("AndroidCancelVibrations").size();
        run.RunTo(8.5f);  // out again: the contact end runs
        EXPECT_TRUE(input->Enabled());
        EXPECT_FALSE(sparks->IsPlaying());
        EXPECT_EQ(haptics.Calls("AndroidCancelVibrations").size(), cancels + 1);
        world.StepSeconds(0.3);  // pointer up: decelerates to 0 over DecTime
        EXPECT_EQ(character->CurrentSpeed(), 0.0f);
        // The exit slices nothing here: a piece that was whole and not validly listed stays whole.
        EXPECT_EQ(character->Pieces[0].IsSliced(), c.presliced);
    }
}

TEST(Obstacle, AContactPlaysTheParticlesAndItsExitSlicesAndStopsThem) {
    ObstacleRun run;
    run.obstacle->PieceIndexes = {0};
    run.character->StartMoving();
    // The front is half a unit past the volume's near face at 4, so the contact has begun but not
    // ended.
    run.RunTo(4.5f);
    EXPECT_FLOAT_EQ(run.character->CurrentSpeed(), run.character->MoveSpeed * run.character->SlowdownFactor);
    EXPECT_TRUE(run.sparks->IsPlaying());
    EXPECT_FALSE(run.character->CachedCharacterInput->Enabled());
    EXPECT_EQ(run.haptics.Calls("PlayHaptic").size(), 1u);
    // The character is then at about 7.5 and its back at 6.5, beyond the volume's far face at 6.
    run.RunTo(8.5f);
    EXPECT_FALSE(run.sparks->IsPlaying());
    EXPECT_TRUE(run.character->Pieces[0].IsSliced());
    EXPECT_TRUE(run.character->CachedCharacterInput->Enabled());
}

TEST(Obstacle, AnyUnslicedListedPieceStartsOneContactThatShrinksEveryUnslicedOne) {
    struct Case {
        const char* name;
        // In the first case piece 1 is not listed and must keep its size. In the second, piece 1
        // is listed but already sliced, so the search has to go on to piece 2 to find a reason for
        // a contact.
        std::vector<int> indexes;
        std::vector<int> presliced;
        std::vector<bool> shrinking;  // per piece, mid-contact
    } cases[] = {
        {"several unsliced pieces", {0, 2, 3}, {}, {true, false, true, true}},
        {"a sliced one listed first, then an unsliced one", {1, 2}, {1}, {false, false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObstacleRun run(4);
        run.obstacle->PieceIndexes.assign(c.indexes.begin(), c.indexes.end());
        for (int i : c.presliced) run.character->Pieces[std::size_t(i)].SetIsSliced(true);
        run.character->StartMoving();
        run.RunTo(5.0f);
        EXPECT_EQ(run.haptics.Calls("PlayHaptic").size(), 1u) << "one contact, not one per unsliced piece";
        EXPECT_FLOAT_EQ(run.character->CurrentSpeed(), run.character->MoveSpeed * run.character->SlowdownFactor);
        // Compared with the expected flag in both directions, so a piece that shrinks without
        // being due fails as well.
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(run.pieces[i]->GetTransform().LocalScale().y < 2.0f, c.shrinking[i]) << "piece " << i;
        run.RunTo(8.5f);
        for (int i : c.indexes) EXPECT_TRUE(run.character->Pieces[std::size_t(i)].IsSliced()) << "piece " << i;
        // Unchanged after the exit: slicing several pieces plays no further haptic.
        EXPECT_EQ(run.haptics.Calls("PlayHaptic").size(), 1u);
    }
}
