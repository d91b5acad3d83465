#include <gtest/gtest.h>

#include <array>

#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/World.h"
#include "framework/Register.h"
#include "framework/twod/DecalsCanvas.h"
#include "framework/twod/PaintDecal.h"

using namespace Engine;
using Varrow::RandomValueSelectionMode;
using Varrow::TwoD::DecalsCanvas;
using Varrow::TwoD::PaintDecal;

namespace {

// An 8 x 8 unit canvas at 8 pixels per unit (64 x 64) at the origin, and a
// painter of 1 x 1 textures.
struct PaintFixture {
    Testing::World world{{.registerTypes = [](Registry& r) { Varrow::Register(r); }}};
    SceneObject& object = world.CreateObject("Canvas");
    DecalsCanvas& canvas = Make();
    PaintDecal painter;

    DecalsCanvas& Make() {
        object.SetActive(false);
        auto& c = object.AddComponent<DecalsCanvas>();
        c.Size = {8, 8};
        c.PixelsPerUnit = 8;
        c.TargetSpriteRenderer = &object.AddComponent<SpriteRenderer>();
        object.SetActive(true);
        world.Step();
        return c;
    }
    Texture2D& Dot(std::uint8_t tag) {
        Texture2D& t = Texture2D::New(1, 1);
        t.Fill({tag, 0, 0, 255});
        return t;
    }
    void Add(Texture2D& t, bool always = true) { painter.Textures.Values.push_back({&t, always, 1}); }
    // Painted pixels: their x, y and tag.
    std::vector<std::array<int, 3>> Painted() const {
        std::vector<std::array<int, 3>> out;
        const Texture2D* t = canvas.CanvasTexture();
        for (int y = 0; y < t->Height(); ++y)
            for (int x = 0; x < t->Width(); ++x)
                if (t->Pixel(x, y).a) out.push_back({x, y, t->Pixel(x, y).r});
        return out;
    }
};

}  // namespace

TEST(PaintDecal, WithoutSpreadEveryStampSitsOnTheHitPointAndZIsDropped) {
    PaintFixture f;
    f.Add(f.Dot(1));
    f.Add(f.Dot(2));  // two textures drawn: two stamps per hit, in result order
    f.painter.Paint(f.canvas, {1.0f, -2.0f, 55.0f});
    EXPECT_EQ(f.canvas.PendingCount(), 2u);
    f.world.Step();
    // (1, -2) is pixel (32 + 8, 32 - 16); the second stamp covers the first.
    EXPECT_EQ(f.Painted(), (std::vector<std::array<int, 3>>{{40, 16, 2}}));
}

TEST(PaintDecal, SpreadScattersWithinItsEllipseOnly) {
    PaintFixture f;
    f.Add(f.Dot(1));
    f.painter.SpreadRadius = {2, 0};
    Random::InitState(7);
    for (int i = 0; i < 200; ++i) f.painter.Paint(f.canvas, {0, 0, 0});
    f.world.Step();
    const auto painted = f.Painted();
    ASSERT_GT(painted.size(), 8u);  // scattered over many columns
    for (const auto& p : painted) {
        EXPECT_EQ(p[1], 32);  // horizontal only
        EXPECT_GE(p[0], 32 - 16);
        EXPECT_LE(p[0], 32 + 16);  // up to 2 units either side
    }
}

TEST(PaintDecal, DoPaintOffOrAnEmptyDrawStampsNothing) {
    PaintFixture f;
    f.painter.Paint(f.canvas, {0, 0, 0});  // empty set
    f.Add(f.Dot(1));
    f.painter.DoPaint = false;
    f.painter.Paint(f.canvas, {0, 0, 0});
    EXPECT_EQ(f.canvas.PendingCount(), 0u);
    // A drawn null texture is queued and skipped by the pass.
    f.painter.DoPaint = true;
    f.painter.Textures.Values = {{nullptr, true, 1}};
    f.painter.Paint(f.canvas, {0, 0, 0});
    EXPECT_EQ(f.canvas.PendingCount(), 1u);
    f.world.Step();
    EXPECT_TRUE(f.Painted().empty());
    EXPECT_TRUE(f.world.Errors().empty());
}
