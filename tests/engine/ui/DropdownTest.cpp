/*
 * Drives a dropdown with a scripted pointer and checks what the user would see: the open list, the
 * caption and the reported changes. SetUp builds the control on the canvas of the base fixture,
 * and the tests open it with a tap or Show() and look up options by their position on screen.
 * Changes are collected through OnValueChanged, so a choice that alters nothing can be told from
 * one that does.
 */
#include "engine/ui/Dropdown.h"

#include "ControlFixture.h"
#include "engine/ui/ScrollView.h"

using namespace Engine;

namespace {

// A 300 x 64 dropdown centred at (360, 900); its list opens below it.
struct DropdownTest : Testing::ControlFixture {
    Dropdown* dropdown = nullptr;
    TextGraphic* caption = nullptr;
    std::vector<int> changes;

    void SetUp() override {
        // The base must run first, because Box places the control under the canvas created there.
        ControlFixture::SetUp();
        Make<Dropdown>();
    }

    // A template so that the last test can build the plain or the rich text kind with the same
    // setup.
    template <class D>
    void Make() {
        auto& o = Box("Dropdown", {360, 900}, {300, 64});
        o.AddComponent<Image>();
        caption = &Box("Caption", {360, 900}, {300, 64}, &o).AddComponent<TextLabel>();
        // The caption covers the whole control, so it is left out of hit testing and taps land on
        // the dropdown's own object.
        caption->raycastTarget = false;
        dropdown = &o.AddComponent<D>();
        dropdown->captionText = caption;
        dropdown->itemHeight = 64;
        // Room for 384 / 64 = 6 rows: three options fit, while the lists of twenty have to scroll.
        dropdown->maxListHeight = 384;
        dropdown->AddOptions(std::vector<std::string>{"Zero", "One", "Two"});
        dropdown->OnValueChanged.AddListener([this](int v) { changes.push_back(v); });
    }

    // The screen centre of option `i` of the open list.
    Vector2 ItemCentre(int i) {
        // The list must be open for the item to exist. If it does not, the test is marked as
        // failed and goes on with a zero point instead of reading through null.
        SceneObject* item = dropdown->Item(i);
        EXPECT_NE(item, nullptr);
        return item ? item->GetComponent<RectTransform>()->WorldRect().Center() : Vector2{0, 0};
    }
};

TEST_F(DropdownTest, ClickOpensTheListAndChoosingAnOptionSetsItAndCloses) {
    EXPECT_EQ(caption->Text(), "Zero");
    Tap(360, 900);
    ASSERT_TRUE(dropdown->IsExpanded());
    const Vector2 two = ItemCentre(2);
    // y grows upwards, and the lower edge of the control is at 900 - 32 = 868.
    EXPECT_LT(two.y, 868) << "the list hangs below the control";
    Tap(two.x, two.y);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(changes, (std::vector<int>{2}));
    EXPECT_EQ(caption->Text(), "Two");
    world.Step();
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"Dropdown", "Caption"})) << "the list is gone";
}

TEST_F(DropdownTest, TapOutsideOrOnTheChosenOptionClosesWithoutAChange) {
    Tap(360, 900);
    // The control spans x from 210 to 510, so this point is well beside it and the list below it.
    Tap(50, 50);
    EXPECT_FALSE(dropdown->IsExpanded());
    Tap(360, 900);
    const Vector2 zero = ItemCentre(0);
    // Option 0 is already chosen, so the tap closes the list without a notification.
    Tap(zero.x, zero.y);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_TRUE(changes.empty());
}

TEST_F(DropdownTest, ListOpensOverEveryOtherCanvasAndTakesTheirTaps) {
    auto& top = world.CreateObject("Top Canvas");
    top.AddComponent<Canvas>().sortingOrder = 100;
    auto& cover = world.CreateObject("Cover", &top.GetTransform()).AddComponent<RectTransform>();
    // The cover fills a canvas sorted at 100, so without the list on top it would take the tap
    // below.
    cover.StretchToParent();
    int coverClicks = 0;
    cover.GetSceneObject().AddComponent<Image>();
    cover.GetSceneObject().AddComponent<Button>().OnClick.AddListener([&] { ++coverClicks; });
    dropdown->Show();
    const auto drawn = Drawn();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back(), "Label") << "the list's last label draws after the top canvas";
    const Vector2 one = ItemCentre(1);
    Tap(one.x, one.y);
    EXPECT_EQ(changes, (std::vector<int>{1}));
    EXPECT_EQ(coverClicks, 0);
}

TEST_F(DropdownTest, LongListScrollsAndOpensAtTheChosenOption) {
    dropdown->ClearOptions();
    for (int i = 0; i < 20; ++i) dropdown->AddOptions(std::vector<std::string>{"Option " + std::to_string(i)});
    // Sets the start position without adding an entry to changes.
    dropdown->SetValueWithoutNotify(15);
    Tap(360, 900);
    ASSERT_TRUE(dropdown->IsExpanded());
    auto* view = dropdown->List()->GetComponent<ScrollView>();
    ASSERT_NE(view, nullptr);
    const Rect list = dropdown->List()->GetComponent<RectTransform>()->WorldRect();
    // Twenty rows would need 1280, so the height stops at the maximum.
    EXPECT_FLOAT_EQ(list.height, 384);
    const Vector2 fifteen = ItemCentre(15);
    EXPECT_TRUE(list.Contains(fifteen)) << "the chosen option is in view";
    EXPECT_FALSE(list.Contains(ItemCentre(0)));
    // One row height down, since y grows upwards. Option 16 has to be in view too for this tap to
    // reach it.
    Tap(fifteen.x, fifteen.y - 64);  // the option below it
    EXPECT_EQ(changes, (std::vector<int>{16}));
}

TEST_F(DropdownTest, WheelScrollsAnOpenLongList) {
    dropdown->ClearOptions();
    for (int i = 0; i < 20; ++i) dropdown->AddOptions(std::vector<std::string>{"Option " + std::to_string(i)});
    Tap(360, 900);
    ASSERT_TRUE(dropdown->IsExpanded());
    const Vector2 first = ItemCentre(0);
    world.SetPointer(first.x, first.y, false);
    // A negative wheel value scrolls towards the end of the list, which moves the options up the
    // screen.
    world.ScrollWheel(-3);
    world.Step();
    EXPECT_FLOAT_EQ(ItemCentre(0).y, first.y + 120) << "three notches of 40";
    // Ten notches back would be 400, far more than the 120 scrolled, so the list has to stop at
    // its top.
    world.ScrollWheel(10);
    world.Step();
    EXPECT_FLOAT_EQ(ItemCentre(0).y, first.y) << "no further than the top";
    EXPECT_TRUE(dropdown->IsExpanded());
    EXPECT_TRUE(changes.empty());
}

TEST_F(DropdownTest, ValueRulesAndClosingWithTheControl) {
    dropdown->SetValue(99);
    dropdown->SetValue(2);
    dropdown->SetValue(-3);
    dropdown->SetValueWithoutNotify(1);
    // 99 is clamped to the last option, 2, and reported. Setting 2 again is no change, -3 is
    // clamped to 0 and reported, and the silent set to 1 alters just the caption.
    EXPECT_EQ(changes, (std::vector<int>{2, 0}));
    EXPECT_EQ(caption->Text(), "One");
    dropdown->Show();
    // Deactivating the control must also close its list, which is drawn separately from it.
    dropdown->GetSceneObject().SetActive(false);
    EXPECT_FALSE(dropdown->IsExpanded());
    world.Step();
    EXPECT_TRUE(Drawn().empty()) << "no blocker is left behind";
}

TEST_F(DropdownTest, TheTwoKindsShowPlainOrRichText) {
    struct Case {
        bool rich;
        std::string parsed;
    } cases[] = {{false, "<b>Bold</b>"}, {true, "Bold"}};
    for (const Case& c : cases) {
        // Removed at once, so the control from SetUp or the previous round is gone before the new
        // one is built.
        DestroyImmediate(&dropdown->GetSceneObject());
        if (c.rich) Make<RichTextDropdown>();
        else Make<Dropdown>();
        dropdown->options[0].text = "<b>Bold</b>";
        dropdown->Show();
        auto* label = dropdown->Item(0)->GetComponentsInChildren<TextGraphic>()[0];
        std::string shown;
        // Rich text may be split into several runs, so they are joined before comparing. The plain
        // kind shows the tags as ordinary characters.
        for (const auto& run : label->Runs()) shown += run.text;
        EXPECT_EQ(shown, c.parsed);
        dropdown->Hide();
        world.Step();
    }
}

}  // namespace
