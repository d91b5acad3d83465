#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "game/FollowCamera.h"
#include "game/SliceFeedback.h"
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
