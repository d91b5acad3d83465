/*
 * Steps a runner through scripted pointer input, obstacle contacts and status changes, and checks
 * its position, speed, piece shapes, haptics and particle rate against values worked out by hand.
 * The fixture creates the manager and the track before the character, then attaches the cubes
 * ahead of the first frame, which puts the runner on its lane. Tests then alternate between
 * changing state and stepping the world, because input, tweens and waiting routines advance only
 * in a step. Contacts are started and ended by direct calls, so their timing is exact to the
 * frame.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/haptics/Haptics.h"
#include "engine/testing/World.h"
#include "framework/Register.h"
#include "game/Character.h"
#include "game/CharacterInput.h"
#include "game/GameplayManager.h"
#include "game/Obstacle.h"
#include "game/Register.h"
#include "game/Track.h"
#include "game/GameTestTypes.h"

using namespace Engine;
using TheGame::Character;
using TheGame::Obstacle;

namespace {

// A track 8 wide at x = 0 (edge lanes at -3 and +3) and a character of four
// stacked cubes, on a 720 x 1280 screen, stepped by 1/16 s (exact in binary).
struct CharacterTest : ::testing::Test {
    // The frame counts in the tests depend on this value: 0.5 s of AccTime is 8 frames and 0.25 s
    // of DecTime is 4. A different step means recounting the Step arguments.
    static constexpr float Step = 0.0625f;
    // Members initialize in declaration order, so the world has to stay first: the objects below
    // are created in it.
    Testing::World world{{.step = Step, .registerTypes = RegisterAll}};
    TheGame::GameplayManager& manager = world.CreateObject("Manager").AddComponent<TheGame::GameplayManager>();
    TheGame::Track& track = MakeTrack();
    SceneObject& runner = world.CreateObject("Character");
    Character& character = runner.AddComponent<Character>();
    // Nothing here adds a CharacterInput. The dereference relies on adding a Character having put
    // one on the same object.
    TheGame::CharacterInput& input = *runner.GetComponent<TheGame::CharacterInput>();
    std::vector<SceneObject*> pieces;

    // The x scale is the track width. The edge lanes lie half a width less half a cube from the
    // centre: 8 / 2 - 1 = 3.
    TheGame::Track& MakeTrack() {
        SceneObject& o = world.CreateObject("Track");
        o.GetTransform().SetLocalScale({8, 1, 200});
        return o.AddComponent<TheGame::Track>();
    }

    void SetUp() override {
        character.AccTime = 0.5f;  // 8 frames
        for (int i = 0; i < 4; ++i) {
            SceneObject& piece = world.CreateObject(fmt::format("Piece{}", i), &runner.GetTransform());
            // Cubes 2 high with centres at 1, 3, 5 and 7 stack without gaps. The restore checks
            // expect these heights, such as y = 3 for piece 1.
            piece.GetTransform().SetLocalPosition({0, 1.0f + 2.0f * i, 0});
            piece.GetTransform().SetLocalScale({2, 2, 2});
            Character::CharacterPiece p;
            p.PieceRoot = &piece;
            p.SlicedLayer = 7;
            character.Pieces.push_back(p);
            pieces.push_back(&piece);
        }
    }

    // The sign of x picks the side that a contact shifts to, and indexes lists the pieces it
    // shrinks. An empty list gives a contact that only shifts and slows.
    Obstacle& MakeObstacle(float x, std::vector<int> indexes) {
        SceneObject& o = world.CreateObject("Obstacle");
        o.GetTransform().SetPosition({x, 0, 10});
        Obstacle& obstacle = o.AddComponent<Obstacle>();
        obstacle.PieceIndexes.assign(indexes.begin(), indexes.end());
        return obstacle;
    }

    Vector3 Position() const { return runner.GetTransform().Position(); }
    // Holds the pointer down (pressed in the next frame) at pixel x.
    void Hold(float x = 360) { world.SetPointer(x, 640, true); }
    // Moves the pointer without pressing. A later Hold at the same x then starts with no drag,
    // since the drag is measured from the last seen position.
    void Release(float x = 360) { world.SetPointer(x, 640, false); }
};

}  // namespace

TEST_F(CharacterTest, StartsOnTheRightEdgeLaneAndRunsWhileHeld) {
    SceneObject& cam = world.CreateObject("TargetCam");
    character.TargetCam = &cam;
    world.Step();
    EXPECT_FLOAT_EQ(Position().x, 3.0f);
    EXPECT_FALSE(cam.ActiveSelf());  // switched off at the end of the first frame
    EXPECT_EQ(character.CurrentSpeed(), 0.0f);

    // The frame that sees the press already advances the speed tween, so it counts as the first of
    // the eight.
    Hold();
    world.Step(7);
    EXPECT_GT(character.CurrentSpeed(), 0.0f);
    EXPECT_LT(character.CurrentSpeed(), character.MoveSpeed);
    world.Step();  // the eighth frame of AccTime
    EXPECT_FLOAT_EQ(character.CurrentSpeed(), character.MoveSpeed);
    float z = Position().z;
    world.Step();
    EXPECT_FLOAT_EQ(Position().z - z, character.MoveSpeed * Step);

    Release();
    world.Step(3);
    EXPECT_GT(character.CurrentSpeed(), 0.0f);
    world.Step();  // DecTime is four frames
    EXPECT_EQ(character.CurrentSpeed(), 0.0f);
    z = Position().z;
    world.Step(3);
    EXPECT_EQ(Position().z, z);
}

TEST_F(CharacterTest, SteersByTheDragWithinTheEdgeLanesOnlyWhileHeldAndNoShiftRuns) {
    world.Step();
    Hold(360);
    world.Step();
    // One screen width of drag moves the runner one unit at the default sensitivity: 72 / 720 =
    // 0.1, so x goes from 3 to 2.9.
    world.SetPointer(288, 640, true);  // 0.1 of the screen to the left
    world.Step();
    EXPECT_NEAR(Position().x, 2.9f, 1e-5f);
    world.SetPointer(288 + 720, 640, true);  // far right: clamped to the right edge lane
    world.Step();
    EXPECT_FLOAT_EQ(Position().x, 3.0f);
    // The drag is (-7200 - 1008) / 720 = -11.4 units, which would end far off the track without
    // the clamp at -3.
    world.SetPointer(-7200, 640, true);  // far left
    world.Step();
    EXPECT_FLOAT_EQ(Position().x, -3.0f);

    // The pointer jumps ten screen widths to the right here. The input still computes that delta
    // when released, so x stays at -3 only because steering requires a hold.
    world.SetPointer(0, 640, false);  // released, then dragged without holding
    world.Step();
    world.SetPointer(360, 640, false);
    world.Step();
    EXPECT_FLOAT_EQ(Position().x, -3.0f);

    Hold(360);
    world.Step();
    character.ShiftToMiddle();  // 3 units at 6.66 per second: about 0.45 s
    world.SetPointer(2000, 640, true);
    world.Step(2);  // the object follows the tween one frame later
    EXPECT_GT(Position().x, -3.0f);
    EXPECT_LT(Position().x, 0.0f);  // following the tween, not the drag
    world.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(Position().x, 0.0f);
    world.SetPointer(2000 + 72, 640, true);
    world.Step();
    EXPECT_NEAR(Position().x, 0.1f, 1e-5f);  // the shift ended: steering again
}

TEST_F(CharacterTest, ContactShiftsByTheSignOfTheObstacleXNotTheTrackCentre) {
    track.GetTransform().SetPosition({1, 0, 0});  // lanes at -2, 1 and 4
    // The first obstacle is left of the track centre at 1, yet its positive x sends the runner to
    // the right lane at 4. Exactly 0 selects the middle lane.
    const std::pair<float, float> cases[] = {{0.5f, 4.0f}, {-0.5f, -2.0f}, {0.0f, 1.0f}};
    world.Step();
    for (auto [x, lane] : cases) {
        SCOPED_TRACE(x);
        Obstacle& obstacle = MakeObstacle(x, {});
        character.StartContact(obstacle);
        // The longest shift, 6 units at 6.66 per second, takes 15 frames, and the object follows
        // one frame later: 16 frames, just the 1 s stepped here.
        world.StepSeconds(1.0);
        EXPECT_FLOAT_EQ(Position().x, lane);
        character.EndContact(obstacle);
    }
}

TEST_F(CharacterTest, ContactSlowsDisablesInputAndShrinksTheListedPiecesOverTwoUnits) {
    Obstacle& obstacle = MakeObstacle(-2, {1, 9, -1});  // out-of-range indexes are skipped
    Hold();
    world.Step(10);
    ASSERT_FLOAT_EQ(character.CurrentSpeed(), character.MoveSpeed);
    const float z0 = Position().z;
    character.StartContact(obstacle);
    EXPECT_FLOAT_EQ(character.CurrentSpeed(), character.MoveSpeed * character.SlowdownFactor);
    EXPECT_FALSE(input.Enabled());
    EXPECT_FALSE(input.IsTap());

    Transform& piece = pieces[1]->GetTransform();
    for (int frame = 0; frame < 30; ++frame) {
        world.Step();
        // Shrinking follows the distance run since the contact, not the time. After 1 unit f is
        // 0.5, so the y scale is 1 and the piece sits 0.5 further back. After 2 units it is flat.
        const float f = std::clamp(1.0f - (Position().z - z0) * 0.5f, 0.0f, 1.0f);
        EXPECT_NEAR(piece.LocalScale().y, 2.0f * f, 1e-5f);
        EXPECT_NEAR(piece.LocalPosition().z, -(1.0f - f), 1e-5f);
        EXPECT_EQ(pieces[0]->GetTransform().LocalScale().y, 2.0f);  // not listed
    }
    EXPECT_GT(Position().z - z0, Character::CUBE_SIZE);
    EXPECT_EQ(piece.LocalScale().y, 0.0f);
    EXPECT_FLOAT_EQ(Position().x, -3.0f);

    // Ending the contact marks the listed piece as sliced, moves it to its SlicedLayer and gives
    // it back its full scale and position, even though it had shrunk to nothing.
    character.EndContact(obstacle);
    EXPECT_TRUE(character.Pieces[1].IsSliced());
    EXPECT_EQ(pieces[1]->Layer(), 7);
    EXPECT_EQ(piece.LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(piece.LocalPosition(), Vector3(0, 3, 0));
    EXPECT_FALSE(character.Pieces[0].IsSliced());
    // Enabling the input while the pointer is down raises no TapStart, so the run has to resume
    // from the held state rather than from an event.
    EXPECT_TRUE(input.Enabled());
    EXPECT_TRUE(input.IsTap());  // still held: speeds up again
    world.Step(8);
    EXPECT_FLOAT_EQ(character.CurrentSpeed(), character.MoveSpeed);
}

TEST_F(CharacterTest, ContactEndedEarlyRestoresThePieceAndStopsWhenReleased) {
    // Listing piece 2 twice covers duplicates: both entries act on the same cube, and both have to
    // stop when the contact ends.
    Obstacle& obstacle = MakeObstacle(2, {2, 2});
    world.Step();
    character.StartContact(obstacle);  // standing still: jumps to the contact speed
    EXPECT_FLOAT_EQ(character.CurrentSpeed(), character.MoveSpeed * character.SlowdownFactor);
    world.Step(3);
    EXPECT_LT(pieces[2]->GetTransform().LocalScale().y, 2.0f);
    character.EndContact(obstacle);
    EXPECT_EQ(pieces[2]->GetTransform().LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(pieces[2]->GetTransform().LocalPosition(), Vector3(0, 5, 0));
    EXPECT_TRUE(character.Pieces[2].IsSliced());
    // The runner still covers ground while it slows down, so a shrink routine left running would
    // change the scale checked below.
    world.Step(4);  // released: decelerates to 0 over DecTime
    EXPECT_EQ(character.CurrentSpeed(), 0.0f);
    EXPECT_EQ(pieces[2]->GetTransform().LocalScale(), Vector3(2, 2, 2));  // both shrink routines ended

    // A sliced piece is not shrunk again by a later obstacle that lists it.
    character.StartContact(obstacle);
    world.Step(3);
    EXPECT_EQ(pieces[2]->GetTransform().LocalScale(), Vector3(2, 2, 2));
}

TEST_F(CharacterTest, ContactVibratesAtOnceThenContinuouslyAfterTheDelayUntilItEnds) {
    // The fixture's step of 0.0625 s would pass the 0.04008 s delay in a single frame. At 0.01 s
    // the fourth frame is still short of it and the fifth is past it.
    world.Backend().SetFixedStep(0.01);
    auto& haptics = world.GetRuntime().GetService<HapticsService>().recorder;
    Obstacle& obstacle = MakeObstacle(2, {0});
    world.Step();
    const double t0 = world.GetRuntime().TimeData().time;
    character.StartContact(obstacle);
    ASSERT_EQ(haptics.Calls("PlayHaptic").size(), 1u);
    const HapticCall impact = haptics.Calls("PlayHaptic")[0];
    EXPECT_EQ(impact.kind, HapticKind::HeavyImpact);
    EXPECT_TRUE(impact.defaultToRegularVibrate);
    EXPECT_TRUE(impact.alsoRumble);
    EXPECT_EQ(impact.controllerId, -1);

    world.Step(4);  // 0.04 s: still waiting for 0.04 + 80 / 1e6
    EXPECT_TRUE(haptics.Calls("AndroidVibrate").empty());
    world.Step();
    ASSERT_EQ(haptics.Calls("AndroidVibrate").size(), 1u);
    const HapticCall buzz = haptics.Calls("AndroidVibrate")[0];
    EXPECT_EQ(buzz.amplitude, 127);
    // One vibration is requested for a whole minute, so the contact's end has to cancel it
    // explicitly.
    EXPECT_EQ(buzz.milliseconds, 60000);
    EXPECT_GE(buzz.time - t0, 0.04008 - 1e-6);

    character.EndContact(obstacle);
    EXPECT_EQ(haptics.Calls("AndroidCancelVibrations").size(), 1u);
    // A contact ended before the delay never starts the continuous vibration.
    character.StartContact(obstacle);
    character.EndContact(obstacle);
    // These 0.1 s are well past the delay, so a wait that survived EndContact would show up as a
    // second call.
    world.Step(10);
    EXPECT_EQ(haptics.Calls("AndroidVibrate").size(), 1u);
}

TEST_F(CharacterTest, FollowsTheGameplayStatus) {
    world.Step();
    input.SetEnabled(false);
    // The pointer is never pressed in this test: the change to Playing itself enables the input
    // and starts the run, and Victory undoes both.
    manager.SetGameStatus(TheGame::GameplayManager::GameplayStatus::Playing);
    EXPECT_TRUE(input.Enabled());
    world.Step(8);
    EXPECT_FLOAT_EQ(character.CurrentSpeed(), character.MoveSpeed);
    manager.SetGameStatus(TheGame::GameplayManager::GameplayStatus::Victory);
    EXPECT_FALSE(input.Enabled());
    world.Step(4);
    EXPECT_EQ(character.CurrentSpeed(), 0.0f);
}

TEST_F(CharacterTest, SpeedParticlesEmitInProportionAboveTheContactSpeed) {
    auto& particles = world.CreateObject("SpeedVFX").AddComponent<ParticleSystem>();
    particles.SetRateOverTime(100);
    // Built inactive so that SpeedVFX is set before the creation hook reads its rate.
    SceneObject& o = world.CreateObject("Runner2");
    o.SetActive(false);
    Character& runner2 = o.AddComponent<Character>();
    runner2.SpeedVFX = &particles;
    o.SetActive(true);
    world.Step();
    EXPECT_EQ(particles.RateOverTime(), 0.0f);  // standing still
    runner2.Slowdown();                         // the contact speed
    world.Step();
    EXPECT_EQ(particles.RateOverTime(), 0.0f);
    runner2.StartMoving();
    const float low = runner2.MoveSpeed * runner2.SlowdownFactor;
    for (int i = 0; i < 10; ++i) {  // AccTime 0.55: nine frames, seen by the tenth
        const float speed = runner2.CurrentSpeed();  // what the frame step reads, before the tween advances
        world.Step();
        // The rate grows linearly from 0 at the contact speed to the original 100 at MoveSpeed, so
        // a speed halfway between them gives 50. Slower speeds are held at 0 instead of going
        // negative.
        EXPECT_NEAR(particles.RateOverTime(), 100.0f * std::max(0.0f, speed - low) / (runner2.MoveSpeed - low), 1e-3f);
    }
    EXPECT_FLOAT_EQ(particles.RateOverTime(), 100.0f);  // full speed
    // Both ends of the range now equal MoveSpeed, so the plain ratio would divide zero by zero.
    // The expected result is no emission.
    runner2.SlowdownFactor = 1;  // equal bounds: nothing at any speed
    world.Step();
    EXPECT_EQ(particles.RateOverTime(), 0.0f);
}

// A piece is correct when its sliced flag equals ShouldBeSliced, so a missing slice and an extra
// one both fail. No world runs and no PieceRoot is assigned, so the flag has to work without them.
TEST(CharacterPieces, AllSlicesAreCorrectComparesEveryPiece) {
    Character::CharacterPiece wanted, kept;
    wanted.ShouldBeSliced = true;
    Character c;
    EXPECT_TRUE(c.AllSlicesAreCorrect());  // no pieces
    c.Pieces = {wanted, kept};
    EXPECT_FALSE(c.AllSlicesAreCorrect());
    c.Pieces[0].SetIsSliced(true);
    EXPECT_TRUE(c.AllSlicesAreCorrect());
    c.Pieces[1].SetIsSliced(true);
    EXPECT_FALSE(c.AllSlicesAreCorrect());
}

TEST_F(CharacterTest, OnATrackNarrowerThanACubeSteeringTestsTheLeftLaneFirst) {
    // Half the width less half a cube is 0.5 - 1 = -0.5, which swaps the lanes: left lands at +0.5
    // and right at -0.5.
    track.GetTransform().SetLocalScale({1, 1, 200});  // left lane +0.5, right lane -0.5
    Release(360);
    world.Step();
    Hold(360);
    world.Step();
    // Below the left lane gives the left lane; anything else the right lane.
    ASSERT_FLOAT_EQ(Position().x, 0.5f) << "-0.5 held still is below the left lane";
    // Traced from 0.5: +72 px gives 0.6, not below 0.5, so the right lane. +36 px gives -0.45, so
    // the left lane. -72 px gives 0.4, left again. +7200 px gives 10.5, right.
    const std::pair<float, float> drags[] = {{+72, -0.5f}, {+36, 0.5f}, {-72, 0.5f}, {+7200, -0.5f}};
    float pointer = 360;
    for (auto [dx, lane] : drags) {
        SCOPED_TRACE(dx);
        pointer += dx;
        world.SetPointer(pointer, 640, true);
        world.Step();
        EXPECT_FLOAT_EQ(Position().x, lane);
    }
}

TEST_F(CharacterTest, TweensRunTheirDurationWithTheirOwnEase) {
    // The character sits on x = 3 after the first frame; the object follows a
    // shift tween one frame late, the speed is read where the tween leaves it.
    struct Case {
        const char* name;
        float shiftSpeed;
        float to;  // lane
        Ease ease;
    } cases[] = {
        {"6 units at 6 per second, linear", 6, -3, Ease::Linear},
        {"6 units at 12 per second, in-quad", 12, -3, Ease::InQuad},
        {"3 units at 6 per second, out-cubic", 6, 0, Ease::OutCubic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own world, so its shift starts from x = 3 with no tween left over
        // from the case before.
        Testing::World w{{.step = Step, .registerTypes = RegisterAll}};
        w.CreateObject("Manager").AddComponent<TheGame::GameplayManager>();
        SceneObject& t = w.CreateObject("Track");
        t.GetTransform().SetLocalScale({8, 1, 200});
        t.AddComponent<TheGame::Track>();
        SceneObject& o = w.CreateObject("Runner");
        Character& ch = o.AddComponent<Character>();
        ch.ShiftSpeed = c.shiftSpeed;
        ch.ShiftEase = c.ease;
        w.Step();
        c.to < 0 ? ch.ShiftToLeft() : ch.ShiftToMiddle();
        // Distance / speed / step, with 0.5 added so that the cast rounds to nearest: 16, 8 and 8
        // frames for the three cases.
        const int frames = int(std::abs(c.to - 3.0f) / c.shiftSpeed / Step + 0.5f);
        for (int k = 1; k <= frames + 1; ++k) {
            w.Step();
            // k - 1 accounts for the one-frame lag: frame 1 still shows x = 3, and the loop runs
            // one frame longer than the tween to see its end.
            const float fraction = Evaluate(c.ease, float(k - 1) / float(frames));
            EXPECT_NEAR(o.GetTransform().Position().x, 3.0f + (c.to - 3.0f) * fraction, 1e-4f) << "frame " << k;
        }
    }
    // The speed has no such lag, so frame k is compared with k / 8 directly. Each pass ends at
    // speed 0, which lets the next ease start from the same state.
    for (Ease ease : {Ease::Linear, Ease::OutQuad}) {
        SCOPED_TRACE(int(ease));
        character.AccEase = ease;  // AccTime 0.5: 8 frames
        character.DecEase = ease;  // DecTime 0.25: 4 frames
        character.StartMoving();
        for (int k = 1; k <= 8; ++k) {
            world.Step();
            EXPECT_NEAR(character.CurrentSpeed(), character.MoveSpeed * Evaluate(ease, k / 8.0f), 1e-4f);
        }
        character.StopMoving();
        for (int k = 1; k <= 4; ++k) {
            world.Step();
            EXPECT_NEAR(character.CurrentSpeed(), character.MoveSpeed * (1 - Evaluate(ease, k / 4.0f)), 1e-4f);
        }
    }
}

TEST_F(CharacterTest, AContactDuringAShiftCompletesItThenShiftsFromItsEnd) {
    world.Step();
    character.ShiftToLeft();  // from 3 to -3
    world.Step(4);
    // Shows the shift is still well short of -3, so finding the runner there after the next step
    // can only come from completing it early.
    ASSERT_GT(Position().x, -2.0f);
    character.StartContact(MakeObstacle(2, {}));  // completes the shift, then shifts right
    world.Step();
    EXPECT_FLOAT_EQ(Position().x, -3.0f) << "the running shift jumped to its end";
    world.Step();
    EXPECT_GT(Position().x, -3.0f);
    world.StepSeconds(1.5);
    EXPECT_FLOAT_EQ(Position().x, 3.0f);
}

TEST_F(CharacterTest, TheContinuousVibrationWaitsScaledTime) {
    world.Backend().SetFixedStep(0.01);
    Time::SetTimeScale(0.5f);  // 0.04008 s of game time take 0.09 s of frames
    auto& haptics = world.GetRuntime().GetService<HapticsService>().recorder;
    world.Step();
    character.StartContact(MakeObstacle(2, {0}));
    // Each frame adds 0.005 s of game time: eight frames make 0.04 s, just short of 0.04008 s, and
    // the ninth makes 0.045 s.
    world.Step(8);
    EXPECT_TRUE(haptics.Calls("AndroidVibrate").empty());
    world.Step();
    EXPECT_EQ(haptics.Calls("AndroidVibrate").size(), 1u);
    // Without this the half-speed scale set above would stay in force after the test.
    Time::SetTimeScale(1.0f);
}

namespace {
// Calls `late` after every frame's updates, just before the frame is drawn.
class BeforeDrawing : public Component {
public:
    // Must be set before the first step, since calling an empty std::function throws.
    std::function<void()> late;

protected:
    void OnLateUpdate() override { late(); }
};
}  // namespace

TEST_F(CharacterTest, TheTargetCameraIsSwitchedOffOnlyAfterTheFirstFrameWasDrawn) {
    SceneObject& cam = world.CreateObject("TargetCam");
    character.TargetCam = &cam;
    std::vector<bool> activeWhenDrawn;
    // The callback holds references to locals of this test, so the world must not be stepped once
    // they are gone.
    world.CreateObject("Probe").AddComponent<BeforeDrawing>().late = [&] { activeWhenDrawn.push_back(cam.ActiveSelf()); };
    world.Step(2);
    EXPECT_EQ(activeWhenDrawn, (std::vector<bool>{true, false}));
}

TEST_F(CharacterTest, WritingIsSlicedFalseOnlyClearsTheFlag) {
    world.Step();
    Character::CharacterPiece& piece = character.Pieces[0];
    // Layer 3, and later scale 1, differ from the sliced layer 7 and the cube's own scale of 2, so
    // any write made while clearing the flag would be noticed.
    pieces[0]->SetLayer(3);
    piece.SetIsSliced(true);
    EXPECT_EQ(pieces[0]->Layer(), 7);
    pieces[0]->SetLayer(3);
    pieces[0]->GetTransform().SetLocalScale({1, 1, 1});
    piece.SetIsSliced(false);
    EXPECT_FALSE(piece.IsSliced());
    EXPECT_EQ(pieces[0]->Layer(), 3) << "no layer is restored";
    EXPECT_EQ(pieces[0]->GetTransform().LocalScale(), Vector3(1, 1, 1));
}
