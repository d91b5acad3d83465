#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "framework/twod/DecalsCanvas.h"
#include "game/MassSpawner.h"
#include "game/PaintSplash.h"
#include "tests/game/ContentScene.h"

// The game scene played by the autoplayer through the first level: every
// slice bursts a pooled splash that paints the track, and nothing is created
// while playing.

using namespace Engine;

using TheGame::Testing::AutoPlayedLevel;

TEST(SliceSplashes, SlicesPaintTheTrackFromPreloadedSplashes) {
    AutoPlayedLevel f;
    auto* canvas = f.S().Find("Track Paint")->GetComponent<Varrow::TwoD::DecalsCanvas>();
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(canvas->CanvasTexture(), nullptr);
    EXPECT_EQ(canvas->CanvasTexture()->Width(), 48);
    EXPECT_EQ(canvas->CanvasTexture()->Height(), 544);
    const auto& pools = TheGame::MassSpawner::Instance()->GetTransform().Children();
    ASSERT_EQ(pools.size(), 1u);
    EXPECT_EQ(pools[0]->Children().size(), 8u);
    const std::size_t objectsAtStart = f.ObjectCount();
    // The road shows the canvas only once something was painted on it.
    auto* display = f.S().Find("Track Paint")->GetComponent<SpriteRenderer>();
    EXPECT_EQ(display->GetSprite(), canvas->CanvasSprite());
    EXPECT_FALSE(display->Enabled());

    int awakeMost = 0;
    EXPECT_TRUE(f.PlayToTheEnd(20, [&] {
        int awake = 0;
        for (Transform* t : pools[0]->Children()) awake += t->GetSceneObject().ActiveSelf();
        awakeMost = std::max(awakeMost, awake);
    }));
    EXPECT_GE(awakeMost, 1);
    EXPECT_EQ(pools[0]->Children().size(), 8u);
    EXPECT_EQ(f.ObjectCount(), objectsAtStart);
    // Paint of the sliced piece's colour lies on the track.
    int painted = 0;
    for (const Color32& c : canvas->CanvasTexture()->Pixels()) painted += c.a != 0;
    EXPECT_GT(painted, 50);
    EXPECT_TRUE(display->Enabled());
    EXPECT_TRUE(f.game.world.Errors().empty());
}
