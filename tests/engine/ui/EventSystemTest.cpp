/*
 * Checks how the event system turns a scripted pointer into enter, exit, click and selection, and
 * how the UI draw list is ordered. The fixture sets up two overlapping buttons whose clicks and
 * hover notifications go into one log, so the tests compare the exact sequence. Pointer changes
 * take effect in the next world.Step(), which is why each one is followed by a step. The last
 * tests cover touch input, nested handlers, handlers that vanish while hovered, and when hit
 * testing may be skipped.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RaycastTargets.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIDrawList.h"

using namespace Engine;

namespace {

// Logs the pointer notifications of its object.
class PointerLog : public Component, public IPointerEnterHandler, public IPointerExitHandler {
public:
    // Shared by every PointerLog and pointed at the fixture's log in SetUp. It must be set before
    // a notification arrives, because the handlers use it without a check.
    static inline std::vector<std::string>* log = nullptr;
    void OnPointerEnter(const PointerEventData&) override { log->push_back("enter " + GetSceneObject().Name()); }
    void OnPointerExit(const PointerEventData&) override { log->push_back("exit " + GetSceneObject().Name()); }
};

// Two overlapping buttons on an overlay canvas: Back (drawn first) covers the
// left half of the screen, Front (drawn over it) a centred box.
struct UIFixture : ::testing::Test {
    Testing::World world;
    std::vector<std::string> log;
    SceneObject* canvasObject = nullptr;
    Button* back = nullptr;
    Button* front = nullptr;
    EventSystem* events = nullptr;

    Button& MakeButton(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 size) {
        auto& o = world.CreateObject(name, parent);
        auto& rt = o.AddComponent<RectTransform>();
        rt.anchorMin = anchorMin;
        rt.anchorMax = anchorMax;
        rt.sizeDelta = size;
        o.AddComponent<Image>();
        auto& b = o.AddComponent<Button>();
        // The name is captured by value, since the parameter is a reference that may not outlive
        // this call.
        b.OnClick.AddListener([this, name] { log.push_back("click " + name); });
        o.AddComponent<PointerLog>();
        return b;
    }

    void SetUp() override {
        PointerLog::log = &log;
        canvasObject = &world.CreateObject("Canvas");
        canvasObject->AddComponent<Canvas>();
        // Anchors from 0 to 0.5 with no extra size cover x from 0 to 360 on the 720 wide screen.
        // Created before Front, so it is drawn first and lies underneath.
        back = &MakeButton("Back", &canvasObject->GetTransform(), {0, 0}, {0.5f, 1}, {0, 0});
        // Both anchors at the middle with a size of 200 give x from 260 to 460 and y from 540 to
        // 740, so Front overlaps the right part of Back.
        front = &MakeButton("Front", &canvasObject->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200});
        events = &world.CreateObject("EventSystem").AddComponent<EventSystem>();
    }
    // The log is a member of the fixture, so the static pointer must not outlive it.
    void TearDown() override { PointerLog::log = nullptr; }

    // Press and release get a frame each. The pointer stays at the point afterwards, so with the
    // default pointer source the hover remains.
    void Tap(float x, float y) {
        world.SetPointer(x, y, true);
        world.Step();
        world.SetPointer(x, y, false);
        world.Step();
    }
};

TEST_F(UIFixture, ClickGoesToTheTopmostGraphicUnderThePointer) {
    Tap(300, 640);  // inside both: Front is drawn later
    Tap(100, 640);  // Back only
    Tap(600, 100);  // neither
    // The third tap hits nothing, so all it does is end the hover over Back.
    EXPECT_EQ(log, (std::vector<std::string>{"enter Front", "click Front", "exit Front", "enter Back", "click Back",
                                             "exit Back"}));
}

TEST_F(UIFixture, QuickTapWithinOneFrameClicks) {
    world.TapPointer(300, 640);
    world.Step();
    // Press and release arrive in the same step and still make a full click. There is no exit,
    // because the pointer keeps resting on Front.
    EXPECT_EQ(log, (std::vector<std::string>{"enter Front", "click Front"}));
    EXPECT_FALSE(front->IsPressed());
}

TEST_F(UIFixture, PressAndReleaseMustHitTheSameControl) {
    world.SetPointer(300, 640, true);
    world.Step();
    EXPECT_TRUE(front->IsPressed());
    EXPECT_EQ(events->SelectedObject(), &front->GetSceneObject());
    world.SetPointer(100, 640, false);  // released over Back
    world.Step();
    EXPECT_FALSE(front->IsPressed());
    // Front was pressed and Back got the release, so neither reports a click; just the hover
    // changes hands.
    EXPECT_EQ(log, (std::vector<std::string>{"enter Front", "exit Front", "enter Back"}));

    Tap(600, 100);  // a press on nothing clears the selection
    EXPECT_EQ(events->SelectedObject(), nullptr);
}

TEST_F(UIFixture, CanvasGroupsGateRaycastsAndInteraction) {
    auto& group = front->GetSceneObject().AddComponent<CanvasGroup>();
    // Front is still drawn on top, but the pointer passes through it to Back.
    group.blocksRaycasts = false;
    Tap(300, 640);
    EXPECT_EQ(log.back(), "click Back") << "a group that does not block lets the pointer through";

    log.clear();
    group.blocksRaycasts = true;
    group.interactable = false;
    Tap(300, 640);
    // The first tap left the pointer hovering Back, hence the "exit Back" at the start.
    EXPECT_EQ(log, (std::vector<std::string>{"exit Back", "enter Front"})) << "not interactable: hit, but no click";
    EXPECT_EQ(front->CurrentSelectionState(), SelectionState::Disabled);
}

TEST_F(UIFixture, DrawListIsInCanvasAndHierarchyOrderWithGroupAlpha) {
    auto& top = world.CreateObject("Top");
    top.AddComponent<Canvas>().sortingOrder = 5;
    auto& label = world.CreateObject("Label", &top.GetTransform());
    auto& text = label.AddComponent<RichTextLabel>();
    text.SetText("<b>Hi</b>");
    // The group sits on the fixture's canvas, so it fades Back and Front but not the graphics on
    // the other two canvases.
    canvasObject->AddComponent<CanvasGroup>().alpha = 0.5f;
    // Created after Top but sorted under it: the canvas with the higher order draws last.
    auto& low = world.CreateObject("Low");
    low.AddComponent<Canvas>().sortingOrder = -1;
    world.CreateObject("Bg", &low.GetTransform()).AddComponent<Image>().color = {0, 0, 1, 1};

    const auto items = CollectUIDrawList(world.GetRuntime());
    std::vector<std::string> names;
    for (const auto& i : items) names.push_back(i.graphic->GetSceneObject().Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Bg", "Back", "Front", "Label"}));
    // Item 1 is Back: its alpha of 1 times the group's 0.5.
    EXPECT_FLOAT_EQ(items[1].color.a, 0.5f);
    ASSERT_TRUE(items[3].isText);
    // The tags are used up by the parser and leave one bold run that holds just "Hi".
    ASSERT_EQ(items[3].runs.size(), 1u);
    EXPECT_TRUE(items[3].runs[0].bold);
    EXPECT_EQ(items[3].runs[0].text, "Hi");
}

TEST_F(UIFixture, ScaledScreenCanvasScalesItsTextWithItsRects) {
    auto& scaled = world.CreateObject("Scaled");
    scaled.AddComponent<Canvas>().scaleFactor = 2;
    auto& label = world.CreateObject("Label", &scaled.GetTransform());
    auto& rt = label.AddComponent<RectTransform>();
    rt.sizeDelta = {100, 50};
    auto& text = label.AddComponent<RichTextLabel>();
    text.fontSize = 20;
    text.SetText("a <size=30>b</size>");
    for (const auto& item : CollectUIDrawList(world.GetRuntime())) {
        // The list also holds Back and Front from the fixture, which are passed over.
        if (&item.graphic->GetSceneObject() != &label) continue;
        EXPECT_FLOAT_EQ(item.rect.width, 200);
        ASSERT_EQ(item.runs.size(), 2u);
        // The default size of 20 and the tagged size of 30 are both doubled by the canvas scale,
        // to 40 and 60, just as the width goes from 100 to 200.
        EXPECT_FLOAT_EQ(item.runs[0].size, 40);
        EXPECT_FLOAT_EQ(item.runs[1].size, 60);
        // Leaving here is the success path; the failure below is reached when no item belongs to
        // the label.
        return;
    }
    FAIL() << "the label is not drawn";
}

TEST_F(UIFixture, CurrentEventSystemFallsBackWhenTheFirstGoes) {
    auto& second = world.CreateObject("Second").AddComponent<EventSystem>();
    // A system created later does not take over while the first one is active.
    EXPECT_EQ(EventSystem::Current(), events);
    events->GetSceneObject().SetActive(false);
    EXPECT_EQ(EventSystem::Current(), &second);
    // Selection has to work through the system that has just become current.
    front->Select();
    EXPECT_TRUE(front->IsSelected());
}

}  // namespace

// Logs like PointerLog, as a second handler on the same object.
class SecondPointerLog : public Component, public IPointerEnterHandler, public IPointerExitHandler {
public:
    // Writes through PointerLog's pointer, so both handlers share one list and their relative
    // order can be seen.
    void OnPointerEnter(const PointerEventData&) override { PointerLog::log->push_back("enter2 " + GetSceneObject().Name()); }
    void OnPointerExit(const PointerEventData&) override { PointerLog::log->push_back("exit2 " + GetSceneObject().Name()); }
};

TEST_F(UIFixture, TouchHoversOnlyFromPressToRelease) {
    world.Input().pointerSource = PointerSource::Touch;
    world.SetPointer(300, 640, false);  // a finger resting nowhere: no hover
    world.Step(2);
    EXPECT_TRUE(log.empty());
    Tap(300, 640);
    world.TapPointer(300, 640);  // press and release within one frame
    world.Step();
    // Unlike the default pointer in the quick tap test, a touch ends its hover with the release,
    // so an exit follows each click, even when press and release share a frame.
    EXPECT_EQ(log, (std::vector<std::string>{"enter Front", "click Front", "exit Front", "enter Front", "click Front",
                                             "exit Front"}));
    EXPECT_EQ(events->HoveredObject(), nullptr);
}

TEST_F(UIFixture, EnterAndExitReachEveryHandlerOfTheObjectAndItsParentsDeepestFirst) {
    auto& inner = world.CreateObject("Inner", &front->GetTransform());
    // Inner is centred on Front and reaches 25 to either side of x = 360, so the point at 300 is
    // on Front but outside Inner.
    inner.AddComponent<RectTransform>().sizeDelta = {50, 50};
    inner.AddComponent<Image>();
    inner.AddComponent<PointerLog>();
    inner.AddComponent<SecondPointerLog>();
    world.SetPointer(360, 640, false);  // on Inner, inside Front
    world.Step();
    world.SetPointer(300, 640, false);  // on Front only
    world.Step();
    world.SetPointer(360, 640, false);
    world.Step();
    world.SetPointer(700, 100, false);  // on nothing
    world.Step();
    // Moving between Inner and Front logs nothing for Front, since the pointer stays inside it as
    // Inner's parent. Leaving both runs from the deepest object outwards, with the two handlers of
    // Inner in the order they were added.
    EXPECT_EQ(log, (std::vector<std::string>{"enter Inner", "enter2 Inner", "enter Front", "exit Inner", "exit2 Inner",
                                             "enter Inner", "enter2 Inner", "exit Inner", "exit2 Inner", "exit Front"}));
}

TEST_F(UIFixture, AHandlerDisabledOrDeactivatedWhileHoveredStillGetsItsExit) {
    world.SetPointer(300, 640, false);
    world.Step();
    // Turns off just the handler; the button below the pointer remains. The exit must still reach
    // the disabled component, or it would go on believing it is hovered.
    front->GetSceneObject().GetComponent<PointerLog>()->SetEnabled(false);
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"enter Front", "exit Front"})) << "at the next update";
    world.SetPointer(100, 640, false);  // onto Back
    world.Step();
    // Here the whole object goes away while hovered, and its handler still gets one exit, not
    // repeated in the second step.
    back->GetSceneObject().SetActive(false);
    world.Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"enter Front", "exit Front", "enter Back", "exit Back"}));
}

TEST_F(UIFixture, ARestingPointerOverAnUnchangedUIIsNotHitTestedAgain) {
    const auto& targets = RaycastTargets::Current();
    auto& prop = world.CreateObject("Prop");  // no UI box: its moves are no UI change
    world.SetPointer(300, 640, false);  // on Front
    world.Step();
    // Tells whether a hit test ran since the previous call. Each call moves the baseline, which is
    // why the lambda is mutable, so call it once after every step that is to be judged on its own.
    auto tested = [&, last = targets.RaycastCount()]() mutable {
        const bool ran = targets.RaycastCount() != last;
        last = targets.RaycastCount();
        return ran;
    };
    tested();
    world.Step(3);
    EXPECT_FALSE(tested()) << "nothing changed";
    front->GetTransform().SetLocalPosition(front->GetTransform().LocalPosition());
    world.Step();
    EXPECT_FALSE(tested()) << "a transform set to the pose it has is no change";
    prop.GetTransform().SetLocalPosition({5, 0, 0});
    world.Step();
    EXPECT_FALSE(tested()) << "an object outside the UI moved";

    // Each change the test reads: tested again, and the answer follows.
    front->GetTransform().SetLocalPosition({400, 0, 0});  // Front slides off the pointer
    world.Step();
    EXPECT_TRUE(tested());
    EXPECT_EQ(log, (std::vector<std::string>{"enter Front", "exit Front", "enter Back"}));
    front->GetTransform().SetLocalPosition({0, 0, 0});
    world.Step();
    EXPECT_TRUE(tested());
    // One pixel is enough to count as a move, although the pointer stays on Front.
    world.SetPointer(301, 640, false);
    world.Step();
    EXPECT_TRUE(tested()) << "the pointer moved";
    front->GetSceneObject().SetActive(false);
    world.Step();
    EXPECT_TRUE(tested()) << "a graphic left the targets";
    front->GetSceneObject().SetActive(true);
    world.Step();
    EXPECT_TRUE(tested()) << "a graphic joined them";
    front->SetEnabled(false);
    world.Step();
    EXPECT_TRUE(tested()) << "a component turned off";
    front->SetEnabled(true);
    world.Step();
    EXPECT_TRUE(tested()) << "a component turned on";
    // The prop has no graphic, yet joining the canvas changes the hierarchy, and that alone calls
    // for a new test.
    prop.GetTransform().SetParent(&canvasObject->GetTransform());
    world.Step();
    EXPECT_TRUE(tested()) << "a parent changed";
    // The position is the same as before, so the button state is what triggers the test here.
    world.SetPointer(301, 640, true);
    world.Step();
    EXPECT_TRUE(tested()) << "a press";
    world.SetPointer(301, 640, false);
    world.Step();
    EXPECT_TRUE(tested()) << "a release";

    // A layout field written directly is seen within kRecheckFrames frames.
    log.clear();
    // A box without area cannot be hit, so once the change is noticed the pointer falls through to
    // Back.
    front->GetSceneObject().GetComponent<RectTransform>()->sizeDelta = {0, 0};
    world.Step(EventSystem::kRecheckFrames + 1);
    EXPECT_EQ(log, (std::vector<std::string>{"exit Front", "enter Back"}));
}
