/*
 * Drives a scroll view by drag, wheel, scrollbar and direct calls, and checks where its content
 * ends up, what is drawn and which rows get clicks. The vertical position is normalized, 1 at the
 * top and 0 at the bottom, over the 600 pixels by which the 1000 high content exceeds the 400 high
 * view. Each row is a button that records its name, which shows whether a gesture counted as a
 * click. The scrollbar is added only by the test that needs it.
 */
#include "engine/ui/ScrollView.h"

#include "ControlFixture.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Selectable.h"

using namespace Engine;

namespace {

// A 400 x 400 view (x 160..560, y 440..840) that clips a content column of
// ten 100-pixel rows; the view shows rows 0 to 3 at first.
struct ScrollViewTest : Testing::ControlFixture {
    ScrollView* view = nullptr;
    RectTransform* content = nullptr;
    std::vector<std::string> clicks;

    void SetUp() override {
        ControlFixture::SetUp();
        auto& v = Box("View", {360, 640}, {400, 400});
        v.AddComponent<Image>().color = Color::Clear();
        v.AddComponent<RectMask>();
        auto& c = world.CreateObject("Content", &v.GetTransform());
        content = &c.AddComponent<RectTransform>();
        // Anchored to the view's top edge with the pivot on top, the content hangs down from it
        // and grows downwards when its height changes; its width follows the view.
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 1000};
        for (int i = 0; i < 10; ++i) {
            const std::string name = "Row " + std::to_string(i);
            auto& row = world.CreateObject(name, &c.GetTransform());
            auto& rt = row.AddComponent<RectTransform>();
            rt.anchorMin = {0, 1};
            rt.anchorMax = {1, 1};
            rt.pivot = {0.5f, 1};
            rt.anchoredPosition = {0, -100.0f * float(i)};
            rt.sizeDelta = {0, 100};
            row.AddComponent<Image>();
            row.AddComponent<Button>().OnClick.AddListener([this, name] { clicks.push_back(name); });
        }
        view = &v.AddComponent<ScrollView>();
        view->content = content;
    }

    Scrollbar& AddScrollbar() {
        auto& o = Box("Bar", {580, 640}, {20, 400});
        o.AddComponent<Image>();
        auto& bar = o.AddComponent<Scrollbar>();
        bar.direction = SlideDirection::BottomToTop;
        // The bar is assigned while the view is inactive, so the view is enabled with the bar
        // already in place.
        view->GetSceneObject().SetActive(false);
        view->verticalScrollbar = &bar;
        view->GetSceneObject().SetActive(true);
        return bar;
    }
};

TEST_F(ScrollViewTest, DragMovesTheContentWithinItsBoundsAndTakesTheClick) {
    EXPECT_FLOAT_EQ(view->VerticalNormalizedPosition(), 1);
    Press(360, 800);  // on Row 0
    MoveTo(360, 805);  // under the drag threshold: nothing moves yet
    EXPECT_FLOAT_EQ(view->VerticalNormalizedPosition(), 1);
    MoveTo(360, 850);
    MoveTo(360, 1000);  // 200 pixels up of the 600 the content can move
    Release(360, 1000);
    // The way is counted from the press at 800, not from where the drag passed the threshold, so
    // the position is 1 - 200 / 600 = 2 / 3.
    EXPECT_NEAR(view->VerticalNormalizedPosition(), 2.0f / 3.0f, 1e-5f);
    EXPECT_TRUE(clicks.empty()) << "a drag is no click";
    Press(360, 500);
    // 770 pixels are asked for with 400 left, so the position stops at 0 and Row 9 comes to rest
    // at y 440 to 540, under the tap below.
    MoveTo(360, 1270);  // far beyond the end
    Release(360, 1270);
    EXPECT_FLOAT_EQ(view->VerticalNormalizedPosition(), 0);
    EXPECT_FLOAT_EQ(content->WorldRect().y, 440) << "the content's bottom rests on the view's";
    Tap(360, 480);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Row 9"})) << "a tap still clicks";
}

TEST_F(ScrollViewTest, ClipsDrawingAndHitsToTheView) {
    view->SetVerticalNormalizedPosition(1 - 50.0f / 600.0f);  // Row 4 now spans y 390..490
    const auto items = CollectUIDrawList(world.GetRuntime());
    // Without this flag the loop would also pass if Row 4 were not drawn at all.
    bool row4 = false;
    for (const auto& item : items) {
        const std::string& name = item.graphic->GetSceneObject().Name();
        EXPECT_NE(name, "Row 5") << "wholly outside the view: not drawn";
        if (name == "Row 4") {
            row4 = true;
            EXPECT_TRUE(item.clipped);
            EXPECT_EQ(item.clip, (Rect{160, 440, 400, 400}));
        }
    }
    EXPECT_TRUE(row4);
    Tap(360, 420);  // on Row 4's box, but outside the view
    Tap(360, 470);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Row 4"}));
}

TEST_F(ScrollViewTest, ScrollbarShowsAndSetsThePosition) {
    Scrollbar& bar = AddScrollbar();
    std::vector<float> barEvents;
    bar.OnValueChanged.AddListener([&](float v) { barEvents.push_back(v); });
    // The bar's size is the visible share: 400 of 1000 here, and 400 of 2000 after the content
    // grows.
    EXPECT_FLOAT_EQ(bar.Size(), 0.4f);
    EXPECT_FLOAT_EQ(bar.Value(), 1);
    view->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(bar.Value(), 0.5f);
    EXPECT_TRUE(barEvents.empty()) << "the view sets its bars without notifying";
    bar.SetValue(0);
    EXPECT_FLOAT_EQ(view->VerticalNormalizedPosition(), 0);
    EXPECT_FLOAT_EQ(content->WorldRect().y, 440);
    content->sizeDelta = {0, 2000};  // the content grows: the bar follows after the frame
    world.Step();
    EXPECT_FLOAT_EQ(bar.Size(), 0.2f);
}

TEST_F(ScrollViewTest, WheelOverTheViewScrollsFortyUnitsANotchWithinItsBounds) {
    world.SetPointer(360, 640, false);  // over Row 2: the row's button passes the wheel up to the view
    world.ScrollWheel(-2);
    world.Step();
    EXPECT_NEAR(view->VerticalNormalizedPosition(), 1 - 80.0f / 600.0f, 1e-5f) << "down shows what is below";
    world.Step();
    EXPECT_NEAR(view->VerticalNormalizedPosition(), 1 - 80.0f / 600.0f, 1e-5f) << "a turn counts in one frame only";
    world.ScrollWheel(5);
    // Five notches are 200 units but only 80 are left above, so it stops at 1.
    world.Step();
    EXPECT_FLOAT_EQ(view->VerticalNormalizedPosition(), 1) << "kept at the top";
    world.SetPointer(50, 640, false);  // beside the view
    world.ScrollWheel(-3);
    world.Step();
    EXPECT_FLOAT_EQ(view->VerticalNormalizedPosition(), 1);
    // A view that scrolls only sideways takes down as right.
    view->vertical = false;
    view->horizontal = true;
    content->sizeDelta = {400, 1000};  // 800 wide: 400 to move
    world.Step();
    // Widening around the centred pivot leaves 200 over on each side, so the content has to be set
    // to its left end first.
    view->SetHorizontalNormalizedPosition(0);
    world.SetPointer(360, 640, false);
    world.ScrollWheel(-1);
    world.Step();
    EXPECT_NEAR(view->HorizontalNormalizedPosition(), 40.0f / 400.0f, 1e-5f);
    EXPECT_TRUE(clicks.empty()) << "a wheel turn is no click";
}

}  // namespace
