/*
 * Checks which points a sprite mask covers and how sprites react to it when drawn. The first test
 * asks the mask directly about points around a small texture of graded alphas. The second renders
 * one frame for each interaction mode and samples a pixel inside and one outside the mask.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/software/SoftwareRenderer.h"
#include "engine/testing/World.h"

using namespace Engine;

namespace {

// A 4 x 1 texture of alphas 0, 51 (0.2), 52 and 255.
Texture2D& Alphas() {
    Texture2D& t = Texture2D::New(4, 1);
    t.SetPixels32({{255, 255, 255, 0}, {255, 255, 255, 51}, {255, 255, 255, 52}, {255, 255, 255, 255}});
    t.Apply();
    return t;
}

}  // namespace

TEST(SpriteMask, TexelsAboveTheCutOffCoverWhereverTheMaskIsPlaced) {
    Testing::World world;
    auto& o = world.CreateObject("Mask");
    o.GetTransform().SetPosition({10, 0, 5});
    auto& mask = o.AddComponent<SpriteMask>();
    // 4 x 1 units, pivot at the left end.
    mask.SetSprite(&Sprite::Create(Alphas(), {0, 0, 4, 1}, {0, 0.5f}, 1));
    // At 1 pixel per unit with the pivot at x 10, texel i spans x 10 + i to 11 + i, so each x here
    // is the middle of a texel or just off the ends. Alpha 51 does not cover and 52 does: the
    // alpha has to be above the cutoff, not equal to it.
    struct Case {
        float x;
        bool covered;
    } cases[] = {{10.5f, false}, {11.5f, false}, {12.5f, true}, {13.5f, true}, {14.5f, false}, {9.5f, false}};
    for (const Case& c : cases) EXPECT_EQ(mask.Covers({c.x, 0.2f, 5}), c.covered) << c.x;
    // The sprite is 1 high with its pivot halfway up, so it ends at y 0.5.
    EXPECT_FALSE(mask.Covers({13.5f, 0.6f, 5}));  // above the sprite
    mask.AlphaCutoff = 0.5f;
    // This texel's alpha of 52 is about 0.204, which no longer passes.
    EXPECT_FALSE(mask.Covers({12.5f, 0, 5}));
    EXPECT_TRUE(SpriteMask::AnyCovers({13.5f, 0, 0}));  // the point drops onto the mask's plane
    o.SetActive(false);
    EXPECT_FALSE(SpriteMask::AnyCovers({13.5f, 0, 0}));
}

TEST(SpriteMask, SpritesShowInsideOutsideOrRegardlessByTheirInteraction) {
    struct Case {
        SpriteMaskInteraction interaction;
        bool insideShows, outsideShows;
    } cases[] = {{SpriteMaskInteraction::None, true, true},
                 {SpriteMaskInteraction::VisibleInsideMask, true, false},
                 {SpriteMaskInteraction::VisibleOutsideMask, false, true}};
    for (const Case& c : cases) {
        // A new world for each mode, so masks and sprites of the row before cannot affect this
        // frame.
        Testing::World world;
        auto& cam = world.CreateObject("Camera");
        cam.GetTransform().SetPosition({0, 0, -10});
        auto& camera = cam.AddComponent<Camera>();
        camera.Orthographic = true;
        camera.OrthographicSize = 2;
        camera.ClearFlags = CameraClearFlags::SolidColor;
        camera.BackgroundColor = Color::Black();
        // The mask covers the right half of the view.
        Texture2D& solid = Texture2D::New(1, 1);
        solid.Fill({255, 255, 255, 255});
        auto& m = world.CreateObject("Mask");
        m.GetTransform().SetPosition({1, 0, 0});
        // One pixel at 0.5 pixels per unit is 2 units wide, so the mask spans x 0 to 2 and y -1 to
        // 1.
        m.AddComponent<SpriteMask>().SetSprite(&Sprite::Create(solid, {0, 0, 1, 1}, {0.5f, 0.5f}, 0.5f));
        auto& s = world.CreateObject("Sprite").AddComponent<SpriteRenderer>();
        // Fills the whole 4 x 4 view, so without a mask both sampled pixels would be green.
        s.Size = {4, 4};
        s.Color = {0, 1, 0, 1};
        s.MaskInteraction = c.interaction;
        Texture2D& frame = SoftwareRenderer::RenderFrame(40, 40);
        // At 10 pixels a unit, column 30 is x 1, the mask's middle, and column 10 is x -1, outside
        // it.
        const bool inside = frame.Pixel(30, 20) == Color32{0, 255, 0, 255};
        const bool outside = frame.Pixel(10, 20) == Color32{0, 255, 0, 255};
        EXPECT_EQ(inside, c.insideShows) << int(c.interaction);
        EXPECT_EQ(outside, c.outsideShows) << int(c.interaction);
        // The mask itself draws nothing.
        if (!c.insideShows) {
            // Black is the camera's background; the mask's white texture would show here if it
            // were drawn.
            EXPECT_EQ(frame.Pixel(30, 20), (Color32{0, 0, 0, 255}));
        }
    }
}
