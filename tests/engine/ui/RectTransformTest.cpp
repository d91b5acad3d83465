/*
 * Checks the rectangles that anchors, pivot, position and size produce on two screen sizes, under
 * scaling, and for a canvas placed in the world. The tests read a rectangle straight after
 * changing an input, with no frame run in between. Rectangles start at their lower left corner and
 * y grows upwards.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"

using namespace Engine;

namespace {

// sizeDelta is added to the span between the anchors: -40 on a stretched 720 wide screen gives
// 680, and the centred pivot leaves 20 on each side. In the corner case the right edge is 720 - 10
// = 710, so x is 710 - 100 = 610.
struct Layout {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect onPortrait;   // 720 x 1280
    Rect onLandscape;  // 1920 x 1080
};

TEST(RectTransform, LayoutFollowsAnchorsPivotAndSizeOnAnyScreen) {
    const Layout cases[] = {
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 720, 1280}, {0, 0, 1920, 1080}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 680, 1240}, {20, 20, 1880, 1040}},
        {"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {260, 590, 200, 100}, {860, 490, 200, 100}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {610, 1220, 100, 50}, {1810, 1020, 100, 50}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 80}, {0, 0, 720, 80}, {0, 0, 1920, 80}},
    };
    for (const auto& c : cases) {
        // A new world for each case brings the screen back to 720 x 1280 after the resolution
        // change below.
        Testing::World world;
        auto& root = world.CreateObject("Canvas");
        root.AddComponent<Canvas>();
        auto& child = world.CreateObject("Child", &root.GetTransform());
        auto& rt = child.AddComponent<RectTransform>();
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.anchoredPosition;
        rt.sizeDelta = c.sizeDelta;
        EXPECT_EQ(rt.ScreenRect(), c.onPortrait) << c.name;
        world.Backend().SetResolution(1920, 1080, false);
        EXPECT_EQ(rt.ScreenRect(), c.onLandscape) << c.name;
    }
}

TEST(RectTransform, ScaleFactorAndLocalScaleCarryDownTheTree) {
    Testing::World world;
    auto& root = world.CreateObject("Canvas");
    root.AddComponent<Canvas>().scaleFactor = 2;
    auto& panel = world.CreateObject("Panel", &root.GetTransform());
    auto& prt = panel.AddComponent<RectTransform>();
    prt.sizeDelta = {100, 100};  // 200 px on screen
    auto& item = world.CreateObject("Item", &panel.GetTransform());
    auto& irt = item.AddComponent<RectTransform>();
    irt.sizeDelta = {10, 10};
    irt.anchoredPosition = {20, 0};
    EXPECT_EQ(prt.ScreenRect(), (Rect{260, 540, 200, 200}));
    // The offset of 20 units becomes 40 pixels: the centre is 360 + 40 = 400, less half of 20
    // gives 390.
    EXPECT_EQ(irt.ScreenRect(), (Rect{390, 630, 20, 20}));

    panel.GetTransform().SetLocalScale({0.5f, 0.5f, 1});  // scales around the pivot, children too
    EXPECT_EQ(prt.ScreenRect(), (Rect{310, 590, 100, 100}));
    EXPECT_EQ(irt.ScreenRect(), (Rect{375, 635, 10, 10}));

    panel.GetTransform().SetLocalPosition({10, 0, 0});  // offsets the laid-out box, in canvas units
    // 10 units times the scale factor of 2 move it 20 pixels; the panel's own 0.5 does not shrink
    // its offset.
    EXPECT_EQ(prt.ScreenRect(), (Rect{330, 590, 100, 100}));
}

TEST(Canvas, WorldSpaceCanvasIsItsOwnBox) {
    Testing::World world;
    auto& root = world.CreateObject("Canvas");
    auto& canvas = root.AddComponent<Canvas>();
    canvas.renderMode = RenderMode::WorldSpace;
    // The canvas brings its own RectTransform, and in world space its size comes from there, not
    // from the screen.
    root.GetComponent<RectTransform>()->sizeDelta = {4, 2};
    auto& child = world.CreateObject("Child", &root.GetTransform());
    child.AddComponent<RectTransform>().StretchToParent();
    EXPECT_EQ(child.GetComponent<RectTransform>()->WorldRect(), (Rect{-2, -1, 4, 2}));
}

}  // namespace
