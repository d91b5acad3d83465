#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "game/Character.h"
#include "game/FollowCamera.h"
#include "game/SliceFeedback.h"
#include "game/Track.h"
#include "tests/game/ContentScene.h"

// The first level played by the autoplayer: its one cut, at the left edge
// lane, throws a pooled copy of the red piece off to the left, and (with the
// menu animations on) shakes the camera and flashes the screen.

using namespace Engine;
using TheGame::Testing::AutoPlayedLevel;

TEST(SliceFeedback, TheCutPieceFliesOffFromThePoolAndAnimationsBringShakeAndFlash) {
    for (bool animations : {true, false}) {
        SCOPED_TRACE(animations ? "menu animations on" : "menu animations off");
        AutoPlayedLevel f(std::string(R"({"_appID": "test", "_animMenus": )") + (animations ? "true" : "false") + "}");
        auto& feedback = *f.S().Find("Slice Feedback")->GetComponent<TheGame::SliceFeedback>();
        auto& camera = *f.S().Find("Main Camera")->GetComponent<TheGame::FollowCamera>();
        SceneObject& flash = *f.S().Find("Canvas/Flash");
        const auto& flyers = feedback.GetTransform().Children();
        ASSERT_EQ(int(flyers.size()), feedback.PoolSize);
        EXPECT_EQ(feedback.Flying(), 0);
        const std::size_t objectsAtStart = f.ObjectCount();

        int flyingMost = 0;
        bool shook = false, flashed = false;
        float launchX = 0, leftmostX = 1e9f;
        Color flyerColor;
        EXPECT_TRUE(f.PlayToTheEnd(20, [&] {
            flyingMost = std::max(flyingMost, feedback.Flying());
            shook |= camera.Shaking();
            flashed |= flash.ActiveInHierarchy() && flash.GetComponent<CanvasGroup>()->alpha > 0;
            for (const Transform* t : flyers) {
                if (!t->GetSceneObject().ActiveSelf()) continue;
                if (leftmostX > 1e8f) {
                    launchX = t->Position().x;
                    flyerColor = t->GetSceneObject().GetComponent<MeshRenderer>()->Color;
                }
                leftmostX = std::min(leftmostX, t->Position().x);
            }
        }));
        EXPECT_EQ(flyingMost, 1) << "one piece was cut";
        EXPECT_LT(launchX, -1.0f) << "it starts at the column, on the left lane";
        EXPECT_LT(leftmostX, launchX - 2.0f) << "and flies off to the left";
        const Color red = f.S().Find("Level01_FirstCut/Character/Piece0")->GetComponent<MeshRenderer>()->EffectiveColor();
        EXPECT_EQ(flyerColor, red);
        EXPECT_EQ(shook, animations);
        EXPECT_EQ(flashed, animations);
        EXPECT_EQ(feedback.Flying(), 0) << "back in the pool by the finish";
        EXPECT_EQ(int(flyers.size()), feedback.PoolSize);
        EXPECT_EQ(f.ObjectCount(), objectsAtStart) << "nothing created while playing";
        EXPECT_TRUE(f.game.world.Errors().empty()) << f.game.world.Errors().front();
    }
}

namespace {

// A character of four pieces on the right edge lane of a track (x = 2) and a
// SliceFeedback with a pool of `pool` flyers, built in code.
struct FeedbackRig {
    Engine::Testing::World world{{.step = 1.0 / 30.0, .registerTypes = RegisterAll}};
    TheGame::Character* character = nullptr;
    TheGame::SliceFeedback* feedback = nullptr;

    explicit FeedbackRig(int pool) {
        world.LoadAssetJson(R"({"type": "ApplicationSettings", "name": "Settings", "fields": {}})");
        SceneObject& track = world.CreateObject("Track");
        track.GetTransform().SetLocalScale({6, 1, 100});
        track.AddComponent<TheGame::Track>();
        SceneObject& runner = world.CreateObject("Character");
        character = &runner.AddComponent<TheGame::Character>();
        for (int i = 0; i < 4; ++i) {
            SceneObject& piece = world.CreateObject("Piece" + std::to_string(i), &runner.GetTransform());
            piece.GetTransform().SetLocalPosition({0, 1.0f + 2.0f * float(i), 0});
            piece.AddComponent<MeshRenderer>();
            TheGame::Character::CharacterPiece p;
            p.PieceRoot = &piece;
            character->Pieces.push_back(p);
        }
        SceneObject& holder = world.CreateObject("Slice Feedback");
        holder.SetActive(false);
        feedback = &holder.AddComponent<TheGame::SliceFeedback>();
        feedback->PoolSize = pool;
        holder.SetActive(true);
        world.Step();
    }
    const std::vector<Transform*>& Flyers() { return feedback->GetTransform().Children(); }
    std::size_t ObjectCount() {
        std::size_t n = 0;
        auto count = [&](auto& self, const Transform& t) -> void {
            ++n;
            for (const Transform* c : t.Children()) self(self, *c);
        };
        for (const Transform* t : world.DefaultScene().RootTransforms()) count(count, *t);
        return n;
    }
};

}  // namespace

// A flyer shrinks every frame of its flight down to almost nothing, then goes
// back to the pool (inactive, still a child of the feedback); the next cut
// takes it again at the piece's full size. Nothing is created on the way.
TEST(SliceFeedback, AFlyerShrinksAwayAndGoesBackToThePool) {
    FeedbackRig rig(2);
    const std::size_t objects = rig.ObjectCount();
    TheGame::Character::AnyPieceSliceStarted(*rig.character, 1);
    ASSERT_EQ(rig.feedback->Flying(), 1);
    Transform& flyer = *rig.Flyers()[0];
    ASSERT_TRUE(flyer.GetSceneObject().ActiveSelf());
    EXPECT_FLOAT_EQ(flyer.LocalScale().x, 1.0f) << "it starts at the piece's size";
    float last = flyer.LocalScale().x;
    int frames = 0;
    while (flyer.GetSceneObject().ActiveSelf() && frames < 100) {
        rig.world.Step();
        ++frames;
        if (!flyer.GetSceneObject().ActiveSelf()) break;
        EXPECT_LT(flyer.LocalScale().x, last) << "frame " << frames;
        last = flyer.LocalScale().x;
    }
    EXPECT_LT(last, 0.3f) << "all but gone in its last frame";
    EXPECT_NEAR(frames * (1.0 / 30.0), rig.feedback->FlyTime, 1.5 / 30.0) << "back after FlyTime";
    EXPECT_EQ(rig.feedback->Flying(), 0);
    EXPECT_EQ(rig.Flyers().size(), 2u);
    EXPECT_EQ(flyer.Parent(), &rig.feedback->GetTransform());
    EXPECT_EQ(rig.ObjectCount(), objects) << "nothing created";

    TheGame::Character::AnyPieceSliceStarted(*rig.character, 2);
    EXPECT_EQ(rig.feedback->Flying(), 1);
    EXPECT_EQ(rig.ObjectCount(), objects);
    for (const Transform* t : rig.Flyers()) {
        if (t->GetSceneObject().ActiveSelf()) {
            EXPECT_FLOAT_EQ(t->LocalScale().x, 1.0f) << "full size again";
        }
    }
}

// With every flyer of the pool in the air, the next cut takes the one that
// was launched first; the pool never grows.
TEST(SliceFeedback, ACutWithEveryFlyerInTheAirTakesTheOldest) {
    FeedbackRig rig(3);
    for (int i = 0; i < 4; ++i) {
        TheGame::Character::AnyPieceSliceStarted(*rig.character, i);
        rig.world.Step();
    }
    EXPECT_EQ(rig.feedback->Flying(), 3);
    const auto& flyers = rig.Flyers();
    ASSERT_EQ(flyers.size(), 3u);
    // Launched for pieces 0, 1, 2 at heights 1, 3, 5; the first one again for piece 3, at 7.
    EXPECT_NEAR(flyers[0]->Position().y, 7, 0.5f);
    EXPECT_NEAR(flyers[1]->Position().y, 3, 0.8f);
    EXPECT_NEAR(flyers[2]->Position().y, 5, 0.8f);
    EXPECT_GT(flyers[0]->Position().x, 2) << "off to the right, the side of the track it is on";
}
