/*
 * Checks a component that turns the painted cells of a tilemap into the sprite of a SpriteMask on
 * its own object. In its first frame it draws the tiles into a texture spanning the map's cell
 * bounds, at PixelsPerTile pixels a cell, makes a sprite of it and moves the object to the middle
 * of the bounds. The fixture's AddMask configures the component and steps the world once, so tiles
 * have to be set before it is called. Further tests cover refused settings, a rendered frame with
 * masked sprites, and wiring from JSON.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexturePool.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/software/SoftwareRenderer.h"
#include "engine/render/tilemap/Tilemap.h"
#include "engine/scene/Scene.h"
#include "engine/testing/World.h"
#include "framework/Register.h"
#include "framework/twod/MakeTilemapMask.h"

using namespace Engine;
using Varrow::TwoD::MakeTilemapMask;

namespace {

constexpr Color32 kTileRed{255, 0, 0, 255}, kTileBlue{0, 0, 255, 255}, kTileClear{0, 0, 0, 0};

// One shared 48 x 32 texture: a red 32 x 32 square, then a 16 x 16 tile
// whose left half is blue and right half clear, above a 16 x 16 green one.
struct Fixture {
    Testing::World world{{.registerTypes = [](Registry& r) { Varrow::Register(r); }}};
    Texture2D& sheet = Texture2D::New(48, 32);
    Tile* red = nullptr;
    Tile* halfBlue = nullptr;
    SceneObject& grid = world.CreateObject("Grid");
    Tilemap& map = grid.AddComponent<Tilemap>();
    // A child of the grid, so its local position is in the grid's space and can be compared with
    // cell coordinates.
    SceneObject& maskObject = world.CreateObject("Mask", &grid.GetTransform());
    MakeTilemapMask* mask = nullptr;

    Fixture() {
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 48; ++x) {
                Color c{1, 0, 0, 1};
                // The regions differ in colour and touch each other, so sampling outside a tile's
                // own region would show up as a wrong colour.
                if (x >= 32) c = y >= 16 ? (x < 40 ? Color{0, 0, 1, 1} : Color::Clear()) : Color{0, 1, 0, 1};
                sheet.SetPixel(x, y, c);
            }
        sheet.Apply();
        red = &Tile::Create(&Sprite::Create(sheet, {0, 0, 32, 32}, {0.5f, 0.5f}, 32), "Red");
        // 16 pixels at 16 per unit, against 32 at 32 for the red tile: both images fill one cell
        // of one unit.
        halfBlue = &Tile::Create(&Sprite::Create(sheet, {32, 16, 16, 16}, {0.5f, 0.5f}, 16), "HalfBlue");
    }
    MakeTilemapMask& AddMask(int pixelsPerTile = 32, bool target = true) {
        // The object is inactive while the fields are set, so the component starts with its final
        // settings.
        maskObject.SetActive(false);
        mask = &maskObject.AddComponent<MakeTilemapMask>();
        mask->PixelsPerTile = pixelsPerTile;
        if (target) mask->TargetTilemap = &map;
        maskObject.SetActive(true);
        // The mask is built in this frame and not again, so later changes to the map or the fields
        // do not reach it.
        world.Step();
        return *mask;
    }
    // Needs a SpriteMask on the object: one added by the test, or the one that comes with the
    // component in AddMask.
    SpriteMask& Mask() { return *maskObject.GetComponent<SpriteMask>(); }
    // Every pixel of the cell's square in the mask equals `c`.
    bool SquareIs(const Texture& t, int x0, int y0, int size, Color32 c) {
        for (int y = y0; y < y0 + size; ++y)
            for (int x = x0; x < x0 + size; ++x)
                if (t.Pixel(x, y) != c) return false;
        return true;
    }
};

}  // namespace

TEST(MakeTilemapMask, TheMaskSpansTheCellBoundsAndSitsOnTheirMiddle) {
    struct Case {
        Vector3Int first, last;
        Vector2 centre;
    } cases[] = {{{0, 0, 0}, {2, 1, 0}, {1.5f, 1}}, {{-2, -1, 0}, {0, 0, 0}, {-0.5f, 0}}};
    // The last cell counts in full: cells 0..2 span 0 to 3 with their middle at 1.5, and cells
    // -2..0 span -2 to 1 with theirs at -0.5. Both cases are 3 x 2 cells, hence 96 x 64 pixels.
    for (const Case& c : cases) {
        Fixture f;
        f.map.SetTile(c.first, f.red);
        f.map.SetTile(c.last, f.red);
        MakeTilemapMask& m = f.AddMask();
        ASSERT_NE(m.MaskTexture(), nullptr);
        EXPECT_EQ(m.MaskTexture()->Width(), 96);
        EXPECT_EQ(m.MaskTexture()->Height(), 64);
        EXPECT_EQ(m.MaskTexture()->Format(), TextureFormat::ARGB32);
        EXPECT_FALSE(m.MaskTexture()->MipChain());
        ASSERT_EQ(f.Mask().GetSprite(), m.MaskSprite());
        EXPECT_EQ(m.MaskSprite()->Size(), Vector2(3, 2));
        EXPECT_EQ(m.MaskSprite()->Pivot(), Vector2(0.5f, 0.5f));
        EXPECT_EQ(f.maskObject.GetTransform().LocalPosition(), Vector3(c.centre, 0));
        // The mask's covered area is the painted cells' squares, in the grid's space.
        EXPECT_TRUE(f.Mask().Covers({float(c.first.x) + 0.5f, float(c.first.y) + 0.5f, 0}));
        // The cell to the right of the first one is inside the bounds but not painted, so the mask
        // must not cover it.
        EXPECT_FALSE(f.Mask().Covers({float(c.first.x) + 1.5f, float(c.first.y) + 0.5f, 0}));
        EXPECT_TRUE(f.world.Errors().empty());
    }
}

TEST(MakeTilemapMask, CellsLandAtTheirGridPlaceAndEmptyCellsStayTransparent) {
    Fixture f;
    f.map.SetTile({-2, -1, 0}, f.red);
    f.map.SetTile({0, 0, 0}, f.halfBlue);
    const Texture& t = *f.AddMask().MaskTexture();
    EXPECT_TRUE(f.SquareIs(t, 0, 0, 32, kTileRed));  // cell (-2, -1)
    // The bounds start at cell (-2, -1), so cell (0, 0) is two columns and one row further on, at
    // pixel (64, 32).
    EXPECT_EQ(t.Pixel(64 + 2, 32 + 2), kTileBlue);  // cell (0, 0), its own texel region of the shared texture
    EXPECT_EQ(t.Pixel(64 + 29, 32 + 29), kTileClear);
    // Empty cells inside the bounds: every pixel of their squares transparent black.
    for (Vector2Int cell : {Vector2Int(1, 0), Vector2Int(2, 0), Vector2Int(0, 1), Vector2Int(1, 1)})
        EXPECT_TRUE(f.SquareIs(t, cell.x * 32, cell.y * 32, 32, kTileClear)) << cell.x << "," << cell.y;
}

TEST(MakeTilemapMask, SmallTileImagesAreScaledToTheCell) {
    Fixture f;
    f.map.SetTile({0, 0, 0}, f.halfBlue);  // 16 x 16 pixels
    const Texture& t = *f.AddMask().MaskTexture();
    ASSERT_EQ(t.Width(), 32);
    // Its blue left half now spans 16 mask pixels (blended only at the seam).
    for (int y : {0, 15, 31}) {
        // The image is doubled, so its colour changes between columns 15 and 16. Reading 14 and 17
        // avoids the two that filtering may mix. Pure blue at column 0 and row 0 also shows that
        // the red and green next to this region in the sheet do not bleed in.
        EXPECT_EQ(t.Pixel(0, y), kTileBlue);
        EXPECT_EQ(t.Pixel(14, y), kTileBlue);
        EXPECT_EQ(t.Pixel(17, y).a, 0);
        EXPECT_EQ(t.Pixel(31, y).a, 0);
    }
}

TEST(MakeTilemapMask, TheMaskIsASnapshotBuiltOnceWithBorrowedTexturesReturned) {
    Fixture f;
    f.map.SetTile({0, 0, 0}, f.red);
    f.map.SetTile({1, 0, 0}, f.halfBlue);
    MakeTilemapMask& m = f.AddMask();
    Texture2D* tex = m.MaskTexture();
    const auto version = tex->Version();
    // Any temporary render texture taken from the pool while building must have been given back by
    // now.
    EXPECT_EQ(f.world.GetRuntime().GetService<RenderTexturePool>().InUseCount(), 0u);
    // Clears a cell and paints one outside the old bounds. A rebuild would change the pixels and
    // enlarge the texture, so both are checked below.
    f.map.SetTile({0, 0, 0}, nullptr);
    f.map.SetTile({5, 5, 0}, f.red);
    f.world.Step(3);
    EXPECT_EQ(m.MaskTexture(), tex);
    EXPECT_EQ(tex->Version(), version);
    EXPECT_EQ(tex->Width(), 64);
    EXPECT_EQ(tex->Pixel(3, 3), kTileRed);
    // Destroying the component frees what it made.
    Ref<Texture2D> maskTex(tex);
    Ref<Sprite> sprite(m.MaskSprite());
    // Destroys the component alone, not its object, so the texture and the sprite must go with the
    // component itself.
    Destroy(&m);
    f.world.Step();
    EXPECT_FALSE(maskTex);
    EXPECT_FALSE(sprite);
}

TEST(MakeTilemapMask, WithoutATilemapTheMaskKeepsItsSprite) {
    Fixture f;
    Sprite& own = Sprite::Create(f.sheet, {0, 0, 8, 8}, {0.5f, 0.5f}, 8);
    // Added before the component, which then has to use this mask; the last check compares the
    // two.
    f.maskObject.AddComponent<SpriteMask>().SetSprite(&own);
    f.maskObject.GetTransform().SetLocalPosition({7, 7, 0});
    MakeTilemapMask& m = f.AddMask(32, false);
    // With no tilemap there is nothing to build, so the sprite and the object's position both stay
    // as they were.
    EXPECT_EQ(f.Mask().GetSprite(), &own);
    EXPECT_EQ(m.MaskTexture(), nullptr);
    EXPECT_EQ(f.maskObject.GetTransform().LocalPosition(), Vector3(7, 7, 0));
    EXPECT_EQ(m.CachedSpriteMask.Get(), &f.Mask());
}

TEST(MakeTilemapMask, APixelsPerTileBelowOneIsAnErrorLineAndNoMask) {
    Fixture f;
    f.map.SetTile({0, 0, 0}, f.red);
    MakeTilemapMask& m = f.AddMask(0);
    EXPECT_EQ(m.MaskTexture(), nullptr);
    // The SpriteMask itself is there, but it has been given no sprite.
    EXPECT_EQ(f.Mask().GetSprite(), nullptr);
    ASSERT_EQ(f.world.Errors().size(), 1u);
    EXPECT_NE(f.world.Errors()[0].find("PixelsPerTile is 0, it must be 1 or more"), std::string::npos);
}

// A frame of the whole thing: one sprite shows only inside the painted cells,
// another only outside them.
TEST(MakeTilemapMask, HeadlessFramesShowMaskedSpritesOnlyWhereTheMaskAllows) {
    Fixture f;
    const Vector3Int painted[] = {{-2, -2, 0}, {-1, -2, 0}, {-2, -1, 0}, {0, 0, 0}, {1, 1, 0}};
    for (const auto& c : painted) f.map.SetTile(c, f.red);
    // With this cell the bounds are -2..1 both ways, 4 x 4 cells, which is exactly the camera's
    // view.
    f.map.SetTile({1, -2, 0}, f.halfBlue);  // the left half of this cell is opaque, the right half clear
    f.AddMask(16);
    auto& cam = f.world.CreateObject("Camera");
    cam.GetTransform().SetPosition({0, 0, -10});
    auto& camera = cam.AddComponent<Camera>();
    camera.Orthographic = true;
    camera.OrthographicSize = 2;  // x and y -2..2 on 40 x 40: 10 pixels a cell
    camera.ClearFlags = CameraClearFlags::SolidColor;
    camera.BackgroundColor = Color::Black();
    auto sprite = [&](const char* name, Color c, SpriteMaskInteraction mi, int order) {
        auto& s = f.world.CreateObject(name).AddComponent<SpriteRenderer>();
        // Both sprites fill the view and one shows where the other is hidden, so a pixel is either
        // green or yellow. Black would mean that neither was drawn there.
        s.Size = {4, 4};
        s.Color = c;
        s.MaskInteraction = mi;
        s.SetSortingOrder(order);
        return &s;
    };
    sprite("Inside", {0, 1, 0, 1}, SpriteMaskInteraction::VisibleInsideMask, 0);
    sprite("Outside", {1, 1, 0, 1}, SpriteMaskInteraction::VisibleOutsideMask, 1);
    Texture2D& frame = SoftwareRenderer::RenderFrame(40, 40);
    int wrong = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            // The world position of the pixel's centre: x = 0 gives 0.05 - 2 = -1.95.
            const float wx = (float(x) + 0.5f) / 10 - 2, wy = (float(y) + 0.5f) / 10 - 2;
            // Floor and not a plain cast, which rounds towards zero and would put -0.05 into cell
            // 0 instead of -1.
            const Vector3Int cell(int(std::floor(wx)), int(std::floor(wy)), 0);
            bool inside = std::find(std::begin(painted), std::end(painted), cell) != std::end(painted);
            // The half tile's cell starts at x = 1, so pixel columns 30..34 (1.05 to 1.45) are
            // inside and 35..39 outside.
            if (cell == Vector3Int(1, -2, 0)) inside = wx - 1 < 0.5f;
            const Color32 want = inside ? Color32{0, 255, 0, 255} : Color32{255, 255, 0, 255};
            if (frame.Pixel(x, y) != want) ++wrong;
        }
    // One count for the whole frame, where a check per pixel could print up to 1600 failures.
    EXPECT_EQ(wrong, 0);
}

TEST(MakeTilemapMask, ContentWiresTheTilemapAndTheMaskWithItsSiblingAdded) {
    Fixture f;
    Scene& scene = f.world.LoadSceneJson(R"({"name": "S", "objects": [
        {"name": "Map", "components": [{"type": "Tilemap"}], "children": [
          {"name": "Mask", "components": [{"type": "MakeTilemapMask", "fields": {
            "TargetTilemap": {"component": "Map", "type": "Tilemap"}, "PixelsPerTile": 8}}]}]}]})");
    SceneObject* maskObject = scene.Find("Map/Mask");
    ASSERT_NE(maskObject, nullptr);
    auto* m = maskObject->GetComponent<MakeTilemapMask>();
    ASSERT_NE(m, nullptr);
    // The content lists no SpriteMask on this object, so the component must have brought its own.
    ASSERT_NE(maskObject->GetComponent<SpriteMask>(), nullptr);
    EXPECT_EQ(m->CachedSpriteMask.Get(), maskObject->GetComponent<SpriteMask>());
    // Set before the first Step, since that frame builds the mask from whatever the map then
    // holds.
    scene.Find("Map")->GetComponent<Tilemap>()->SetTile({0, 0, 0}, f.red);
    f.world.Step();
    ASSERT_NE(m->MaskTexture(), nullptr);
    // One cell at 8 pixels: the value from the content is used, and the 32 pixel tile image is
    // scaled down to it.
    EXPECT_EQ(m->MaskTexture()->Width(), 8);
}
