#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/skinning/SkinnedMeshRenderer.h"
#include "engine/render/software/SoftwareRenderer.h"
#include "engine/scene/Scene.h"
#include "tests/game/ContentScene.h"

// The gallery's tilemap mask and rebound cube column, as the content sets them up.

using namespace Engine;

namespace {

// The gallery turned to its last page, where the mask and the rigs are.
struct Gallery : TheGame::Testing::ContentScene {
    Gallery() : ContentScene("Gallery") {
        TapOn("Canvas/Pages/Widgets/Page Buttons/Next");
        TapOn("Canvas/Pages/Sorting and Paint/Page Buttons/Next");
        world.Step();  // the shown page's first frame
    }
};

TEST(GalleryScene, TheTilemapMasksItsMoversAndTheColumnFollowsTheSecondRig) {
    Gallery g;
    // The mask covers the painted grid: 8 x 4 cells of 16 pixels, on the cells' middle.
    auto* mask = g.S().Find("Mask and Rig World/Mask Grid/Mask")->GetComponent<SpriteMask>();
    ASSERT_NE(mask, nullptr);
    ASSERT_NE(mask->GetSprite(), nullptr);
    EXPECT_EQ(mask->GetSprite()->GetTexture()->Width(), 128);
    EXPECT_EQ(mask->GetSprite()->GetTexture()->Height(), 64);
    EXPECT_EQ(mask->GetTransform().LocalPosition(), Vector3(4, 2, 0));
    auto* grid = g.S().Find("Mask and Rig World/Mask Grid");
    const auto world = [&](float x, float y) { return grid->GetTransform().TransformPoint({x, y, 0}); };
    EXPECT_TRUE(mask->Covers(world(0.5f, 0.5f)));   // a brick
    EXPECT_FALSE(mask->Covers(world(1.5f, 1.5f)));  // the hole in the bricks
    EXPECT_FALSE(mask->Covers(world(4.5f, 0.5f)));  // the empty column
    // The right column's mesh was rebound from rig A to rig B, which the animator bends.
    auto* b = g.S().Find("Mask and Rig World/Column B")->GetComponent<SkinnedMeshRenderer>();
    ASSERT_EQ(b->Bones().size(), 4u);
    EXPECT_EQ(b->Bones()[3].Get(), g.S().Find("Mask and Rig World/Rig B/Bone0/Bone1/Bone2/Bone3"));
    EXPECT_EQ(b->RootBone(), g.S().Find("Mask and Rig World/Rig B"));
    auto* a = g.S().Find("Mask and Rig World/Column A")->GetComponent<SkinnedMeshRenderer>();
    EXPECT_EQ(a->Bones()[3].Get(), g.S().Find("Mask and Rig World/Rig A/Bone0/Bone1/Bone2/Bone3"));
    g.world.StepSeconds(0.6);
    std::vector<Vector3> pa, pb, n;
    a->BakeMesh(pa, n);
    b->BakeMesh(pb, n);
    ASSERT_EQ(pa.size(), pb.size());
    // The top cube of A stands upright above its base; B's leans over to the left.
    const float baseA = g.S().Find("Mask and Rig World/Rig A")->GetTransform().Position().x;
    const float baseB = g.S().Find("Mask and Rig World/Rig B")->GetTransform().Position().x;
    EXPECT_NEAR(pa.back().x, baseA, 0.21f);
    EXPECT_LT(pb.back().x - baseB, -0.3f);
    EXPECT_TRUE(g.world.Errors().empty()) << g.world.Errors().front();
}

}  // namespace
