/*
 * Drives a SelectionNavigator with direction vectors, Submit and Cancel, then checks where the
 * event system's selection lands and what the selected control did with the input. A slider,
 * toggle or dropdown takes the moves that suit it, and other moves carry the selection to a
 * neighbour on screen. The navigator tests start from a selected control above a fixed button, so
 * a downward move has a known target. The last fixture uses no navigator: it sets the selection
 * directly, steps the world and reads the colour the image reports.
 */
#include "engine/ui/SelectionNavigator.h"

#include "ControlFixture.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace Engine;

namespace {

// Unit directions with y pointing up, as on the screen, where the button at y 500 lies below the
// control at y 900.
constexpr Vector2 kLeft{-1, 0}, kRight{1, 0}, kUp{0, 1}, kDown{0, -1};

// A control at the top of the screen and a button below it; the navigator
// moves between them as arrow keys do.
struct SelectionNavigatorTest : Testing::ControlFixture {
    SelectionNavigator* nav = nullptr;
    SceneObject* below = nullptr;

    void SetUp() override {
        ControlFixture::SetUp();
        nav = &world.CreateObject("Navigator").AddComponent<SelectionNavigator>();
        // Spans y 468 to 532 at the same x as the default control, which spans 868 to 932, so the
        // button lies straight below it.
        below = &Box("Below", {360, 500}, {300, 64});
        below->AddComponent<Image>();
        below->AddComponent<Button>();
    }
    // Builds a control of type C and selects it at once, because the navigator acts on the current
    // selection. The object stays in the world, so a test that builds several in one place has to
    // destroy each one before the next.
    template <class C>
    C& Control(Vector2 centre = {360, 900}) {
        auto& o = Box("Control", centre, {300, 64});
        o.AddComponent<Image>();
        auto& c = o.AddComponent<C>();
        c.Select();
        return c;
    }
    SceneObject* Selected() { return EventSystem::Current()->SelectedObject(); }
};

TEST_F(SelectionNavigatorTest, SliderStepsAlongItsTrackAndTheKeysAcrossMoveOn) {
    struct Case {
        SlideDirection direction;
        bool whole;
        float min, max, start;
        Vector2 move;
        float expected;
    } cases[] = {
        {SlideDirection::LeftToRight, false, 0, 1, 0.5f, kRight, 0.6f},  // a tenth of the range
        {SlideDirection::LeftToRight, false, 0, 1, 0.5f, kLeft, 0.4f},
        {SlideDirection::LeftToRight, false, -20, 20, 0, kRight, 4},
        {SlideDirection::LeftToRight, true, 0, 10, 3, kRight, 4},  // whole numbers: by one
        {SlideDirection::LeftToRight, false, 0, 1, 0.95f, kRight, 1},  // kept in the range
        {SlideDirection::RightToLeft, false, 0, 1, 0.5f, kRight, 0.4f},  // right is towards the start
        {SlideDirection::BottomToTop, true, 0, 10, 3, kUp, 4},
    };
    // A step is a tenth of the range: from -20 to 20 that is 4, so 0 becomes 4. From 0.95 the step
    // would reach 1.05 and is cut to 1.
    for (const Case& c : cases) {
        auto& slider = Control<Slider>();
        slider.direction = c.direction;
        slider.wholeNumbers = c.whole;
        slider.SetRange(c.min, c.max);
        // Set after the range because a slider clamps what it is given: in the default range of 0
        // to 1, a start of 3 would be stored as 1.
        slider.SetValue(c.start);
        EXPECT_TRUE(nav->Move(c.move));
        EXPECT_NEAR(slider.Value(), c.expected, 1e-5f) << int(c.direction) << " from " << c.start;
        EXPECT_EQ(Selected(), &slider.GetSceneObject()) << "the selection stays";
        // Removed immediately so that the next case's slider, built in the same place, does not
        // overlap this one.
        DestroyImmediate(&slider.GetSceneObject());
    }
    auto& slider = Control<Slider>();
    // The middle of the range leaves room both ways, so a wrong step in either direction would
    // show in the value.
    slider.SetValue(0.5f);
    nav->Move(kDown);
    EXPECT_EQ(Selected(), below) << "down leaves a horizontal slider";
    EXPECT_FLOAT_EQ(slider.Value(), 0.5f);
}

TEST_F(SelectionNavigatorTest, SwitchFlipsOnSubmitAndSideways) {
    auto& toggle = Control<Toggle>();
    std::vector<bool> changes;
    toggle.OnValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    EXPECT_TRUE(nav->Submit());
    EXPECT_TRUE(nav->Move(kRight));
    EXPECT_TRUE(nav->Move(kLeft));
    // The toggle starts on, so Submit gives false, right gives true and left gives false. Either
    // sideways key flips the state; neither stands for a fixed on or off.
    EXPECT_EQ(changes, (std::vector<bool>{false, true, false}));
    nav->Move(kDown);
    EXPECT_EQ(Selected(), below);
    EXPECT_FALSE(toggle.IsOn());
}

TEST_F(SelectionNavigatorTest, DropdownPicksOpensChoosesAndCancels) {
    auto& dropdown = Control<Dropdown>();
    for (int i = 0; i < 20; ++i) dropdown.AddOptions(std::vector<std::string>{"Option " + std::to_string(i)});
    std::vector<int> changes;
    dropdown.OnValueChanged.AddListener([&](int v) { changes.push_back(v); });
    // Closed: sideways picks the neighbour option, within the list's ends.
    nav->Move(kLeft);
    nav->Move(kRight);
    nav->Move(kRight);
    // The first left finds option 0 chosen and fires nothing, then the two rights choose 1 and 2.
    EXPECT_EQ(changes, (std::vector<int>{1, 2}));
    EXPECT_FALSE(nav->Cancel()) << "nothing open to cancel";

    // Submit opens the list on the chosen option; down moves in it, as far
    // as needed, and scrolls the selected option into view.
    nav->Submit();
    ASSERT_TRUE(dropdown.IsExpanded());
    EXPECT_EQ(Selected(), dropdown.Item(2));
    // Eight moves from option 2 reach option 10, far enough down the 20 options to need scrolling.
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(nav->Move(kDown));
    ASSERT_EQ(Selected(), dropdown.Item(10));
    const Rect list = dropdown.List()->GetComponent<RectTransform>()->WorldRect();
    const Rect item = dropdown.Item(10)->GetComponent<RectTransform>()->WorldRect();
    // Both edges of the option are compared with the list's box, with a slack of 0.01 for float
    // rounding.
    EXPECT_GE(item.y, list.y - 0.01f) << "the selected option is in view";
    EXPECT_LE(item.y + item.height, list.y + list.height + 0.01f);
    // The open list takes the sideways key without acting on it, so the next down goes from option
    // 10 to 11.
    EXPECT_TRUE(nav->Move(kLeft));
    EXPECT_TRUE(nav->Move(kDown));
    EXPECT_EQ(Selected(), dropdown.Item(11)) << "the selection stays in the open list";
    // Cancel closes it unchanged; submit on an option chooses it.
    EXPECT_TRUE(nav->Cancel());
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(Selected(), &dropdown.GetSceneObject());
    // Cancel chose nothing, so the list opens on option 2 again and not on 11. Up and Submit then
    // choose option 1, the one entry added to changes.
    nav->Submit();
    nav->Move(kUp);
    nav->Submit();
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(changes, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(Selected(), &dropdown.GetSceneObject());
    nav->Move(kDown);
    EXPECT_EQ(Selected(), below) << "down leaves the closed control";
}

TEST_F(SelectionNavigatorTest, ControlsCoveredOrNotNavigableArePassedBy) {
    auto& top = Control<Button>();
    // Control() has just selected the top button, so the selection is put on the lower one to give
    // the upward move its starting point.
    below->GetComponent<Button>()->Select();
    below->GetComponent<Button>()->navigable = false;
    nav->Move(kUp);
    EXPECT_EQ(Selected(), &top.GetSceneObject()) << "moving away from a non-navigable control still works";
    nav->Move(kDown);
    EXPECT_EQ(Selected(), &top.GetSceneObject()) << "the one below is not navigable";
    below->GetComponent<Button>()->navigable = true;
    // A menu on a canvas above covers the lower half of the screen.
    auto& menu = world.CreateObject("Menu");
    menu.AddComponent<Canvas>().sortingOrder = 10;
    // Covers x 0 to 720 and y 0 to 640, which hides the lower button at 468 to 532 and leaves the
    // top one at 868 to 932 clear.
    auto& panel = Box("Panel", {360, 320}, {720, 640}, &menu);
    panel.AddComponent<Image>();
    // The lower button is navigable again, so only the panel drawn over it can make this move
    // fail.
    EXPECT_FALSE(nav->Move(kDown));
    EXPECT_EQ(Selected(), &top.GetSceneObject());
}

// A button whose image takes the tint colour while the button is selected.
struct SelectedTintTest : Testing::ControlFixture {
    SceneObject* button = nullptr;
    SelectedTint* tint = nullptr;
    const Color blue{0, 0, 1, 1}, green{0, 1, 0, 1}, red{1, 0, 0, 1};

    void SetUp() override {
        ControlFixture::SetUp();
        button = &Box("Button", {360, 500}, {300, 64});
        // Blue is the image's own colour, the one that must come back when the tint ends.
        button->AddComponent<Image>().color = blue;
        button->AddComponent<Button>();
        tint = &button->AddComponent<SelectedTint>();
        tint->selectedColor = red;
    }
    Color Drawn() const { return button->GetComponent<Image>()->GetColor(); }
    // Changes the selection and steps the world once, so the tint has had an update before the
    // colour is read.
    void Select(bool on) {
        EventSystem::Current()->SetSelectedObject(on ? button : nullptr);
        world.Step();
    }
};

TEST_F(SelectedTintTest, TintsWhileSelectedAndGivesTheColourBackOnDeselectOrDisable) {
    world.Step();
    EXPECT_EQ(Drawn(), blue);
    Select(true);
    EXPECT_EQ(Drawn(), red);
    Select(false);
    EXPECT_EQ(Drawn(), blue);
    Select(true);
    // No step follows before the check, so the colour has to return inside SetEnabled itself.
    tint->SetEnabled(false);
    EXPECT_EQ(Drawn(), blue) << "disabled, it gives the colour back at once";
    // The button is still selected, so enabling the tint again brings red back after a step, with
    // no new selection.
    tint->SetEnabled(true);
    world.Step();
    EXPECT_EQ(Drawn(), red);
    Select(false);
    // A graphic that replaced a destroyed one is the one tinted.
    DestroyImmediate(button->GetComponent<Image>());
    // The tint component is the same one as before and has to find the new image. Green differs
    // from the old blue, so a colour remembered from the destroyed image would show after the
    // deselect.
    button->AddComponent<Image>().color = green;
    Select(true);
    EXPECT_EQ(Drawn(), red);
    Select(false);
    EXPECT_EQ(Drawn(), green);
}

}  // namespace
