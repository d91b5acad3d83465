/*
 * Checks a component that stamps decal textures onto a canvas texture shown by a sprite. Paint
 * only queues a texture with a world position; after the frame's updates the queue is drawn in
 * call order into a decal layer, which is composited into a combined texture and from there
 * reaches the canvas texture. Tests therefore paint, step the world and then read pixels. They
 * cover placement and clipping, waiting for a target, plain and blended compositing, and the
 * release of what the component made.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/Engine.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/World.h"
#include "framework/Register.h"
#include "framework/twod/DecalsCanvas.h"

using namespace Engine;
using Varrow::TwoD::DecalEntry;
using Varrow::TwoD::DecalsCanvas;

namespace {

// Runs a callback in its OnUpdate (before any late update of the frame).
class OnUpdateProbe : public Component {
public:
    std::function<void()> run;

protected:
    void OnUpdate() override {
        if (run) run();
    }
};

constexpr Color32 kClear{0, 0, 0, 0};

// A 16 x 16 texture whose pixel (x, y) is (x, y, tag, 255): copies show
// which texel went where.
Texture2D& Marked(std::uint8_t tag, int size = 16) {
    Texture2D& t = Texture2D::New(size, size);
    std::vector<Color32> px;
    // Rows from y = 0 up with x running fastest, the order in which SetPixels32 takes them.
    // Coordinates are stored in bytes, so they stay distinct up to a size of 256.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) px.push_back({std::uint8_t(x), std::uint8_t(y), tag, 255});
    t.SetPixels32(px);
    t.Apply();
    return t;
}

// A 4 x 2 unit canvas at 32 pixels per unit (128 x 64) on a sprite at the origin.
struct CanvasFixture {
    Testing::World world{{.registerTypes = [](Registry& r) {
        Varrow::Register(r);
        r.Type<OnUpdateProbe>();
    }}};
    SceneObject& object = world.CreateObject("Canvas");
    SpriteRenderer& sprite = object.AddComponent<SpriteRenderer>();
    // Declared after the object and the sprite because Make uses both, and members are initialised
    // in declaration order.
    DecalsCanvas& canvas = Make();

    DecalsCanvas& Make() {
        // Size and target must be in place before the component is created, so the object is
        // inactive while they are set.
        object.SetActive(false);
        auto& c = object.AddComponent<DecalsCanvas>();
        c.Size = {4, 2};
        c.TargetSpriteRenderer = &sprite;
        object.SetActive(true);
        return c;
    }
    // A point of the canvas's local space, in pixels from its bottom left.
    Vector2 AtPixel(float x, float y) const { return {(x - 64) / 32.0f, (y - 32) / 32.0f}; }
    // Reads through CanvasTexture, which is null until the first Step; Painted has the same
    // precondition.
    Color32 Px(int x, int y) const { return canvas.CanvasTexture()->Pixel(x, y); }
    int Painted() const {
        int n = 0;
        // Counts pixels with any alpha, so an overlap of two stamps counts once.
        for (const Color32& c : canvas.CanvasTexture()->Pixels()) n += c.a != 0;
        return n;
    }
};

}  // namespace

TEST(DecalsCanvas, MakesAClearCanvasAndItsSpriteBeforeTheFirstFrame) {
    CanvasFixture f;
    // 4 x 32 and 2 x 32: the pixel size is known before there is a texture.
    EXPECT_EQ(f.canvas.CanvasWidth(), 128);
    EXPECT_EQ(f.canvas.CanvasHeight(), 64);
    EXPECT_EQ(f.canvas.CanvasTexture(), nullptr);
    f.world.Step();
    Texture2D* tex = f.canvas.CanvasTexture();
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->Width(), 128);
    EXPECT_EQ(tex->Height(), 64);
    EXPECT_EQ(tex->Filter(), FilterMode::Point);
    EXPECT_FALSE(tex->MipChain());
    EXPECT_EQ(f.Painted(), 0);
    EXPECT_EQ(f.canvas.DecalLayer()->Depth(), 0);
    Sprite* s = f.sprite.GetSprite();
    ASSERT_EQ(s, f.canvas.CanvasSprite());
    EXPECT_EQ(s->Size(), (Vector2{4, 2}));
    EXPECT_EQ(s->Pivot(), (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(s->GetTexture(), tex);
    EXPECT_EQ(f.canvas.PassCount(), 0u);  // nothing painted: no pass
}

TEST(DecalsCanvas, StampsLandByPixelCentreAndAreClippedAtTheEdges) {
    struct Case {
        const char* what;
        Vector2 local;       // world = local: the canvas sits at the origin
        int x0, y0, x1, y1;  // canvas pixels covered
        int texX, texY;      // texel at (x0, y0)
    };
    // The centre is clamped to the canvas, 0..128 by 0..64, and the stamp starts 8 pixels below
    // and left of it. At x = 0 it would cover -8..7, so texel 8 is the first one visible. For
    // -1.90625 the centre is -1.90625 x 32 + 64 = 3, the range -5..10, and the first visible texel
    // 5.
    const Case cases[] = {
        {"origin", {0, 0}, 56, 24, 71, 39, 0, 0},
        {"far left, clamped to x = 0", {-10, 0}, 0, 24, 7, 39, 8, 0},
        {"centre (124, 32)", {1.875f, 0}, 116, 24, 127, 39, 0, 0},
        {"centre (3, 3)", {-1.90625f, -0.90625f}, 0, 0, 10, 10, 5, 5},
        {"above the top right", {50, 50}, 120, 56, 127, 63, 0, 0},
    };
    for (const Case& c : cases) {
        CanvasFixture f;
        f.world.Step();
        f.canvas.Paint({&Marked(7), c.local});
        f.world.Step();
        EXPECT_EQ(f.Painted(), (c.x1 - c.x0 + 1) * (c.y1 - c.y0 + 1)) << c.what;
        EXPECT_EQ(f.Px(c.x0, c.y0), (Color32{std::uint8_t(c.texX), std::uint8_t(c.texY), 7, 255})) << c.what;
        const int w = c.x1 - c.x0, h = c.y1 - c.y0;
        EXPECT_EQ(f.Px(c.x1, c.y1), (Color32{std::uint8_t(c.texX + w), std::uint8_t(c.texY + h), 7, 255})) << c.what;
        // For a stamp at the border this reads column -1, or 128 in the next check, so Pixel has
        // to give clear outside the texture.
        EXPECT_EQ(f.Px(c.x0 - 1, c.y0), kClear) << c.what;
        EXPECT_EQ(f.Px(c.x1 + 1, c.y1), kClear) << c.what;
    }
}

TEST(DecalsCanvas, FollowsTheTargetTransform) {
    CanvasFixture f;
    f.object.GetTransform().SetPosition({10, 5, 3});
    f.object.GetTransform().SetLocalScale({2, 2, 1});
    f.world.Step();
    // Local (0.5, 0) is world (11, 5): pixel centre (80, 32).
    f.canvas.Paint({&Marked(1), {11, 5}});
    f.world.Step();
    // The stamp's texel (0, 0), 8 pixels left of and below the centre (80, 32). The object's scale
    // affects the position but not the stamp's size in canvas pixels.
    EXPECT_EQ(f.Px(72, 24), (Color32{0, 0, 1, 255}));
}

TEST(DecalsCanvas, QueuedStampsAreDrawnInOnePassAfterTheFrameUpdatesInCallOrder) {
    CanvasFixture f;
    f.world.Step();
    auto& probe = f.world.CreateObject("Painter").AddComponent<OnUpdateProbe>();
    Texture2D& a = Marked(1);
    Texture2D& b = Marked(2);
    Texture2D& c = Marked(3);
    int paintedDuringUpdate = -1;
    probe.run = [&] {
        f.canvas.Paint({&a, f.AtPixel(40, 32)});
        f.canvas.Paint({&b, f.AtPixel(48, 32)});  // overlaps a by 8 columns
        f.canvas.Paint({&c, f.AtPixel(100, 32)});
        paintedDuringUpdate = f.Painted();
        // Makes the callback run once; otherwise the later frames would queue stamps too, and a
        // frame without any could not be checked.
        probe.run = nullptr;
    };
    f.world.Step();
    EXPECT_EQ(paintedDuringUpdate, 0);
    EXPECT_EQ(f.canvas.PassCount(), 1u);
    EXPECT_EQ(f.canvas.PendingCount(), 0u);
    // Stamp a covers columns 32..47 and b 40..55, together 24; c adds the 16 columns 92..107. All
    // are 16 rows high.
    EXPECT_EQ(f.Painted(), (24 + 16) * 16);
    EXPECT_EQ(f.Px(39, 32).b, 1);  // a alone
    // Stamp b starts at (40, 24), so this pixel is its texel (0, 8).
    EXPECT_EQ(f.Px(40, 32), (Color32{0, 8, 2, 255}));  // the later stamp wins the overlap
    EXPECT_EQ(f.Px(100, 32).b, 3);
    // A frame without stamps draws nothing.
    const auto version = f.canvas.CanvasTexture()->Version();
    f.world.Step(2);
    EXPECT_EQ(f.canvas.PassCount(), 1u);
    // An unchanged version shows that idle frames do not touch the canvas texture at all, not even
    // to write the same pixels.
    EXPECT_EQ(f.canvas.CanvasTexture()->Version(), version);
}

TEST(DecalsCanvas, StampsWaitForATargetAndMissingTexturesAreSkipped) {
    CanvasFixture f;
    f.canvas.TargetSpriteRenderer = nullptr;
    // The canvas texture is made even without a target; Painted relies on it below.
    f.world.Step();
    Ref<Texture2D> gone = &Marked(9);
    Destroy(gone.Get());
    f.world.Step();
    f.canvas.Paint({gone, {0, 0}});
    f.canvas.Paint({nullptr, {0, 0}});
    f.canvas.Paint({&Marked(4), {0, 0}});
    f.world.Step(2);
    // Entries without a usable texture wait in the queue like the valid one and are dropped only
    // when a pass takes them.
    EXPECT_EQ(f.canvas.PendingCount(), 3u);
    EXPECT_EQ(f.Painted(), 0);
    f.canvas.TargetSpriteRenderer = &f.sprite;
    f.world.Step();
    EXPECT_EQ(f.canvas.PendingCount(), 0u);
    // The three stamps share one position, and only the one with a live texture leaves its 256
    // pixels.
    EXPECT_EQ(f.Painted(), 16 * 16);
    EXPECT_TRUE(f.world.Errors().empty());
}

TEST(DecalsCanvas, AFirstStampClippedAwayPaintsNothingAndTheNextPaints) {
    // The working layers have no pixels until the first pass; a first stamp
    // that lands wholly beyond the right edge copies nothing into them.
    for (const bool material : {false, true}) {
        CanvasFixture f;
        if (material) f.canvas.BlitMaterial = &Material::Create("Over", Color::White(), MaterialShader::Transparent);
        f.world.Step();
        // Clamped to the right edge the centre is at column 128. A 16 pixel stamp would still
        // reach back onto the canvas, but a single pixel lies wholly past column 127.
        f.canvas.Paint({&Marked(5, 1), f.AtPixel(128.5f, 10)});
        f.world.Step();
        // The pass counts although it copied nothing: taking entries from the queue makes a pass,
        // not painting pixels.
        EXPECT_EQ(f.canvas.PassCount(), 1u) << material;
        EXPECT_EQ(f.Painted(), 0) << material;
        f.canvas.Paint({&Marked(6), f.AtPixel(20, 20)});
        f.world.Step();
        EXPECT_EQ(f.Painted(), 16 * 16) << material;
        EXPECT_TRUE(f.world.Errors().empty()) << material;
    }
}

TEST(DecalsCanvas, WithABlitMaterialEveryCompositeBlendsTheWholeLayerAgain) {
    // A half-transparent stamp, then another one elsewhere in a later frame.
    auto run = [](bool material) {
        CanvasFixture f;
        if (material) f.canvas.BlitMaterial = &Material::Create("Over", Color::White(), MaterialShader::Transparent);
        f.world.Step();
        Texture2D& half = Texture2D::New(4, 4);
        half.Fill({200, 100, 0, 128});
        f.canvas.Paint({&half, f.AtPixel(10, 10)});
        f.world.Step();
        // The first stamp covers 8..11 both ways and the second lies far from it, so a later
        // change of this pixel can come only from compositing the layer again.
        const Color32 first = f.Px(10, 10);
        f.canvas.Paint({&half, f.AtPixel(100, 40)});
        f.world.Step();
        return std::pair{first, f.Px(10, 10)};
    };
    // Plain: the decal layer overwrites the combined texture, as it is.
    const auto [plainFirst, plainLater] = run(false);
    EXPECT_EQ(plainFirst, (Color32{200, 100, 0, 128}));
    EXPECT_EQ(plainLater, plainFirst);
    // Transparent material: blended over the canvas, and again at each composite.
    const auto [blendFirst, blendLater] = run(true);
    // Blended over a clear canvas: 200 x 128 / 255 is about 100 and 100 x 128 / 255 about 50,
    // while alpha stays 128.
    EXPECT_EQ(blendFirst, (Color32{100, 50, 0, 128}));
    // The second composite adds 128 over what is there: 128 + 128 x (1 - 128 / 255) is about 192.
    // Red rises in the same way, to about 150.
    EXPECT_EQ(blendLater.a, 128 + 64);
    EXPECT_GT(blendLater.r, blendFirst.r);
}

TEST(DecalsCanvas, DestroyingTheCanvasDestroysWhatItMade) {
    CanvasFixture f;
    f.world.Step();
    // These references do not keep their targets alive and test false once the target is
    // destroyed, which is what the checks below read.
    Ref<Texture2D> tex = f.canvas.CanvasTexture();
    Ref<RenderTexture> layer = f.canvas.DecalLayer();
    Ref<RenderTexture> combined = f.canvas.CombinedTexture();
    Ref<Sprite> sprite = f.canvas.CanvasSprite();
    Destroy(f.object);
    f.world.Step(2);
    EXPECT_FALSE(tex);
    EXPECT_FALSE(layer);
    EXPECT_FALSE(combined);
    EXPECT_FALSE(sprite);
}

TEST(DecalsCanvas, EveryPlainPassLeavesTheWholeLayerOnTheCanvasWhateverChangedItsTexturesBetween) {
    // Each case changes one of the textures between two passes (or nothing);
    // after every pass the canvas and the combined texture hold the decal
    // layer, pixel for pixel.
    struct Case {
        const char* what;
        std::function<void(DecalsCanvas&)> change;
    };
    const Case cases[] = {
        {"nothing", [](DecalsCanvas&) {}},
        {"canvas filled and applied",
         [](DecalsCanvas& c) {
             c.CanvasTexture()->Fill({255, 0, 0, 255});
             c.CanvasTexture()->Apply();
         }},
        {"canvas pixel set, not applied", [](DecalsCanvas& c) { c.CanvasTexture()->SetPixel(127, 63, Color{1, 0, 0, 1}); }},
        {"combined overwritten",
         [](DecalsCanvas& c) {
             // The same size as the canvas, so the blit replaces the combined texture completely.
             Texture2D& red = Texture2D::New(128, 64);
             red.Fill({255, 0, 0, 255});
             Graphics::Blit(red, *c.CombinedTexture());
         }},
        {"decal layer released", [](DecalsCanvas& c) { c.DecalLayer()->Release(); }},
    };
    for (const Case& c : cases) {
        CanvasFixture f;
        f.world.Step();
        // One call is one pass: all its stamps are queued before the single Step.
        auto paint = [&](std::vector<std::pair<std::uint8_t, Vector2>> stamps) {
            for (auto& [tag, at] : stamps) f.canvas.Paint({&Marked(tag), at});
            f.world.Step();
        };
        auto showsTheLayer = [&] {
            const auto& layer = f.canvas.DecalLayer()->Pixels();
            return f.canvas.CanvasTexture()->Pixels() == layer && f.canvas.CombinedTexture()->Pixels() == layer;
        };
        paint({{1, f.AtPixel(20, 20)}});
        paint({{2, f.AtPixel(100, 40)}, {3, f.AtPixel(8, 56)}});  // far apart, in one pass
        EXPECT_TRUE(showsTheLayer()) << c.what;
        EXPECT_EQ(f.Px(20, 20).b, 1) << c.what;
        EXPECT_EQ(f.Px(100, 40).b, 2) << c.what;
        EXPECT_EQ(f.Px(8, 56).b, 3) << c.what;
        c.change(f.canvas);
        // The entry has no texture, but it still starts a pass, so the changed texture first meets
        // a pass with no stamped area of its own.
        f.canvas.Paint({nullptr, {0, 0}});  // a pass that stamps nothing
        f.world.Step();
        paint({{4, f.AtPixel(60, 32)}});
        // The stamp covers just 52..67 by 24..39. Red put elsewhere, such as at (127, 63), would
        // still show if a pass refreshed only the area it stamped. Older stamps are not looked up,
        // because releasing the layer may lose them; what must hold is that the textures agree.
        EXPECT_TRUE(showsTheLayer()) << c.what;
        EXPECT_EQ(f.Px(60, 32).b, 4) << c.what;
        paint({{5, f.AtPixel(120, 4)}});
        EXPECT_TRUE(showsTheLayer()) << c.what;
        EXPECT_EQ(f.Px(120, 4).b, 5) << c.what;
    }
}
