#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/World.h"
#include "framework/Register.h"
#include "framework/SaveFile.h"
#include "framework/twod/DecalsCanvas.h"
#include "game/AutoPlayer.h"
#include "game/MassSpawner.h"
#include "game/PaintSplash.h"
#include "game/Register.h"

// The game scene played by the autoplayer through the first level: every
// slice bursts a pooled splash that paints the track, and nothing is created
// while playing.

using namespace Engine;

namespace {

struct PlayedLevel {
    Testing::World world{Options()};
    TheGame::AutoPlayer player{1};

    static Testing::WorldOptions Options() {
        const char* env = std::getenv("STACKSLICE_CONTENT");
        return {.step = 1.0 / 30.0,
                .registerTypes =
                    [](Registry& r) {
                        Varrow::Register(r);
                        TheGame::Register(r);
                    },
                .contentDir = env ? env : STACKSLICE_SOURCE_CONTENT,
                .firstScene = "Main"};
    }

    PlayedLevel() {
        Varrow::SaveFile::WriteAtomic(world.DataDir() / "settings.txt", R"({"_appID": "test", "_animMenus": false})");
        world.Backend().inputDriver = [this](InputState& in) { player.Drive(in); };
        world.Start();
        world.Step();
    }
    Scene& S() { return *world.GetRuntime().ActiveScene(); }
    static std::size_t Count(const Transform& t) {
        std::size_t n = 1;
        for (const Transform* c : t.Children()) n += Count(*c);
        return n;
    }
    std::size_t ObjectCount() {
        std::size_t n = 0;
        for (const Transform* t : S().RootTransforms()) n += Count(*t);
        return n;
    }
};

}  // namespace

TEST(SliceSplashes, SlicesPaintTheTrackFromPreloadedSplashes) {
    PlayedLevel f;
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
    for (int frame = 0; frame < 30 * 20 && f.player.Results().empty(); ++frame) {
        f.world.Step();
        int awake = 0;
        for (Transform* t : pools[0]->Children()) awake += t->GetSceneObject().ActiveSelf();
        awakeMost = std::max(awakeMost, awake);
    }
    ASSERT_EQ(f.player.Results().size(), 1u);
    EXPECT_TRUE(f.player.Results()[0].victory);
    EXPECT_GE(awakeMost, 1);
    EXPECT_EQ(pools[0]->Children().size(), 8u);
    EXPECT_EQ(f.ObjectCount(), objectsAtStart);
    // Paint of the sliced piece's colour lies on the track.
    int painted = 0;
    for (const Color32& c : canvas->CanvasTexture()->Pixels()) painted += c.a != 0;
    EXPECT_GT(painted, 50);
    EXPECT_TRUE(display->Enabled());
    EXPECT_TRUE(f.world.Errors().empty());
}
