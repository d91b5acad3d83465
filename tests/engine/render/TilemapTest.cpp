/*
 * Checks tilemaps from painted cells to drawn pixels. The first test paints and clears cells by
 * hand and follows the bounds. The second writes a small PNG to a temporary folder, loads a tile
 * set cut from it and a scene whose rows of characters name the tiles, and checks both the cells
 * and the error lines. The third renders a painted map and samples single cells.
 */
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <filesystem>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/software/SoftwareRenderer.h"
#include "engine/render/tilemap/TileSet.h"
#include "engine/render/tilemap/Tilemap.h"
#include "engine/render/tilemap/TilemapRenderer.h"
#include "engine/testing/World.h"

using namespace Engine;

namespace {

constexpr Color32 kTileRed{255, 0, 0, 255}, kTileBlue{0, 0, 255, 255}, kTileBlack{0, 0, 0, 255};

// A 32 x 16 texture: its left 16 x 16 square red, its right one blue.
Texture2D& Sheet() {
    Texture2D& t = Texture2D::New(32, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) t.SetPixel(x, y, x < 16 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1});
    t.Apply();
    return t;
}

// A content folder that exists as long as this object: made by the constructor, deleted with
// everything in it by the destructor. The name includes the running test's name, so two tests do
// not share one. It has to be created inside a test, because gtest has no current test info
// elsewhere.
struct Folder {
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("stackslice-tiles-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                  "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Folder() { std::filesystem::create_directories(root / "sprites"); }
    ~Folder() { std::filesystem::remove_all(root); }
};

}  // namespace

TEST(Tilemap, PaintingGrowsTheBoundsAndCompressingShrinksThem) {
    Testing::World world;
    Texture2D& sheet = Sheet();
    // 16 pixels at 16 per unit make a tile exactly one cell wide.
    Tile& red = Tile::Create(&Sprite::Create(sheet, {0, 0, 16, 16}, {0.5f, 0.5f}, 16));
    auto& map = world.CreateObject("Grid").AddComponent<Tilemap>();
    // An empty map has no width or height, but its depth is already 1.
    EXPECT_EQ(map.Size(), Vector3Int(0, 0, 1));
    map.SetTile({2, 1, 0}, &red);
    EXPECT_EQ(map.CellBounds(), (BoundsInt{{2, 1, 0}, {1, 1, 1}}));
    map.SetTile({-2, -1, 0}, &red);
    // Bounds are an origin and a size. From x -2 to 2 is 5 cells and from y -1 to 1 is 3, both
    // ends counted.
    EXPECT_EQ(map.CellBounds(), (BoundsInt{{-2, -1, 0}, {5, 3, 1}}));
    EXPECT_EQ(map.GetTile({2, 1, 0}), &red);
    // An empty cell inside the bounds and a cell far outside them answer alike, with null.
    EXPECT_EQ(map.GetTile({0, 0, 0}), nullptr);
    EXPECT_EQ(map.GetTile({9, 9, 0}), nullptr);
    // Counts the painted cells, not the 15 that the bounds enclose.
    EXPECT_EQ(map.TileCount(), 2);
    // Emptying a cell keeps the bounds until they are compressed.
    map.SetTile({-2, -1, 0}, nullptr);
    EXPECT_EQ(map.Origin(), Vector3Int(-2, -1, 0));
    map.CompressBounds();
    EXPECT_EQ(map.CellBounds(), (BoundsInt{{2, 1, 0}, {1, 1, 1}}));
    EXPECT_EQ(map.GetSprite({2, 1, 0}), red.Sprite.Get());
    // Cell 2 reaches from x 2 to 3.
    EXPECT_FLOAT_EQ(map.CellBounds().Center().x, 2.5f);
}

TEST(Tilemap, ContentRowsPaintTilesCutFromOneImageAndAnUnknownKeyIsAnErrorLine) {
    // Declared before world so that it is destroyed after it: the files stay in place as long as
    // the world exists.
    Folder folder;
    // 4 x 2 pixels: the left 2 x 2 red, the right 2 x 2 blue (stored top row first).
    const unsigned char px[] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255,
                                255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    // The last argument is the length of a row in bytes, 4 pixels of 4 bytes.
    ASSERT_TRUE(stbi_write_png((folder.root / "sprites/tiles.png").string().c_str(), 4, 2, 4, px, 16));
    // The texture path in the tile set is relative to this directory.
    Testing::World world({.contentDir = folder.root});
    world.Start();
    world.LoadAssetJson(R"({"type": "TileSet", "name": "Tiles", "fields": {"Texture": "sprites/tiles.png",
        "Tiles": [{"Name": "Red", "Key": "r", "Rect": [0, 0, 2, 2]}, {"Name": "Blue", "Key": "b", "Rect": [2, 0, 2, 2]},
                  {"Name": "Wide", "Key": "w", "Rect": [2, 0, 4, 2]}]}})");
    // Wide would reach from x 2 to 6 in an image 4 wide. Only that tile is reported; Red and Blue
    // are still usable below.
    ASSERT_EQ(world.Errors().size(), 1u);
    EXPECT_NE(world.Errors()[0].find("'Wide' has the rectangle [2, 0, 4, 2], not inside the 4 x 2 image"), std::string::npos)
        << world.Errors()[0];
    // From here on the log holds only what loading the scene reports.
    world.ClearLog();
    Scene& scene = world.LoadSceneJson(R"({"name": "S", "objects": [{"name": "Grid", "components": [
        {"type": "Tilemap", "fields": {"TileSet": {"asset": "Tiles"}, "RowsOrigin": [-1, 0], "Rows": ["r.b", "bx"]}},
        {"type": "TilemapRenderer"}]}]})");
    auto* map = scene.Find("Grid")->GetComponent<Tilemap>();
    ASSERT_NE(map, nullptr);
    // Three columns for the longer string and two rows, starting at the RowsOrigin (-1, 0).
    EXPECT_EQ(map->CellBounds(), (BoundsInt{{-1, 0, 0}, {3, 2, 1}}));
    // The top row is the first string.
    ASSERT_NE(map->GetTile({-1, 1, 0}), nullptr);
    EXPECT_EQ(map->GetTile({-1, 1, 0})->Name(), "Red");
    // A '.' leaves its cell empty and is no error.
    EXPECT_EQ(map->GetTile({0, 1, 0}), nullptr);
    EXPECT_EQ(map->GetTile({1, 1, 0})->Name(), "Blue");
    EXPECT_EQ(map->GetTile({-1, 0, 0})->Name(), "Blue");
    // The unknown key 'x' leaves its cell empty as well, and the rest of the row is still painted.
    EXPECT_EQ(map->GetTile({0, 0, 0}), nullptr);
    // Both tiles are cut from the one texture.
    const Sprite* r = map->GetSprite({-1, 1, 0});
    const Sprite* b = map->GetSprite({1, 1, 0});
    EXPECT_EQ(r->GetTexture(), b->GetTexture());
    // The column is taken from the sprite's own rectangle, since the tile may lie anywhere in the
    // shared texture.
    EXPECT_EQ(b->GetTexture()->Pixel(int(b->GetRect().x), 0), kTileBlue);
    EXPECT_EQ(r->GetTexture()->Pixel(int(r->GetRect().x), 1), kTileRed);
    ASSERT_EQ(world.Errors().size(), 1u);
    EXPECT_NE(world.Errors()[0].find("no tile has the key 'x'"), std::string::npos) << world.Errors()[0];
}

TEST(TilemapRenderer, HeadlessFramesShowEachCellsTileOnItsSquare) {
    Testing::World world;
    Texture2D& sheet = Sheet();
    Tile& red = Tile::Create(&Sprite::Create(sheet, {0, 0, 16, 16}, {0.5f, 0.5f}, 16));
    Tile& blue = Tile::Create(&Sprite::Create(sheet, {16, 0, 16, 16}, {0.5f, 0.5f}, 16));
    auto& cam = world.CreateObject("Camera");
    cam.GetTransform().SetPosition({0, 0, -10});
    auto& camera = cam.AddComponent<Camera>();
    camera.Orthographic = true;
    camera.OrthographicSize = 2;  // 4 x 4 units on a 40 x 40 frame: 10 pixels a cell
    camera.ClearFlags = CameraClearFlags::SolidColor;
    camera.BackgroundColor = Color::Black();
    auto& grid = world.CreateObject("Grid");
    auto& map = grid.AddComponent<Tilemap>();
    grid.AddComponent<TilemapRenderer>();
    // A cell's coordinates name its lower left corner: cell (-2, -2) fills x and y from -2 to -1,
    // the corner of the view.
    map.SetTile({-2, -2, 0}, &red);
    map.SetTile({1, 1, 0}, &blue);
    map.SetTile({0, -2, 0}, &blue);
    Texture2D& frame = SoftwareRenderer::RenderFrame(40, 40);
    // Adds 2 because the view starts at (-2, -2): (-1.5, -1.5) becomes pixel (5, 5), the middle of
    // a cell.
    auto at = [&](float x, float y) { return frame.Pixel(int((x + 2) * 10), int((y + 2) * 10)); };
    EXPECT_EQ(at(-1.5f, -1.5f), kTileRed);
    EXPECT_EQ(at(1.5f, 1.5f), kTileBlue);
    EXPECT_EQ(at(0.5f, -1.5f), kTileBlue);
    EXPECT_EQ(at(-0.5f, -1.5f), kTileBlack);  // an empty cell inside the bounds
    EXPECT_EQ(at(0.5f, 0.5f), kTileBlack);
}
