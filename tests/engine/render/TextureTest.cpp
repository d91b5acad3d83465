/*
 * Checks the pixel side of textures: setting and applying pixels, blits with and without
 * materials, region copies, and the life of render textures and pooled temporaries. Results are
 * read straight from the textures' pixels, and refused calls are recognized by the number of
 * logged errors and by pixels that stay as they were. The last test derives a sprite's size and
 * UVs from its rectangle.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderTexturePool.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/World.h"

using namespace Engine;

namespace {
constexpr Color32 kRed{255, 0, 0, 255}, kClear{0, 0, 0, 0}, kHalfBlue{0, 0, 255, 128}, kGreen{0, 255, 0, 255};
}

TEST(Texture2D, PixelsAreSetReadAndAppliedRowZeroAtTheBottom) {
    Testing::World world;
    Texture2D& t = Texture2D::New(4, 2, TextureFormat::ARGB32, false);
    EXPECT_EQ(t.Pixel(3, 1), kClear);
    const auto version = t.Version();
    t.SetPixel(3, 1, Color{1, 0, 0, 1});
    t.SetPixel(9, 9, Color{1, 1, 1, 1});  // outside: ignored
    // The parentheses around the braces keep their commas from splitting the macro's arguments.
    EXPECT_EQ(t.GetPixel(3, 1), (Color{1, 0, 0, 1}));
    // Pixels are stored row by row from the bottom: y 1 times width 4 plus x 3 is 7.
    EXPECT_EQ(t.Pixels()[7], kRed);
    EXPECT_TRUE(t.HasPendingChanges());
    // A written pixel can be read back at once, but the version moves only with Apply.
    EXPECT_EQ(t.Version(), version);
    t.Apply();
    EXPECT_GT(t.Version(), version);
    EXPECT_FALSE(t.HasPendingChanges());
    // Three colors for eight pixels: the call logs an error and changes nothing.
    t.SetPixels(std::vector<Color>(3));
    EXPECT_EQ(world.Errors().size(), 1u);
    EXPECT_EQ(t.Pixel(3, 1), kRed);
}

TEST(Graphics, BlitsCopyAndCombineThroughMaterials) {
    Testing::World world;
    Texture2D& src = Texture2D::New(2, 1);
    src.SetPixels32({kHalfBlue, kClear});
    RenderTexture& dst = RenderTexture::New(2, 1);
    EXPECT_EQ(dst.Pixel(0, 0), kClear);

    Texture2D& base = Texture2D::New(2, 1);
    base.Fill(kRed);
    Graphics::Blit(base, dst);
    EXPECT_EQ(dst.Pixel(1, 0), kRed);
    // Transparent: over what is there by alpha; a clear pixel leaves it.
    Material& over = Material::Create("Over", Color::White(), MaterialShader::Transparent);
    Graphics::Blit(src, dst, over);
    // The source alpha is 128 / 255, so blue gives 128 and 127 / 255 of the red remains; the
    // alphas add up to 128 + 127 = 255.
    EXPECT_EQ(dst.Pixel(0, 0), (Color32{127, 0, 128, 255}));
    EXPECT_EQ(dst.Pixel(1, 0), kRed);
    // A plain blit replaces, transparent pixels included.
    Graphics::Blit(src, dst);
    EXPECT_EQ(dst.Pixel(1, 0), kClear);
    // Unlit: the tinted source replaces.
    Graphics::Blit(base, dst, Material::Create("Tint", Color{0, 1, 1, 1}, MaterialShader::Unlit));
    // The tint (0, 1, 1) times red (1, 0, 0) leaves black with full alpha.
    EXPECT_EQ(dst.Pixel(0, 0), (Color32{0, 0, 0, 255}));
    // Another size is sampled per destination pixel.
    RenderTexture& wide = RenderTexture::New(4, 2);
    // Point sampling takes one source pixel without mixing. Columns 0 and 1 of the wide target
    // fall in source column 0, columns 2 and 3 in column 1.
    src.SetFilter(FilterMode::Point);
    Graphics::Blit(src, wide);
    EXPECT_EQ(wide.Pixel(1, 1), kHalfBlue);
    EXPECT_EQ(wide.Pixel(2, 0), kClear);
}

TEST(Graphics, CopiesWholeTexturesAndRegionsAndRefusesWhatDoesNotFit) {
    Testing::World world;
    Texture2D& src = Texture2D::New(4, 4);
    // Red and green hold the column and the row, so no two pixels are alike and a copy that is off
    // by one shows.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) src.SetPixel(x, y, Color{x / 3.0f, y / 3.0f, 0, 1});
    RenderTexture& rt = RenderTexture::New(4, 4);
    // The 2 x 2 block starting at (1, 2) goes to (0, 0), so target (1, 1) comes from source (2,
    // 3).
    Graphics::CopyTexture(src, 0, 0, 1, 2, 2, 2, rt, 0, 0, 0, 0);
    EXPECT_EQ(rt.Pixel(0, 0), src.Pixel(1, 2));
    EXPECT_EQ(rt.Pixel(1, 1), src.Pixel(2, 3));
    EXPECT_EQ(rt.Pixel(2, 0), kClear);
    Texture2D& out = Texture2D::New(4, 4);
    Graphics::CopyTexture(rt, out);
    EXPECT_EQ(out.Pixels(), rt.Pixels());
    // Empties the log so that the count below covers just the four refused copies.
    world.ClearLog();
    const auto before = out.Pixels();
    Graphics::CopyTexture(src, 0, 0, 3, 3, 2, 2, out, 0, 0, 0, 0);     // past the source
    Graphics::CopyTexture(src, 0, 0, 0, 0, 2, 2, out, 0, 0, 3, 0);     // past the destination
    Graphics::CopyTexture(src, 0, 1, 0, 0, 2, 2, out, 0, 0, 0, 0);     // a mip level that does not exist
    Graphics::CopyTexture(src, Texture2D::New(2, 2));                    // another size
    EXPECT_EQ(world.Errors().size(), 4u);
    // A refused copy writes nothing, not even the part that would have fitted.
    EXPECT_EQ(out.Pixels(), before);
}

TEST(RenderTexture, ReleaseFreesAndUseCreatesAgainTemporariesAreReused) {
    Testing::World world;
    RenderTexture& rt = RenderTexture::New(8, 8);
    rt.Release();
    EXPECT_FALSE(rt.IsCreated());
    EXPECT_TRUE(rt.Pixels().empty());
    // Drawing into a released texture creates its storage again, without an explicit call.
    Graphics::Blit(Texture2D::New(8, 8), rt);
    EXPECT_TRUE(rt.IsCreated());

    RenderTexture& a = RenderTexture::GetTemporary(16, 16);
    RenderTexture::ReleaseTemporary(a);
    EXPECT_EQ(&RenderTexture::GetTemporary(16, 16), &a);
    // The check above took a out of the pool again, so the same size now has to give another
    // texture.
    RenderTexture& b = RenderTexture::GetTemporary(16, 16);
    EXPECT_NE(&b, &a);
    EXPECT_NE(&RenderTexture::GetTemporary(16, 8), &a);
    RenderTexture::ReleaseTemporary(b);
    // A Ref turns false once its object is destroyed, which lets the test see the pool drop b
    // without touching it.
    Ref<RenderTexture> idle = &b;
    // One frame more than an idle temporary is kept.
    world.Step(RenderTexturePool::kKeepFrames + 1);
    EXPECT_FALSE(idle);
    // This texture came from New, so the pool refuses it with an error.
    RenderTexture::ReleaseTemporary(rt);  // not a temporary
    EXPECT_EQ(world.Errors().size(), 1u);
}

TEST(Sprite, SizeAndUvComeFromRectPivotAndPixelsPerUnit) {
    Testing::World world;
    Texture2D& t = Texture2D::New(256, 64);
    Sprite& s = Sprite::Create(t, {128, 0, 128, 64}, {0.5f, 0.5f}, 32);
    // 128 / 32 by 64 / 32 units. The rectangle starts at pixel 128 of 256, so its UVs run from 0.5
    // to 1 in x.
    EXPECT_EQ(s.Size(), (Vector2{4, 2}));
    EXPECT_EQ(s.UvMin(), (Vector2{0.5f, 0}));
    EXPECT_EQ(s.UvMax(), (Vector2{1, 1}));
    EXPECT_EQ(s.GetTexture(), &t);
    Destroy(t);
    world.Step();
    // The sprite does not keep its texture alive; after the step it reports none.
    EXPECT_EQ(s.GetTexture(), nullptr);
}
